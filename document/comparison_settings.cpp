/*
 * Reads and writes a ComparisonSettings value in a QSettings store, inside the settings section.
 * Two tables drive this, each pairing a stored key name with a pointer to the field it fills. Load
 * and Save walk the same tables, so each field in a table is read and written under one name. Load
 * passes each field's current value as the default for a missing key, then corrects the result.
 * The Load that takes no store opens the user's own store, or only corrects the current values
 * when its files cannot be read.
 */
#include "document/comparison_settings.h"

#include "document/settings_store.h"

#include <QSettings>
#include <QStringList>

#include <algorithm>
#include <array>

namespace {

using INT_KEY = CSettingsStore::Key<ComparisonSettings, int>;
using BOOL_KEY = CSettingsStore::Key<ComparisonSettings, bool>;

// Renaming a key here leaves the value stored under the old name unread, since Load then finds no
// key and keeps the field's current value.
constexpr std::array<INT_KEY, 5> kIntKeys = {{
    {"TxtBlockSize", &ComparisonSettings::txtBlockSize},
    {"BinBlockSize", &ComparisonSettings::binBlockSize},
    {"TxtLimit", &ComparisonSettings::txtLimit},
    {"BinLimit", &ComparisonSettings::binLimit},
    {"RenameSimilarity", &ComparisonSettings::renameSimilarity},
}};

constexpr std::array<BOOL_KEY, 10> kBoolKeys = {{
    {"IgnoreCase", &ComparisonSettings::ignoreCase},
    {"IgnoreBlanks", &ComparisonSettings::ignoreBlanks},
    {"JoinEditedMoves", &ComparisonSettings::joinEditedMoves},
    {"IgnoreSpaceChange", &ComparisonSettings::ignoreSpaceChange},
    {"IgnoreTrailingSpace", &ComparisonSettings::ignoreTrailingSpace},
    {"SkipVersionControl", &ComparisonSettings::skipVersionControl},
    {"IgnoreNameCase", &ComparisonSettings::ignoreNameCase},
    {"IgnoreBlankLines", &ComparisonSettings::ignoreBlankLines},
    {"MovesBetweenFiles", &ComparisonSettings::movesBetweenFiles},
    {"DirectoryTextOptions", &ComparisonSettings::dirTextOptions},
}};

// The exclude patterns are stored as one string, ";" separators and all; excludeForRun has no key
// here, so it is neither loaded nor saved.
constexpr const char* kExcludeKey = "Exclude";
// The line filters, one pattern a line: a pattern may hold any other
// character, ";" included.
constexpr const char* kLineFiltersKey = "LineFilters";

// Empty parts are dropped, so "a\n\nb" gives the two patterns "a" and "b", and a blank line in the
// store never becomes an empty pattern.
std::vector<std::string> SplitLines(const QString& text)
{
    std::vector<std::string> lines;
    for (const QString& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        lines.push_back(line.toStdString());
    return lines;
}

// The inverse of SplitLines, used both to write the filters and to build Load's default, so an
// unchanged value reads back the same.
QString JoinLines(const std::vector<std::string>& lines)
{
    QStringList joined;
    for (const std::string& line : lines)
        joined.append(QString::fromStdString(line));
    return joined.join(QLatin1Char('\n'));
}

} // namespace

// The same tables and key names as Save, read within the same section.
void ComparisonSettings::Load(QSettings& store)
{
    store.beginGroup(QLatin1String(CSettingsStore::kSettingsSection));
    for (const INT_KEY& number : kIntKeys)
        this->*number.member = CSettingsStore::ReadInt(store, number.name, this->*number.member);
    for (const BOOL_KEY& flag : kBoolKeys)
        this->*flag.member = CSettingsStore::ReadBool(store, flag.name, this->*flag.member);
    exclude = CSettingsStore::ReadString(store, kExcludeKey, QString::fromStdString(exclude))
                  .toStdString();
    lineFilters =
        SplitLines(CSettingsStore::ReadString(store, kLineFiltersKey, JoinLines(lineFilters)));
    store.endGroup();
    // Correction comes after endGroup and applies to every loaded value, so an edited store cannot
    // leave a block size of 0.
    Correct();
}

void ComparisonSettings::Save(QSettings& store) const
{
    store.beginGroup(QLatin1String(CSettingsStore::kSettingsSection));
    for (const INT_KEY& number : kIntKeys)
        CSettingsStore::WriteInt(store, number.name, this->*number.member);
    for (const BOOL_KEY& flag : kBoolKeys)
        CSettingsStore::WriteBool(store, flag.name, this->*flag.member);
    CSettingsStore::WriteString(store, kExcludeKey, QString::fromStdString(exclude));
    CSettingsStore::WriteString(store, kLineFiltersKey, JoinLines(lineFilters));
    store.endGroup();
}

void ComparisonSettings::Load()
{
    // Without a store the defaults are still corrected, so both paths end in the same state.
    if (!CSettingsStore::FilesAreReadable()) {
        Correct();
        return;
    }
    QSettings store{QLatin1String(CSettingsStore::kCompany),
                    QLatin1String(CSettingsStore::kApplication)};
    Load(store);
}

// A block size of 0 would accept empty runs without end, and a negative limit
// means no search; a similarity is a percentage.
void ComparisonSettings::Correct()
{
    // For example, txtBlockSize -3 becomes 1, txtLimit -5 becomes 0, and renameSimilarity 150
    // becomes 100.
    txtBlockSize = std::max(txtBlockSize, 1);
    binBlockSize = std::max(binBlockSize, 1);
    txtLimit = std::max(txtLimit, 0);
    binLimit = std::max(binLimit, 0);
    renameSimilarity = std::clamp(renameSimilarity, 0, 100);
}
