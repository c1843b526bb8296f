/*
 * Checks the decision made after the properties dialog is accepted. CPropertiesDecision::Decide
 * compares old and new comparison settings and old and new display values, takes whether the
 * binary view is shown and whether files are loaded, and names one outcome. Every table row starts
 * from default-constructed values, changes copies of them through its two callbacks, and expects
 * one outcome. The rows show that only the fields of the view on screen count, that a recompare
 * outranks a redraw, and that with no files loaded a comparison change does nothing. A second test
 * checks DirectoryOptionsChanged, which reports only the changes that matter for a directory scan.
 */
#include "dialogs/properties_decision.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <utility>
#include <vector>

// A failing row names the outcomes in words.
void PrintTo(CPropertiesDecision::Outcome outcome, std::ostream* out)
{
    // Each known enumerator prints its word and returns; any other value prints nothing.
    switch (outcome) {
    case CPropertiesDecision::Outcome::Nothing:
        *out << "nothing";
        return;
    case CPropertiesDecision::Outcome::Redraw:
        *out << "redraw";
        return;
    case CPropertiesDecision::Outcome::Recompare:
        *out << "recompare";
        return;
    }
}

namespace {

using Outcome = CPropertiesDecision::Outcome;

// One accepted dialog: what it changed against the defaults, what was shown
// and what the window must do.
struct DECISION_CASE
{
    // Passed to SCOPED_TRACE, so a failing row is reported by this name.
    const char* name;
    // Applied to a copy of the default settings; KeepSettings leaves that copy equal to the old
    // one.
    std::function<void(ComparisonSettings&)> changeSettings;
    std::function<void(DisplayValues&)> changeDisplay;
    // Decides which group of fields counts: text fields and tab size when false, binary fields and
    // the hex display fields when true.
    bool binaryShown;
    // When false, a comparison change alone gives Nothing, and together with a display change it
    // gives Redraw (see the last row).
    bool filesLoaded;
    Outcome outcome;
};

// No-op callbacks for rows that change only one side, or neither.
void KeepSettings(ComparisonSettings&) {}
void KeepDisplay(DisplayValues&) {}

} // namespace

TEST(PropertiesDecision, FollowsTheFieldsOfWhatIsShown)
{
    using S = ComparisonSettings;
    using D = DisplayValues;
    // clang-format off
    const std::vector<DECISION_CASE> cases = {
        {"nothing changed, text", KeepSettings, KeepDisplay, false, true, Outcome::Nothing},
        {"nothing changed, binary", KeepSettings, KeepDisplay, true, true, Outcome::Nothing},
        {"text block size", [](S& s) { s.txtBlockSize = 3; }, KeepDisplay, false, true, Outcome::Recompare},
        {"text limit", [](S& s) { s.txtLimit = 10; }, KeepDisplay, false, true, Outcome::Recompare},
        {"ignore case", [](S& s) { s.ignoreCase = true; }, KeepDisplay, false, true, Outcome::Recompare},
        {"ignore blanks", [](S& s) { s.ignoreBlanks = true; }, KeepDisplay, false, true, Outcome::Recompare},
        {"line filters", [](S& s) { s.lineFilters = {"^Date:"}; }, KeepDisplay, false, true, Outcome::Recompare},
        {"blank lines", [](S& s) { s.ignoreBlankLines = true; }, KeepDisplay, false, true, Outcome::Recompare},
        {"line filters while binary shown", [](S& s) { s.lineFilters = {"x"}; }, KeepDisplay, true, true,
         Outcome::Nothing},
        {"binary block size while text shown", [](S& s) { s.binBlockSize = 4; }, KeepDisplay, false, true,
         Outcome::Nothing},
        {"binary limit while text shown", [](S& s) { s.binLimit = 4; }, KeepDisplay, false, true,
         Outcome::Nothing},
        {"binary block size", [](S& s) { s.binBlockSize = 4; }, KeepDisplay, true, true, Outcome::Recompare},
        {"binary limit", [](S& s) { s.binLimit = 4; }, KeepDisplay, true, true, Outcome::Recompare},
        {"text fields while binary shown",
         [](S& s) { s.txtBlockSize = 5; s.txtLimit = 1; s.ignoreCase = true; s.ignoreBlanks = true; },
         KeepDisplay, true, true, Outcome::Nothing},
        {"tab size, text", KeepSettings, [](D& d) { d.tabSize = 8; }, false, true, Outcome::Redraw},
        {"tab size while binary shown", KeepSettings, [](D& d) { d.tabSize = 8; }, true, true,
         Outcome::Nothing},
        {"bytes per row, binary", KeepSettings, [](D& d) { d.bytesPerRow = 16; }, true, true,
         Outcome::Redraw},
        {"show index, binary", KeepSettings, [](D& d) { d.showIndex = false; }, true, true,
         Outcome::Redraw},
        {"show ascii, binary", KeepSettings, [](D& d) { d.showAscii = false; }, true, true,
         Outcome::Redraw},
        {"hex fields while text shown", KeepSettings,
         [](D& d) { d.bytesPerRow = 16; d.showIndex = false; d.showAscii = false; }, false, true,
         Outcome::Nothing},
        {"comparison field, no files loaded", [](S& s) { s.txtBlockSize = 3; }, KeepDisplay, false, false,
         Outcome::Nothing},
        {"tab size, no files loaded", KeepSettings, [](D& d) { d.tabSize = 2; }, false, false,
         Outcome::Redraw},
        {"both changed, recompare wins, text", [](S& s) { s.ignoreCase = true; },
         [](D& d) { d.tabSize = 8; }, false, true, Outcome::Recompare},
        {"both changed, recompare wins, binary", [](S& s) { s.binLimit = 0; },
         [](D& d) { d.bytesPerRow = 4; }, true, true, Outcome::Recompare},
        {"both changed, no files loaded, redraw", [](S& s) { s.txtLimit = 0; },
         [](D& d) { d.tabSize = 8; }, false, false, Outcome::Redraw},
    };
    // clang-format on
    for (const DECISION_CASE& c : cases) {
        SCOPED_TRACE(c.name);
        // Both old values are rebuilt for every row, so each row is measured against the same
        // defaults and no row's change leaks into the next.
        const ComparisonSettings oldSettings;
        const DisplayValues oldDisplay;
        ComparisonSettings newSettings = oldSettings;
        DisplayValues newDisplay = oldDisplay;
        c.changeSettings(newSettings);
        c.changeDisplay(newDisplay);
        EXPECT_EQ(CPropertiesDecision::Decide(oldSettings, newSettings, oldDisplay, newDisplay,
                                              c.binaryShown, c.filesLoaded),
                  c.outcome);
    }
}

// Only what decides which entries are compared and how their names pair
// scans two directories again.
TEST(PropertiesDecision, DirectoriesAreComparedAgainForTheirOwnOptions)
{
    // Default settings; each row below differs from them in exactly one field.
    const ComparisonSettings base;
    const std::vector<std::pair<const char*, std::function<void(ComparisonSettings&)>>> changes = {
        {"exclude", [](ComparisonSettings& s) { s.exclude = "*.o"; }},
        {"version control", [](ComparisonSettings& s) { s.skipVersionControl = true; }},
        {"name case", [](ComparisonSettings& s) { s.ignoreNameCase = true; }},
        {"renames", [](ComparisonSettings& s) { s.renameSimilarity = 0; }},
        {"text options for the trees", [](ComparisonSettings& s) { s.dirTextOptions = true; }},
    };
    // Each change on its own must count as a directory change.
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        ComparisonSettings changed = base;
        change(changed);
        EXPECT_TRUE(CPropertiesDecision::DirectoryOptionsChanged(base, changed));
    }
    // Text block size and case folding only affect file comparison while dirTextOptions is off.
    // The row above that sets it to true counts as a change, so its default is not true.
    ComparisonSettings fileOnly = base;
    fileOnly.txtBlockSize = 7;
    fileOnly.ignoreCase = true;
    EXPECT_FALSE(CPropertiesDecision::DirectoryOptionsChanged(base, fileOnly));
    // Once the trees' text files follow the text options, those count too.
    ComparisonSettings textBase = base;
    // With dirTextOptions already on in both, a text option alone now counts.
    textBase.dirTextOptions = true;
    ComparisonSettings textChanged = textBase;
    textChanged.ignoreCase = true;
    EXPECT_TRUE(CPropertiesDecision::DirectoryOptionsChanged(textBase, textChanged));
}
