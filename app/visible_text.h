#pragma once

#include <string>
#include <string_view>

class COutputBuffer;

// Text for a terminal: control bytes written as they are would move the
// cursor, so a name holding a line feed would break its line and a carriage
// return could overwrite the row's marker. On a terminal they are shown as
// escapes instead (\n, \r, \t, \e, and \xNN for the others and DEL); every
// other byte stays as it is. The bidirectional embeddings, overrides and
// isolates (U+202A to U+202E, U+2066 to U+2069) are shown as \uXXXX too: a
// terminal that reorders text would let a name or a line written backwards
// look like another, or turn the rest of its row around. Output to a pipe or
// a file is never escaped: a script gets the bytes.
class CVisibleText
{
public:
    enum Tabs
    {
        EscapeTabs, // names and paths: a tab is as hard to see as a line feed
        KeepTabs,   // the lines of a text file, which indent with tabs
    };

    // The bytes with what needs it escaped.
    static std::string Escaped(std::string_view bytes, Tabs tabs = EscapeTabs);
    // The same, written to out as it goes, without a copy of a whole line.
    static void Append(COutputBuffer& out, std::string_view bytes, Tabs tabs);
};
