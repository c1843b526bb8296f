/*
 * Draws the gap between two comparison panes. Over the normal background, each change is drawn as
 * a band in the colour of its kind for the rows in sight, and each moved block gets a translucent
 * curved band from its rows in the first pane to its rows in the second. Clicking a band scrolls
 * the pane whose copy lies farther from the reading row to that copy. Both panes come from
 * SetPanes, and nothing past the background is drawn or clicked until both are set. Moves are
 * rebuilt from the first pane's aligned grid at every paint and click. YOf maps grid rows to y in
 * the gap through each pane's folding, scroll and position.
 */
#include "views/connector_gap.h"

#include "engine/diff_block.h"
#include "presentation/aligned_grid.h"
#include "views/appearance.h"
#include "views/diff_view.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace {

// How far from a band a click still takes it, in pixels.
constexpr double kClickReach = 3.0;

// The row that holds a place of the grid: hex rows hold several bytes. The
// end of a stretch rounds up, so that a stretch within a row keeps its row.
long long RowOf(const CRowModel& rows, long long place, bool end = false)
{
    // For hex, with 10 bytes a row, place 25 is row 2. As an end it becomes (25+9)/10 = 3, so a
    // stretch from 20 to 25 still covers row 2. The max guards against division by zero.
    if (!rows.IsHex())
        return place;
    const long long perRow = std::max(rows.BytesPerRow(), 1);
    return end ? (place + perRow - 1) / perRow : place / perRow;
}

} // namespace

CConnectorGap::CConnectorGap(const CAppearance& appearance, QWidget* parent)
    : QWidget(parent), appearance_(appearance)
{
    // Clicking a band leaves keyboard focus with the panes.
    setFocusPolicy(Qt::NoFocus);
}

// Either pane may be null; painting, Moves and MoveAt check for that.
void CConnectorGap::SetPanes(CDiffView* first, CDiffView* second)
{
    panes_[0] = first;
    panes_[1] = second;
    update();
}

void CConnectorGap::OnUpdate(UpdateHints)
{
    update();
}

// Gathers one MOVE per moved block id, taking from and end on each side from the segment where the
// block sits. A moved block that the row model shows as removed or added gets no band.
std::vector<CConnectorGap::MOVE> CConnectorGap::Moves() const
{
    std::vector<MOVE> moves;
    if (!panes_[0] || !panes_[1])
        return moves;
    const CRowModel& rows = panes_[0]->Rows();
    const CAlignedGrid* grid = rows.Grid();
    if (!grid)
        return moves;
    // A moved block is one segment at each place, across from filler.
    std::unordered_map<int, std::size_t> byId;
    for (const CAlignedGrid::SEGMENT& segment : grid->Segments()) {
        for (int side = 0; side < 2; ++side) {
            const DIFF_BLOCK* block = segment.block[side];
            if (!block || block->kind != BlockKind::Moved ||
                rows.KindIn(*block) == ContentKind::Old || rows.KindIn(*block) == ContentKind::New)
                continue;
            // The second side of a block finds the entry its id already made and fills in that
            // side.
            const auto [at, added] = byId.emplace(block->id, moves.size());
            if (added)
                moves.emplace_back();
            MOVE& move = moves[at->second];
            move.from[side] = RowOf(rows, segment.first);
            move.end[side] = RowOf(rows, segment.first + segment.count, true);
        }
    }
    return moves;
}

// Turns a grid row into a y in the gap. The shown row after folding is multiplied by the line
// height, the pane's scroll is subtracted, and the pane viewport's offset from the gap is added.
// That offset is found through global coordinates. For example, shown row 12, line height 16,
// scroll 100 and offset 20 give 12*16-100+20 = 112.
double CConnectorGap::YOf(int side, long long row) const
{
    const CDiffView& pane = *panes_[side];
    const double shown = static_cast<double>(pane.Folding().ShownRowOf(row));
    const int paneTop =
        pane.viewport()->mapToGlobal(QPoint(0, 0)).y() - mapToGlobal(QPoint(0, 0)).y();
    return shown * pane.Metrics().lineHeight - pane.ScrollPosition().y() + paneTop;
}

void CConnectorGap::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), appearance_.GetNormalBgCol());
    if (!panes_[0] || !panes_[1])
        return;
    DrawDifferenceBands(painter);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor outline = appearance_.GetNormalTxtCol();
    QColor fill = appearance_.BgColor(ContentKind::MovedTo);
    // Alpha 140 out of 255 keeps the difference bands beneath a move band visible.
    fill.setAlpha(140);
    for (const MOVE& move : Moves()) {
        const QPainterPath band = BandOf(move);
        // Bands wholly above or below the gap are not drawn.
        if (!band.boundingRect().intersects(QRectF(rect())))
            continue;
        painter.fillPath(band, fill);
        painter.setPen(QPen(outline, 1));
        painter.drawPath(band);
    }
}

void CConnectorGap::DrawDifferenceBands(QPainter& painter) const
{
    const CDiffView& first = *panes_[0];
    const CRowModel& rows = first.Rows();
    const CAlignedGrid* grid = rows.Grid();
    if (!grid)
        return;
    // The rows in sight, folded or not: a fold hides only common rows.
    const int lineHeight = first.Metrics().lineHeight;
    // With line height 16, scroll 160 and a gap 320 high, the shown rows are 10 to 31. Folding
    // turns these into content rows, and in hex they are multiplied by the bytes per row to give
    // grid places.
    const long long topShown = first.ScrollPosition().y() / lineHeight;
    const long long bottomShown = (first.ScrollPosition().y() + height()) / lineHeight + 1;
    const long long perRow = rows.IsHex() ? rows.BytesPerRow() : 1;
    const long long top = first.Folding().ContentRowOf(topShown) * perRow;
    const long long bottom = (first.Folding().ContentRowOf(bottomShown) + 1) * perRow;
    const auto& segments = grid->Segments();
    for (std::size_t s = grid->SegmentAt(std::max(top, 0LL)); s < segments.size(); ++s) {
        const CAlignedGrid::SEGMENT& segment = segments[s];
        if (segment.first > bottom)
            break;
        // A segment whose block is the same on both sides is common content and gets no fill.
        if (segment.block[0] && segment.block[0] == segment.block[1])
            continue;
        // The second file's kind where it has content, as the eye reads a
        // change as what it became.
        const DIFF_BLOCK* shown = segment.block[1] ? segment.block[1] : segment.block[0];
        const double y0 = YOf(0, RowOf(rows, segment.first));
        const double y1 = YOf(0, RowOf(rows, segment.first + segment.count, true));
        painter.fillRect(QRectF(0, y0, width(), y1 - y0), first.FillerColor(rows.KindIn(*shown)));
    }
}

// The top edge runs from the first pane's top row at x 0 to the second pane's at the right edge.
// Both control points sit at the middle, so the edge leaves each side level. The bottom edge
// returns the same way.
QPainterPath CConnectorGap::BandOf(const MOVE& move) const
{
    const double right = width();
    const double top0 = YOf(0, move.from[0]);
    const double bottom0 = YOf(0, move.end[0]);
    const double top1 = YOf(1, move.from[1]);
    const double bottom1 = YOf(1, move.end[1]);
    // Level where it leaves each pane, leaning across the middle.
    QPainterPath band;
    band.moveTo(0, top0);
    band.cubicTo(right / 2, top0, right / 2, top1, right, top1);
    band.lineTo(right, bottom1);
    band.cubicTo(right / 2, bottom1, right / 2, bottom0, 0, bottom0);
    band.closeSubpath();
    return band;
}

int CConnectorGap::MoveAt(QPoint at) const
{
    if (!panes_[0] || !panes_[1])
        return -1;
    const std::vector<MOVE> moves = Moves();
    for (std::size_t i = 0; i < moves.size(); ++i) {
        const QPainterPath band = BandOf(moves[i]);
        // Testing 3 pixels above and below as well lets a thin band still take a click. The first
        // band hit wins, and -1 means none.
        for (const double dy : {0.0, -kClickReach, kClickReach}) {
            if (band.contains(QPointF(at.x(), at.y() + dy)))
                return static_cast<int>(i);
        }
    }
    return -1;
}

void CConnectorGap::GoAcross(int index)
{
    const std::vector<MOVE> moves = Moves();
    if (index < 0 || index >= static_cast<int>(moves.size()) || !panes_[0])
        return;
    const MOVE& move = moves[static_cast<std::size_t>(index)];
    const double reading = panes_[0]->ReadingRow();
    const auto distance = [&](int side) {
        const double middle = (move.from[side] + move.end[side]) / 2.0;
        return std::fabs(middle - reading);
    };
    // The copy farther from the reading row is the one shown. With middles 7 and 13 and reading
    // row 7, the distances are 0 and 6, so side 1 is scrolled to its row 12. A tie also goes to
    // side 1.
    const int side = distance(0) > distance(1) ? 0 : 1;
    panes_[side]->ShowRowAtReadingLine(move.from[side]);
    panes_[side]->MarkDifferenceAt(move.from[side]);
}

void CConnectorGap::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    // A click that hits no band passes -1, which GoAcross ignores; the event is accepted either
    // way.
    GoAcross(MoveAt(event->position().toPoint()));
    event->accept();
}
