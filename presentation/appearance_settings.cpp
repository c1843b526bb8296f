/*
 * Drives the stored appearance through tables that tie each settings key to a member pointer, so
 * Load, Save and the colour correction walk the same lists in the same order instead of naming
 * each member. Load reads every key inside the settings section, using the current value as the
 * fallback, and then clamps colour indices and tab size; Save writes the same keys back. Per-kind
 * lookups index the kinds table by the enum's value. Colour answers are checked again at read time
 * against a default-constructed object that holds every key's default.
 */
#include "presentation/appearance_settings.h"

#include "document/settings_store.h"

#include <QSettings>

#include <algorithm>
#include <cmath>

namespace {

// A palette row: GetTxtColName returns the name and PaletteRgb returns the components.
struct PALETTE_ENTRY
{
    const char* name;
    PALETTE_RGB rgb;
};

// Entry 0 stands for the system's colour; its value here is the one used
// where no desktop hands over its own.
constexpr std::array<PALETTE_ENTRY, CAppearanceSettings::kColorCount> kPalette = {{
    {"System Default", {0, 0, 0}},
    {"White", {255, 255, 255}},
    {"Black", {0, 0, 0}},
    {"Grey", {96, 96, 96}},
    {"Light Grey", {160, 160, 160}},
    {"Red", {224, 80, 80}},
    {"Light Red", {224, 144, 144}},
    {"Green", {96, 208, 96}},
    {"Light Green", {160, 208, 160}},
    {"Blue", {64, 64, 240}},
    {"Light Blue", {144, 144, 240}},
    {"Yellow", {224, 224, 96}},
    {"Light Yellow", {224, 224, 160}},
    {"Magenta", {224, 64, 224}},
    {"Light Magenta", {224, 160, 224}},
    {"Cyan", {64, 224, 224}},
    {"Light Cyan", {160, 224, 224}},
    // Dark grounds on which light text and the stronger shade of changes
    // inside lines both keep a contrast of 4.5:1 or more.
    {"Dark Red", {72, 16, 16}},
    {"Dark Green", {16, 64, 16}},
    {"Dark Blue", {24, 24, 96}},
    {"Dark Magenta", {64, 16, 64}},
}};

// GetIconColorName bounds the index by kIconColorCount before it reads here; unlike kPalette, this
// list has no system entry.
constexpr std::array<const char*, CAppearanceSettings::kIconColorCount> kIconColorNames = {
    "White", "Black", "Grey", "Red", "Green", "Blue", "Yellow", "Magenta", "Cyan"};

using Self = CAppearanceSettings;

// The settings of one content kind, in the order of ContentKind. Normal
// content has no emphasis.
struct KIND_SETTINGS
{
    const char* txtKey;
    // A pointer to the member the key fills, so one loop serves every kind through this->*txt.
    int Self::*txt;
    const char* bgKey;
    int Self::*bg;
    // Both emphasis fields are null for Normal; Load, Save and Emphasis test the member pointer
    // before they use it.
    const char* emphasisKey;
    QString Self::*emphasis;
};

// SettingsOf indexes this table by the enum's value, so the rows must follow ContentKind:
// ContentKind::Old, value 2, reads the OldTxtCol row.
constexpr std::array<KIND_SETTINGS, kContentKindCount> kKinds = {{
    {"NormalTxtCol", &Self::normalTxtCol, "NormalBgCol", &Self::normalBgCol, nullptr, nullptr},
    {"NewTxtCol", &Self::newTxtCol, "NewBgCol", &Self::newBgCol, "NewEmphasis", &Self::newEmphasis},
    {"OldTxtCol", &Self::oldTxtCol, "OldBgCol", &Self::oldBgCol, "OldEmphasis", &Self::oldEmphasis},
    {"MovedToTxtCol", &Self::movedToTxtCol, "MovedToBgCol", &Self::movedToBgCol, "MovedToEmphasis",
     &Self::movedToEmphasis},
    {"MovedFromTxtCol", &Self::movedFromTxtCol, "MovedFromBgCol", &Self::movedFromBgCol,
     "MovedFromEmphasis", &Self::movedFromEmphasis},
}};

using INT_KEY = CSettingsStore::Key<Self, int>;

constexpr std::array<INT_KEY, 3> kSizeKeys = {{
    {"FontSize", &Self::fontSize},
    {"TabSize", &Self::tabSize},
    {"BytesPerRow", &Self::bytesPerRow},
}};

using BOOL_KEY = CSettingsStore::Key<Self, bool>;

// Read with ReadExactlyOne but written with WriteBool.
constexpr std::array<BOOL_KEY, 2> kBoolKeys = {{
    {"ShowAscii", &Self::showAscii},
    {"ShowIndex", &Self::showIndex},
}};

using STRING_KEY = CSettingsStore::Key<Self, QString>;

constexpr std::array<STRING_KEY, 6> kNameKeys = {{
    {"FontName", &Self::fontName},
    {"NormalIconColor", &Self::normalIconColor},
    {"NewIconColor", &Self::newIconColor},
    {"OldIconColor", &Self::oldIconColor},
    {"ModifiedIconColor", &Self::modifiedIconColor},
    {"RenamedIconColor", &Self::renamedIconColor},
}};

// There is no bounds check; kind must be one of the kContentKindCount enumerators.
const KIND_SETTINGS& SettingsOf(ContentKind kind)
{
    return kKinds[static_cast<std::size_t>(kind)];
}

// The values a fresh object starts with, which are also the defaults of the
// keys.
const CAppearanceSettings& Defaults()
{
    // Built once on first use and never changed, so it always reports the in-class initial values.
    static const CAppearanceSettings defaults;
    return defaults;
}

} // namespace

void CAppearanceSettings::Load(QSettings& store)
{
    using Store = CSettingsStore;
    // Every key lives inside this group; the endGroup below must pair with it so that later users
    // of the same QSettings are not left inside it.
    store.beginGroup(QLatin1String(Store::kSettingsSection));
    for (const KIND_SETTINGS& kind : kKinds) {
        // The current value is the fallback, so a missing key keeps whatever the object already
        // held, whether a default or a value from an earlier Load.
        this->*kind.txt = Store::ReadInt(store, kind.txtKey, this->*kind.txt);
        this->*kind.bg = Store::ReadInt(store, kind.bgKey, this->*kind.bg);
        if (kind.emphasis)
            this->*kind.emphasis = Store::ReadString(store, kind.emphasisKey, this->*kind.emphasis);
    }
    for (const INT_KEY& size : kSizeKeys)
        this->*size.member = Store::ReadInt(store, size.name, this->*size.member);
    for (const BOOL_KEY& flag : kBoolKeys)
        this->*flag.member = Store::ReadExactlyOne(store, flag.name, this->*flag.member);
    for (const STRING_KEY& text : kNameKeys)
        this->*text.member = Store::ReadString(store, text.name, this->*text.member);
    store.endGroup();
    // The corrections run after all reads: a stored NewBgCol of 25 (the palette spans 0 to 20)
    // becomes 11, its default, and a TabSize of 0 becomes 1.
    CorrectColorIndices();
    CorrectTabSize();
}

void CAppearanceSettings::Load()
{
    // Returning early leaves every member as it was.
    if (!CSettingsStore::FilesAreReadable())
        return;
    // Opened by organisation and application names, so this is the platform's native per-user
    // store.
    QSettings store{QLatin1String(CSettingsStore::kCompany),
                    QLatin1String(CSettingsStore::kApplication)};
    Load(store);
}

void CAppearanceSettings::Save(QSettings& store) const
{
    using Store = CSettingsStore;
    store.beginGroup(QLatin1String(Store::kSettingsSection));
    // Same tables and order as Load, so each key Load reads is written here, and Normal's emphasis
    // is skipped in both directions.
    for (const KIND_SETTINGS& kind : kKinds) {
        Store::WriteInt(store, kind.txtKey, this->*kind.txt);
        Store::WriteInt(store, kind.bgKey, this->*kind.bg);
        if (kind.emphasis)
            Store::WriteString(store, kind.emphasisKey, this->*kind.emphasis);
    }
    for (const INT_KEY& size : kSizeKeys)
        Store::WriteInt(store, size.name, this->*size.member);
    for (const BOOL_KEY& flag : kBoolKeys)
        Store::WriteBool(store, flag.name, this->*flag.member);
    for (const STRING_KEY& text : kNameKeys)
        Store::WriteString(store, text.name, this->*text.member);
    store.endGroup();
}

// Emphasis needs no check, because ParseEmphasis treats any unknown name as no emphasis.
void CAppearanceSettings::CorrectColorIndices()
{
    for (const KIND_SETTINGS& kind : kKinds) {
        if (!IsColorIndex(this->*kind.txt))
            this->*kind.txt = Defaults().*kind.txt;
        if (!IsColorIndex(this->*kind.bg))
            this->*kind.bg = Defaults().*kind.bg;
    }
}

void CAppearanceSettings::CorrectTabSize()
{
    // Goes through GetTabSize so that the range is applied in one place.
    tabSize = GetTabSize();
}

int CAppearanceSettings::GetTabSize() const
{
    // For example, 0 gives 1 and 40 gives 16.
    return std::clamp(tabSize, kMinTabSize, kMaxTabSize);
}

int CAppearanceSettings::TxtIndex(ContentKind kind) const
{
    const KIND_SETTINGS& settings = SettingsOf(kind);
    const int index = this->*settings.txt;
    // Checked again because the member can be set directly after Load: with oldBgCol = -1 this
    // returns 7.
    return IsColorIndex(index) ? index : Defaults().*settings.txt;
}

int CAppearanceSettings::BgIndex(ContentKind kind) const
{
    const KIND_SETTINGS& settings = SettingsOf(kind);
    const int index = this->*settings.bg;
    return IsColorIndex(index) ? index : Defaults().*settings.bg;
}

EmphasisFlags CAppearanceSettings::Emphasis(ContentKind kind) const
{
    const KIND_SETTINGS& settings = SettingsOf(kind);
    // Normal has no emphasis member, so it gets all flags false.
    return settings.emphasis ? ParseEmphasis(this->*settings.emphasis) : EmphasisFlags{};
}

EmphasisFlags CAppearanceSettings::ParseEmphasis(const QString& name)
{
    // Each flag compares the whole name, so at most one flag is set; "Normal", "bold" or an empty
    // string set none, and underline is never set.
    EmphasisFlags flags;
    flags.bold = name == QLatin1String("Bold");
    flags.italic = name == QLatin1String("Italic");
    flags.strikeOut = name == QLatin1String("Strike Out");
    return flags;
}

int CAppearanceSettings::ShownBytesPerRow() const
{
    // For example, 0 gives 1 and 250 gives 100.
    return std::clamp(bytesPerRow, kMinBytesPerRow, kMaxBytesPerRow);
}

PALETTE_RGB CAppearanceSettings::PaletteRgb(int index)
{
    // An index outside the palette gives black, the same value as entry 0.
    return IsColorIndex(index) ? kPalette[static_cast<std::size_t>(index)].rgb
                               : PALETTE_RGB{0, 0, 0};
}

PALETTE_RGB CAppearanceSettings::ChangedShade(PALETTE_RGB background, PALETTE_RGB text)
{
    // Far enough to tell apart at a glance, near enough that the text on it
    // stays as readable as on the plain background.
    constexpr double kShift = 0.3;
    // Moves each component 30% of the way from the background to the text and rounds to the
    // nearest integer: background 224 with text 0 gives 224 − 67.2 = 156.8, which becomes 157.
    const auto mix = [](int from, int to) {
        return static_cast<int>(std::lround(from + (to - from) * kShift));
    };
    return {mix(background.red, text.red), mix(background.green, text.green),
            mix(background.blue, text.blue)};
}

QString CAppearanceSettings::GetTxtColName(int index) const
{
    // An out-of-range index gives an empty string rather than reading past kPalette.
    return IsColorIndex(index) ? QString::fromLatin1(kPalette[static_cast<std::size_t>(index)].name)
                               : QString();
}

QString CAppearanceSettings::GetBgColName(int index) const
{
    // Text and background draw from one palette, so they share the names.
    return GetTxtColName(index);
}

QString CAppearanceSettings::GetIconColorName(int index)
{
    return index >= 0 && index < kIconColorCount
               ? QString::fromLatin1(kIconColorNames[static_cast<std::size_t>(index)])
               : QString();
}
