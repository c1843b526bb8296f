/*
 * Reads and writes the window's view settings under the settings section, and its placement under
 * the window size section, of a QSettings store, going through CSettingsStore for each key. Load
 * uses the members' current values as defaults and forces every stored value back into range, so a
 * stray or missing entry still leaves a usable setting. Save writes the same keys, so a later Load
 * gives the same values back. The placement rectangle is kept as fixed-width text, which ParseRect
 * and FormatRect turn back and forth.
 */
#include "shell/frame_settings.h"

#include "document/settings_store.h"

#include <QSettings>

#include <algorithm>
#include <array>

namespace {

// The form "%04d %04d %04d %04d" is at least this long.
constexpr int kShortestRect = 16;

// The keys of section "Window size".
const char* const kRectKey = "Rect";
const char* const kMinimizedKey = "icon";
const char* const kMaximizedKey = "max";

// The view modes, each a choice between 0 and 1, but for the file layout,
// which has three.
const char* const kTxtViewModeKey = "TxtViewMode";
const char* const kDirViewModeKey = "DirViewMode";
const char* const kDirViewTypeKey = "DirViewType";
const char* const kDirSortKey = "DirSort";
const char* const kNewFileLayoutKey = "NewFileLayout";
constexpr int kLastLayoutUsed = -1;

// A choice counts as the second only when stored as exactly 1.
template<typename Choice> void ReadChoice(QSettings& store, const char* name, Choice& choice)
{
    // The default is the current choice, so a missing key keeps it, while any stored value but 1,
    // such as 2 or -1, gives the first choice.
    const bool second = CSettingsStore::ReadExactlyOne(store, name, static_cast<int>(choice) == 1);
    choice = static_cast<Choice>(second ? 1 : 0);
}

// A file layout stored as another number than one of the three falls back
// to the first, as a stray choice of two does.
void ReadFileLayout(QSettings& store, const char* name, FileLayout& layout)
{
    // A stored 1 or 2 is kept, while 0, 7 or -3 all give Composite; a missing key reads as the
    // current layout, which passes through unchanged.
    const int stored = CSettingsStore::ReadInt(store, name, static_cast<int>(layout));
    layout = stored == static_cast<int>(FileLayout::SideBySide) ||
                     stored == static_cast<int>(FileLayout::Aligned)
                 ? static_cast<FileLayout>(stored)
                 : FileLayout::Composite;
}

template<typename Choice> void WriteChoice(QSettings& store, const char* name, Choice choice)
{
    CSettingsStore::WriteInt(store, name, static_cast<int>(choice));
}

using FLAG_KEY = CSettingsStore::Key<CFrameSettings, bool>;

const char* const kFoldContextKey = "OnlyDifferencesContext";

// Each flag pairs its key with its member, so Load and Save walk one table; a new flag needs an
// entry here and the array count raised.
constexpr std::array<FLAG_KEY, 10> kFlagKeys = {{
    {"TxtOverview", &CFrameSettings::txtOverview},
    {"ShowToolBar", &CFrameSettings::showToolBar},
    {"LineChanges", &CFrameSettings::lineChanges},
    {"ScrollTogether", &CFrameSettings::scrollTogether},
    {"LineNumbers", &CFrameSettings::lineNumbers},
    {"OnlyDifferences", &CFrameSettings::onlyDifferences},
    {"DirOnlyDifferences", &CFrameSettings::dirOnlyDifferences},
    {"DirTreesAligned", &CFrameSettings::dirTreesAligned},
    {"ShortMovesAsChanges", &CFrameSettings::shortMovesAsChanges},
    {"SelectByCharacters", &CFrameSettings::selectByCharacters},
}};

// A decimal integer with an optional sign starting at position at, read up to
// the first character that cannot continue it.
int IntegerAt(const QString& text, int at)
{
    int i = at;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    long long value = 0;
    // Digits stop once the value reaches a billion; in the field "0500 " the space ends the number
    // at 500, and "-005" gives -5.
    while (i < text.size() && text[i].isDigit() && value < 1000000000) {
        value = value * 10 + text[i].digitValue();
        ++i;
    }
    return static_cast<int>(negative ? -value : value);
}

} // namespace

void CFrameSettings::Load(QSettings& store)
{
    using Store = CSettingsStore;
    store.beginGroup(QLatin1String(Store::kSettingsSection));
    ReadFileLayout(store, kTxtViewModeKey, txtViewMode);
    ReadChoice(store, kDirViewModeKey, dirViewMode);
    ReadChoice(store, kDirViewTypeKey, dirViewType);
    ReadChoice(store, kDirSortKey, dirSort);
    // Anything but one of the three layouts is the layout used last.
    const int newLayout = Store::ReadInt(store, kNewFileLayoutKey, kLastLayoutUsed);
    // Reset first, so that a stored value outside 0 to 2 clears a layout chosen earlier instead of
    // keeping it.
    newFileLayout.reset();
    if (newLayout >= static_cast<int>(FileLayout::Composite) &&
        newLayout <= static_cast<int>(FileLayout::Aligned))
        newFileLayout = static_cast<FileLayout>(newLayout);
    for (const FLAG_KEY& flag : kFlagKeys)
        this->*flag.member = Store::ReadExactlyOne(store, flag.name, this->*flag.member);
    // A stored -4 becomes 0, and 5000 becomes 1000.
    onlyDifferencesContext = std::clamp(
        Store::ReadInt(store, kFoldContextKey, onlyDifferencesContext), 0, kMaxFoldContext);
    store.endGroup();
}

void CFrameSettings::Save(QSettings& store) const
{
    using Store = CSettingsStore;
    store.beginGroup(QLatin1String(Store::kSettingsSection));
    WriteChoice(store, kTxtViewModeKey, txtViewMode);
    WriteChoice(store, kDirViewModeKey, dirViewMode);
    WriteChoice(store, kDirViewTypeKey, dirViewType);
    WriteChoice(store, kDirSortKey, dirSort);
    Store::WriteInt(store, kNewFileLayoutKey,
                    newFileLayout ? static_cast<int>(*newFileLayout) : kLastLayoutUsed);
    for (const FLAG_KEY& flag : kFlagKeys)
        Store::WriteBool(store, flag.name, this->*flag.member);
    Store::WriteInt(store, kFoldContextKey, onlyDifferencesContext);
    store.endGroup();
}

QRect CFrameSettings::ParseRect(const QString& text)
{
    if (text.size() < kShortestRect)
        return DefaultRect();
    // The fields start every five characters, matching FormatRect: "0010 0010 0500 0400" gives
    // left 10, top 10, right 500 and bottom 400, the default rectangle.
    return QRect(QPoint(IntegerAt(text, 0), IntegerAt(text, 5)),
                 QPoint(IntegerAt(text, 10), IntegerAt(text, 15)));
}

QRect CFrameSettings::FirstPlacement(const QRect& available)
{
    if (available.isEmpty())
        return DefaultRect();
    // QSize division rounds, so a 1920 by 1080 area gives a 1280 by 720 window centred on it.
    QRect rect(QPoint(0, 0), available.size() * 2 / 3);
    rect.moveCenter(available.center());
    return rect;
}

QString CFrameSettings::FormatRect(const QRect& rect)
{
    return QString::asprintf("%04d %04d %04d %04d", rect.left(), rect.top(), rect.right(),
                             rect.bottom());
}

CFrameSettings::Placement CFrameSettings::LoadPlacement(QSettings& store)
{
    store.beginGroup(QLatin1String(CSettingsStore::kWindowSizeSection));
    Placement placement;
    const QString rect = CSettingsStore::ReadString(store, kRectKey, QString());
    placement.rect = ParseRect(rect);
    // Only a rect text long enough to parse counts as stored; a missing or short one leaves the
    // default rectangle with stored false.
    placement.stored = rect.size() >= kShortestRect;
    placement.minimized = CSettingsStore::ReadBool(store, kMinimizedKey, false);
    placement.maximized = CSettingsStore::ReadBool(store, kMaximizedKey, false);
    store.endGroup();
    return placement;
}

void CFrameSettings::SavePlacement(QSettings& store, const Placement& placement)
{
    store.beginGroup(QLatin1String(CSettingsStore::kWindowSizeSection));
    CSettingsStore::WriteString(store, kRectKey, FormatRect(placement.rect));
    CSettingsStore::WriteBool(store, kMinimizedKey, placement.minimized);
    CSettingsStore::WriteBool(store, kMaximizedKey, placement.maximized);
    store.endGroup();
}
