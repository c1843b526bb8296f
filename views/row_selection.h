#pragma once

// The rows a pane has selected: from the row where the selection was started
// (the anchor) to the row it was last extended to (the active end), in either
// order. Rows are counted from the top of the pane's content.
//
// A selection by characters also keeps a column at each end, a byte place in
// that row's line: it holds the characters from the earlier end to the later
// one, the rows between whole with their line breaks. First and Last still
// name the rows it touches.
class CRowSelection
{
public:
    bool IsEmpty() const { return anchor_ < 0; }
    void Clear() { anchor_ = active_ = -1; }
    // Selects the one row.
    void Start(long long row);
    // Moves the active end to row; an empty selection starts there. A
    // selection by characters keeps its active column.
    void ExtendTo(long long row);
    // Every row of content that has rowCount rows; nothing when it has none.
    void SelectAll(long long rowCount);

    // A selection by characters that starts, empty, at column of row.
    void StartAt(long long row, int column);
    // Moves the active end of a selection by characters to column of row; an
    // empty selection starts there.
    void ExtendTo(long long row, int column);
    bool ByCharacters() const { return byCharacters_; }
    // By characters, with both ends at one place: nothing to copy.
    bool HoldsNothing() const;

    long long First() const { return anchor_ < active_ ? anchor_ : active_; }
    long long Last() const { return anchor_ < active_ ? active_ : anchor_; }
    long long Anchor() const { return anchor_; }
    long long Active() const { return active_; }
    int ActiveColumn() const { return activeColumn_; }
    // The columns of the earlier and of the later end; 0 for whole rows.
    int FirstColumn() const;
    int EndColumn() const;
    bool Contains(long long row) const { return !IsEmpty() && row >= First() && row <= Last(); }

private:
    bool AnchorFirst() const;

    long long anchor_ = -1;
    long long active_ = -1;
    int anchorColumn_ = 0;
    int activeColumn_ = 0;
    bool byCharacters_ = false;
};
