#pragma once

#include <string>
#include <string_view>

class CLineText;

// Text for an HTML page, written so that the page is also well-formed XML:
// only the entities &amp; &lt; &gt; &quot; and numeric references, never a
// raw markup character from an input. Nothing a file name or a line holds
// can open an element, end an attribute or start a script.
class CHtmlText
{
public:
    // UTF-8 text with its markup characters escaped. Characters XML does not
    // allow (control characters other than tab, line feed and carriage
    // return, U+FFFE and U+FFFF) are shown as the replacement character.
    static void AppendEscaped(std::string& out, std::string_view utf8);
    static std::string Escaped(std::string_view utf8);
    // A line of a text file (or a piece of one) as the window shows it,
    // escaped: decoded (CLineText), each tab widened to tabSize blanks, and a
    // carriage return inside the line kept as a character reference, which a
    // parser would otherwise fold into a line break.
    static void AppendLine(std::string& out, const CLineText& line, int tabSize);
    // A file or folder name: decoded, control bytes and bidirectional
    // controls shown as escapes (CVisibleText) so that every name keeps to
    // its row and reads as it is, then escaped and isolated.
    static std::string Name(std::string_view bytes);
    // What stands between these two is laid out on its own, in the direction
    // of its first strong character (a <bdi> element): a name or a line in
    // a right-to-left script, or one holding bidirectional controls, cannot
    // reorder the page's text around it, such as a row's marker or the
    // slash after a folder's name.
    static void BeginIsolated(std::string& out);
    static void EndIsolated(std::string& out);
};
