/*
 * Keeps a selection as an anchor and an active end, either whole rows or row-and-column places;
 * negative rows and columns are raised to 0, and an anchor_ of -1 marks it empty.
 */
#include "views/row_selection.h"

#include <algorithm>

void CRowSelection::Start(long long row)
{
    anchor_ = active_ = std::max(row, 0LL);
    anchorColumn_ = activeColumn_ = 0;
    byCharacters_ = false;
}

void CRowSelection::ExtendTo(long long row)
{
    if (IsEmpty())
        anchor_ = std::max(row, 0LL);
    active_ = std::max(row, 0LL);
}

void CRowSelection::SelectAll(long long rowCount)
{
    byCharacters_ = false;
    anchorColumn_ = activeColumn_ = 0;
    if (rowCount <= 0) {
        Clear();
        return;
    }
    anchor_ = 0;
    active_ = rowCount - 1;
}

void CRowSelection::StartAt(long long row, int column)
{
    anchor_ = active_ = std::max(row, 0LL);
    anchorColumn_ = activeColumn_ = std::max(column, 0);
    byCharacters_ = true;
}

void CRowSelection::ExtendTo(long long row, int column)
{
    // A whole-row selection is not extended: a new one starts empty at this place instead.
    if (IsEmpty() || !byCharacters_) {
        StartAt(row, column);
        return;
    }
    active_ = std::max(row, 0LL);
    activeColumn_ = std::max(column, 0);
}

bool CRowSelection::HoldsNothing() const
{
    return byCharacters_ && anchor_ == active_ && anchorColumn_ == activeColumn_;
}

bool CRowSelection::AnchorFirst() const
{
    // Ends are ordered by row, then column: anchor (5, 3) and active (2, 7) give FirstColumn 7 and
    // EndColumn 3.
    return anchor_ < active_ || (anchor_ == active_ && anchorColumn_ <= activeColumn_);
}

int CRowSelection::FirstColumn() const
{
    if (!byCharacters_)
        return 0;
    return AnchorFirst() ? anchorColumn_ : activeColumn_;
}

int CRowSelection::EndColumn() const
{
    if (!byCharacters_)
        return 0;
    return AnchorFirst() ? activeColumn_ : anchorColumn_;
}
