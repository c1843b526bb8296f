/*
 * Tests the Save Report action against a main frame that the fixture drives. The action stays
 * disabled until a comparison has settled. After that it writes an HTML page whose table follows
 * the layout on show: composite or side by side for files, a tree for directories. SaveTo queues
 * the path as the user's answer on seam_, triggers the action and reads the file back. Failures
 * and cancellations show up in seam_.errors.
 */
#include "shell/frame_actions.h"
#include "tests/shell/main_frame_fixture.h"

#include <QAction>
#include <QFile>

namespace {

class SaveReportTest : public MainFrameTest
{
protected:
    // Save Report with path as the user's answer; the page written, or empty.
    std::string SaveTo(const std::string& path)
    {
        // The answer has to be queued before the trigger, because the action asks for the path
        // while it runs.
        seam_.answers.push_back(path);
        frame_->Actions().saveReport->trigger();
        QFile page(QString::fromStdString(path));
        // A file that cannot be opened reads back as an empty string, which is how the failure
        // test confirms that nothing was written.
        if (!page.open(QIODevice::ReadOnly))
            return {};
        return page.readAll().toStdString();
    }
    std::string PagePath(const std::string& name) const
    {
        return dir_.filePath(QString::fromStdString(name)).toStdString();
    }
};

bool Holds(const std::string& page, const std::string& part)
{
    return page.find(part) != std::string::npos;
}

} // namespace

TEST_F(SaveReportTest, WritesThePageOfTheFilesShownInTheirLayout)
{
    // Before any comparison there is nothing to report, so the action is disabled.
    EXPECT_FALSE(frame_->Actions().saveReport->isEnabled());
    const std::string first = Write("a.txt", "same\nsame 2\nold line\n");
    frame_->CompareFiles(first, Write("b.txt", "same\nsame 2\nnew line\n"));
    Settle();
    ASSERT_TRUE(frame_->Actions().saveReport->isEnabled());

    frame_->SetTxtViewMode(FileLayout::Composite);
    const std::string composite = SaveTo(PagePath("composite.html"));
    EXPECT_EQ(seam_.titles.back(), QStringLiteral("Save Report"));
    EXPECT_TRUE(Holds(composite, "<table class=\"rows composite\">"));
    EXPECT_TRUE(Holds(composite, first));
    // The changed word may be marked on either word of the "old line" row, so both markings are
    // accepted; on failure the whole page is printed.
    EXPECT_TRUE(Holds(composite, "<td class=\"t k2\"><bdi>old <span class=\"c\">line</span>") ||
                Holds(composite, "<td class=\"t k2\"><bdi><span class=\"c\">old</span> line"))
        << composite;
    EXPECT_TRUE(composite.ends_with("</html>\n"));

    frame_->SetTxtViewMode(FileLayout::SideBySide);
    const std::string sides = SaveTo(PagePath("sides.html"));
    EXPECT_TRUE(Holds(sides, "<table class=\"rows aligned\">"));
    // The side-by-side page must not carry the composite class anywhere, not only in its table
    // tag.
    EXPECT_FALSE(Holds(sides, "composite"));
    EXPECT_TRUE(seam_.errors.empty());
}

TEST_F(SaveReportTest, WritesTheDirectoryPageWhenDirectoriesAreShown)
{
    Write("d1/x.txt", "one\ntwo\nthree\n");
    Write("d2/x.txt", "one\n2\nthree\n");
    frame_->CompareDirectories(dir_.filePath("d1").toStdString(),
                               dir_.filePath("d2").toStdString());
    Settle();
    ASSERT_TRUE(frame_->Actions().saveReport->isEnabled());
    const std::string page = SaveTo(PagePath("dirs.html"));
    EXPECT_TRUE(Holds(page, "<table class=\"tree\">"));
    EXPECT_TRUE(Holds(page, "<details id=\"file-0\"><summary><bdi>x.txt</bdi> \xE2\x80\x94 "));
}

TEST_F(SaveReportTest, SaysWhyAPageCouldNotBeWrittenAndDoesNothingWhenCancelled)
{
    frame_->CompareFiles(Write("a.txt", "a\n"), Write("b.txt", "b\n"));
    Settle();
    // The "missing" folder is never created, so the write fails and the system's reason is
    // appended to the path in the message.
    const std::string nowhere = PagePath("missing/page.html");
    EXPECT_EQ(SaveTo(nowhere), "");
    ASSERT_EQ(seam_.errors.size(), 1u);
    EXPECT_EQ(seam_.errors[0].toStdString(),
              "Failed to save the report!\n" + nowhere + ": No such file or directory");

    // A nullopt answer is a cancelled dialog: no page is written and no second error is added.
    seam_.answers.push_back(std::nullopt);
    frame_->Actions().saveReport->trigger();
    EXPECT_EQ(seam_.errors.size(), 1u);
}
