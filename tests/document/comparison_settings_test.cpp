/*
 * Tests how ComparisonSettings loads from and saves to a QSettings store, corrects values out of
 * range, and compares for equality. The fixture gives each test its own INI file in the temporary
 * folder. Put writes raw values under the "Settings/" group, and Loaded reads them over a starting
 * object, so absent or unreadable keys keep the starting values. The save test writes a
 * non-default object, reads it back and checks every key's stored text.
 */
#include "document/comparison_settings.h"
#include "document_fixture.h"

#include <QSettings>

#include <map>
#include <ostream>

// Read in failure messages as the values in field order.
void PrintTo(const ComparisonSettings& s, std::ostream* out)
{
    *out << "{" << s.txtBlockSize << ", " << s.binBlockSize << ", " << s.txtLimit << ", "
         << s.binLimit << ", " << s.ignoreCase << ", " << s.ignoreBlanks << ", \"" << s.exclude
         << "\", " << s.skipVersionControl << ", " << s.ignoreNameCase << "}";
}

namespace {

// The settings' own no-limit value, which is also the default for both limits.
constexpr int kNoLimit = ComparisonSettings::kNoLimit;

// Only the six file-comparison fields are set; every other field keeps its default, so equality
// checks stay sensitive to them.
ComparisonSettings Make(int txtBlockSize, int binBlockSize, int txtLimit, int binLimit,
                        bool ignoreCase, bool ignoreBlanks)
{
    ComparisonSettings settings;
    settings.txtBlockSize = txtBlockSize;
    settings.binBlockSize = binBlockSize;
    settings.txtLimit = txtLimit;
    settings.binLimit = binLimit;
    settings.ignoreCase = ignoreCase;
    settings.ignoreBlanks = ignoreBlanks;
    return settings;
}

// The default file settings with the directory options given.
ComparisonSettings WithDirectoryOptions(const char* exclude, bool skipVersionControl,
                                        bool ignoreNameCase)
{
    ComparisonSettings settings;
    settings.exclude = exclude;
    settings.skipVersionControl = skipVersionControl;
    settings.ignoreNameCase = ignoreNameCase;
    return settings;
}

// Fixture whose store is an INI file under the fixture's temporary folder.
class Settings : public CDocumentFixture
{
protected:
    // A store of its own in the temporary folder: the user's file is never read.
    QSettings Store() const
    {
        return QSettings(QString::fromStdString(PathOf("Varnel.conf")), QSettings::IniFormat);
    }

    // Values are written unconverted, so a case can store text, out-of-range numbers or strings
    // that are no number.
    void Put(const std::map<QString, QVariant>& values) const
    {
        QSettings store = Store();
        for (const auto& [key, value] : values)
            store.setValue(QStringLiteral("Settings/") + key, value);
    }

    // Load starts from the given object, so a key missing from the store leaves that field as it
    // was.
    ComparisonSettings Loaded(ComparisonSettings start = {}) const
    {
        QSettings store = Store();
        start.Load(store);
        return start;
    }
};

struct LOAD_CASE
{
    const char* name;
    std::map<QString, QVariant> stored;
    ComparisonSettings start;
    ComparisonSettings loaded;
};

} // namespace

TEST_F(Settings, LoadReadsEachKeyAndCorrectsWhatNoComparisonCanUse)
{
    // Worked examples: a stored block size of 0 or -4 becomes 1 and a limit of -1 becomes 0.
    // "4294967298" does not fit in an int, so TxtBlockSize keeps its current value of 2. "yes" is
    // no number, so IgnoreCase keeps its current true.
    const std::vector<LOAD_CASE> cases = {
        {"absent keys give the defaults", {}, {}, Make(2, 10, kNoLimit, kNoLimit, false, false)},
        {"stored limits of the former default stay",
         {{"TxtLimit", 1000}, {"BinLimit", 1000}},
         {},
         Make(2, 10, 1000, 1000, false, false)},
        {"absent keys keep the current values",
         {},
         Make(2, 10, 77, 1000, false, true),
         Make(2, 10, 77, 1000, false, true)},
        {"every key read",
         {{"TxtBlockSize", 5},
          {"BinBlockSize", 20},
          {"TxtLimit", 300},
          {"BinLimit", 0},
          {"IgnoreCase", 1},
          {"IgnoreBlanks", 1}},
         {},
         Make(5, 20, 300, 0, true, true)},
        {"any non-zero number is true",
         {{"IgnoreCase", 7}, {"IgnoreBlanks", -1}},
         {},
         Make(2, 10, kNoLimit, kNoLimit, true, true)},
        {"zero is false", {{"IgnoreCase", 0}}, Make(2, 10, kNoLimit, kNoLimit, true, false), {}},
        {"unusable values are corrected",
         {{"TxtBlockSize", 0}, {"BinBlockSize", -4}, {"TxtLimit", -1}, {"BinLimit", -1000}},
         {},
         Make(1, 1, 0, 0, false, false)},
        {"numbers an int cannot hold keep the current value",
         {{"TxtBlockSize", "4294967298"}, {"TxtLimit", "4294967297"}, {"BinLimit", "-99999999999"}},
         {},
         Make(2, 10, kNoLimit, kNoLimit, false, false)},
        {"text that is no number keeps the current value",
         {{"TxtBlockSize", "many"}, {"IgnoreCase", "yes"}},
         Make(3, 10, 1000, 1000, true, false),
         Make(3, 10, 1000, 1000, true, false)},
    };
    for (const LOAD_CASE& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one store file, so it is emptied first; otherwise keys from an earlier
        // case would leak into this one.
        Store().clear();
        Put(c.stored);
        EXPECT_EQ(Loaded(c.start), c.loaded);
    }
}

// Kept out of the table above: GCC 12 at -O3 misjudges a string member of a
// table entry as used before it is made.
TEST_F(Settings, LoadReadsTheDirectoryOptions)
{
    Put({{"Exclude", "*.o; build/"}, {"SkipVersionControl", 1}, {"IgnoreNameCase", 1}});
    EXPECT_EQ(Loaded(), WithDirectoryOptions("*.o; build/", true, true));
}

TEST_F(Settings, SavedValuesLoadBackUnderTheirKeys)
{
    ComparisonSettings saved = Make(5, 20, 300, 0, true, false);
    saved.exclude = "*.o; build/";
    saved.ignoreNameCase = true;
    // Each of these differs from its default, so a field that failed to save or load would show up
    // as a mismatch.
    saved.joinEditedMoves = false;
    saved.ignoreTrailingSpace = true;
    saved.lineFilters = {"^Date:", "a;b"};
    saved.ignoreBlankLines = true;
    saved.renameSimilarity = 75;
    saved.movesBetweenFiles = true;
    saved.dirTextOptions = true;
    {
        // The inner scope destroys this QSettings, which writes its values to the file before a
        // new store reads them back.
        QSettings store = Store();
        saved.Save(store);
    }

    EXPECT_EQ(Loaded(), saved);
    const QSettings store = Store();
    const std::map<QString, QString> expected = {
        {"Settings/TxtBlockSize", "5"},
        {"Settings/BinBlockSize", "20"},
        {"Settings/TxtLimit", "300"},
        {"Settings/BinLimit", "0"},
        {"Settings/IgnoreCase", "1"},
        {"Settings/IgnoreBlanks", "0"},
        {"Settings/Exclude", "*.o; build/"},
        {"Settings/SkipVersionControl", "0"},
        {"Settings/IgnoreNameCase", "1"},
        {"Settings/JoinEditedMoves", "0"},
        {"Settings/IgnoreSpaceChange", "0"},
        {"Settings/IgnoreTrailingSpace", "1"},
        {"Settings/LineFilters", "^Date:\na;b"},
        {"Settings/IgnoreBlankLines", "1"},
        {"Settings/RenameSimilarity", "75"},
        {"Settings/MovesBetweenFiles", "1"},
        {"Settings/DirectoryTextOptions", "1"},
    };
    // Seventeen keys and no more: each saved field has exactly one key, and nothing else is
    // written. Booleans are stored as "0" or "1", and line filters are joined with line feeds so a
    // ";" inside a filter survives.
    EXPECT_EQ(store.allKeys().size(), static_cast<qsizetype>(expected.size()));
    for (const auto& [key, value] : expected)
        EXPECT_EQ(store.value(key).toString(), value) << key.toStdString();
}

// Block sizes below 1 rise to 1 and limits below 0 rise to 0. Values already in range, kNoLimit
// included, are left untouched.
TEST(ComparisonSettingsTest, CorrectRaisesOnlyWhatIsOutOfRange)
{
    const std::vector<std::pair<ComparisonSettings, ComparisonSettings>> cases = {
        {Make(2, 10, 1000, 1000, false, false), Make(2, 10, 1000, 1000, false, false)},
        {Make(0, -3, -1, -7, true, true), Make(1, 1, 0, 0, true, true)},
        {Make(1, 1, 0, 0, false, true), Make(1, 1, 0, 0, false, true)},
        {Make(2, 10, kNoLimit, kNoLimit, false, false),
         Make(2, 10, kNoLimit, kNoLimit, false, false)},
    };
    for (const auto& [before, after] : cases) {
        ComparisonSettings corrected = before;
        corrected.Correct();
        EXPECT_EQ(corrected, after);
    }
    // A similarity is a percentage.
    for (const auto& [stored, used] :
         {std::pair{-5, 0}, {0, 0}, {50, 50}, {100, 100}, {250, 100}}) {
        ComparisonSettings settings;
        settings.renameSimilarity = stored;
        settings.Correct();
        EXPECT_EQ(settings.renameSimilarity, used) << stored;
    }
}

TEST(ComparisonSettingsTest, EqualOnlyWhenEveryFieldIs)
{
    const ComparisonSettings base;
    EXPECT_EQ(base, ComparisonSettings{});
    // Each entry differs from the default in exactly one field, so every field must take part in
    // the comparison.
    for (ComparisonSettings changed :
         {Make(3, 10, kNoLimit, kNoLimit, false, false),
          Make(2, 11, kNoLimit, kNoLimit, false, false),
          Make(2, 10, kNoLimit - 1, kNoLimit, false, false), Make(2, 10, kNoLimit, 0, false, false),
          Make(2, 10, kNoLimit, kNoLimit, true, false),
          Make(2, 10, kNoLimit, kNoLimit, false, true), WithDirectoryOptions("*.o", false, false),
          WithDirectoryOptions("", true, false), WithDirectoryOptions("", false, true)}) {
        EXPECT_FALSE(changed == base);
    }
}
