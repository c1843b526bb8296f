/*
 * Drives the customize dialog through its named child widgets. The dialog fills font, colour,
 * emphasis and icon-colour lists and a font-size edit from an appearance, writes the choices back
 * only on OK, and reports through Hint which views must rebuild. A subclass records prompts
 * instead of showing them, so a rejected size can be checked without a message box. Helpers find
 * lists by object name, pick exact entries and press the button box's standard buttons; each test
 * builds its dialogs after SetUp has called TestApp.
 */
#include "dialogs/customize_dlg.h"
#include "tests/dialogs/test_app.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Records its prompts instead of showing a message box.
class RecordingCustomizeDlg : public CCustomizeDlg
{
public:
    using CCustomizeDlg::CCustomizeDlg;

    // Holds each prompt's text in the order shown. It stays empty when OK passed validation or
    // Cancel was pressed.
    std::vector<std::string> prompts;

protected:
    // Replaces the dialog's message box, so a validation failure can be read back without a modal
    // loop.
    void ShowPrompt(const QString& prompt) override { prompts.push_back(prompt.toStdString()); }
};

// The faces are given unsorted and in mixed letter case. The first test expects them listed in
// case-insensitive order, with courier before Courier New.
const QStringList kFonts = {"DejaVu Sans Mono", "Arial Black",    "Courier New", "Arial",
                            "courier",          "Liberation Mono"};

QComboBox* List(const QDialog& dialog, const char* name)
{
    auto* list = dialog.findChild<QComboBox*>(QLatin1String(name));
    EXPECT_NE(list, nullptr) << name;
    return list;
}

QLineEdit* SizeEdit(const QDialog& dialog)
{
    // Unlike the lists, this lookup is not checked for null.
    return dialog.findChild<QLineEdit*>(QStringLiteral("fontSize"));
}

// The current entry's text, or "(none)" when the list has no selection.
std::string Selected(const QDialog& dialog, const char* name)
{
    const QComboBox* list = List(dialog, name);
    // currentIndex is -1 when the stored value matched no entry or a test cleared the list.
    return list->currentIndex() < 0 ? "(none)" : list->currentText().toStdString();
}

std::string Items(const QComboBox* list)
{
    std::string text;
    for (int i = 0; i < list->count(); ++i) {
        if (i > 0)
            text += '|';
        // Entries are joined with a bar so a whole list compares as one string, for example
        // "Normal|Bold|Italic|Strike Out".
        text += list->itemText(i).toStdString();
    }
    return text;
}

void Choose(const QDialog& dialog, const char* name, const char* entry)
{
    QComboBox* list = List(dialog, name);
    // A whole-entry match, so "Arial" never selects "Arial Black".
    const int index = list->findText(QLatin1String(entry), Qt::MatchExactly);
    // A fatal assertion inside this helper returns only from Choose; the test goes on with the
    // list as it was.
    ASSERT_GE(index, 0) << entry;
    list->setCurrentIndex(index);
}

void Press(const QDialog& dialog, QDialogButtonBox::StandardButton which)
{
    // Clicks the standard button of the first button box child, which runs the dialog's own accept
    // or reject path.
    dialog.findChild<QDialogButtonBox*>()->button(which)->click();
}

class CustomizeDlgTest : public ::testing::Test
{
protected:
    void SetUp() override { TestApp(); }

    CAppearance appearance_;
};

} // namespace

TEST_F(CustomizeDlgTest, ListsShowTheSettingsInTheirOrder)
{
    RecordingCustomizeDlg dialog(appearance_, kFonts);

    EXPECT_EQ(dialog.windowTitle().toStdString(), "Customize");
    // Sorted without regard to letter case: "courier" sits between "Arial Black" and "Courier
    // New".
    EXPECT_EQ(Items(List(dialog, "fontName")),
              "Arial|Arial Black|courier|Courier New|DejaVu Sans Mono|Liberation Mono");
    EXPECT_EQ(Selected(dialog, "fontName"), "Courier New");
    // A fresh appearance holds Courier New at size 12.
    EXPECT_EQ(SizeEdit(dialog)->text().toStdString(), "12");
    // These twenty-one entries, indices 0 to 20, are the same for all ten colour lists.
    const std::string colors =
        "System Default|White|Black|Grey|Light Grey|Red|Light Red|Green|"
        "Light Green|Blue|Light Blue|Yellow|Light Yellow|Magenta|"
        "Light Magenta|Cyan|Light Cyan|Dark Red|Dark Green|Dark Blue|Dark Magenta";
    for (const char* name :
         {"normalTxtCol", "normalBgCol", "newTxtCol", "newBgCol", "oldTxtCol", "oldBgCol",
          "movedToTxtCol", "movedToBgCol", "movedFromTxtCol", "movedFromBgCol"})
        EXPECT_EQ(Items(List(dialog, name)), colors) << name;
    for (const char* name : {"newEmphasis", "oldEmphasis", "movedToEmphasis", "movedFromEmphasis"})
        EXPECT_EQ(Items(List(dialog, name)), "Normal|Bold|Italic|Strike Out") << name;
    // Icon colours have no System Default entry and are stored as names, not indices.
    for (const char* name :
         {"normalIconColor", "newIconColor", "oldIconColor", "modifiedIconColor",
          "renamedIconColor"})
        EXPECT_EQ(Items(List(dialog, name)), "White|Black|Grey|Red|Green|Blue|Yellow|Magenta|Cyan")
            << name;

    EXPECT_EQ(Selected(dialog, "normalBgCol"), "System Default");
    EXPECT_EQ(Selected(dialog, "newBgCol"), "Yellow");
    EXPECT_EQ(Selected(dialog, "movedFromBgCol"), "Light Green");
    EXPECT_EQ(Selected(dialog, "oldEmphasis"), "Strike Out");
    EXPECT_EQ(Selected(dialog, "modifiedIconColor"), "Red");
    EXPECT_EQ(Selected(dialog, "renamedIconColor"), "Cyan");
}

TEST_F(CustomizeDlgTest, FaceTheSystemLacksIsListedInItsPlace)
{
    // Consolas is not in kFonts, so the dialog inserts it in sorted place, between Arial Black and
    // courier.
    appearance_.fontName = QStringLiteral("Consolas");
    RecordingCustomizeDlg dialog(appearance_, kFonts);

    EXPECT_EQ(Items(List(dialog, "fontName")),
              "Arial|Arial Black|Consolas|courier|Courier New|DejaVu Sans Mono|Liberation Mono");

    Press(dialog, QDialogButtonBox::Ok);
    EXPECT_EQ(appearance_.fontName.toStdString(), "Consolas");
    // OK with nothing changed writes the same face back and reports no hints.
    EXPECT_EQ(dialog.Hint(), UpdateHints());
}

TEST_F(CustomizeDlgTest, OpeningSelectsByTheStoredValue)
{
    struct CASE
    {
        const char* name;
        std::function<void(CAppearance&)> store;
        const char* list;
        std::string selected;
    };
    // Fonts and emphases match regardless of letter case, and a face must match whole. A value
    // with no entry, such as Underline, Orange, an empty name or index 21, leaves the list without
    // a selection.
    const std::vector<CASE> cases = {
        {"the face itself, not a longer one", [](CAppearance& a) { a.fontName = "Arial"; },
         "fontName", "Arial"},
        {"a face named in other letter case", [](CAppearance& a) { a.fontName = "COURIER"; },
         "fontName", "courier"},
        {"a face not installed is listed all the same",
         [](CAppearance& a) { a.fontName = "Consolas"; }, "fontName", "Consolas"},
        {"an emphasis of none of the four names",
         [](CAppearance& a) { a.newEmphasis = "Underline"; }, "newEmphasis", "(none)"},
        {"an emphasis in other letter case", [](CAppearance& a) { a.oldEmphasis = "bold"; },
         "oldEmphasis", "Bold"},
        {"an unknown icon colour", [](CAppearance& a) { a.newIconColor = "Orange"; },
         "newIconColor", "(none)"},
        {"an empty icon colour", [](CAppearance& a) { a.oldIconColor = ""; }, "oldIconColor",
         "(none)"},
        {"a colour index outside the palette", [](CAppearance& a) { a.newBgCol = 21; }, "newBgCol",
         "(none)"},
        {"the last palette entry", [](CAppearance& a) { a.movedToTxtCol = 20; }, "movedToTxtCol",
         "Dark Magenta"},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        CAppearance appearance;
        c.store(appearance);
        RecordingCustomizeDlg dialog(appearance, kFonts);
        EXPECT_EQ(Selected(dialog, c.list), c.selected);
    }
}

TEST_F(CustomizeDlgTest, OkReportsWhichViewsMustRebuild)
{
    constexpr UpdateHint kLook = UpdateHint::AppearanceChanged;
    constexpr UpdateHint kIcons = UpdateHint::IconColorsChanged;
    struct CASE
    {
        const char* name;
        std::function<void(QDialog&)> edit;
        UpdateHints hints;
    };
    // Size, face, colours and emphasis raise AppearanceChanged, and icon colours raise
    // IconColorsChanged. Edits of both kinds raise both flags.
    const std::vector<CASE> cases = {
        {"nothing changed", [](QDialog&) {}, {}},
        {"font size only", [](QDialog& d) { SizeEdit(d)->setText("14"); }, kLook},
        {"font face only", [](QDialog& d) { Choose(d, "fontName", "DejaVu Sans Mono"); }, kLook},
        {"a text colour", [](QDialog& d) { Choose(d, "oldTxtCol", "Blue"); }, kLook},
        {"a background colour", [](QDialog& d) { Choose(d, "newBgCol", "System Default"); }, kLook},
        {"an emphasis", [](QDialog& d) { Choose(d, "movedToEmphasis", "Italic"); }, kLook},
        {"an icon colour only", [](QDialog& d) { Choose(d, "newIconColor", "Cyan"); }, kIcons},
        {"an icon colour and the font size",
         [](QDialog& d) {
             Choose(d, "modifiedIconColor", "Magenta");
             SizeEdit(d)->setText("20");
         },
         kLook | kIcons},
        {"chosen back to the stored value",
         [](QDialog& d) {
             // Picking Red and then Yellow, the stored value, reports nothing: hints follow the
             // final values, not the edits in between.
             Choose(d, "newBgCol", "Red");
             Choose(d, "newBgCol", "Yellow");
         },
         {}},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        CAppearance appearance;
        RecordingCustomizeDlg dialog(appearance, kFonts);
        dialog.show();
        c.edit(dialog);

        Press(dialog, QDialogButtonBox::Ok);

        // Every size in these cases is valid, so no prompt may appear.
        EXPECT_TRUE(dialog.prompts.empty());
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(dialog.Hint(), c.hints);
    }
}

TEST_F(CustomizeDlgTest, OkWritesTheChoicesBack)
{
    // Underline is not an emphasis entry, so its list opens without a selection and OK must keep
    // the stored value.
    appearance_.movedFromEmphasis = QStringLiteral("Underline");
    RecordingCustomizeDlg dialog(appearance_, kFonts);
    dialog.show();
    Choose(dialog, "fontName", "Liberation Mono");
    SizeEdit(dialog)->setText("6");
    Choose(dialog, "normalBgCol", "White");
    Choose(dialog, "oldBgCol", "System Default");
    Choose(dialog, "movedFromTxtCol", "Light Cyan");
    Choose(dialog, "newEmphasis", "Bold");
    Choose(dialog, "oldIconColor", "Black");
    Choose(dialog, "renamedIconColor", "Magenta");

    Press(dialog, QDialogButtonBox::Ok);

    EXPECT_EQ(appearance_.fontName.toStdString(), "Liberation Mono");
    EXPECT_EQ(appearance_.fontSize, 6);
    // White is index 1 and Light Cyan index 16 in the colour list.
    EXPECT_EQ(appearance_.normalBgCol, 1);
    EXPECT_EQ(appearance_.oldBgCol, 0);
    EXPECT_EQ(appearance_.movedFromTxtCol, 16);
    EXPECT_EQ(appearance_.newEmphasis.toStdString(), "Bold");
    EXPECT_EQ(appearance_.oldIconColor.toStdString(), "Black");
    EXPECT_EQ(appearance_.renamedIconColor.toStdString(), "Magenta");
    // A list left without a selection keeps its setting as it was.
    EXPECT_EQ(appearance_.movedFromEmphasis.toStdString(), "Underline");
    // oldEmphasis was never touched and keeps its default, Strike Out.
    EXPECT_EQ(appearance_.oldEmphasis.toStdString(), "Strike Out");
    EXPECT_EQ(dialog.Hint(), UpdateHint::AppearanceChanged | UpdateHint::IconColorsChanged);
}

TEST_F(CustomizeDlgTest, ListsWithoutSelectionKeepValidSettings)
{
    appearance_.fontName = QStringLiteral("Consolas");
    // 40 lies outside the palette and 3 inside it. Clearing the lists then shows that only the
    // out-of-range index is replaced.
    appearance_.oldBgCol = 40;
    appearance_.newTxtCol = 3;
    RecordingCustomizeDlg dialog(appearance_, kFonts);
    dialog.show();
    List(dialog, "fontName")->setCurrentIndex(-1);
    List(dialog, "newTxtCol")->setCurrentIndex(-1);

    Press(dialog, QDialogButtonBox::Ok);

    EXPECT_EQ(appearance_.fontName.toStdString(), "Consolas");
    // An index outside the palette becomes its key's default rather than
    // staying where no colour is.
    EXPECT_EQ(appearance_.oldBgCol, 7);
    EXPECT_EQ(appearance_.newTxtCol, 3);
    // Only AppearanceChanged is reported, since oldBgCol moved from 40 to 7 while no icon colour
    // changed.
    EXPECT_EQ(dialog.Hint(), UpdateHint::AppearanceChanged);
}

TEST_F(CustomizeDlgTest, SizeOutsideItsRangeKeepsTheDialogOpen)
{
    struct CASE
    {
        const char* text;
        std::string prompt;
    };
    // Numbers outside 6 to 32 get the range prompt. Empty text, letters, and 99999999999, which is
    // more than an int holds, get the plain integer prompt.
    const std::string range = "Enter an integer between 6 and 32.";
    const std::vector<CASE> cases = {
        {"5", range},
        {"33", range},
        {"0", range},
        {"", "Enter an integer."},
        {"abc", "Enter an integer."},
        {"99999999999", "Enter an integer."},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.text);
        CAppearance appearance;
        RecordingCustomizeDlg dialog(appearance, kFonts);
        dialog.show();
        // An icon colour is changed too, to show that a rejected size stops every write, not only
        // the size.
        Choose(dialog, "newIconColor", "Cyan");
        SizeEdit(dialog)->setText(QString::fromLatin1(c.text));

        Press(dialog, QDialogButtonBox::Ok);

        EXPECT_EQ(dialog.prompts, std::vector<std::string>{c.prompt});
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_NE(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(dialog.Hint(), UpdateHints());
        EXPECT_EQ(appearance.fontSize, 12);
        EXPECT_EQ(appearance.newIconColor.toStdString(), "Yellow");
        // The rejected text is left selected as a whole, ready to be typed over.
        EXPECT_EQ(SizeEdit(dialog)->selectedText().toStdString(), c.text);
    }
}

TEST_F(CustomizeDlgTest, SizesAtTheEdgesAreTaken)
{
    // Both ends of the range are inclusive and surrounding blanks are trimmed, so " 32 " is taken
    // as 32.
    for (const char* text : {"6", "32", " 32 "}) {
        SCOPED_TRACE(text);
        CAppearance appearance;
        RecordingCustomizeDlg dialog(appearance, kFonts);
        dialog.show();
        SizeEdit(dialog)->setText(QString::fromLatin1(text));

        Press(dialog, QDialogButtonBox::Ok);

        EXPECT_TRUE(dialog.prompts.empty());
        EXPECT_EQ(appearance.fontSize, QString::fromLatin1(text).trimmed().toInt());
    }
}

TEST_F(CustomizeDlgTest, CancelChangesNothing)
{
    RecordingCustomizeDlg dialog(appearance_, kFonts);
    dialog.show();
    Choose(dialog, "newBgCol", "Red");
    Choose(dialog, "normalIconColor", "White");
    // 99 would fail validation, but Cancel does not validate, so no prompt appears.
    SizeEdit(dialog)->setText("99");

    Press(dialog, QDialogButtonBox::Cancel);

    EXPECT_TRUE(dialog.prompts.empty());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(dialog.Hint(), UpdateHints());
    // 11 and Grey are the stored defaults, left unchanged after Cancel.
    EXPECT_EQ(appearance_.newBgCol, 11);
    EXPECT_EQ(appearance_.normalIconColor.toStdString(), "Grey");
    EXPECT_EQ(appearance_.fontSize, 12);
}
