/*
 * Turns the arguments after the program name into the fields of CCommandLine. Parse walks them in
 * order and sends paths to paths and each option to ParseOption. ParseOption handles the options
 * that carry a value itself and passes bare flags to the kFlagOptions table. Each setter checks
 * its value; on a bad one it records the message through Refuse and returns false, which stops
 * Parse at that argument, and Error() then holds the reason. Comparison options land in optionals,
 * so ApplyOverrides later replaces only the stored settings that were named, while -I and exclude
 * patterns are appended after the stored ones.
 */
#include "app/command_line.h"

#include "document/comparison_settings.h"
#include "document/line_filter.h"
#include "document/text_encoding.h"

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string_view>
#include <unistd.h>

namespace {

// The options that take no value, each with what it sets.
struct FLAG_OPTION
{
    // Matched against the whole argument, never as a prefix or abbreviation: "--brie" is an
    // unknown option, and "-bZ" is not read as "-b" and "-Z" but refused as unknown.
    std::string_view name;
    // A captureless lambda converts to this plain function pointer, which lets the whole table be
    // constexpr.
    void (*apply)(CCommandLine&);
};

// Flags are applied in the order given, so a later flag for the same field wins: "--ignore-case
// --no-ignore-case" leaves ignoreCase false, and the reverse leaves it true.
constexpr FLAG_OPTION kFlagOptions[] = {
    {"--help", [](CCommandLine& line) { line.help = true; }},
    {"-h", [](CCommandLine& line) { line.help = true; }},
    {"--version", [](CCommandLine& line) { line.version = true; }},
    {"--brief", [](CCommandLine& line) { line.brief = true; }},
    {"--line-numbers", [](CCommandLine& line) { line.lineNumbers = true; }},
    {"--ignore-case", [](CCommandLine& line) { line.ignoreCase = true; }},
    {"--no-ignore-case", [](CCommandLine& line) { line.ignoreCase = false; }},
    {"--ignore-blanks", [](CCommandLine& line) { line.ignoreBlanks = true; }},
    {"--no-ignore-blanks", [](CCommandLine& line) { line.ignoreBlanks = false; }},
    {"--ignore-space-change", [](CCommandLine& line) { line.ignoreSpaceChange = true; }},
    {"-b", [](CCommandLine& line) { line.ignoreSpaceChange = true; }},
    {"--no-ignore-space-change", [](CCommandLine& line) { line.ignoreSpaceChange = false; }},
    {"--ignore-trailing-space", [](CCommandLine& line) { line.ignoreTrailingSpace = true; }},
    {"-Z", [](CCommandLine& line) { line.ignoreTrailingSpace = true; }},
    {"--no-ignore-trailing-space", [](CCommandLine& line) { line.ignoreTrailingSpace = false; }},
    {"--ignore-blank-lines", [](CCommandLine& line) { line.ignoreBlankLines = true; }},
    {"-B", [](CCommandLine& line) { line.ignoreBlankLines = true; }},
    {"--no-ignore-blank-lines", [](CCommandLine& line) { line.ignoreBlankLines = false; }},
    {"--join-moves", [](CCommandLine& line) { line.joinEditedMoves = true; }},
    {"--no-join-moves", [](CCommandLine& line) { line.joinEditedMoves = false; }},
    {"--ignore-name-case", [](CCommandLine& line) { line.ignoreNameCase = true; }},
    {"--no-ignore-name-case", [](CCommandLine& line) { line.ignoreNameCase = false; }},
    {"--no-renames", [](CCommandLine& line) { line.renameSimilarity = 0; }},
    {"--moves-between-files", [](CCommandLine& line) { line.movesBetweenFiles = true; }},
    {"--no-moves-between-files", [](CCommandLine& line) { line.movesBetweenFiles = false; }},
    {"--dir-text-options", [](CCommandLine& line) { line.dirTextOptions = true; }},
    {"--no-dir-text-options", [](CCommandLine& line) { line.dirTextOptions = false; }},
};

// A lone "-" is not an option, so it reaches paths and stands for standard input; an empty
// argument is a path too. "--" is option-shaped, and Parse catches it before ParseOption sees it.
bool IsOption(const std::string& arg)
{
    return arg.size() > 1 && arg[0] == '-';
}

} // namespace

// The too-many check comes first, so three paths get that message whatever noneAllowed says; zero
// paths give an empty string only when noneAllowed is true.
std::string CCommandLine::PathCountError(bool noneAllowed) const
{
    if (paths.size() > 2)
        return "too many arguments: only two files, OLD and NEW, are compared";
    if (paths.size() == 1 || (paths.empty() && !noneAllowed))
        return "two files are needed, OLD and NEW (see varnel --help)";
    return {};
}

// One literal built from adjacent pieces that the compiler joins. It is not generated from
// kFlagOptions or ParseOption, so an option added there needs its own lines here. The -U default
// of 3 it states matches the initial value of unifiedContext.
std::string CCommandLine::Usage()
{
    return "Usage: varnel [OPTION]... [OLD NEW]\n"
           "       varnel --report[=text|json|html|unified] [OPTION]... OLD NEW\n"
           "\n"
           "Compares the file OLD with the file NEW, or the directory OLD with the\n"
           "directory NEW, and shows what was removed, what was added and what moved.\n"
           "\n"
           "In the window (the first form, when a display is available) the comparison\n"
           "shows as one composite listing or side by side; without OLD and NEW the\n"
           "window opens empty. It returns when the window closes, as git difftool\n"
           "expects. Without a display, the first form prints the report instead.\n"
           "\n"
           "The report (--report) prints every line (for binary files every byte, in\n"
           "hex rows) marked as identical, removed, added or moved, followed by a\n"
           "summary line; for two directories, every file and folder of either, marked\n"
           "as identical, modified, renamed, only in OLD or only in NEW, followed by a\n"
           "summary line.\n"
           "\n"
           "OLD and NEW may also be /dev/null, a pipe or process substitution\n"
           "(varnel a <(cmd)), or - for standard input (one of the two at most); each\n"
           "is read once, whole. A file and a directory compare the file with the file\n"
           "of the same name in the directory, as diff does.\n"
           "\n"
           "Options of both forms:\n"
           "  --ignore-case       compare text lines ignoring ASCII letter case\n"
           "  --no-ignore-case    compare letter case even when the settings ignore it\n"
           "  --ignore-blanks     compare text lines ignoring spaces, tabs and control bytes\n"
           "  --no-ignore-blanks  compare blanks even when the settings ignore them\n"
           "  -b, --ignore-space-change\n"
           "                      compare a run of blanks as one blank, and ignore\n"
           "                      blanks at the end of lines\n"
           "  -Z, --ignore-trailing-space\n"
           "                      ignore blanks at the end of lines\n"
           "                      (--no-ignore-space-change and\n"
           "                      --no-ignore-trailing-space turn them off)\n"
           "  -I RE, --ignore-matching-lines=RE\n"
           "                      show a change whose removed and added lines all\n"
           "                      match the Perl-compatible pattern RE (anywhere in\n"
           "                      the line) as unimportant: dimmed, and no difference\n"
           "                      for the exit status and the count; may be given more\n"
           "                      than once, after the patterns the settings store\n"
           "  -B, --ignore-blank-lines\n"
           "                      the same for a change whose lines are all blank\n"
           "                      (--no-ignore-blank-lines turns it off)\n"
           "  --encoding=NAME     read both files' text in the encoding NAME (UTF-8,\n"
           "                      UTF-16LE, ISO-8859-1, Windows-1252, Shift_JIS, any\n"
           "                      name iconv -l lists) instead of finding it from\n"
           "                      their bytes; --encoding1 and --encoding2 name one\n"
           "                      file's\n"
           "  --join-moves        show a block moved with a few of its lines edited as one\n"
           "                      move with its edits inside (the default)\n"
           "  --no-join-moves     show such a block as the moves of its unedited pieces\n"
           "  --block-size N      shortest run of equal lines (or bytes) taken as common\n"
           "                      content, at least 1\n"
           "  --limit N           how far apart, in lines or bytes, equal content is\n"
           "                      searched, at least 0; the default, 2147483647, is no\n"
           "                      limit\n"
           "  --                  end of the options: what follows are paths\n"
           "  -h, --help          show this help and exit\n"
           "  --version           show the version and exit\n"
           "\n"
           "Options of the report:\n"
           "  --report[=FORMAT]   print the comparison as text (the default), json,\n"
           "                      html: one self-contained page in the window's colours\n"
           "                      (varnel --report=html OLD NEW > page.html), or unified:\n"
           "                      a unified diff that patch and git apply take, a moved\n"
           "                      block told in its hunk's header (\"moved from line 12\")\n"
           "  -U N                lines of context around each change of a unified diff\n"
           "                      (3 unless given)\n"
           "  --layout=LAYOUT     the html page's listing: composite (the default) or\n"
           "                      side-by-side, the two files lined up in two columns\n"
           "  --color[=WHEN]      colour the text report: auto (on a terminal; the\n"
           "                      default), always (the same as --color) or never\n"
           "  --line-numbers      start each row of the text report with the line numbers\n"
           "                      of both files, blank where the row is not in the file\n"
           "  --brief             leave out what is identical: the identical rows of two\n"
           "                      files, the identical entries of two directories\n"
           "  --exclude=PATTERN   leave out of both trees the files and folders whose\n"
           "                      names match the shell pattern (\"*.o\", \"build/\" for\n"
           "                      folders only, \"!keep.o\" to keep what an earlier\n"
           "                      pattern left out); a pattern with a \"/\" matches the\n"
           "                      path from the top of each tree, as in .gitignore\n"
           "                      (\"sub/build\", \"doc/*.txt\", \"**/tmp\"), and a\n"
           "                      leading \"/\" means the top only (\"/build\"); each\n"
           "                      argument is one whole pattern, \";\" and blanks\n"
           "                      included; may be given more than once\n"
           "  --exclude-from=FILE the same for each line of FILE (at most 4 MiB)\n"
           "  --ignore-name-case  pair the entries of two directories by name with the\n"
           "                      letter case folded (Readme and README are one file)\n"
           "  --no-ignore-name-case  pair names byte for byte, whatever the settings say\n"
           "  --renames=N         pair a file only in OLD with one only in NEW, as renamed\n"
           "                      or moved, when they hold the same bytes or, for text,\n"
           "                      at least N percent of the longer one's lines are\n"
           "                      in both (50 unless the settings say otherwise); a\n"
           "                      folder whose files went together is renamed too;\n"
           "                      --renames=0 or --no-renames pair by name only\n"
           "  --moves-between-files  find the blocks of text (3 lines or more) that left\n"
           "                      one file of OLD and arrived in another file of NEW,\n"
           "                      listed as \"< OLD-PATH:120-180 > NEW-PATH:10-70\" in\n"
           "                      text and as \"moves\" in json\n"
           "                      (--no-moves-between-files turns it off)\n"
           "  --dir-text-options  compare two text files of the trees that differ byte\n"
           "                      for byte again line by line, with the text options\n"
           "                      (--ignore-case, blanks, -I, -B, encodings; line ends\n"
           "                      never count): a pair that differs only in what they\n"
           "                      ignore is no difference, \"(no relevant differences)\"\n"
           "                      (--no-dir-text-options turns it off)\n"
           "\n"
           "Without these options the comparison settings saved by the Varnel window\n"
           "apply. Options given here count for this run (or this window) only and are\n"
           "never saved. The files of two directories are compared byte for byte, so the\n"
           "text settings and options apply to them only with --dir-text-options.\n"
           "\n"
           "The text report starts with the two files' names, as \"--- OLD\" and\n"
           "\"+++ NEW\" lines. Its rows: \"  \" identical, \"- \" removed, \"+ \" added,\n"
           "\"< \" moved away (its place in OLD), \"> \" moved in (its place in NEW).\n"
           "Directory entries, one a line with the path relative to OLD or NEW, folders\n"
           "first, each folder ending in \"/\" and followed by its content: \"  \" identical,\n"
           "\"M \" modified (a folder: something in it differs), \"- \" only in OLD,\n"
           "\"+ \" only in NEW, \"R 93% OLD-PATH -> NEW-PATH\" renamed or moved, with the\n"
           "share of lines in common (none for a folder).\n"
           "In json, paths and names are UTF-8; a byte of a name that is not part of valid\n"
           "UTF-8 is written as the escape \\udcXX (XX: the byte in hex), which Python\n"
           "reads back with os.fsencode. A file or folder that could not be read has\n"
           "the key \"error\" with the reason; two files that are one file on disk\n"
           "(links to it in both trees), equal without being read, have \"same_file\":\n"
           "true. The json of two files lists the blocks of the composite listing in\n"
           "order, each with its kind (Common, Unmatched, Moved), length and place.\n"
           "With --brief the json leaves out the identical blocks of two files (the\n"
           "summary still counts every line) and the identical nodes of two trees; the\n"
           "html page shows one row in place of each run of identical lines, saying how\n"
           "many it held, and leaves identical entries out of a tree.\n"
           "Folders reached through links are compared like any other; a link to a\n"
           "folder above it is listed and not entered, and past 100000 entries found\n"
           "through links, further folders reached through links are left unread and\n"
           "named as unreadable (\"Too many levels of symbolic links\").\n"
           "\n"
           "Exit status: 0 when the files are equal or differ only in ignored ways, or\n"
           "the directories are identical; 1 when they differ; 2 on trouble (a file or\n"
           "directory that cannot be read, overlapping directories, a bad option, a\n"
           "missing argument); 130 when Ctrl-C stopped a comparison of two files, whose\n"
           "report then shows the preliminary result found so far (a second Ctrl-C ends\n"
           "the program at once). The window exits with 0 when it closes, or with 2\n"
           "when an option or an input is refused before it opens.\n"
           "\n"
           "The manual: man varnel, or F1 in the window.\n";
}

// Example: {"a", "--ignore-case", "--", "-b"} gives paths "a" and "-b" and sets ignoreCase,
// because everything after "--", including a second "--", is a path.
bool CCommandLine::Parse(const std::vector<std::string>& args)
{
    // Once set, it stays set for the rest of the arguments.
    bool optionsEnded = false;
    for (std::size_t index = 0; index < args.size(); ++index) {
        const std::string& arg = args[index];
        if (optionsEnded || !IsOption(arg)) {
            paths.push_back(arg);
        } else if (arg == "--") {
            optionsEnded = true;
        } else if (!ParseOption(args, index)) {
            return false;
        }
    }
    return true;
}

// Reads the option at args[index]; an option whose value is the next argument
// moves index on to it.
bool CCommandLine::ParseOption(const std::vector<std::string>& args, std::size_t& index)
{
    const std::string& arg = args[index];
    // The split is at the first '=': "--exclude=a=b" gives the name "--exclude" and the value
    // "a=b".
    const std::size_t equals = arg.find('=');
    const std::string name = arg.substr(0, equals);
    // "--report=" counts as having a value, the empty one, so SetFormat refuses it as the unknown
    // format ''.
    const bool hasValue = equals != std::string::npos;
    const std::string value = hasValue ? arg.substr(equals + 1) : std::string();

    // The format is only taken after '=': in "--report json", "json" is not consumed here and
    // becomes a path.
    if (name == "--report") {
        reportRequested = true;
        return SetFormat(hasValue ? value : "text");
    }
    if (name == "--layout") {
        // The bounds check must come before args[++index]. The next argument is taken as the value
        // even when it looks like an option, so "--layout --brief" is refused as the layout
        // "--brief".
        if (!hasValue && index + 1 >= args.size())
            return Refuse("option '" + name + "' needs a value");
        return SetLayout(hasValue ? value : args[++index]);
    }
    // A bare --color means always; "--color never" leaves "never" to become a path.
    if (name == "--color" || name == "--colour")
        return SetColor(hasValue ? value : "always");
    if (name == "--exclude" || name == "--exclude-from") {
        // As with --layout, the next argument is the value whatever it looks like: "--exclude -x"
        // adds the pattern "-x".
        if (!hasValue && index + 1 >= args.size())
            return Refuse("option '" + name + "' needs a value");
        const std::string& text = hasValue ? value : args[++index];
        if (name == "--exclude-from")
            return ReadExcludeFile(text);
        // Stored whole and unsplit, so ";" and blanks inside one argument stay part of a single
        // pattern.
        exclude.push_back(text);
        return true;
    }
    if (name == "--encoding" || name == "--encoding1" || name == "--encoding2") {
        if (!hasValue && index + 1 >= args.size())
            return Refuse("option '" + name + "' needs a value");
        // SetEncoding receives the option's name so that it can tell which file or files the
        // encoding is for.
        return SetEncoding(name, hasValue ? value : args[++index]);
    }
    if (name == "--ignore-matching-lines") {
        if (!hasValue && index + 1 >= args.size())
            return Refuse("option '" + name + "' needs a value");
        // Checked and appended in the same way as the -I form below, so both spellings share one
        // list in the order given.
        return AddLineFilter(name, hasValue ? value : args[++index]);
    }
    // "-I RE" or "-IRE", as diff takes it; an "=" is the pattern's own.
    if (arg.rfind("-I", 0) == 0) {
        if (arg.size() > 2)
            return AddLineFilter("-I", arg.substr(2));
        if (index + 1 >= args.size())
            return Refuse("option '-I' needs a value");
        return AddLineFilter("-I", args[++index]);
    }
    // Any argument starting with "-U" goes to SetUnifiedContext, which parses the rest of it.
    if (arg.rfind("-U", 0) == 0)
        return SetUnifiedContext(args, index);
    if (name == "--renames") {
        // Unlike --block-size, this option never takes the next argument, so "--renames 50" is
        // refused.
        if (!hasValue)
            return Refuse("option '--renames' needs a value, as --renames=50");
        // SetNumber stores the number before the upper bound is checked below, so a refused 150 is
        // left in renameSimilarity, though Parse then returns false.
        if (!SetNumber(name, value, 0, renameSimilarity))
            return false;
        // Dereferencing is sound here because SetNumber has just set the optional.
        if (*renameSimilarity > 100)
            return Refuse("invalid value '" + value + "' for --renames (a percentage, 0 to 100)");
        return true;
    }
    if (name == "--block-size" || name == "--limit") {
        if (!hasValue && index + 1 >= args.size())
            return Refuse("option '" + name + "' needs a value");
        const std::string& text = hasValue ? value : args[++index];
        // A block size must be at least 1, while a limit of 0 is accepted.
        return name == "--block-size" ? SetNumber(name, text, 1, blockSize)
                                      : SetNumber(name, text, 0, limit);
    }
    // Reached only by options not handled above, so "--brief=yes" or "-b=x" is refused as taking
    // no value rather than as unknown.
    if (hasValue)
        return Refuse("option '" + name + "' takes no value");
    return ParseFlag(name);
}

bool CCommandLine::ParseFlag(const std::string& name)
{
    // A linear search over the table, comparing whole names; the first entry that matches applies.
    for (const FLAG_OPTION& flag : kFlagOptions) {
        if (flag.name == name) {
            flag.apply(*this);
            return true;
        }
    }
    return Refuse("unknown option '" + name + "' (see varnel --help)");
}

bool CCommandLine::SetFormat(const std::string& value)
{
    // The comparisons are case-sensitive: "JSON" is refused.
    if (value == "text")
        format = Format::Text;
    else if (value == "json")
        format = Format::Json;
    else if (value == "html")
        format = Format::Html;
    else if (value == "unified")
        format = Format::Unified;
    else
        return Refuse("unknown report format '" + value + "' (text, json, html or unified)");
    return true;
}

bool CCommandLine::SetLayout(const std::string& value)
{
    // As with formats, only these two exact spellings are accepted.
    if (value == "composite")
        layout = Layout::Composite;
    else if (value == "side-by-side")
        layout = Layout::SideBySide;
    else
        return Refuse("unknown --layout value '" + value + "' (composite or side-by-side)");
    return true;
}

// "--encoding" names the encoding of both files, "--encoding1" and
// "--encoding2" of one; a name the system cannot decode is refused here, not
// found out file by file.
bool CCommandLine::SetEncoding(const std::string& name, const std::string& value)
{
    // The name is checked before either field changes, so a refused encoding leaves the earlier
    // choice in place.
    if (!CTextEncoding::IsKnown(value))
        return Refuse("unknown encoding '" + value + "' for " + name +
                      " (such as UTF-8, UTF-16LE, ISO-8859-1, Windows-1252; iconv -l lists "
                      "them all)");
    // "--encoding" sets both fields, and "--encoding1" or "--encoding2" sets one. Example:
    // "--encoding=UTF-8 --encoding2=ISO-8859-1" leaves the first file in UTF-8 and the second in
    // ISO-8859-1.
    if (name != "--encoding2")
        firstEncoding = value;
    if (name != "--encoding1")
        secondEncoding = value;
    return true;
}

bool CCommandLine::AddLineFilter(const std::string& name, const std::string& pattern)
{
    // A non-empty text from CLineFilter::Problem is the reason the pattern cannot be used; it is
    // refused here, before any file is read.
    if (const std::string problem = CLineFilter::Problem(pattern); !problem.empty())
        return Refuse("bad pattern '" + pattern + "' for " + name + ": " + problem);
    // Kept in the order given, duplicates included.
    lineFilters.push_back(pattern);
    return true;
}

bool CCommandLine::SetColor(const std::string& value)
{
    // Matches exactly; a bare --color has already been turned into "always" by ParseOption.
    if (value == "auto")
        color = Color::Auto;
    else if (value == "always")
        color = Color::Always;
    else if (value == "never")
        color = Color::Never;
    else
        return Refuse("unknown --color value '" + value + "' (auto, always or never)");
    return true;
}

// "-U 5", "-U5" or "-U=5", as diff takes them.
bool CCommandLine::SetUnifiedContext(const std::vector<std::string>& args, std::size_t& index)
{
    // What follows "-U": "-U=5" gives "=5", reduced to "5" below; "-U5" gives "5"; a bare "-U"
    // takes the next argument. "-U=" leaves an empty text, which SetNumber refuses.
    std::string text = args[index].substr(2);
    if (!text.empty() && text.front() == '=') {
        text.erase(0, 1);
    } else if (text.empty()) {
        if (index + 1 >= args.size())
            return Refuse("option '-U' needs a value");
        text = args[++index];
    }
    // A temporary is needed because unifiedContext is a plain int with a default of 3, not an
    // optional like the fields SetNumber usually fills.
    std::optional<int> lines;
    if (!SetNumber("-U", text, 0, lines))
        return false;
    unifiedContext = *lines;
    return true;
}

bool CCommandLine::SetNumber(const std::string& name, const std::string& text, int least,
                             std::optional<int>& target)
{
    int number = 0;
    const char* end = text.data() + text.size();
    // from_chars reads base-10 digits with an optional leading '-'. A leading '+' or blank fails,
    // and a value beyond int range gives result_out_of_range.
    const auto [stop, fault] = std::from_chars(text.data(), end, number);
    // stop != end refuses trailing text such as "5x". "-1" parses but falls below least when least
    // is 0 or 1, and "2147483648" fails as out of range.
    if (text.empty() || fault != std::errc() || stop != end || number < least)
        return Refuse("invalid value '" + text + "' for " + name + " (a whole number of at least " +
                      std::to_string(least) + ")");
    // The target changes only when every check has passed.
    target = number;
    return true;
}

// One pattern a line; blank lines and lines starting with "#" are left out, so
// that a file in the manner of .gitignore can be given. The file is read up
// to a bound, so that a device without end (/dev/zero) or a huge file given by
// mistake is refused instead of filling the memory.
bool CCommandLine::ReadExcludeFile(const std::string& path)
{
    // Binary mode keeps any '\r' bytes, so that the line splitting below strips them itself.
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return Refuse("cannot read the patterns of --exclude-from '" + path +
                      "': " + std::strerror(errno));
    std::string text;
    // The file is read in 64 KiB pieces rather than all at once, so the size bound can stop the
    // read partway.
    std::vector<char> chunk(65536);
    // read returns false on the final short piece, but gcount() is still above zero, so that tail
    // is appended. The loop ends when a read gets no bytes at all.
    while (file.read(chunk.data(), static_cast<std::streamsize>(chunk.size())) ||
           file.gcount() > 0) {
        // Checked before appending, so at most kMostExcludeFileBytes are ever held, and a file of
        // exactly that size is accepted. With 4 MiB and 64 KiB pieces, /dev/zero is refused on its
        // 65th piece.
        if (text.size() + static_cast<std::size_t>(file.gcount()) > kMostExcludeFileBytes)
            return Refuse("the patterns of --exclude-from '" + path + "' are larger than " +
                          std::to_string(kMostExcludeFileBytes >> 20) + " MiB");
        text.append(chunk.data(), static_cast<std::size_t>(file.gcount()));
    }
    // bad() separates a real read error from the ordinary end of the file, which only sets eofbit
    // and failbit.
    if (file.bad())
        return Refuse("cannot read the patterns of --exclude-from '" + path +
                      "': " + std::strerror(errno));
    std::string_view rest = text;
    while (!rest.empty()) {
        // A last line with no newline is still taken, as the whole of the rest.
        const std::size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        // Strips the '\r' of a CRLF line end, so files written on Windows give the same patterns.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        // Only truly empty lines and lines whose first byte is '#' are skipped. A line of blanks,
        // or " #x", is kept as a pattern.
        if (line.empty() || line.front() == '#')
            continue;
        // Each line is one pattern as it stands, with no splitting at ';'.
        exclude.emplace_back(line);
    }
    return true;
}

// Returns false so that callers can write "return Refuse(...)". Parse stops at the first refusal,
// so error_ holds that one message.
bool CCommandLine::Refuse(std::string error)
{
    error_ = std::move(error);
    return false;
}

// As git and diff decide: automatic colour only on a terminal that can show
// it, and not when the user has asked for none through NO_COLOR.
bool CCommandLine::UseColor() const
{
    // An explicit always or never bypasses the terminal, TERM and NO_COLOR checks entirely.
    if (color != Color::Auto)
        return color == Color::Always;
    const char* term = std::getenv("TERM");
    const char* noColor = std::getenv("NO_COLOR");
    // An unset TERM does not stop colour. NO_COLOR stops it only when it is set and non-empty, so
    // NO_COLOR= with an empty value still gives colour on a terminal.
    return ::isatty(STDOUT_FILENO) != 0 && !(term && std::strcmp(term, "dumb") == 0) &&
           !(noColor && *noColor);
}

// Each optional replaces its setting only when an option set it. The two vectors are appended
// without a guard, so applying the same command line twice to one settings object adds its
// patterns twice.
void CCommandLine::ApplyOverrides(ComparisonSettings& settings) const
{
    if (ignoreCase)
        settings.ignoreCase = *ignoreCase;
    if (ignoreBlanks)
        settings.ignoreBlanks = *ignoreBlanks;
    if (joinEditedMoves)
        settings.joinEditedMoves = *joinEditedMoves;
    if (ignoreSpaceChange)
        settings.ignoreSpaceChange = *ignoreSpaceChange;
    if (ignoreTrailingSpace)
        settings.ignoreTrailingSpace = *ignoreTrailingSpace;
    // One value given on the command line serves both the text and the binary comparison.
    if (blockSize) {
        settings.txtBlockSize = *blockSize;
        settings.binBlockSize = *blockSize;
    }
    if (limit) {
        settings.txtLimit = *limit;
        settings.binLimit = *limit;
    }
    if (ignoreNameCase)
        settings.ignoreNameCase = *ignoreNameCase;
    if (renameSimilarity)
        settings.renameSimilarity = *renameSimilarity;
    if (movesBetweenFiles)
        settings.movesBetweenFiles = *movesBetweenFiles;
    if (dirTextOptions)
        settings.dirTextOptions = *dirTextOptions;
    if (ignoreBlankLines)
        settings.ignoreBlankLines = *ignoreBlankLines;
    // Appended after the stored patterns, keeping their order; an empty list adds nothing.
    settings.lineFilters.insert(settings.lineFilters.end(), lineFilters.begin(), lineFilters.end());
    if (firstEncoding)
        settings.firstEncoding = *firstEncoding;
    if (secondEncoding)
        settings.secondEncoding = *secondEncoding;
    // Patterns given here come after the stored ones, so that "!" here can
    // keep what the stored filter leaves out. They stay apart from the stored
    // line, which is split at ";": each argument is one pattern as it stands.
    if (!exclude.empty())
        settings.excludeForRun.insert(settings.excludeForRun.end(), exclude.begin(), exclude.end());
}
