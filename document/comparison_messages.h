#pragma once

#include <QString>
#include <QStringList>

class CFileComparison;
struct INPUT_ERROR;

// The fixed words the user is told after a file comparison: the window shows
// them in message boxes, the reports write them out. They are chosen from
// what the comparison found or why it could not be made, in one place, so
// that the window and the reports always say the same.
class CComparisonMessages
{
public:
    // In the order they are told: the empty files ("a.txt is empty!"), then,
    // for a pair, whether the files are identical or differ only in what the
    // options ignore, or only in their line ends. Nothing more for files
    // that differ.
    static QStringList After(const CFileComparison& comparison);
    // "Failed to read PATH!", on a line of its own.
    static QString For(const INPUT_ERROR& error);
};
