// On a terminal, control bytes in names, paths and lines are shown as escapes,
// so that each entry keeps to its line and nothing overwrites a marker; to a
// pipe everything is written byte for byte.
#include "report_fixture.h"
#include "tests/directory/tree_fixture.h"

namespace {

using E = TreeEntry;

class Terminal : public CReportFixture
{
protected:
    TreeFolder trees_;
};

const std::vector<TreeEntry> kOddNames = {E::File("line\nfeed"), E::File("tab\tbed"),
                                          E::File("esc\033[31m"), E::File("cr\rx"),
                                          E::File("del\x7f")};

} // namespace

TEST_F(Terminal, DirectoryNamesShowTheirControlBytesAsEscapes)
{
    const RUN_RESULT result = RunOnTerminal(
        {"--report", "--color=never", trees_.Build("A", kOddNames), trees_.Build("B", {})});

    EXPECT_EQ(WithoutNames(result.out),
              "- cr\\rx\n- del\\x7f\n- esc\\e[31m\n- line\\nfeed\n- tab\\tbed\n"
              "0 identical, 0 modified, 5 removed, 0 added entries\n");
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.exitStatus, 1);
}

TEST_F(Terminal, ACarriageReturnInsideALineCannotHideItsMarker)
{
    Write("old", "same\nover\rwritten\tindented\n");
    Write("new", "same\n");

    const RUN_RESULT onTerminal = RunOnTerminal({"--color=never", "--block-size=1", "old", "new"});
    const RUN_RESULT toPipe = Run({"--block-size=1", "old", "new"});

    EXPECT_EQ(WithoutNames(onTerminal.out), "  same\n- over\\rwritten\tindented\n  \n"
                                            "2 identical, 1 removed, 0 added, 0 moved lines\n");
    EXPECT_EQ(WithoutNames(toPipe.out), "  same\n- over\rwritten\tindented\n  \n"
                                        "2 identical, 1 removed, 0 added, 0 moved lines\n");
}

// A trouble line names paths; on a terminal a line feed in one keeps the
// message on its line, in a pipe the path is the bytes it is.
TEST_F(Terminal, TroubleLinesShowControlBytesOnlyOnATerminal)
{
    const std::string inner = trees_.Build("x\ny", {E::Folder("sub")});

    const RUN_RESULT onTerminal = RunOnTerminal({"--report", inner, inner + "/sub"});
    const RUN_RESULT toPipe = Run({"--report", inner, inner + "/sub"});

    const std::string visible = trees_.Path("x\\ny");
    EXPECT_EQ(onTerminal.err, "varnel: Overlapping directories cannot be compared! (" + visible +
                                  " and " + visible + "/sub)\n");
    EXPECT_EQ(toPipe.err, "varnel: Overlapping directories cannot be compared! (" + inner +
                              " and " + inner + "/sub)\n");
    EXPECT_EQ(onTerminal.exitStatus, 2);
    EXPECT_EQ(toPipe.exitStatus, 2);
}

namespace {

// U+202E RIGHT-TO-LEFT OVERRIDE, U+202A LEFT-TO-RIGHT EMBEDDING, U+2066
// LEFT-TO-RIGHT ISOLATE and U+2069 POP DIRECTIONAL ISOLATE in UTF-8.
const std::string kOverride = "\xE2\x80\xAE";
const std::string kEmbedding = "\xE2\x80\xAA";
const std::string kIsolate = "\xE2\x81\xA6";
const std::string kPopIsolate = "\xE2\x81\xA9";

struct BIDI_LINE_CASE
{
    const char* color;
    std::string listing;
};

} // namespace

// A terminal that lays out text in both directions would show a line holding
// an override backwards, and a message quoting a name with one turned
// around; on a terminal they show as escapes, coloured or not.
TEST_F(Terminal, BidirectionalControlsInLinesAndMessagesShowAsEscapes)
{
    const std::string name = kOverride + "old";
    Write(name, "");
    Write("new", "same\n" + kOverride + "txt.exe" + kPopIsolate + "\n" + kEmbedding + "x\n");
    const std::vector<BIDI_LINE_CASE> cases = {
        {"--color=never", "+ same\n+ \\u202etxt.exe\\u2069\n+ \\u202ax\n+ \n"},
        {"--color=always", "\033[32m+ same\033[m\n\033[32m+ \\u202etxt.exe\\u2069\033[m\n"
                           "\033[32m+ \\u202ax\033[m\n\033[32m+ \033[m\n"},
    };
    for (const BIDI_LINE_CASE& c : cases) {
        SCOPED_TRACE(c.color);
        const RUN_RESULT result = RunOnTerminal({c.color, name, "new"});

        EXPECT_EQ(WithoutNames(result.out), c.listing +
                                                "0 identical, 0 removed, 4 added, 0 moved lines\n"
                                                "\\u202eold is empty!\n");
        EXPECT_EQ(result.exitStatus, 1);
    }
    // A script gets the bytes.
    const RUN_RESULT toPipe = Run({name, "new"});
    EXPECT_EQ(WithoutNames(toPipe.out),
              "+ same\n+ " + kOverride + "txt.exe" + kPopIsolate + "\n+ " + kEmbedding +
                  "x\n+ \n0 identical, 0 removed, 4 added, 0 moved lines\n" + name +
                  " is empty!\n");
}

TEST_F(Terminal, BidirectionalControlsInDirectoryNamesShowAsEscapes)
{
    const std::vector<TreeEntry> names = {E::File("a" + kOverride + "gpj.exe"),
                                          E::File("b" + kIsolate + "c" + kPopIsolate)};
    const std::string first = trees_.Build("A", names);
    const std::string second = trees_.Build("B", {});

    for (const char* color : {"--color=never", "--color=always"}) {
        SCOPED_TRACE(color);
        const RUN_RESULT result = RunOnTerminal({"--report", color, first, second});

        const bool colored = std::string(color) == "--color=always";
        const std::string begin = colored ? "\033[31m" : "";
        const std::string end = colored ? "\033[m" : "";
        EXPECT_EQ(WithoutNames(result.out),
                  begin + "- a\\u202egpj.exe" + end + "\n" + begin + "- b\\u2066c\\u2069" + end +
                      "\n" + "0 identical, 0 modified, 2 removed, 0 added entries\n");
        EXPECT_EQ(result.exitStatus, 1);
    }
}
