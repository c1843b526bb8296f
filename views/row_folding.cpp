/*
 * Folds runs of content common to both files into single marker rows, and maps between content
 * rows and shown rows. Build makes at most one fold per run, keeping context rows at both ends,
 * and records each fold's marker row. folds_ and markers_ stay parallel and ascending, which every
 * lookup's binary search relies on. Open removes one fold and keeps its key in opened_, so later
 * Builds leave it open until Forget.
 */
#include "views/row_folding.h"

#include "views/grouped_number.h"

#include <algorithm>
#include <cmath>

namespace {

// The fewest rows a fold hides.
constexpr long long kLeastFolded = 2;

// Rounds a / b up for a ≥ 0 and b > 0: CeilDiv(20, 16) is 2 and CeilDiv(0, 16) is 0.
long long CeilDiv(long long a, long long b)
{
    return (a + b - 1) / b;
}

} // namespace

void CRowFolding::Build(const std::vector<std::pair<long long, long long>>& common, long long total,
                        int bytesPerRow, int context, bool on)
{
    folds_.clear();
    markers_.clear();
    if (!on)
        return;
    const long long kept = std::max(context, 0);
    for (const auto& [start, end] : common) {
        // A run whose start was opened stays open, even when the context or the bytes per row
        // changed since.
        if (opened_.count(start) > 0)
            continue;
        long long first = start;
        long long last = end; // content rows [first, last)
        if (bytesPerRow > 0) {
            // Only rows that hold nothing but common bytes fold; the last
            // row of the content may be short.
            first = CeilDiv(start, bytesPerRow);
            // With 16 bytes per row and common bytes [20, 100) of 200, only rows 2 to 5 (bytes 32
            // to 95) are wholly common, so first is 2 and last is 6; a run reaching the end of the
            // content also takes its short last row.
            last = end == total ? CeilDiv(end, bytesPerRow) : end / bytesPerRow;
        }
        // A marker that stood for a single row would take its room and
        // only hide it.
        if (last - first - 2 * kept < kLeastFolded)
            continue;
        // With context 3 and a run of rows [10, 30), the fold hides rows 13 to 26: first 13, count
        // 14.
        folds_.push_back({first + kept, last - first - 2 * kept, start});
    }

    // Each earlier fold shows its count rows as one, so a marker stands count - 1 rows higher per
    // earlier fold: folds at 5 (10 rows) and at 30 (4 rows) get markers 5 and 30 - 9 = 21.
    long long hiddenBefore = 0;
    markers_.reserve(folds_.size());
    for (const FOLD& fold : folds_) {
        markers_.push_back(fold.first - hiddenBefore);
        hiddenBefore += fold.count - 1;
    }
}

void CRowFolding::Open(int fold)
{
    if (fold < 0 || fold >= static_cast<int>(folds_.size()))
        return;
    opened_.insert(folds_[static_cast<std::size_t>(fold)].key);
    const auto at = folds_.begin() + fold;
    const long long gained = at->count - 1;
    folds_.erase(at);
    markers_.erase(markers_.begin() + fold);
    // The markers after it move down by the rows it showed.
    for (std::size_t i = static_cast<std::size_t>(fold); i < markers_.size(); ++i)
        markers_[i] += gained;
}

long long CRowFolding::ShownCount(long long contentRows) const
{
    long long shown = contentRows;
    for (const FOLD& fold : folds_)
        shown -= fold.count - 1;
    return shown;
}

namespace {

// The index of the last element at or before value, or -1.
template<class Vector, class Key> int LastAtOrBefore(const Vector& v, long long value, Key key)
{
    // upper_bound finds the first element whose key is above value, so the one before it is the
    // last at or below; v must be sorted by that key, as folds_ and markers_ are.
    const auto after = std::upper_bound(v.begin(), v.end(), value,
                                        [&key](long long x, const auto& e) { return x < key(e); });
    return static_cast<int>(after - v.begin()) - 1;
}

} // namespace

int CRowFolding::FoldHolding(long long contentRow) const
{
    const int i = LastAtOrBefore(folds_, contentRow, [](const FOLD& f) { return f.first; });
    if (i < 0)
        return -1;
    const FOLD& fold = folds_[static_cast<std::size_t>(i)];
    return contentRow < fold.first + fold.count ? i : -1;
}

int CRowFolding::FoldShownAt(long long shownRow) const
{
    const int i = LastAtOrBefore(markers_, shownRow, [](long long m) { return m; });
    return i >= 0 && markers_[static_cast<std::size_t>(i)] == shownRow ? i : -1;
}

long long CRowFolding::ShownRowOf(long long contentRow) const
{
    const int i = LastAtOrBefore(folds_, contentRow, [](const FOLD& f) { return f.first; });
    if (i < 0)
        return contentRow;
    const FOLD& fold = folds_[static_cast<std::size_t>(i)];
    const long long marker = markers_[static_cast<std::size_t>(i)];
    if (contentRow < fold.first + fold.count)
        return marker;
    // Rows after a fold come right after its marker: with a fold of 10 rows from 5 on marker 5,
    // content row 20 is shown at 5 + 1 + 5 = 11, and ContentRowOf turns 11 back into 5 + 10 + 5 =
    // 20.
    return marker + 1 + (contentRow - (fold.first + fold.count));
}

long long CRowFolding::ContentRowOf(long long shownRow) const
{
    const int i = LastAtOrBefore(markers_, shownRow, [](long long m) { return m; });
    if (i < 0)
        return shownRow;
    const FOLD& fold = folds_[static_cast<std::size_t>(i)];
    const long long marker = markers_[static_cast<std::size_t>(i)];
    if (shownRow == marker)
        return fold.first;
    return fold.first + fold.count + (shownRow - marker - 1);
}

double CRowFolding::ShownPlaceOf(double contentPlace) const
{
    const auto row = static_cast<long long>(std::floor(contentPlace));
    const int i = LastAtOrBefore(folds_, row, [](const FOLD& f) { return f.first; });
    if (i < 0)
        return contentPlace;
    const FOLD& fold = folds_[static_cast<std::size_t>(i)];
    const auto marker = static_cast<double>(markers_[static_cast<std::size_t>(i)]);
    const auto first = static_cast<double>(fold.first);
    const auto count = static_cast<double>(fold.count);
    if (contentPlace < first + count)
        return marker + (contentPlace - first) / count;
    return marker + 1 + (contentPlace - (first + count));
}

double CRowFolding::ContentPlaceOf(double shownPlace) const
{
    const auto row = static_cast<long long>(std::floor(shownPlace));
    const int i = LastAtOrBefore(markers_, row, [](long long m) { return m; });
    if (i < 0)
        return shownPlace;
    const FOLD& fold = folds_[static_cast<std::size_t>(i)];
    const auto marker = static_cast<double>(markers_[static_cast<std::size_t>(i)]);
    const auto first = static_cast<double>(fold.first);
    const auto count = static_cast<double>(fold.count);
    if (shownPlace < marker + 1)
        return first + (shownPlace - marker) * count;
    return first + count + (shownPlace - marker - 1);
}

std::vector<CRowFolding::PIECE> CRowFolding::Pieces(long long firstShown, long long lastShown,
                                                    long long shownCount) const
{
    std::vector<PIECE> pieces;
    lastShown = std::min(lastShown, shownCount - 1);
    long long s = std::max(firstShown, 0LL);
    while (s <= lastShown) {
        // lower_bound finds the next marker at or after s; the shown rows before it are
        // consecutive content rows.
        const auto next = std::lower_bound(markers_.begin(), markers_.end(), s);
        if (next != markers_.end() && *next == s) {
            const int fold = static_cast<int>(next - markers_.begin());
            pieces.push_back({s, folds_[static_cast<std::size_t>(fold)].first, 1, fold});
            ++s;
            continue;
        }
        const long long end = next == markers_.end() ? lastShown : std::min(*next - 1, lastShown);
        // With markers 5 and 21 and shown rows 3 to 8, the pieces are rows 3 and 4, the marker at
        // 5 for content row 5, and rows 6 to 8 as content rows 15 to 17.
        pieces.push_back({s, ContentRowOf(s), end - s + 1, -1});
        s = end + 1;
    }
    return pieces;
}

QString CRowFolding::MarkerText(long long count)
{
    return count == 1 ? QStringLiteral("1 identical line")
                      : CGroupedNumber::Format(count) + QStringLiteral(" identical lines");
}
