#include "document/text_encoding.h"

#include <uchardet.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iconv.h>
#include <memory>
#include <string_view>

namespace {

// The byte-order marks, longest first: the UTF-32LE mark starts with the
// UTF-16LE one.
struct MARK
{
    std::string_view bytes;
    const char* encoding;
};
constexpr std::array<MARK, 5> kMarks = {{
    {std::string_view("\xFF\xFE\x00\x00", 4), "UTF-32LE"},
    {std::string_view("\x00\x00\xFE\xFF", 4), "UTF-32BE"},
    {std::string_view("\xEF\xBB\xBF", 3), "UTF-8"},
    {std::string_view("\xFF\xFE", 2), "UTF-16LE"},
    {std::string_view("\xFE\xFF", 2), "UTF-16BE"},
}};

// Spellings the detector, iconv or users give, as Varnel shows them.
struct ALIAS
{
    std::string_view spelled; // upper case
    const char* shown;
};
constexpr ALIAS kAliases[] = {
    {"UTF8", "UTF-8"},          {"LATIN1", "ISO-8859-1"}, {"LATIN-1", "ISO-8859-1"},
    {"CP1252", "Windows-1252"}, {"SJIS", "Shift_JIS"},    {"SHIFT-JIS", "Shift_JIS"},
    {"SHIFT_JIS", "Shift_JIS"}, {"BIG5", "Big5"},         {"UTF16LE", "UTF-16LE"},
    {"UTF16BE", "UTF-16BE"},    {"UTF32LE", "UTF-32LE"},  {"UTF32BE", "UTF-32BE"},
};

// Content is decoded in pieces of this size, so that binary content shows
// its first control character or bad sequence after little work.
constexpr std::size_t kDecodePiece = 1 << 16;
// The detector has seen enough of a file by then.
constexpr std::size_t kDetectorSample = 4 << 20;

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

bool StartsWith(const std::vector<char>& bytes, std::string_view prefix)
{
    return bytes.size() >= prefix.size() &&
           std::memcmp(bytes.data(), prefix.data(), prefix.size()) == 0;
}

std::string Upper(std::string name)
{
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return name;
}

// Bytes of one code unit: what a sequence the encoding does not allow is
// skipped by when it is read as U+FFFD.
std::size_t UnitSize(const std::string& encoding)
{
    if (encoding.rfind("UTF-32", 0) == 0)
        return 4;
    if (encoding.rfind("UTF-16", 0) == 0)
        return 2;
    return 1;
}

struct ICONV_CLOSER
{
    void operator()(void* handle) const { ::iconv_close(static_cast<iconv_t>(handle)); }
};
using IconvHandle = std::unique_ptr<void, ICONV_CLOSER>;

IconvHandle OpenToUtf8(const std::string& encoding)
{
    const iconv_t handle = ::iconv_open("UTF-8", encoding.c_str());
    if (handle == reinterpret_cast<iconv_t>(-1))
        return nullptr;
    return IconvHandle(handle);
}

// Counts of the zero bytes at each place of a code unit of the given size.
template<std::size_t Places>
std::array<std::size_t, Places> ZerosByPlace(const std::vector<char>& bytes)
{
    std::array<std::size_t, Places> zeros{};
    for (std::size_t i = 0; i < bytes.size(); ++i)
        zeros[i % Places] += bytes[i] == 0 ? 1 : 0;
    return zeros;
}

// Whether UTF-16 units with their high byte where highZeros were counted
// look like text: more than half of the units in the Latin-1 range, and
// few zeros in the low byte, which text has only for characters such as
// U+0100. Compiled or random bytes have their zeros in both places.
bool MostlyZeroHigh(std::size_t highZeros, std::size_t lowZeros, std::size_t units)
{
    return highZeros * 2 > units && lowZeros * 8 <= highZeros;
}

// Whether bytes that are not valid UTF-8 are still mostly UTF-8: at least as
// many well-formed sequences beyond ASCII as bytes that are in none, as in a
// UTF-8 file with a stray Latin-1 byte pasted in. Decoding such a file in a
// legacy encoding would garble every character it has beyond ASCII, where
// read as UTF-8 only the stray bytes show wrong.
bool MostlyUtf8(const std::vector<char>& bytes)
{
    std::size_t sequences = 0;
    std::size_t strays = 0;
    for (std::size_t i = 0; i < bytes.size();) {
        if (static_cast<unsigned char>(bytes[i]) < 0x80) {
            ++i;
            continue;
        }
        const std::size_t length = CTextBuf::Utf8SequenceLength(&bytes[i], bytes.size() - i);
        if (length == 0) {
            ++strays;
            ++i;
        } else {
            ++sequences;
            i += length;
        }
    }
    return sequences > 0 && sequences >= strays;
}

} // namespace

bool CTextEncoding::HoldsControlByte(const char* bytes, std::size_t count)
{
    // Without an early exit the compiler tests many bytes at once; the
    // caller gives pieces, so a control byte near the start ends its scan
    // early.
    unsigned char found = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        found |= static_cast<unsigned char>((byte < 32) & (byte != '\t') & (byte != '\n') &
                                            (byte != '\r'));
    }
    return found != 0;
}

std::optional<CTextEncoding::DECODED> CTextEncoding::Read(const std::vector<char>& bytes,
                                                          const std::string& encoding)
{
    return encoding.empty() ? Detect(bytes) : DecodeAs(bytes, encoding);
}

std::optional<CTextEncoding::DECODED> CTextEncoding::Detect(const std::vector<char>& bytes)
{
    if (auto marked = ReadMarked(bytes))
        return marked;
    bool control = false;
    for (std::size_t at = 0; at < bytes.size() && !control; at += kDecodePiece)
        control = HoldsControlByte(bytes.data() + at, std::min(kDecodePiece, bytes.size() - at));
    if (control)
        return ReadUnmarkedWide(bytes);
    if (CTextBuf::IsValidUtf8(bytes.data(), bytes.size()) || MostlyUtf8(bytes))
        return DECODED{};
    return ReadLegacy(bytes);
}

// A UTF-8 mark says UTF-8 even where a byte after it is not: those bytes
// show as they do in any UTF-8 file. A UTF-16 or UTF-32 mark is taken only
// when what follows decodes to text.
std::optional<CTextEncoding::DECODED> CTextEncoding::ReadMarked(const std::vector<char>& bytes)
{
    for (const MARK& mark : kMarks) {
        if (!StartsWith(bytes, mark.bytes))
            continue;
        const std::string encoding = mark.encoding;
        if (encoding == "UTF-8") {
            if (HoldsControlByte(bytes.data(), bytes.size()))
                return std::nullopt;
            return DECODED{TEXT_FORM{encoding, true}, static_cast<int>(mark.bytes.size()),
                           std::nullopt};
        }
        if (auto text = Decode(bytes, mark.bytes.size(), encoding, false))
            return DECODED{TEXT_FORM{encoding, true}, 0, std::move(text)};
    }
    return std::nullopt;
}

// Text in UTF-32 has a zero in the top byte of every unit; text in UTF-16
// that is mostly Latin script has its zeros in the high byte of its units
// (MostlyZeroHigh). The pattern is looked for in the file's first piece, so
// that a large binary file costs one piece here; only a whole file that
// decodes to text counts. UTF-16 text of other scripts without a mark is
// not recognised: its bytes say too little.
std::optional<CTextEncoding::DECODED>
CTextEncoding::ReadUnmarkedWide(const std::vector<char>& bytes)
{
    const std::vector<char> head(
        bytes.begin(),
        bytes.begin() + static_cast<std::ptrdiff_t>(std::min(bytes.size(), kDecodePiece)));
    std::vector<std::string> candidates;
    if (!bytes.empty() && bytes.size() % 4 == 0) {
        const auto zeros = ZerosByPlace<4>(head);
        const std::size_t units = head.size() / 4;
        if (zeros[3] == units)
            candidates.emplace_back("UTF-32LE");
        if (zeros[0] == units)
            candidates.emplace_back("UTF-32BE");
    }
    if (!bytes.empty() && bytes.size() % 2 == 0) {
        const auto zeros = ZerosByPlace<2>(head);
        const std::size_t units = head.size() / 2;
        if (MostlyZeroHigh(zeros[1], zeros[0], units))
            candidates.emplace_back("UTF-16LE");
        if (MostlyZeroHigh(zeros[0], zeros[1], units))
            candidates.emplace_back("UTF-16BE");
    }
    for (const std::string& encoding : candidates) {
        if (auto text = Decode(bytes, 0, encoding, false))
            return DECODED{TEXT_FORM{encoding, false}, 0, std::move(text)};
    }
    return std::nullopt;
}

// The detector's guess is taken when it decodes the whole file; the
// locale's encoding next, unless it is UTF-8, which these bytes are not;
// Windows-1252, the encoding of most such files met in practice, next; and
// ISO-8859-1 last, which gives every byte a character.
std::optional<CTextEncoding::DECODED> CTextEncoding::ReadLegacy(const std::vector<char>& bytes)
{
    std::vector<std::string> candidates;
    {
        const std::unique_ptr<uchardet, void (*)(uchardet_t)> detector(uchardet_new(),
                                                                       uchardet_delete);
        if (detector) {
            uchardet_handle_data(detector.get(), bytes.data(),
                                 std::min(bytes.size(), kDetectorSample));
            uchardet_data_end(detector.get());
            if (const char* guess = uchardet_get_charset(detector.get()); guess && *guess)
                candidates.emplace_back(guess);
        }
    }
    candidates.push_back(LocaleEncoding());
    candidates.emplace_back("WINDOWS-1252");
    candidates.emplace_back("ISO-8859-1");
    for (const std::string& candidate : candidates) {
        const std::string encoding = DisplayName(candidate);
        if (encoding.empty() || encoding == "UTF-8" || encoding == "ASCII")
            continue;
        if (auto text = Decode(bytes, 0, encoding, false))
            return DECODED{TEXT_FORM{encoding, false}, 0, std::move(text)};
    }
    return std::nullopt;
}

std::optional<CTextEncoding::DECODED> CTextEncoding::DecodeAs(const std::vector<char>& bytes,
                                                              const std::string& requested)
{
    std::string encoding = DisplayName(requested);
    // Without a byte order in the name, the mark gives it, or the order
    // Windows writes.
    if (encoding == "UTF-16" || encoding == "UTF-32") {
        const bool bigEndian =
            StartsWith(bytes, encoding == "UTF-16" ? std::string_view("\xFE\xFF", 2)
                                                   : std::string_view("\x00\x00\xFE\xFF", 4));
        encoding += bigEndian ? "BE" : "LE";
    }
    const auto mark = std::find_if(kMarks.begin(), kMarks.end(), [&](const MARK& m) {
        return m.encoding == encoding && StartsWith(bytes, m.bytes);
    });
    const bool marked = mark != kMarks.end();
    const std::size_t markLength = marked ? mark->bytes.size() : 0;
    if (encoding == "UTF-8") {
        if (HoldsControlByte(bytes.data(), bytes.size()))
            return std::nullopt;
        return DECODED{TEXT_FORM{encoding, marked}, static_cast<int>(markLength), std::nullopt};
    }
    auto text = Decode(bytes, markLength, encoding, true);
    if (!text)
        return std::nullopt;
    return DECODED{TEXT_FORM{encoding, marked}, 0, std::move(text)};
}

std::optional<std::vector<char>> CTextEncoding::Decode(const std::vector<char>& bytes,
                                                       std::size_t skip,
                                                       const std::string& encoding, bool replace)
{
    const IconvHandle handle = OpenToUtf8(encoding);
    if (!handle)
        return std::nullopt;
    const auto converter = static_cast<iconv_t>(handle.get());
    const std::size_t unit = UnitSize(encoding);
    std::vector<char> text;
    text.reserve(bytes.size() - skip + bytes.size() / 4);
    std::array<char, kDecodePiece> piece;
    char* in = const_cast<char*>(bytes.data()) + skip;
    std::size_t inLeft = bytes.size() - skip;
    while (inLeft > 0) {
        char* out = piece.data();
        std::size_t outLeft = piece.size();
        const std::size_t done = ::iconv(converter, &in, &inLeft, &out, &outLeft);
        const int error = done == static_cast<std::size_t>(-1) ? errno : 0;
        const std::size_t written = piece.size() - outLeft;
        if (HoldsControlByte(piece.data(), written))
            return std::nullopt;
        text.insert(text.end(), piece.data(), piece.data() + written);
        if (error == EILSEQ || error == EINVAL) {
            if (!replace)
                return std::nullopt;
            const std::size_t skipped = std::min(unit, inLeft);
            in += skipped;
            inLeft -= skipped;
            text.insert(text.end(), kReplacement.begin(), kReplacement.end());
        } else if (error != 0 && error != E2BIG) {
            return std::nullopt;
        }
    }
    return text;
}

bool CTextEncoding::IsKnown(const std::string& encoding)
{
    if (encoding.empty())
        return false;
    std::string name = DisplayName(encoding);
    if (name == "UTF-16" || name == "UTF-32")
        name += "LE";
    return OpenToUtf8(name) != nullptr;
}

std::string CTextEncoding::DisplayName(const std::string& encoding)
{
    const std::string upper = Upper(encoding);
    for (const ALIAS& alias : kAliases) {
        if (upper == alias.spelled)
            return alias.shown;
    }
    if (upper.rfind("WINDOWS-", 0) == 0)
        return "Windows-" + upper.substr(8);
    return upper;
}

const std::vector<std::string>& CTextEncoding::Offered()
{
    static const std::vector<std::string> offered = {
        "UTF-8",       "UTF-16LE",     "UTF-16BE",     "UTF-32LE",     "UTF-32BE", "ISO-8859-1",
        "ISO-8859-15", "Windows-1252", "Windows-1250", "Windows-1251", "KOI8-R",   "Shift_JIS",
        "EUC-JP",      "GB18030",      "Big5",         "EUC-KR",
    };
    return offered;
}

std::string CTextEncoding::Describe(const TEXT_FORM& form)
{
    return form.bom ? form.encoding + " with BOM" : form.encoding;
}

// The encoding of the user's locale as the environment names it
// ("de_DE.ISO-8859-15@euro"), read there rather than through setlocale so
// that the report and the window find the same.
std::string CTextEncoding::LocaleEncoding()
{
    for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* value = std::getenv(variable);
        if (!value || !*value)
            continue;
        const std::string_view locale(value);
        const std::size_t dot = locale.find('.');
        if (dot == std::string_view::npos)
            return {};
        return std::string(locale.substr(dot + 1, locale.find('@', dot) - dot - 1));
    }
    return {};
}
