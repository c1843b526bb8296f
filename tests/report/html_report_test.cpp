#include "html_page_tree.h"
#include "report_fixture.h"
#include "tests/directory/tree_fixture.h"

#include <algorithm>
#include <set>
#include <utility>

namespace {

using E = TreeEntry;

// Runs an HTML report and reads the page back; a page that does not parse
// fails the test.
class HtmlReport : public CReportFixture
{
protected:
    std::unique_ptr<HTML_ELEMENT> Page(const std::vector<std::string>& args, int expectedStatus = 1)
    {
        std::vector<std::string> all = {"--report=html"};
        all.insert(all.end(), args.begin(), args.end());
        const RUN_RESULT result = Run(all);
        EXPECT_EQ(result.exitStatus, expectedStatus) << result.err;
        EXPECT_EQ(result.err, "");
        page_ = result.out;
        QString error;
        auto root = ParsePage(page_, &error);
        EXPECT_NE(root, nullptr) << error.toStdString();
        return root;
    }
    std::unique_ptr<HTML_ELEMENT> FilePage(const std::string& first, const std::string& second,
                                           std::vector<std::string> options = {})
    {
        Write("old.txt", first);
        Write("new.txt", second);
        options.push_back(PathOf("old.txt"));
        options.push_back(PathOf("new.txt"));
        return Page(options);
    }

    // 22 bytes, and the same with two more at the end.
    void WriteBinaryPair()
    {
        Write("old.bin", std::string("\x01\x02"
                                     "ABCDEFGHIJKLMNOPQRST",
                                     22));
        Write("new.bin", std::string("\x01\x02"
                                     "ABCDEFGHIJKLMNOPQRSTUV",
                                     24));
    }

    std::string page_;
};

// The rows of a table, each as the texts of its cells joined by "|"; the
// column of links to the next difference and the header are left out.
std::vector<std::string> TableRows(const HTML_ELEMENT& table)
{
    std::vector<std::string> rows;
    for (const HTML_ELEMENT* row : table.Named("tr")) {
        std::string line;
        bool first = true;
        for (const auto& cell : row->children) {
            if (cell->HasClass("g") || cell->name == QStringLiteral("th"))
                continue;
            if (!first)
                line += '|';
            first = false;
            line += cell->text.toStdString();
        }
        if (!first)
            rows.push_back(line);
    }
    return rows;
}

// The rows of the composite listing as "marker|old number|new number|text".
std::vector<std::string> CompositeRows(const HTML_ELEMENT& root)
{
    std::vector<std::string> rows;
    for (const HTML_ELEMENT* table : root.WithClass("table", "composite")) {
        const std::vector<std::string> tableRows = TableRows(*table);
        rows.insert(rows.end(), tableRows.begin(), tableRows.end());
    }
    return rows;
}

// Every link of the page to an anchor on it, each checked: the target exists,
// and a moved block's link is answered by a link back from its other half.
void ExpectMovedLinksBothWays(const HTML_ELEMENT& root, std::size_t expectedLinks)
{
    std::map<QString, const HTML_ELEMENT*> byId;
    for (const HTML_ELEMENT* e : root.FindAll(
             [](const HTML_ELEMENT& e) { return e.attributes.contains(QStringLiteral("id")); })) {
        EXPECT_TRUE(byId.emplace(e->Attribute("id"), e).second)
            << "id twice: " << e->Attribute("id").toStdString();
    }
    const auto links = root.WithClass("a", "moved");
    EXPECT_EQ(links.size(), expectedLinks);
    for (const HTML_ELEMENT* link : links) {
        const QString href = link->Attribute("href");
        ASSERT_TRUE(href.startsWith(QLatin1Char('#')));
        const auto target = byId.find(href.mid(1));
        ASSERT_NE(target, byId.end()) << href.toStdString();
        EXPECT_EQ(target->second->Attribute("href"), QStringLiteral("#") + link->Attribute("id"))
            << "no link back from " << href.toStdString();
    }
}

} // namespace

TEST_F(HtmlReport, ListsEveryLineInCompositeOrderWithBothLineNumbers)
{
    const auto root = FilePage("keep 1\nkeep 2\ngone\nkeep 3\nkeep 4\n",
                               "keep 1\nkeep 2\nfresh\nkeep 3\nkeep 4\n");
    ASSERT_NE(root, nullptr);
    const std::vector<std::string> expected = {
        "1|1| |keep 1", "2|2| |keep 2", "3||-|gone", "|3|+|fresh",
        "4|4| |keep 3", "5|5| |keep 4", "6|6| |",
    };
    EXPECT_EQ(CompositeRows(*root), expected);
    const auto summary = root->WithClass("p", "summary");
    ASSERT_EQ(summary.size(), 1u);
    EXPECT_EQ(summary[0]->text.toStdString(), "5 identical, 1 removed, 1 added, 0 moved lines");
    EXPECT_TRUE(root->text.contains(QString::fromStdString(PathOf("old.txt"))));
    EXPECT_TRUE(root->text.contains(QStringLiteral("ignore case off")));
    // Nothing on the page is fetched or run.
    EXPECT_TRUE(root->Named("script").empty());
    EXPECT_TRUE(root->Named("link").empty());
    EXPECT_TRUE(root->Named("img").empty());
    EXPECT_EQ(page_.find("http:"), page_.find("http://www.w3.org/1999/xhtml"));
    EXPECT_EQ(page_.find("https:"), std::string::npos);
}

TEST_F(HtmlReport, MovedBlocksLinkToEachOtherBothWays)
{
    std::string moved;
    for (int i = 0; i < 6; ++i)
        moved += "moved line " + std::to_string(i) + "\n";
    std::string stay;
    for (int i = 0; i < 6; ++i)
        stay += "staying line " + std::to_string(i) + "\n";
    std::string other;
    for (int i = 0; i < 6; ++i)
        other += "other line " + std::to_string(i) + "\n";
    const auto root = FilePage(moved + stay + other, stay + other + moved);
    ASSERT_NE(root, nullptr);
    ExpectMovedLinksBothWays(*root, 2);
    // The link stands on the block's first row, in each file.
    const auto links = root->WithClass("a", "moved");
    ASSERT_EQ(links.size(), 2u);
    EXPECT_TRUE(links[0]->Attribute("title").startsWith(QStringLiteral("moved to line ")));
    EXPECT_TRUE(links[1]->Attribute("title").startsWith(QStringLiteral("moved from line 1 ")));
}

TEST_F(HtmlReport, MarksTheChangesInsideLinesAsTheWindowDoes)
{
    const auto root = FilePage("same\nsame 2\nalpha beta gamma\nsame 3\nsame 4\n",
                               "same\nsame 2\nalpha xyz gamma\nsame 3\nsame 4\n");
    ASSERT_NE(root, nullptr);
    const auto changed = root->WithClass("span", "c");
    ASSERT_EQ(changed.size(), 2u);
    EXPECT_EQ(changed[0]->text, QStringLiteral("beta"));
    EXPECT_EQ(changed[1]->text, QStringLiteral("xyz"));
}

// A line added above an edit shares words with the removed line, but the
// removed line became the line below it, and the marks say so.
TEST_F(HtmlReport, MarksAnEditAgainstTheLineItBecame)
{
    const auto root =
        FilePage("1\n2\n3\nheading = fmt(indent, \"\", self.heading)\n4\n5\n6\n",
                 "1\n2\n3\ntext = tr(self.heading)\nheading = fmt(indent, \"\", text)\n4\n5\n6\n");
    ASSERT_NE(root, nullptr);
    // Each changed row's text, then what is marked in it.
    std::vector<std::string> rows;
    for (const HTML_ELEMENT* cell : root->WithClass("td", "t")) {
        if (cell->HasClass("k0"))
            continue;
        std::string row = cell->text.toStdString() + " |";
        for (const HTML_ELEMENT* span : cell->WithClass("span", "c"))
            row += " [" + span->text.toStdString() + "]";
        rows.push_back(row);
    }
    const std::vector<std::string> expected = {
        "heading = fmt(indent, \"\", self.heading) | [self.heading]",
        "text = tr(self.heading) |",
        "heading = fmt(indent, \"\", text) | [text]",
    };
    EXPECT_EQ(rows, expected);
}

TEST_F(HtmlReport, ShowsLinesAsTheWindowDoes)
{
    // A Latin-1 file is written decoded. A tab widens to the tab size (4).
    const auto root = FilePage("caf\xe9\n\tx\n", "cafe\n\tx\n");
    ASSERT_NE(root, nullptr);
    const std::vector<std::string> rows = CompositeRows(*root);
    ASSERT_GE(rows.size(), 3u);
    EXPECT_EQ(rows[0], "1||-|caf\xc3\xa9");
    EXPECT_EQ(rows[1], "|1|+|cafe");
    EXPECT_EQ(rows[2], "2|2| |    x");
}

TEST_F(HtmlReport, NothingFromTheInputsBecomesMarkup)
{
    const std::string hostile = "<script>alert(\"x\")</script> & 'q' </td></tr>";
    MakeFolder("a<script>\"&'");
    Write("a<script>\"&'/<b>&amp;.txt", hostile + "\nsame\n");
    Write("new.txt", "other\nsame\n");
    const auto root = Page({PathOf("a<script>\"&'/<b>&amp;.txt"), PathOf("new.txt")});
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(root->Named("script").empty());
    EXPECT_TRUE(root->Named("b").empty());
    EXPECT_TRUE(root->text.contains(QString::fromStdString(hostile)));
    EXPECT_TRUE(root->text.contains(QStringLiteral("a<script>\"&'/<b>&amp;.txt")));
    // The same content in every layout.
    const auto sides =
        Page({"--layout=side-by-side", PathOf("a<script>\"&'/<b>&amp;.txt"), PathOf("new.txt")});
    ASSERT_NE(sides, nullptr);
    EXPECT_TRUE(sides->Named("script").empty());
    EXPECT_TRUE(sides->text.contains(QString::fromStdString(hostile)));
}

// The side-by-side page lines the two files up as the window's aligned
// panes do: each row one grid row, "number|marker|text" of each side, filler
// across from what one file alone has.
TEST_F(HtmlReport, SideBySideLinesTheFilesUpOnOneGrid)
{
    // No line break at the ends, so that the last lines are lines of text.
    const auto root = FilePage("one\ntwo\nthree\nfour\nfive", "one\ntwo\n2\nfour\nfive\nsix",
                               {"--layout=side-by-side"});
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(root->WithClass("table", "composite").empty());
    const auto tables = root->WithClass("table", "aligned");
    ASSERT_EQ(tables.size(), 1u);
    const std::vector<std::string> expected = {
        "1| |one|1| |one",   "2| |two|2| |two",   "3|-|three|3|+|2",
        "4| |four|4| |four", "5| |five|5| |five", "|||6|+|six",
    };
    EXPECT_EQ(TableRows(*tables[0]), expected);
    const auto titles = tables[0]->WithClass("th", "pane-title");
    ASSERT_EQ(titles.size(), 2u);
    EXPECT_TRUE(titles[0]->text.endsWith(QStringLiteral("old.txt")));
    EXPECT_TRUE(titles[1]->text.endsWith(QStringLiteral("new.txt")));
    const auto text = tables[0]->WithClass("td", "t");
    ASSERT_EQ(text.size(), 12u);
    EXPECT_TRUE(text[4]->HasClass("k2"));
    EXPECT_TRUE(text[5]->HasClass("k1"));
    // The filler across from the added line.
    EXPECT_TRUE(text[10]->HasClass("f"));
    EXPECT_FALSE(text[11]->HasClass("f"));
}

// A long run of identical lines folds behind a row that opens it, in both
// layouts: three lines stay in sight next to each difference, the rows of
// the fold are on the page but hidden, and a run of one line does not fold.
TEST_F(HtmlReport, LongIdenticalRunsFoldAndOpen)
{
    std::string first;
    std::string second;
    for (int i = 1; i <= 20; ++i) {
        first += "line " + std::to_string(i) + "\n";
        second += (i == 10 ? std::string("changed") : "line " + std::to_string(i)) + "\n";
    }
    first += "short 1\nshort 2\nshort 3\nshort 4\nold end\n";
    second += "short 1\nshort 2\nshort 3\nshort 4\nnew end\n";
    struct CASE
    {
        const char* layout;
        const char* table;
        // The fold's label, the text of its first hidden row and, to tell
        // the rows of the layout apart, of its last.
        std::vector<std::string> folds;
    };
    const CASE cases[] = {
        {"--layout=composite",
         "composite",
         {"6 identical lines|1|1| |line 1|6|6| |line 6",
          "8 identical lines|14|14| |line 14|21|21| |short 1"}},
        {"--layout=side-by-side",
         "aligned",
         {"6 identical lines|1| |line 1|1| |line 1|6| |line 6|6| |line 6",
          "8 identical lines|14| |line 14|14| |line 14|21| |short 1|21| |short 1"}},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.layout);
        const auto root = FilePage(first, second, {c.layout});
        ASSERT_NE(root, nullptr);
        const auto tables = root->WithClass("table", c.table);
        ASSERT_EQ(tables.size(), 1u);
        std::vector<std::string> folds;
        for (const HTML_ELEMENT* body : tables[0]->WithClass("tbody", "fold")) {
            const auto label = body->WithClass("tr", "fr");
            ASSERT_EQ(label.size(), 1u);
            const auto boxes = label[0]->Named("input");
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0]->Attribute("type"), QStringLiteral("checkbox"));
            const std::vector<std::string> rows = TableRows(*body);
            ASSERT_GE(rows.size(), 3u);
            folds.push_back(label[0]->text.trimmed().toStdString() + "|" + rows[1] + "|" +
                            rows.back());
        }
        EXPECT_EQ(folds, c.folds);
        // Folded rows stay on the page: every line is there once.
        const std::vector<std::string> rows = TableRows(*tables[0]);
        EXPECT_EQ(std::count_if(rows.begin(), rows.end(),
                                [](const std::string& row) {
                                    return row.find("line 5") != std::string::npos;
                                }),
                  1);
    }
    EXPECT_NE(page_.find("tbody.fold:has(input:checked)"), std::string::npos);
    // Identical lines left out are not folded: there is nothing to open.
    const auto brief = FilePage(first, second, {"--brief"});
    ASSERT_NE(brief, nullptr);
    EXPECT_TRUE(brief->WithClass("tbody", "fold").empty());
}

// Every difference's first row has an anchor and links to the next one; a
// link before the table leads to the first; in both layouts.
TEST_F(HtmlReport, DifferencesLinkToTheNextOne)
{
    const std::string first = "a1\na2\nb\nc1\nc2\nc3";
    const std::string second = "a1\na2\nB\nc1\nc2\nc3\nh";
    struct CASE
    {
        const char* layout;
        std::size_t stops;
    };
    // Composite, the removed and the added line are a stop each.
    for (const CASE& c : {CASE{"--layout=composite", 3}, CASE{"--layout=side-by-side", 2}}) {
        SCOPED_TRACE(c.layout);
        const auto root = FilePage(first, second, {c.layout});
        ASSERT_NE(root, nullptr);
        const auto nav = root->WithClass("p", "nav");
        ASSERT_EQ(nav.size(), 1u);
        const auto start = nav[0]->Named("a");
        ASSERT_EQ(start.size(), 1u);
        EXPECT_EQ(start[0]->Attribute("href"), QStringLiteral("#d1"));
        for (std::size_t k = 1; k <= c.stops; ++k) {
            const QString id = QStringLiteral("d%1").arg(k);
            const auto rows =
                root->FindAll([&](const HTML_ELEMENT& e) { return e.Attribute("id") == id; });
            ASSERT_EQ(rows.size(), 1u) << id.toStdString();
            const auto next = rows[0]->Named("a");
            const bool last = k == c.stops;
            ASSERT_EQ(std::count_if(next.begin(), next.end(),
                                    [](const HTML_ELEMENT* a) {
                                        return a->Attribute("title") == "next difference";
                                    }),
                      last ? 0 : 1);
            if (!last) {
                EXPECT_EQ(next[0]->Attribute("href"), QStringLiteral("#d%1").arg(k + 1));
            }
        }
        EXPECT_TRUE(root->FindAll([&](const HTML_ELEMENT& e) {
                            return e.Attribute("id") == QStringLiteral("d%1").arg(c.stops + 1);
                        })
                        .empty());
    }
    Write("same.txt", first);
    const auto same = Page({PathOf("same.txt"), PathOf("same.txt")}, 0);
    ASSERT_NE(same, nullptr);
    EXPECT_TRUE(same->WithClass("p", "nav").empty());
}

TEST_F(HtmlReport, BinaryFilesShowAsHexRows)
{
    WriteBinaryPair();
    const auto root = Page({PathOf("old.bin"), PathOf("new.bin")});
    ASSERT_NE(root, nullptr);
    const auto offsets = root->WithClass("td", "n");
    const auto hex = root->WithClass("td", "h");
    const auto chars = root->WithClass("td", "a");
    // Ten bytes a row, as the window's default: 24 bytes in three rows.
    ASSERT_EQ(hex.size(), 3u);
    ASSERT_EQ(offsets.size(), 3u);
    EXPECT_EQ(offsets[0]->text.trimmed(), QStringLiteral("00000000:"));
    EXPECT_EQ(hex[0]->text.trimmed(), QStringLiteral("01 02 41 42 43 44 45 46 47 48"));
    EXPECT_EQ(chars[0]->text.trimmed(), QStringLiteral("# # A B C D E F G H"));
    // The last row holds the end of the common bytes and the added ones, each
    // in its own colour.
    const auto pieces = hex[2]->Named("span");
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_TRUE(pieces[0]->HasClass("k0"));
    EXPECT_EQ(pieces[1]->text.trimmed(), QStringLiteral("55 56"));
    EXPECT_TRUE(pieces[1]->HasClass("k1"));
    EXPECT_TRUE(root->text.contains(QStringLiteral("bytes")));
}

// Side by side, hex rows stand on the grid too: bytes only one file has
// stand across from blank filler.
TEST_F(HtmlReport, SideBySideHexRowsStandOnTheGrid)
{
    WriteBinaryPair();
    const auto root = Page({"--layout=side-by-side", PathOf("old.bin"), PathOf("new.bin")});
    ASSERT_NE(root, nullptr);
    const auto hex = root->WithClass("td", "h");
    // Ten bytes a row, each row a cell for each file.
    ASSERT_EQ(hex.size(), 6u);
    EXPECT_EQ(hex[0]->text.trimmed(), QStringLiteral("01 02 41 42 43 44 45 46 47 48"));
    EXPECT_EQ(hex[1]->text.trimmed(), hex[0]->text.trimmed());
    const auto left = hex[4]->Named("span");
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(left[0]->text.trimmed(), QStringLiteral("53 54"));
    EXPECT_TRUE(left[1]->HasClass("f"));
    EXPECT_EQ(left[1]->text.trimmed(), QString());
    const auto right = hex[5]->Named("span");
    ASSERT_EQ(right.size(), 2u);
    EXPECT_EQ(right[1]->text.trimmed(), QStringLiteral("55 56"));
    EXPECT_TRUE(right[1]->HasClass("k1"));
    const auto offsets = root->WithClass("td", "n");
    ASSERT_EQ(offsets.size(), 6u);
    EXPECT_EQ(offsets[4]->text.trimmed(), QStringLiteral("00000014:"));
}

TEST_F(HtmlReport, StylesTheKindsInTheUsersColoursAndEmphasis)
{
    WriteSettings("[Settings]\nOldBgCol=5\nOldTxtCol=1\nOldEmphasis=Bold\nNewEmphasis=Italic\n"
                  "MovedFromEmphasis=Normal\n");
    const auto root = FilePage("a\nb\n", "a\nc\n");
    ASSERT_NE(root, nullptr);
    const auto styles = root->Named("style");
    ASSERT_EQ(styles.size(), 1u);
    const std::string css = styles[0]->text.toStdString();
    EXPECT_NE(css.find(".k2 { color: #ffffff; background: #e05050; font-weight: bold; }"),
              std::string::npos)
        << css;
    EXPECT_NE(css.find(".k1 { background: #e0e060; font-style: italic; }"), std::string::npos);
    EXPECT_NE(css.find(".k4 { background: #a0d0a0; }"), std::string::npos);
}

TEST_F(HtmlReport, BriefLeavesOutIdenticalRowsAndSaysHowManyInEveryLayout)
{
    const std::string first = "keep 1\nkeep 2\ngone\nkeep 3\nkeep 4\n";
    const std::string second = "keep 1\nkeep 2\nfresh\nkeep 3\nkeep 4\n";
    const auto composite = FilePage(first, second, {"--brief"});
    ASSERT_NE(composite, nullptr);
    const std::vector<std::string> expected = {"2 identical lines", "3||-|gone", "|3|+|fresh",
                                               "3 identical lines"};
    EXPECT_EQ(CompositeRows(*composite), expected);
    const auto summary = composite->WithClass("p", "summary");
    ASSERT_EQ(summary.size(), 1u);
    EXPECT_EQ(summary[0]->text.toStdString(), "5 identical, 1 removed, 1 added, 0 moved lines");

    const auto sides = FilePage(first, second, {"--brief", "--layout=side-by-side"});
    ASSERT_NE(sides, nullptr);
    const auto tables = sides->WithClass("table", "rows");
    ASSERT_EQ(tables.size(), 1u);
    const std::vector<std::string> rows = {"2 identical lines", "3|-|gone|3|+|fresh",
                                           "3 identical lines"};
    EXPECT_EQ(TableRows(*tables[0]), rows);
}

TEST_F(HtmlReport, BriefLeavesOutIdenticalHexRows)
{
    WriteBinaryPair();
    const auto root = Page({"--brief", PathOf("old.bin"), PathOf("new.bin")});
    ASSERT_NE(root, nullptr);
    const std::vector<std::string> rows = CompositeRows(*root);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], "22 identical bytes");
    // The added bytes start a row of their own, at their own offset.
    const auto offsets = root->WithClass("td", "n");
    const auto hex = root->WithClass("td", "h");
    ASSERT_EQ(offsets.size(), 1u);
    ASSERT_EQ(hex.size(), 1u);
    EXPECT_EQ(offsets[0]->text.trimmed(), QStringLiteral("00000016:"));
    EXPECT_EQ(hex[0]->text.trimmed(), QStringLiteral("55 56"));
}

// A hand-edited store can hold any tab size; the page widens a tab to at
// least 1 and at most 16 blanks, as the window does.
TEST_F(HtmlReport, StoredTabSizeIsKeptBetweenOneAndSixteen)
{
    const std::pair<const char*, int> cases[] = {{"-7", 1}, {"100000000", 16}, {"8", 8}};
    for (const auto& [stored, blanks] : cases) {
        SCOPED_TRACE(stored);
        WriteSettings(std::string("[Settings]\nTabSize=") + stored + "\n");

        const auto root = FilePage("\tx\n", "\ty\n");

        ASSERT_NE(root, nullptr);
        const auto cells = root->WithClass("td", "t");
        ASSERT_FALSE(cells.empty());
        const QString text = cells[0]->text;
        EXPECT_TRUE(text == QString(blanks, QLatin1Char(' ')) + QLatin1Char('x'))
            << "the tab became " << text.size() - 1 << " blanks";
    }
}

// A name or a line in another direction, or holding bidirectional controls,
// is laid out on its own: it cannot reorder the page's text around it. A
// name shows its controls as escapes; a line keeps its characters.
TEST_F(HtmlReport, NamesAndLinesAreIsolatedFromTheTextAroundThem)
{
    const std::string reversing = "\xE2\x80\xAE"; // U+202E RIGHT-TO-LEFT OVERRIDE
    const std::string name = "old" + reversing + "txt.exe";
    Write(name, "same 1\nsame 2\n" + reversing + "gone\n");
    Write("new.txt", "same 1\nsame 2\nfresh\n");
    for (const char* layout : {"--layout=composite", "--layout=side-by-side"}) {
        SCOPED_TRACE(layout);
        const auto root = Page({layout, PathOf(name), PathOf("new.txt")});
        ASSERT_NE(root, nullptr);
        const auto cells = root->WithClass("td", "t");
        ASSERT_FALSE(cells.empty());
        for (const HTML_ELEMENT* cell : cells) {
            ASSERT_EQ(cell->children.size(), 1u) << cell->text.toStdString();
            EXPECT_EQ(cell->children[0]->name, QStringLiteral("bdi"));
            EXPECT_EQ(cell->children[0]->text, cell->text);
        }
        EXPECT_TRUE(std::any_of(cells.begin(), cells.end(), [&](const HTML_ELEMENT* cell) {
            return cell->text.toStdString() == reversing + "gone";
        }));
        const auto paths = root->WithClass("table", "paths");
        ASSERT_EQ(paths.size(), 1u);
        const auto pathNames = paths[0]->Named("td");
        ASSERT_EQ(pathNames.size(), 2u);
        for (const HTML_ELEMENT* path : pathNames) {
            ASSERT_EQ(path->children.size(), 1u);
            EXPECT_EQ(path->children[0]->name, QStringLiteral("bdi"));
        }
        EXPECT_EQ(pathNames[0]->text.toStdString(), PathOf("old\\u202etxt.exe"));
        EXPECT_EQ(page_.find(reversing + "txt"), std::string::npos);
    }
}

// ---------------------------------------------------------------------------
// Two directories.

class DirHtmlReport : public HtmlReport
{
protected:
    std::unique_ptr<HTML_ELEMENT> DirPage(const std::vector<TreeEntry>& first,
                                          const std::vector<TreeEntry>& second,
                                          std::vector<std::string> options = {})
    {
        options.push_back(trees_.Build("A", first));
        options.push_back(trees_.Build("B", second));
        return Page(options);
    }

    TreeFolder trees_;
};

TEST_F(DirHtmlReport, ShowsTheTreeWithStatusesAndEachModifiedFileInASection)
{
    const auto root = DirPage(
        {E::File("same.txt", "s\n"), E::File("sub/changed.txt", "one\none b\ntwo\nend\nend 2\n"),
         E::File("gone.txt", "g\n")},
        {E::File("same.txt", "s\n"), E::File("sub/changed.txt", "one\none b\n2\nend\nend 2\n"),
         E::File("new.txt", "n\n")});
    ASSERT_NE(root, nullptr);
    const auto tree = root->WithClass("table", "tree");
    ASSERT_EQ(tree.size(), 1u);
    std::vector<std::string> entries;
    for (const HTML_ELEMENT* row : tree[0]->Named("tr")) {
        const auto icons = row->WithClass("span", "icon");
        ASSERT_EQ(icons.size(), 1u);
        entries.push_back(icons[0]->Attribute("class").toStdString() + "|" +
                          row->text.toStdString());
    }
    const std::vector<std::string> expected = {
        "icon s2 dir|sub/modified", "icon s2|changed.txtmodified", "icon s0|gone.txtonly in old",
        "icon s1|new.txtonly in new", "icon s3|same.txtidentical"};
    EXPECT_EQ(entries, expected);
    const auto sections = root->Named("details");
    ASSERT_EQ(sections.size(), 1u);
    // Closed, a section still says how much its file changed.
    EXPECT_EQ(sections[0]->Named("summary")[0]->text.toStdString(),
              "sub/changed.txt \xE2\x80\x94 5 identical, 1 removed, 1 added, 0 moved lines");
    // The tree links to the section.
    const auto links = tree[0]->Named("a");
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(links[0]->Attribute("href"), QStringLiteral("#") + sections[0]->Attribute("id"));
    const std::vector<std::string> rows = CompositeRows(*sections[0]);
    const std::vector<std::string> expectedRows = {"1|1| |one", "2|2| |one b", "3||-|two", "|3|+|2",
                                                   "4|4| |end", "5|5| |end 2", "6|6| |"};
    EXPECT_EQ(rows, expectedRows);
    EXPECT_TRUE(root->text.contains(QStringLiteral("1 identical, 2 modified, 1 removed, 1 added")));
}

TEST_F(DirHtmlReport, MovedLinksStayWithinTheirOwnSection)
{
    std::string a;
    std::string b;
    for (int i = 0; i < 5; ++i) {
        a += "first part " + std::to_string(i) + "\n";
        b += "second part " + std::to_string(i) + "\n";
    }
    const auto root = DirPage({E::File("x.txt", a + b), E::File("y.txt", a + b)},
                              {E::File("x.txt", b + a), E::File("y.txt", b + a)});
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->Named("details").size(), 2u);
    ExpectMovedLinksBothWays(*root, 4);
}

TEST_F(DirHtmlReport, NamesAndContentCannotInjectMarkup)
{
    const std::string name = "<script>alert(1)<\\script> \"q\" & 'x'.txt";
    const auto root = DirPage({E::File(name, "<script>\n&amp;\n")},
                              {E::File(name, "</details><script>\n&amp;\n")});
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(root->Named("script").empty());
    EXPECT_EQ(root->Named("details").size(), 1u);
    EXPECT_TRUE(root->text.contains(QString::fromStdString(name)));
    EXPECT_TRUE(root->text.contains(QStringLiteral("</details><script>")));
}

TEST_F(DirHtmlReport, NamesAreIsolatedAndShowTheirBidirectionalControls)
{
    const std::string isolate = "\xE2\x81\xA7"; // U+2067
    const auto root = DirPage({E::File("a" + isolate + "b.txt", "1\n")},
                              {E::File("a" + isolate + "b.txt", "2\n")});
    ASSERT_NE(root, nullptr);
    const auto names = root->WithClass("td", "name");
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names[0]->Named("bdi").size(), 1u);
    EXPECT_EQ(names[0]->text.toStdString(), "a\\u2067b.txt");
    const auto sections = root->Named("summary");
    ASSERT_EQ(sections.size(), 1u);
    EXPECT_EQ(sections[0]->Named("bdi").size(), 1u);
    EXPECT_EQ(page_.find(isolate + "b"), std::string::npos);
}

TEST_F(DirHtmlReport, BoundsCutLongListingsAndLeaveOutLargeFiles)
{
    std::string many;
    for (int i = 0; i < 25000; ++i)
        many += std::to_string(i) + "\n";
    const std::string large(5 << 20, 'x');
    const auto root = DirPage({E::File("large.txt", large), E::File("long.txt", many)},
                              {E::File("large.txt", large + "y"), E::File("long.txt", "")});
    ASSERT_NE(root, nullptr);
    const auto sections = root->Named("details");
    ASSERT_EQ(sections.size(), 2u);
    EXPECT_TRUE(sections[0]->text.contains(QStringLiteral("larger than 4 MiB")));
    EXPECT_TRUE(sections[0]->Named("table").empty());
    // 20 000 rows of the 25 001, then the note that says so.
    const std::vector<std::string> rows = CompositeRows(*sections[1]);
    ASSERT_EQ(rows.size(), 20001u);
    EXPECT_EQ(rows[19999], "20000||-|19999");
    EXPECT_EQ(rows.back(), "The listing stops here: the rest is longer than this page shows.");
}
