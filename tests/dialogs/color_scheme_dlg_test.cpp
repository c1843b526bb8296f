/*
 * Checks the fixed colour schemes. Each scheme sets exactly the ten colour indices of an
 * appearance, and Matching gives back the name of the scheme those colours equal. The Dark scheme
 * must meet lightness and contrast bounds. The last test drives the customize dialog: choosing a
 * scheme fills the colour lists, and a later edit to one list is kept while the scheme list loses
 * its selection.
 */
#include "dialogs/customize_dlg.h"
#include "tests/dialogs/test_app.h"
#include "views/color_scheme.h"

#include <QComboBox>

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

QComboBox* List(const QDialog& dialog, const char* name)
{
    // Looks the list up by object name. A missing list adds a failure naming it, but the null
    // pointer is still returned to the caller.
    auto* list = dialog.findChild<QComboBox*>(QLatin1String(name));
    EXPECT_NE(list, nullptr) << name;
    return list;
}

// The ten colour indices, Normal to MovedFrom, text before background.
std::vector<int> Colours(const CAppearance& a)
{
    return {a.normalTxtCol,  a.normalBgCol,  a.newTxtCol,       a.newBgCol,       a.oldTxtCol,
            a.oldBgCol,      a.movedToTxtCol, a.movedToBgCol,   a.movedFromTxtCol, a.movedFromBgCol};
}

struct SCHEME_CASE
{
    const char* name;
    std::vector<int> colours;
};

TEST(ColorSchemeTest, EachSchemeSetsAllTenColoursAndNothingElse)
{
    // Palette: 0 System, 1 White, 2 Black, 6 Light Red, 7 Green,
    // 8 Light Green, 10 Light Blue, 11 Yellow, 12 Light Yellow,
    // 16 Light Cyan, 17 Dark Red, 18 Dark Green, 19 Dark Blue, 20 Dark Magenta.
    const std::vector<SCHEME_CASE> cases = {
        {"Classic", {0, 0, 0, 11, 0, 7, 0, 12, 0, 8}},
        {"Red and Green", {0, 0, 0, 8, 0, 6, 0, 10, 0, 16}},
        {"Dark", {1, 2, 1, 18, 1, 17, 1, 19, 1, 20}},
    };
    EXPECT_EQ(CColorScheme::Names(), (QStringList{"Classic", "Red and Green", "Dark"}));
    for (const SCHEME_CASE& c : cases) {
        SCOPED_TRACE(c.name);
        CAppearance appearance;
        // Emphasis and font size get non-default values, so the later checks show that Apply
        // leaves everything but the colours alone.
        appearance.oldEmphasis = QStringLiteral("Bold");
        appearance.fontSize = 20;
        ASSERT_TRUE(CColorScheme::Apply(QString::fromLatin1(c.name), appearance));
        // Each case lists its indices in the order of Colours. For Classic the fourth entry,
        // newBgCol, is 11, which is Yellow.
        EXPECT_EQ(Colours(appearance), c.colours);
        EXPECT_EQ(CColorScheme::Matching(appearance), QString::fromLatin1(c.name));
        EXPECT_EQ(appearance.oldEmphasis, QStringLiteral("Bold"));
        EXPECT_EQ(appearance.fontSize, 20);
    }
    // The colours of a fresh start are the classic ones.
    EXPECT_EQ(CColorScheme::Matching(CAppearance()), QStringLiteral("Classic"));
    CAppearance mixed;
    // This one index matches no scheme, so Matching gives an empty name. An unknown scheme name
    // then makes Apply return false without touching the appearance.
    mixed.newBgCol = 5;
    EXPECT_EQ(CColorScheme::Matching(mixed), QString());
    EXPECT_FALSE(CColorScheme::Apply(QStringLiteral("Neon"), mixed));
    EXPECT_EQ(mixed.newBgCol, 5);
}

TEST(ColorSchemeTest, DarkHasDarkBackgroundsAndLightTextForEveryKind)
{
    CAppearance appearance;
    CColorScheme::Apply(QStringLiteral("Dark"), appearance);
    for (ContentKind kind : {ContentKind::Normal, ContentKind::New, ContentKind::Old,
                             ContentKind::MovedTo, ContentKind::MovedFrom}) {
        // Lightness is Qt's HSL value from 0 to 255. Backgrounds must stay below 110 and text
        // above 150 for all five kinds.
        EXPECT_LT(appearance.BgColor(kind).lightness(), 110);
        EXPECT_GT(appearance.TxtColor(kind).lightness(), 150);
    }
    EXPECT_TRUE(appearance.IsDark());
    EXPECT_FALSE(CAppearance().IsDark());
}

// The relative luminance of a colour and the contrast ratio of two, as the
// web's accessibility guidelines measure them.
double Luminance(const QColor& color)
{
    const auto linear = [](int component) {
        const double c = component / 255.0;
        // Converts a 0 to 255 component to linear light. For 255, c is 1 and (1.055 / 1.055)^2.4
        // is 1; values at or below 0.04045 are simply divided by 12.92.
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(color.red()) + 0.7152 * linear(color.green()) +
           0.0722 * linear(color.blue());
}

double Contrast(const QColor& a, const QColor& b)
{
    const double la = Luminance(a);
    const double lb = Luminance(b);
    // The brighter colour goes over the darker one, so the ratio is at least 1. White on black
    // gives (1 + 0.05) / (0 + 0.05) = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

struct CONTRAST_CASE
{
    const char* name;
    ContentKind kind;
};

// Text stays readable on every ground of the Dark scheme, the shade that
// marks changes inside lines included.
TEST(ColorSchemeTest, DarkTextKeepsAContrastOfAtLeastFourAndAHalf)
{
    CAppearance appearance;
    ASSERT_TRUE(CColorScheme::Apply(QStringLiteral("Dark"), appearance));
    const CONTRAST_CASE cases[] = {
        {"identical", ContentKind::Normal},     {"added", ContentKind::New},
        {"removed", ContentKind::Old},          {"moved in", ContentKind::MovedTo},
        {"moved away", ContentKind::MovedFrom},
    };
    for (const CONTRAST_CASE& c : cases) {
        SCOPED_TRACE(c.name);
        const QColor text = appearance.TxtColor(c.kind);
        EXPECT_GE(Contrast(text, appearance.BgColor(c.kind)), 4.5);
        // Normal lines have no shade for changes inside a line, so only the other four kinds check
        // it, and it must differ from their plain background.
        if (c.kind != ContentKind::Normal) {
            EXPECT_GE(Contrast(text, appearance.ChangedBgColor(c.kind)), 4.5);
            EXPECT_NE(appearance.ChangedBgColor(c.kind), appearance.BgColor(c.kind));
        }
    }
    EXPECT_NE(appearance.BgColor(ContentKind::Old), appearance.BgColor(ContentKind::New));
    EXPECT_NE(appearance.BgColor(ContentKind::MovedTo), appearance.BgColor(ContentKind::MovedFrom));
}

TEST(ColorSchemeDialogTest, ASchemeSetsTheListsAndTheUsersChangesAfterItAreKept)
{
    TestApp();
    CAppearance appearance;
    CCustomizeDlg dialog(appearance, {"Courier New"});
    QComboBox* schemes = List(dialog, "colorScheme");
    EXPECT_EQ(schemes->currentText(), QStringLiteral("Classic"));

    schemes->setCurrentIndex(schemes->findText(QStringLiteral("Red and Green")));
    // setCurrentIndex alone does not emit activated, so the signal is raised by hand, as a user's
    // pick would raise it.
    emit schemes->activated(schemes->currentIndex());
    // Red and Green puts 6 at oldBgCol, the sixth of its ten indices.
    EXPECT_EQ(List(dialog, "oldBgCol")->currentIndex(), 6);
    // A change after the scheme is the user's own mix, and is kept.
    List(dialog, "newBgCol")->setCurrentIndex(12);
    EXPECT_EQ(schemes->currentIndex(), -1);
    dialog.accept();

    EXPECT_EQ(appearance.oldBgCol, 6);
    EXPECT_EQ(appearance.newBgCol, 12);
    // 10 is Red and Green's movedToBgCol. It is written back together with the user's 12 for
    // newBgCol.
    EXPECT_EQ(appearance.movedToBgCol, 10);
    EXPECT_TRUE(dialog.Hint().testFlag(UpdateHint::AppearanceChanged));
}

} // namespace
