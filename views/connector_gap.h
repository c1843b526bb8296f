#pragma once

#include "views/pane.h"

#include <QPainterPath>
#include <QPointer>
#include <QWidget>

#include <vector>

class CAlignedGrid;
class CAppearance;
class CDiffView;

// The gap between two aligned panes: the rows of each difference in sight
// run on across it, and a band joins the two places of every moved block in
// sight, from its old place in the first pane to its new
// place in the second, as the overview joins them for the whole files. A
// click on a band brings the place further from the reading line to it.
class CConnectorGap : public QWidget, public CPane
{
    Q_OBJECT

public:
    explicit CConnectorGap(const CAppearance& appearance, QWidget* parent = nullptr);

    // The panes of the first and the second file, whose rows the bands join;
    // without both the gap stays empty.
    void SetPanes(CDiffView* first, CDiffView* second);

    // The rows [first, end) of each place of one moved block.
    struct MOVE
    {
        long long from[2] = {0, 0};
        long long end[2] = {0, 0};
    };
    // The moves of the grid the panes share, as they show them: moves too
    // short to follow, shown as changes, are left out.
    std::vector<MOVE> Moves() const;
    // The move whose band is under a point of the gap, or -1.
    int MoveAt(QPoint at) const;
    // Brings the place of a move further from the reading line to it.
    void GoAcross(int move);

public slots:
    void OnUpdate(UpdateHints hints) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    // The height in the gap of the top of a grid row as a side's pane shows
    // it now.
    double YOf(int side, long long row) const;
    QPainterPath BandOf(const MOVE& move) const;
    // The rows of differences in sight carried across the gap, so that the
    // eye follows a change from one pane to the other.
    void DrawDifferenceBands(QPainter& painter) const;

    const CAppearance& appearance_;
    QPointer<CDiffView> panes_[2];
};
