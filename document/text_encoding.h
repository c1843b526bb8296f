#pragma once

#include "engine/text_buf.h"

#include <optional>
#include <string>
#include <vector>

// How the bytes of a file read as text: the encoding they were written in,
// found from the bytes or chosen by the user, and the text decoded to UTF-8,
// which is what the comparison, the views and the reports read.
//
// Finding it, in order: a byte-order mark; UTF-32 or UTF-16 without a mark,
// from where the zero bytes fall; UTF-8, valid over the whole file or with
// fewer stray bytes than characters beyond ASCII; and for any other text a legacy 8-bit or
// multi-byte encoding named by uchardet, the locale's encoding, or ISO-8859-1, which reads every
// byte. A UTF-16 or UTF-32 reading is taken only when the whole file decodes without error to text
// without control characters, so random or compiled bytes are never read as text. What is not text
// in any encoding is binary.
class CTextEncoding
{
public:
    // A reading of a file's bytes as text.
    struct DECODED
    {
        TEXT_FORM form;
        // Bytes of a UTF-8 byte-order mark at the start, kept in the bytes
        // but in no line.
        int markLength = 0;
        // The text as UTF-8 when the bytes are in another encoding; none
        // when they are to be read as they are.
        std::optional<std::vector<char>> text;
    };

    // The reading found from the bytes, or none for binary content.
    static std::optional<DECODED> Detect(const std::vector<char>& bytes);
    // The bytes read in the named encoding, a sequence it does not allow
    // read as U+FFFD; none when what they give holds a control character
    // other than tab, LF and CR, for binary content. UTF-8 keeps the bytes
    // as they are, as the views show bytes that are not valid UTF-8.
    static std::optional<DECODED> DecodeAs(const std::vector<char>& bytes,
                                           const std::string& encoding);
    // Detect when encoding is empty, otherwise DecodeAs.
    static std::optional<DECODED> Read(const std::vector<char>& bytes, const std::string& encoding);

    // Whether the system can decode the named encoding.
    static bool IsKnown(const std::string& encoding);
    // The name as Varnel shows it ("Windows-1252", "UTF-16LE"), for any
    // spelling the user or the detector gave.
    static std::string DisplayName(const std::string& encoding);
    // The encodings a user is offered to choose from.
    static const std::vector<std::string>& Offered();
    // "UTF-16LE with BOM", or the encoding's name alone.
    static std::string Describe(const TEXT_FORM& form);

    // Whether the bytes hold a control byte other than tab, LF and CR.
    static bool HoldsControlByte(const char* bytes, std::size_t count);

private:
    static std::optional<DECODED> ReadMarked(const std::vector<char>& bytes);
    static std::optional<DECODED> ReadUnmarkedWide(const std::vector<char>& bytes);
    static std::optional<DECODED> ReadLegacy(const std::vector<char>& bytes);
    // The bytes from skip on, decoded strictly: none at the first sequence
    // the encoding does not allow or the first control character.
    static std::optional<std::vector<char>> Decode(const std::vector<char>& bytes, std::size_t skip,
                                                   const std::string& encoding, bool replace);
    static std::string LocaleEncoding();
};
