#pragma once

#include <string>
#include <vector>

class CDiffDoc;
class CDiffView;
class CTextBuf;

// The content at a comparison pane's reading line, as a line of one of the
// two files and the text of the lines around it, so that the same content can
// be brought back to the reading line after the layout changes or the files
// are read again: lines written above it move it down in its file, and it is
// found there by its text.
class CReadingPlace
{
public:
    // The lines kept on either side of the line at the reading line; they
    // tell one of many equal lines (blank lines, closing braces) from the
    // others.
    static constexpr int kContextLines = 3;

    // Nothing is kept when the pane shows no text comparison.
    static CReadingPlace Take(const CDiffDoc& doc, const CDiffView& view);

    bool IsValid() const { return side_ >= 0; }
    int Side() const { return side_; }
    double Line() const { return line_; }

    // Brings the place to the reading line of a pane, composite or of
    // either side; false, and the pane left as it is, when the place is no
    // longer in the files.
    bool RestoreIn(const CDiffDoc& doc, CDiffView& view) const;

private:
    // The place alone, without the text around it.
    static CReadingPlace TakeLine(const CDiffDoc& doc, const CDiffView& view);
    // The line of the file that holds the kept text now: the line it was at
    // when the text there is still the same, else the place where most of
    // the kept lines stand as they stood, the kept line itself counting for
    // more than all the others together and nearness to the old line
    // settling a tie.
    // The old line when nothing kept is left.
    double LineIn(const CTextBuf& file) const;
    // How well the kept lines match the file with the kept line at line.
    int Likeness(const CTextBuf& file, long long line) const;

    int side_ = -1;
    double line_ = 0;
    // The text of the lines from line_ - first_ on, line_'s own among them.
    std::vector<std::string> lines_;
    int first_ = 0;
};
