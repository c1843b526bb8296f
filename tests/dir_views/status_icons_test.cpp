/*
 * Tests CStatusIcons, which builds one image list of status glyphs in two variants: a tree variant
 * with folder and page images, and a list variant with page images only. The first test fixes the
 * index of every image. The next tests check that a status and an exact colour name from
 * CAppearance map to those indices, with index 0 as the fallback, and that the renamed status uses
 * its own colour. The last tests check that each picture's key colour, and only that colour,
 * becomes transparent. Every test calls TestApp() before it builds any icons.
 */
#include "dir_views/status_icons.h"
#include "views/appearance.h"
#include "tests/dir_views/dir_views_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Glyphs = CStatusIcons::Glyphs;
using S = DirNodeStatus;

// One expected image: the variant that holds it, its index in that variant, and the picture it
// must show.
struct ORDER_CASE
{
    Glyphs glyphs;
    int index;
    const char* file;
};

// Other code keys images by their index, so the order in which they are
// added is fixed: by status Normal, Modified, New, Old, each with its own
// order of colours, in a tree the folders first; then Renamed.
TEST(StatusIconsTest, ImagesKeepTheirFixedIndices)
{
    TestApp();
    // Each status has nine colours. In a tree, folders take Normal 0–8, Modified 9–17, New 18–26
    // and Old 27–35, pages take 36–71, and renamed takes 72–89. A list has the same page blocks
    // from 0, and renamed takes 36–44. The colour order is not shared: red is the second Normal
    // folder (1) but the third Normal page (38).
    const std::vector<ORDER_CASE> cases = {
        {Glyphs::FoldersAndPages, 0, "folder-normal-grey"},
        {Glyphs::FoldersAndPages, 1, "folder-normal-red"},
        {Glyphs::FoldersAndPages, 8, "folder-normal-blue"},
        {Glyphs::FoldersAndPages, 9, "folder-modified-red"},
        {Glyphs::FoldersAndPages, 10, "folder-modified-grey"},
        {Glyphs::FoldersAndPages, 12, "folder-modified-white"},
        {Glyphs::FoldersAndPages, 13, "folder-modified-black"},
        {Glyphs::FoldersAndPages, 18, "folder-new-yellow"},
        {Glyphs::FoldersAndPages, 21, "folder-new-grey"},
        {Glyphs::FoldersAndPages, 27, "folder-old-green"},
        {Glyphs::FoldersAndPages, 29, "folder-old-grey"},
        {Glyphs::FoldersAndPages, 35, "folder-old-blue"},
        {Glyphs::FoldersAndPages, 36, "page-normal-grey"},
        {Glyphs::FoldersAndPages, 37, "page-normal-green"},
        {Glyphs::FoldersAndPages, 38, "page-normal-red"},
        {Glyphs::FoldersAndPages, 45, "page-modified-red"},
        {Glyphs::FoldersAndPages, 49, "page-modified-white"},
        {Glyphs::FoldersAndPages, 54, "page-new-yellow"},
        {Glyphs::FoldersAndPages, 57, "page-new-red"},
        {Glyphs::FoldersAndPages, 63, "page-old-green"},
        {Glyphs::FoldersAndPages, 64, "page-old-grey"},
        {Glyphs::FoldersAndPages, 71, "page-old-blue"},
        {Glyphs::PagesOnly, 0, "page-normal-grey"},
        {Glyphs::PagesOnly, 9, "page-modified-red"},
        {Glyphs::PagesOnly, 18, "page-new-yellow"},
        {Glyphs::PagesOnly, 35, "page-old-blue"},
        // The renamed status's images follow, folders then pages.
        {Glyphs::FoldersAndPages, 72, "folder-renamed-cyan"},
        {Glyphs::FoldersAndPages, 80, "folder-renamed-blue"},
        {Glyphs::FoldersAndPages, 81, "page-renamed-cyan"},
        {Glyphs::FoldersAndPages, 84, "page-renamed-red"},
        {Glyphs::PagesOnly, 36, "page-renamed-cyan"},
        {Glyphs::PagesOnly, 44, "page-renamed-blue"},
    };
    const CStatusIcons tree(Glyphs::FoldersAndPages);
    const CStatusIcons list(Glyphs::PagesOnly);
    // 90 is two kinds times 45, and 45 is five statuses times nine colours. A list has only the 45
    // page images.
    EXPECT_EQ(tree.ImageCount(), 90);
    EXPECT_EQ(list.ImageCount(), 45);
    EXPECT_EQ(tree.folderImages().size(), 45u);
    EXPECT_EQ(tree.fileImages().size(), 45u);
    EXPECT_TRUE(list.folderImages().empty());
    for (const ORDER_CASE& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " at " + std::to_string(c.index));
        // Cases name their variant, so a single table covers both lists.
        const CStatusIcons& icons = c.glyphs == Glyphs::FoldersAndPages ? tree : list;
        // Checks the image stored at that index against the named picture. A swap in the order of
        // adding fails here.
        EXPECT_TRUE(ShowsImage(icons.Image(c.index), c.file));
    }
}

// One colour name per status, set into CAppearance. Each expected vector is ordered Normal,
// Modified, New, Old.
struct LOOKUP_CASE
{
    const char* name;
    const char* normal;
    const char* modified;
    const char* added;
    const char* removed;
    // Folder and file images of a tree for Normal, Modified, New, Old, and
    // the file images of a list.
    std::vector<int> treeFolders;
    std::vector<int> treeFiles;
    std::vector<int> listFiles;
};

TEST(StatusIconsTest, ImagesAreLookedUpByStatusAndExactColourName)
{
    TestApp();
    // Worked example: in "colours in other places", Normal is "Red". That gives the folder index 1
    // (second in the folder order), the tree page index 38 (36 plus the third place in the page
    // order) and the list page index 2. Blue is last in every order, so "all blue" gives 8, 17, 26
    // and 35.
    const std::vector<LOOKUP_CASE> cases = {
        {"defaults",
         "Grey",
         "Red",
         "Yellow",
         "Green",
         {0, 9, 18, 27},
         {36, 45, 54, 63},
         {0, 9, 18, 27}},
        {"all blue",
         "Blue",
         "Blue",
         "Blue",
         "Blue",
         {8, 17, 26, 35},
         {44, 53, 62, 71},
         {8, 17, 26, 35}},
        {"colours in other places of each order",
         "Red",
         "Grey",
         "Grey",
         "Grey",
         {1, 10, 21, 29},
         {38, 46, 55, 64},
         {2, 10, 19, 28}},
        // Names match with their letter case: "grey" is no colour and falls
        // back to image 0, in a tree the grey folder even for a file.
        {"lower case", "grey", "red", "yellow", "green", {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}},
        {"empty and unknown",
         "",
         "Purple",
         "Grey ",
         "GREEN",
         {0, 0, 0, 0},
         {0, 0, 0, 0},
         {0, 0, 0, 0}},
    };
    const CStatusIcons tree(Glyphs::FoldersAndPages);
    const CStatusIcons list(Glyphs::PagesOnly);
    const std::vector<S> statuses = {S::Normal, S::Modified, S::New, S::Old};
    for (const LOOKUP_CASE& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh CAppearance for each case, so colours from the previous case don't carry over.
        // Only the four status colours are set.
        CAppearance appearance;
        appearance.normalIconColor = QString::fromLatin1(c.normal);
        appearance.modifiedIconColor = QString::fromLatin1(c.modified);
        appearance.newIconColor = QString::fromLatin1(c.added);
        appearance.oldIconColor = QString::fromLatin1(c.removed);
        std::vector<int> treeFolders, treeFiles, listFiles;
        for (S status : statuses) {
            // A folder lookup is made only on the tree, because a list has no folder images.
            treeFolders.push_back(tree.FolderImage(status, appearance));
            treeFiles.push_back(tree.FileImage(status, appearance));
            listFiles.push_back(list.FileImage(status, appearance));
        }
        EXPECT_EQ(treeFolders, c.treeFolders);
        EXPECT_EQ(treeFiles, c.treeFiles);
        EXPECT_EQ(listFiles, c.listFiles);
    }
}

// The renamed status has its own colour setting and images, after the others.
TEST(StatusIconsTest, RenamedEntriesTakeTheirOwnColour)
{
    TestApp();
    const CStatusIcons tree(Glyphs::FoldersAndPages);
    const CStatusIcons list(Glyphs::PagesOnly);
    // Renamed colours have their own order. Cyan is first, Red is fourth and Blue is ninth. That
    // gives folders 72+0, 72+3 and 72+8, tree pages nine higher, and list pages at 36 plus the
    // same place. Lower-case "cyan" falls back to 0.
    const struct
    {
        const char* color;
        int folder;
        int file;
        int listFile;
    } cases[] = {
        {"Cyan", 72, 81, 36}, {"Red", 75, 84, 39}, {"Blue", 80, 89, 44}, {"cyan", 0, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.color);
        CAppearance appearance;
        appearance.renamedIconColor = QString::fromLatin1(c.color);
        EXPECT_EQ(tree.FolderImage(S::Renamed, appearance), c.folder);
        EXPECT_EQ(tree.FileImage(S::Renamed, appearance), c.file);
        EXPECT_EQ(list.FileImage(S::Renamed, appearance), c.listFile);
        // The other statuses keep their own colours.
        EXPECT_EQ(tree.FileImage(S::Modified, appearance), 45);
    }
}

// Counts of an image's pixels: see-through, and opaque ones with blue
// standing out, and opaque pure white.
struct PIXEL_COUNTS
{
    // Pixels with alpha 0, whatever their RGB.
    int clear = 0;
    // Opaque pixels whose blue exceeds both red and green by more than 60.
    int bluish = 0;
    // Opaque pixels exactly equal to white. A transparent white pixel is counted as clear instead.
    int white = 0;
};

// Each pixel falls into at most one count, tested in order: transparent, then bluish, then pure
// white. For example, opaque (40,40,200) is bluish, opaque (40,40,90) counts nowhere, and
// (255,255,255) with alpha 0 is clear.
PIXEL_COUNTS Count(const QImage& image)
{
    PIXEL_COUNTS counts;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.alpha() == 0)
                ++counts.clear;
            else if (c.blue() > c.red() + 60 && c.blue() > c.green() + 60)
                ++counts.bluish;
            else if (c == Qt::white)
                ++counts.white;
        }
    }
    return counts;
}

// The blue images keep their glyph: there white is the key colour, so the
// blue fill stays, and all around the glyph is see-through.
TEST(StatusIconsTest, BlueIconsKeepTheirBlueGlyph)
{
    TestApp();
    CAppearance appearance;
    // All four status colours are Blue, so every lookup below picks a blue image.
    appearance.normalIconColor = appearance.modifiedIconColor = appearance.newIconColor =
        appearance.oldIconColor = QStringLiteral("Blue");
    const CStatusIcons icons(Glyphs::FoldersAndPages);
    for (S status : {S::Normal, S::Modified, S::New, S::Old}) {
        for (bool folder : {true, false}) {
            SCOPED_TRACE(std::string(folder ? "folder " : "page ") +
                         std::to_string(static_cast<int>(status)));
            const int index = folder ? icons.FolderImage(status, appearance)
                                     : icons.FileImage(status, appearance);
            const QImage image = Pixels(icons.Image(index));
            ASSERT_EQ(image.size(), QSize(16, 16));
            const PIXEL_COUNTS counts = Count(image);
            // More than 100 of the 256 pixels must stay blue, so the fill was not keyed out.
            EXPECT_GT(counts.bluish, 100);
            EXPECT_GT(counts.clear, 20);
            // No opaque white may remain, because white is the key colour of blue images.
            EXPECT_EQ(counts.white, 0);
            // The bottom-left corner is transparent. The next test shows this corner holds the key
            // colour in every picture file.
            EXPECT_EQ(image.pixelColor(0, 15).alpha(), 0);
        }
    }
}

// Every image file: 16 x 16, the key colour of its colour around the glyph,
// and only the key made see-through when loaded.
TEST(StatusIconsTest, OnlyTheKeyColourBecomesTransparent)
{
    TestApp();
    RegisterStatusIconImagesForTest();
    const CStatusIcons icons(Glyphs::FoldersAndPages);
    // Each record is kept with its folder flag, because ResourcePath needs to know whether to
    // build a folder or a page path.
    std::vector<std::pair<bool, CStatusIcons::BMP_MAP>> records;
    for (const CStatusIcons::BMP_MAP& record : icons.folderImages())
        records.emplace_back(true, record);
    for (const CStatusIcons::BMP_MAP& record : icons.fileImages())
        records.emplace_back(false, record);
    // Folder and page records together must cover every image, 90 for a tree. An image without a
    // record would go unchecked.
    ASSERT_EQ(records.size(), static_cast<std::size_t>(icons.ImageCount()));
    for (const auto& [folder, record] : records) {
        const int index = record.imageIndex;
        const QString path = CStatusIcons::ResourcePath(folder, record.status, record.colorName);
        SCOPED_TRACE(path.toStdString());
        const QImage raw(path);
        ASSERT_EQ(raw.size(), QSize(16, 16));
        // Blue pictures are keyed on white and all others on blue, so a blue glyph survives its
        // own key.
        const QColor key = record.colorName == QLatin1String("Blue") ? Qt::white : Qt::blue;
        EXPECT_EQ(raw.pixelColor(0, 15), key);
        const QImage shown = Pixels(icons.Image(index));
        int keyPixels = 0;
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                const bool isKey = raw.pixelColor(x, y) == key;
                keyPixels += isKey ? 1 : 0;
                // The match is exact: a raw pixel equal to the key becomes fully transparent, and
                // any other pixel, even a near-blue one, must stay fully opaque.
                EXPECT_EQ(shown.pixelColor(x, y).alpha(), isKey ? 0 : 255) << x << "," << y;
            }
        }
        // Between 21 and 99 of the 256 pixels are key, so there is a margin around the glyph and
        // the glyph is still mostly opaque.
        EXPECT_GT(keyPixels, 20);
        EXPECT_LT(keyPixels, 100);
    }
}

} // namespace
