/*
 * Decides what an accepted Properties change calls for: comparing the files again, only redrawing,
 * or nothing. Decide tests the comparison settings before the display values, so a change to both
 * yields Recompare. Only the settings of the kind of view shown, binary or text, are weighed.
 * DirectoryOptionsChanged is a separate test over the directory settings, which also weighs the
 * text settings when the new settings apply them to the trees.
 */
#include "dialogs/properties_decision.h"

CPropertiesDecision::Outcome CPropertiesDecision::Decide(const ComparisonSettings& oldSettings,
                                                         const ComparisonSettings& newSettings,
                                                         const DisplayValues& oldDisplay,
                                                         const DisplayValues& newDisplay,
                                                         bool binaryShown, bool filesLoaded)
{
    // With no files loaded there is nothing to compare again. A comparison change then falls
    // through to the display test and can end as Nothing.
    if (filesLoaded && ComparisonChanged(oldSettings, newSettings, binaryShown))
        return Outcome::Recompare;
    if (DisplayChanged(oldDisplay, newDisplay, binaryShown))
        return Outcome::Redraw;
    return Outcome::Nothing;
}

// Letter case and blanks steer only the comparison of lines.
bool CPropertiesDecision::ComparisonChanged(const ComparisonSettings& a,
                                            const ComparisonSettings& b, bool binary)
{
    // For a binary view only the binary block size and limit count; the text options are not
    // weighed.
    if (binary)
        return a.binBlockSize != b.binBlockSize || a.binLimit != b.binLimit;
    return a.txtBlockSize != b.txtBlockSize || a.txtLimit != b.txtLimit ||
           a.ignoreCase != b.ignoreCase || a.ignoreBlanks != b.ignoreBlanks ||
           a.ignoreSpaceChange != b.ignoreSpaceChange ||
           a.ignoreTrailingSpace != b.ignoreTrailingSpace || a.lineFilters != b.lineFilters ||
           a.ignoreBlankLines != b.ignoreBlankLines;
}

bool CPropertiesDecision::DirectoryOptionsChanged(const ComparisonSettings& a,
                                                  const ComparisonSettings& b)
{
    // With the text options applied to the trees' text files, those options
    // decide what is modified too.
    const bool textMatters = b.dirTextOptions && ComparisonChanged(a, b, false);
    // textMatters passes false so the text options are weighed whatever view is shown. Turning
    // dirTextOptions off is still caught by its own inequality below.
    return a.exclude != b.exclude || a.skipVersionControl != b.skipVersionControl ||
           a.ignoreNameCase != b.ignoreNameCase || a.renameSimilarity != b.renameSimilarity ||
           a.dirTextOptions != b.dirTextOptions || textMatters;
}

// The tab size lays out text rows; the other three shape hex rows.
bool CPropertiesDecision::DisplayChanged(const DisplayValues& a, const DisplayValues& b,
                                         bool binary)
{
    // In a binary view only the hex layout counts, so a new tab size alone changes nothing there.
    if (binary)
        return a.showIndex != b.showIndex || a.showAscii != b.showAscii ||
               a.bytesPerRow != b.bytesPerRow;
    return a.tabSize != b.tabSize;
}
