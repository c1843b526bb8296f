#pragma once

#include "engine/diff_buf.h"

#include <cstdint>
#include <string>
#include <vector>

// What makes two lines of text equal besides their bytes. The blank options
// nest, the first that is on ruling: ignoreBlanks, ignoreSpaceChange,
// ignoreTrailingSpace.
struct TextOptions
{
    // The ASCII letters compare without their case.
    bool ignoreCase = false;
    // Only the sequences of non-blank bytes compare (CTextBuf::IsBlank).
    bool ignoreBlanks = false;
    // A run of blanks compares as one blank, and blanks at the line's end
    // not at all (diff -b).
    bool ignoreSpaceChange = false;
    // Blanks at the line's end do not compare (diff -Z).
    bool ignoreTrailingSpace = false;

    // Whether any option makes lines of other bytes equal.
    bool Any() const
    {
        return ignoreCase || ignoreBlanks || ignoreSpaceChange || ignoreTrailingSpace;
    }

    friend bool operator==(const TextOptions&, const TextOptions&) = default;
};

// How the characters of a text file were written, beside its lines: the
// name of their encoding and whether a byte-order mark opened the file.
struct TEXT_FORM
{
    std::string encoding = "UTF-8";
    bool bom = false;

    friend bool operator==(const TEXT_FORM&, const TEXT_FORM&) = default;
};

// A text file compared line by line. Line n is the text after the n-th LF up to
// the next LF or the end of the content, without the CR bytes at its start and
// the CR bytes directly before its end.
class CTextBuf : public CDiffBuf
{
public:
    explicit CTextBuf(std::string path);

    // Takes the file's bytes as UTF-8 text. Returns false, keeping no
    // content, when the content is too large for 32-bit counts of bytes or
    // lines.
    bool SetData(std::vector<char> bytes);
    // The same for bytes written in form whose first markLength bytes are a
    // byte-order mark: those belong to no line.
    bool SetData(std::vector<char> bytes, TEXT_FORM form, int markLength);
    // Takes text decoded to UTF-8 from the file's bytes, original, which
    // stay what data() and size() give: the lines are the text's.
    bool SetDecoded(std::vector<char> text, std::vector<char> original, TEXT_FORM form);
    // How the file's characters were written.
    const TEXT_FORM& Form() const { return form_; }

    int GetCount() const override { return lineCount_; }

    // Start of line n (0 <= n < lineCount); its length is stored in *length.
    const char* GetLine(int n, int* length) const;
    // Width of the widest line in columns, a tab counting tabSize columns.
    int GetMaxWidth(int tabSize) const;
    // Whether the bytes are well-formed UTF-8: no stray or missing
    // continuation bytes, no overlong forms, no surrogates and nothing above
    // U+10FFFF.
    static bool IsValidUtf8(const char* bytes, std::size_t length);
    // How many bytes the well-formed UTF-8 sequence at the start of bytes
    // takes (1 for ASCII), or 0 when they start with none. The one rule of
    // validity for the views and for every report that writes UTF-8.
    static std::size_t Utf8SequenceLength(const char* bytes, std::size_t length);
    // Columns of one line as the views show it: a tab is tabSize blanks, a
    // line of valid UTF-8 one column per code point, any other line one
    // column per byte.
    static long long DisplayColumns(const char* bytes, std::size_t length, int tabSize);
    int lineCount() const { return lineCount_; }

    // Two line texts compared under the given options: with ignoreBlanks their
    // sequences of non-blank bytes must be equal, otherwise all their bytes;
    // ignoreCase folds the ASCII letters only.
    static bool LinesEqual(const char* p, int la, const char* q, int lb, bool ignoreCase,
                           bool ignoreBlanks);
    // The same under every option.
    static bool LinesEqual(const char* p, int la, const char* q, int lb,
                           const TextOptions& options);
    // Calls compared(byte) for each byte of a line that takes part in a
    // comparison under the options, in order: what two lines equal under
    // them give alike.
    template<class Compared>
    static void ForEachComparedByte(const char* line, int length, const TextOptions& options,
                                    Compared compared);

    // How the lines end: every LF with a CR before it, none, or some of
    // each; None for a text without an LF.
    enum class LineEnds
    {
        None,
        Lf,
        CrLf,
        Mixed,
    };
    LineEnds GetLineEnds() const { return lineEnds_; }
    // "LF", "CR LF", "LF and CR LF", or "no line end".
    static const char* NameOf(LineEnds ends);

    // A blank byte is any byte up to 0x20: space, tab and the control bytes.
    static bool IsBlank(unsigned char c) { return c <= 0x20; }
    static unsigned char FoldCase(unsigned char c)
    {
        return (c >= 'a' && c <= 'z') ? static_cast<unsigned char>(c - 'a' + 'A') : c;
    }

private:
    struct LineSpan
    {
        std::int32_t start;
        std::int32_t length;
    };

    bool Take(std::vector<char> text, std::vector<char> original, TEXT_FORM form, int markLength);
    void IndexLines();

    // The text the lines are read from, from textStart_ on.
    std::vector<char> content_;
    // The file's bytes when they are not the text's: decoded from another
    // encoding.
    std::vector<char> original_;
    int textStart_ = 0;
    TEXT_FORM form_;
    std::vector<LineSpan> lines_;
    int lineCount_ = 0;
    LineEnds lineEnds_ = LineEnds::None;
};

template<class Compared>
void CTextBuf::ForEachComparedByte(const char* line, int length, const TextOptions& options,
                                   Compared compared)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(line);
    int end = length;
    if (!options.ignoreBlanks && (options.ignoreSpaceChange || options.ignoreTrailingSpace)) {
        while (end > 0 && IsBlank(bytes[end - 1]))
            --end;
    }
    for (int i = 0; i < end; ++i) {
        unsigned char c = bytes[i];
        if (IsBlank(c)) {
            if (options.ignoreBlanks)
                continue;
            if (options.ignoreSpaceChange) {
                while (i + 1 < end && IsBlank(bytes[i + 1]))
                    ++i;
                c = ' ';
            }
        }
        compared(options.ignoreCase ? FoldCase(c) : c);
    }
}
