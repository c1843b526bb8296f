/*
 * Checks CFrameSettings: the text form of the window rectangle (ParseRect and FormatRect), Load
 * and Save of the view settings against a QSettings INI file in a temporary folder, the defaults
 * an empty store gives, and where a first window is placed. Each store-backed test writes raw
 * values under the "Settings" group, loads them, and checks both the values read and what Save
 * writes back.
 */
#include "shell/frame_settings.h"

#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace {

struct RectCase
{
    const char* text;
    QRect rect;
};

TEST(FrameSettingsTest, ParsesTheStoredRectangle)
{
    // Each field is four characters, with a minus sign taking a digit's place ("-008"); the
    // numbers are left, top, right and bottom corners. Fewer than four numbers gives DefaultRect,
    // and words after the fourth are ignored.
    const std::vector<RectCase> cases = {
        {"0010 0010 0500 0400", QRect(QPoint(10, 10), QPoint(500, 400))},
        {"-008 -008 1928 1088", QRect(QPoint(-8, -8), QPoint(1928, 1088))},
        {"", CFrameSettings::DefaultRect()},
        {"0010 0010 0500", CFrameSettings::DefaultRect()},
        {"0100 0200 0300 0400 trailing", QRect(QPoint(100, 200), QPoint(300, 400))},
    };
    for (const RectCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CFrameSettings::ParseRect(QString::fromLatin1(c.text)), c.rect);
    }
    EXPECT_EQ(CFrameSettings::FormatRect(QRect(QPoint(10, 10), QPoint(500, 400))),
              QStringLiteral("0010 0010 0500 0400"));
}

TEST(FrameSettingsTest, ValuesCountAsOneOnlyWhenStoredAsExactlyOne)
{
    QTemporaryDir dir;
    QSettings store(dir.filePath("v.conf"), QSettings::IniFormat);
    store.beginGroup("Settings");
    store.setValue("TxtViewMode", 3);
    store.setValue("DirViewMode", 1);
    // A string "1" counts like the number 1, giving the list kind.
    store.setValue("DirViewType", "1");
    store.setValue("DirSort", -1);
    // A stored 2 reads as off: only exactly 1 turns a flag on.
    store.setValue("TxtOverview", 2);
    store.setValue("ShowToolBar", 0);
    store.endGroup();

    CFrameSettings settings;
    settings.Load(store);
    EXPECT_EQ(settings.txtViewMode, FileLayout::Composite);
    EXPECT_EQ(settings.dirViewMode, DirLayout::SideBySide);
    EXPECT_EQ(settings.dirViewType, DirPaneKind::List);
    EXPECT_EQ(settings.dirSort, CDirComposite::ByName);
    EXPECT_FALSE(settings.txtOverview);
    EXPECT_FALSE(settings.showToolBar);

    // Save writes the values as loaded, so the 3 and the 2 stored above come back as 0.
    settings.Save(store);
    EXPECT_EQ(store.value("Settings/TxtViewMode").toInt(), 0);
    EXPECT_EQ(store.value("Settings/TxtOverview").toInt(), 0);
}

// The file layout is a choice of three: each is read back as stored, any
// other number falls back to the composite listing, and what is no number
// keeps the default.
TEST(FrameSettingsTest, FileLayoutIsOneOfThree)
{
    const std::vector<std::pair<QVariant, FileLayout>> cases = {
        {0, FileLayout::Composite}, {1, FileLayout::SideBySide}, {2, FileLayout::Aligned},
        {3, FileLayout::Composite}, {-1, FileLayout::Composite}, {"x", FileLayout::SideBySide},
    };
    // Each case gets its own temporary file, so no value leaks into the next case.
    for (const auto& [stored, layout] : cases) {
        SCOPED_TRACE(stored.toString().toStdString());
        QTemporaryDir dir;
        QSettings store(dir.filePath("v.conf"), QSettings::IniFormat);
        store.setValue("Settings/TxtViewMode", stored);
        CFrameSettings settings;
        settings.Load(store);
        EXPECT_EQ(settings.txtViewMode, layout);
        settings.Save(store);
        // The fallback is saved as its own number: a stored 3 or -1 is written back as Composite's
        // 0.
        EXPECT_EQ(store.value("Settings/TxtViewMode").toInt(), static_cast<int>(layout));
    }
}

// New comparisons open in the layout used last unless one of the three is
// stored.
TEST(FrameSettingsTest, NewComparisonsOpenInTheLayoutStored)
{
    using LAYOUT = std::optional<FileLayout>;
    // An absent key, -1, 3 and "x" all mean that no layout is stored for new comparisons.
    const std::vector<std::pair<QVariant, LAYOUT>> cases = {
        {QVariant(), std::nullopt},  {-1, std::nullopt},       {0, FileLayout::Composite},
        {1, FileLayout::SideBySide}, {2, FileLayout::Aligned}, {3, std::nullopt},
        {"x", std::nullopt},
    };
    for (const auto& [stored, layout] : cases) {
        SCOPED_TRACE(stored.toString().toStdString());
        QTemporaryDir dir;
        QSettings store(dir.filePath("v.conf"), QSettings::IniFormat);
        // The invalid QVariant case leaves the key absent rather than storing an empty value.
        if (stored.isValid())
            store.setValue("Settings/NewFileLayout", stored);
        CFrameSettings settings;
        settings.Load(store);
        EXPECT_EQ(settings.newFileLayout, layout);
        settings.Save(store);
        // No stored layout is written back as -1.
        EXPECT_EQ(store.value("Settings/NewFileLayout").toInt(),
                  layout ? static_cast<int>(*layout) : -1);
    }
}

TEST(FrameSettingsTest, DefaultsWithAnEmptyStore)
{
    QTemporaryDir dir;
    QSettings store(dir.filePath("v.conf"), QSettings::IniFormat);
    CFrameSettings settings;
    settings.Load(store);
    EXPECT_EQ(settings.txtViewMode, FileLayout::SideBySide);
    EXPECT_EQ(settings.dirViewMode, DirLayout::Composite);
    EXPECT_EQ(settings.dirViewType, DirPaneKind::Tree);
    EXPECT_EQ(settings.dirSort, CDirComposite::ByName);
    EXPECT_TRUE(settings.txtOverview);
    EXPECT_TRUE(settings.showToolBar);
    const CFrameSettings::Placement placement = CFrameSettings::LoadPlacement(store);
    EXPECT_EQ(placement.rect, CFrameSettings::DefaultRect());
    EXPECT_FALSE(placement.minimized);
    EXPECT_FALSE(placement.maximized);
    // stored is false because the placement came from no stored value.
    EXPECT_FALSE(placement.stored);
}

TEST(FrameSettingsTest, AFirstWindowTakesTwoThirdsOfTheScreenCentred)
{
    // For 1920x1080, two thirds is 1280x720, centred at (1920-1280)/2 = 320 and (1080-720)/2 =
    // 180; for 900x600 at (100,30), 600x400 sits at 100+150 = 250 and 30+100 = 130. An empty
    // screen gives DefaultRect.
    EXPECT_EQ(CFrameSettings::FirstPlacement(QRect(0, 0, 1920, 1080)), QRect(320, 180, 1280, 720));
    EXPECT_EQ(CFrameSettings::FirstPlacement(QRect(100, 30, 900, 600)), QRect(250, 130, 600, 400));
    EXPECT_EQ(CFrameSettings::FirstPlacement(QRect()), CFrameSettings::DefaultRect());

    // A stored placement is kept as it was.
    QTemporaryDir dir;
    QSettings store(dir.filePath("v.conf"), QSettings::IniFormat);
    CFrameSettings::Placement placement;
    placement.rect = QRect(QPoint(15, 20), QPoint(700, 500));
    // A placement saved and loaded back carries stored = true and the same rectangle.
    CFrameSettings::SavePlacement(store, placement);
    const CFrameSettings::Placement loaded = CFrameSettings::LoadPlacement(store);
    EXPECT_TRUE(loaded.stored);
    EXPECT_EQ(loaded.rect, placement.rect);
}

} // namespace
