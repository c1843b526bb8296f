#include "views/diff_view.h"

#include "document/diff_doc.h"
#include "engine/text_buf.h"
#include "presentation/hex_format.h"
#include "presentation/line_text.h"
#include "views/appearance.h"
#include "views/pane_host.h"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <vector>

namespace {

// The reading line, as a fraction of the pane's height from its top: where
// navigation brings the place it jumps to.
constexpr double kReadingLine = 0.25;

// The layout of an empty pane, and the least any content is laid out as.
constexpr long long kMinColumns = 10;
constexpr long long kMinRows = 10;
constexpr long long kEmptyColumns = 80;
constexpr long long kEmptyRows = 10;

// Hex row columns in average character widths: three per byte and a spare
// one, ten for the offset label, two per byte for the characters.
constexpr int kHexColumnsPerByte = 3;
constexpr int kOffsetColumns = 10;
constexpr int kCharColumnsPerByte = 2;

int ClampToInt(long long value)
{
    return static_cast<int>(std::clamp<long long>(value, 0, INT_MAX));
}

long long FloorDiv(long long a, long long b)
{
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

long long CeilDiv(long long a, long long b)
{
    return -FloorDiv(-a, b);
}

int DigitsOf(long long n)
{
    int digits = 1;
    while (n >= 10) {
        n /= 10;
        ++digits;
    }
    return digits;
}

// The colour between two colours, weight of the way from a to b.
QColor Blend(const QColor& a, const QColor& b, double weight)
{
    const auto mix = [weight](int x, int y) {
        return static_cast<int>(std::lround(x + (y - x) * weight));
    };
    return QColor(mix(a.red(), b.red()), mix(a.green(), b.green()), mix(a.blue(), b.blue()));
}

// Thin slanted lines across a rectangle, so that filler never reads as an
// empty line of the file. Drawn as lines: a pattern brush leaves its pixmap
// in a cache that the application's end tears down too late.
void DrawHatch(QPainter& painter, const QRect& rect, const QColor& color)
{
    constexpr int kStep = 8;
    painter.save();
    painter.setClipRect(rect, Qt::IntersectClip);
    painter.setPen(color);
    const int height = rect.height();
    // Each line starts on a multiple of the step, so that rows drawn apart
    // join into one pattern.
    const int start = rect.left() - height;
    for (int x = start - ((start % kStep) + kStep) % kStep; x <= rect.right(); x += kStep)
        painter.drawLine(x, rect.bottom(), x + height, rect.bottom() - height);
    painter.restore();
}

} // namespace

CDiffView::CDiffView(CDiffDoc& doc, const CAppearance& appearance, CPaneHost& host, QWidget* parent)
    : QAbstractScrollArea(parent), doc_(doc), appearance_(appearance), host_(host)
{
    setFocusPolicy(Qt::StrongFocus);
    MeasureContent();
    UpdateScrollSizes();
}

// --- Updates, fonts and scroll sizes -------------------------------------------

void CDiffView::OnUpdate(UpdateHints hints)
{
    if (!hints.testAnyFlags(UpdateHint::AppearanceChanged | UpdateHint::FileResultChanged))
        return;
    const bool newResult = hints.testFlag(UpdateHint::FileResultChanged);
    // Folds opened in the former result would open others in the new one.
    if (newResult)
        folding_.Forget();
    const double reading = ReadingRow();
    const long long shownBefore = shownRows_;
    const std::size_t foldsBefore = folding_.Folds().size();
    CreateFonts();
    MeasureContent();
    UpdateScrollSizes();
    // Folding or unfolding moves the rows under the reading line; the
    // content that stood there stays there. A pane at its top stays there.
    const bool atTop = verticalScrollBar()->value() == 0;
    if (!newResult && !atTop &&
        (shownBefore != shownRows_ || foldsBefore != folding_.Folds().size()))
        SetReadingRow(reading);
    if (newResult) {
        selection_.Clear();
        // A mark of the former result would point at other content.
        markRow_ = markEnd_ = -1;
        ScrollTo(0, 0);
    }
    viewport()->update();
}

void CDiffView::CreateFonts()
{
    const int dpi = logicalDpiY();
    METRICS metrics{0, 0, 0};
    for (ContentKind kind : {ContentKind::Normal, ContentKind::Old, ContentKind::New,
                             ContentKind::MovedFrom, ContentKind::MovedTo}) {
        QFont& font = fonts_[static_cast<std::size_t>(kind)];
        font = appearance_.MakeFont(kind, dpi);
        const QFontMetrics measure(font);
        metrics.lineHeight = std::max(metrics.lineHeight, measure.height());
        metrics.charWidth = std::max(metrics.charWidth, measure.maxWidth());
        metrics.aveCharWidth = std::max(metrics.aveCharWidth, measure.averageCharWidth());
    }
    fontsMade_ = true;
    // A font without a glyph width or height would stall every row walk.
    metrics_ = {std::max(metrics.lineHeight, 1), std::max(metrics.charWidth, 1),
                std::max(metrics.aveCharWidth, 1)};
}

void CDiffView::SetMetrics(const METRICS& metrics)
{
    metrics_ = {std::max(metrics.lineHeight, 1), std::max(metrics.charWidth, 1),
                std::max(metrics.aveCharWidth, 1)};
    MeasureContent();
    UpdateScrollSizes();
    viewport()->update();
}

int CDiffView::BytesPerRow() const
{
    return appearance_.ShownBytesPerRow();
}

const CDiffBuf* CDiffView::OwnBuffer() const
{
    return sideIndex == 0 ? doc_.firstBuf() : doc_.secondBuf();
}

// Measuring reads the whole of both files (the widest line), so it is done
// when what is shown changes, never on a mere resize.
void CDiffView::MeasureContent()
{
    long long columns = kEmptyColumns;
    long long rows = kEmptyRows;
    const CDiffBuf* buffer = OwnBuffer();
    if (buffer) {
        rows = composite ? doc_.allList().total() : buffer->GetCount();
        if (Rows().IsAligned())
            rows = Rows().ContentLength();
        if (buffer->type() == CDiffBuf::Binary) {
            const int perRow = BytesPerRow();
            rows = rows / perRow + 1;
            columns = kHexColumnsPerByte * perRow + 1;
            if (appearance_.GetShowIndex())
                columns += kOffsetColumns;
            if (appearance_.GetShowAscii())
                columns += kCharColumnsPerByte * perRow;
        } else {
            numberDigits_ = DigitsOf(std::max<long long>(
                doc_.firstBuf() ? doc_.firstBuf()->GetCount() : 0,
                doc_.secondBuf() ? doc_.secondBuf()->GetCount() : 0));
            const int tabSize = appearance_.GetTabSize();
            columns = composite ? doc_.GetMaxLineWidth(tabSize)
                                : static_cast<const CTextBuf*>(buffer)->GetMaxWidth(tabSize);
        }
        rows = std::max(rows, kMinRows);
        columns = std::max(columns, kMinColumns);
    }
    contentColumns_ = columns;
    contentRows_ = rows;
    RebuildFolds();
}

void CDiffView::RebuildFolds()
{
    const CDiffBuf* buffer = OwnBuffer();
    if (composite != foldedComposite_ || sideIndex != foldedSide_ || aligned != foldedAligned_)
        folding_.Forget();
    foldedComposite_ = composite;
    foldedSide_ = sideIndex;
    foldedAligned_ = aligned;
    const bool hex = buffer && buffer->type() == CDiffBuf::Binary;
    const CRowModel& rows = Rows();
    folding_.Build(rows.CommonStretches(), rows.ContentLength(), hex ? BytesPerRow() : 0,
                   foldContext, onlyDifferences && buffer);
    shownRows_ = folding_.ShownCount(contentRows_);
}

void CDiffView::OpenFold(int fold)
{
    if (fold < 0 || fold >= static_cast<int>(folding_.Folds().size()))
        return;
    // The rows above stay where they are; the hidden rows come in below.
    const CRowFolding::FOLD opened = folding_.Folds()[static_cast<std::size_t>(fold)];
    folding_.Open(fold);
    shownRows_ = folding_.ShownCount(contentRows_);
    UpdateScrollSizes();
    viewport()->update();
    emit FoldOpened(opened.first, opened.first + opened.count - 1);
}

void CDiffView::RevealRows(long long first, long long last)
{
    for (int fold = static_cast<int>(folding_.Folds().size()) - 1; fold >= 0; --fold) {
        const CRowFolding::FOLD& hidden = folding_.Folds()[static_cast<std::size_t>(fold)];
        if (hidden.first <= last && first < hidden.first + hidden.count)
            OpenFold(fold);
    }
}

bool CDiffView::OpenFoldInSight()
{
    const long long top = CeilDiv(verticalScrollBar()->value(), metrics_.lineHeight);
    const long long bottom =
        FloorDiv(verticalScrollBar()->value() + viewport()->height(), metrics_.lineHeight) - 1;
    const long long reading = RowAt(static_cast<int>(viewport()->height() * kReadingLine));
    int nearest = -1;
    long long distance = LLONG_MAX;
    for (int fold = 0; fold < static_cast<int>(folding_.Folds().size()); ++fold) {
        const long long marker = folding_.MarkerRow(fold);
        if (marker < top || marker > bottom)
            continue;
        const long long away = marker > reading ? marker - reading : reading - marker;
        if (away < distance) {
            nearest = fold;
            distance = away;
        }
    }
    if (nearest < 0)
        return false;
    OpenFold(nearest);
    return true;
}

void CDiffView::UpdateScrollSizes()
{
    const QSize client = viewport()->size();
    sizes_.totalWidth = contentColumns_ * metrics_.aveCharWidth + GutterWidth();
    sizes_.totalHeight = shownRows_ * metrics_.lineHeight;
    sizes_.pageWidth = client.width() - client.width() % metrics_.charWidth;
    sizes_.pageHeight = client.height() - client.height() % metrics_.lineHeight;
    sizes_.lineWidth = metrics_.charWidth;
    sizes_.lineHeight = metrics_.lineHeight;

    horizontalScrollBar()->setRange(0, ClampToInt(sizes_.totalWidth - client.width()));
    horizontalScrollBar()->setPageStep(sizes_.pageWidth);
    horizontalScrollBar()->setSingleStep(sizes_.lineWidth);
    verticalScrollBar()->setRange(0, ClampToInt(sizes_.totalHeight - client.height()));
    verticalScrollBar()->setPageStep(sizes_.pageHeight);
    verticalScrollBar()->setSingleStep(sizes_.lineHeight);
}

// --- Positions -------------------------------------------------------------------

long long CDiffView::RoundHalfUp(double x)
{
    const double down = std::floor(x);
    return static_cast<long long>(x - down >= 0.5 ? std::ceil(x) : down);
}

QPoint CDiffView::ScrollPosition() const
{
    return {horizontalScrollBar()->value(), verticalScrollBar()->value()};
}

void CDiffView::ScrollTo(long long x, long long y)
{
    // The scroll bars keep the position within the scroll range.
    horizontalScrollBar()->setValue(ClampToInt(x));
    verticalScrollBar()->setValue(ClampToInt(y));
}

// Positions and fractions are of the content, folded or not: the overview
// and navigation see the whole files, and only the pixels shown differ.
double CDiffView::ContentHeight() const
{
    return static_cast<double>(contentRows_ * metrics_.lineHeight);
}

double CDiffView::ContentY(double shownY) const
{
    if (folding_.IsEmpty())
        return shownY;
    const double lineHeight = metrics_.lineHeight;
    return folding_.ContentPlaceOf(shownY / lineHeight) * lineHeight;
}

double CDiffView::ShownY(double contentY) const
{
    if (folding_.IsEmpty())
        return contentY;
    const double lineHeight = metrics_.lineHeight;
    return folding_.ShownPlaceOf(contentY / lineHeight) * lineHeight;
}

void CDiffView::GetVisibleRange(double* top, double* bottom) const
{
    const double total = std::max(ContentHeight(), 1.0);
    const double y = verticalScrollBar()->value();
    *top = ContentY(y) / total;
    *bottom = ContentY(y + viewport()->height()) / total;
}

double CDiffView::GetPosition() const
{
    const double total = std::max(ContentHeight(), 1.0);
    const double reading = viewport()->height() * kReadingLine + verticalScrollBar()->value();
    return std::clamp(ContentY(reading) / total, 0.0, 1.0);
}

double CDiffView::ReadingRow() const
{
    return ContentY(viewport()->height() * kReadingLine + verticalScrollBar()->value()) /
           metrics_.lineHeight;
}

void CDiffView::SetReadingRow(double row)
{
    const double y = ShownY(row * metrics_.lineHeight) - viewport()->height() * kReadingLine;
    ScrollTo(horizontalScrollBar()->value(), std::max(RoundHalfUp(y), 0LL));
}

void CDiffView::SetPosition(double fraction)
{
    const double v = ShownY(ContentHeight() * std::clamp(fraction, 0.0, 1.0)) -
                     viewport()->height() * kReadingLine;
    ScrollTo(0, std::max(RoundHalfUp(v), 0LL));
}

void CDiffView::Scroll(ScrollCommand command)
{
    const long long x = horizontalScrollBar()->value();
    const long long y = verticalScrollBar()->value();
    const long long width = sizes_.totalWidth;
    const long long height = sizes_.totalHeight;
    switch (command) {
    case ScrollCommand::Home:
        return ScrollTo(0, 0);
    case ScrollCommand::End:
        return ScrollTo(0, height);
    case ScrollCommand::PageDown:
        return ScrollTo(x, std::min(y + sizes_.pageHeight, height));
    case ScrollCommand::PageUp:
        return ScrollTo(x, std::max(y - sizes_.pageHeight, 0LL));
    case ScrollCommand::LineDown:
        return ScrollTo(x, std::min(y + sizes_.lineHeight, height));
    case ScrollCommand::LineUp:
        return ScrollTo(x, std::max(y - sizes_.lineHeight, 0LL));
    case ScrollCommand::LineLeft:
        return ScrollTo(std::max(x - sizes_.lineWidth, 0LL), y);
    case ScrollCommand::LineRight:
        return ScrollTo(std::min(x + sizes_.lineWidth, width), y);
    case ScrollCommand::PageLeft:
        return ScrollTo(std::max(x - sizes_.pageWidth, 0LL), y);
    case ScrollCommand::PageRight:
        return ScrollTo(std::min(x + sizes_.pageWidth, width), y);
    }
}

// --- Input ---------------------------------------------------------------------------

void CDiffView::keyPressEvent(QKeyEvent* event)
{
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    if (event->modifiers() & Qt::ShiftModifier) {
        const bool extended = selectByCharacters && !Rows().IsHex()
                                  ? ExtendSelectionByCharacters(event->key(), ctrl)
                                  : ExtendSelection(event->key());
        if (extended) {
            OfferSelection();
            return;
        }
    }
    switch (event->key()) {
    case Qt::Key_Home:
        return Scroll(ScrollCommand::Home);
    case Qt::Key_End:
        return Scroll(ScrollCommand::End);
    case Qt::Key_PageDown:
        return Scroll(ScrollCommand::PageDown);
    case Qt::Key_PageUp:
        return Scroll(ScrollCommand::PageUp);
    case Qt::Key_Down:
        return Scroll(ScrollCommand::LineDown);
    case Qt::Key_Up:
        return Scroll(ScrollCommand::LineUp);
    case Qt::Key_Left:
        return Scroll(ctrl ? ScrollCommand::PageLeft : ScrollCommand::LineLeft);
    case Qt::Key_Right:
        return Scroll(ctrl ? ScrollCommand::PageRight : ScrollCommand::LineRight);
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (OpenFoldInSight())
            return;
        return QAbstractScrollArea::keyPressEvent(event);
    default:
        QAbstractScrollArea::keyPressEvent(event);
    }
}

void CDiffView::wheelEvent(QWheelEvent* event)
{
    // A notch of the wheel moves as many pixels as its delta; a touchpad
    // that reports pixels moves by exactly those.
    const QPoint delta = event->pixelDelta().isNull() ? event->angleDelta() : event->pixelDelta();
    const long long x = horizontalScrollBar()->value();
    const long long y = verticalScrollBar()->value();
    ScrollTo(x - delta.x(), y - delta.y());
    event->accept();
}

void CDiffView::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    // The splitter frames the pane that has the focus.
    if (parentWidget())
        parentWidget()->update();
}

void CDiffView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollSizes();
}

void CDiffView::scrollContentsBy(int, int dy)
{
    if (dy != 0 && markRow_ >= 0 && verticalScrollBar()->value() != markScrollY_)
        markRow_ = markEnd_ = -1;
    viewport()->update();
}

// --- The difference mark and the line numbers --------------------------------------

void CDiffView::MarkDifferenceAtReadingLine()
{
    const CRowModel::RUN run = Rows().RunAt(static_cast<long long>(std::max(ReadingRow(), 0.0)));
    if (run.block && !run.block->IsCommon())
        MarkDifferenceAt(run.first);
}

void CDiffView::MarkDifferenceAt(long long row)
{
    markRow_ = std::max(row, 0LL);
    markEnd_ = Rows().DifferenceEnd(markRow_);
    markScrollY_ = verticalScrollBar()->value();
    viewport()->update();
}

int CDiffView::GutterWidth() const
{
    if (!showLineNumbers)
        return 0;
    const CDiffBuf* buffer = doc_.firstBuf() ? doc_.firstBuf() : doc_.secondBuf();
    if (!buffer || buffer->type() != CDiffBuf::Text)
        return 0;
    // A blank column either side of each number, and half a column more
    // before the text; composite rows show the old and the new number.
    const int numberColumns = numberDigits_ + 2;
    return metrics_.aveCharWidth * (composite ? 2 * numberColumns : numberColumns) +
           metrics_.aveCharWidth / 2;
}

void CDiffView::DrawLineNumbers(QPainter& painter, const std::vector<CRowFolding::PIECE>& pieces)
{
    const int gutter = GutterWidth();
    if (gutter == 0)
        return;
    const QColor background = appearance_.GetNormalBgCol();
    const QColor ink = Blend(appearance_.GetNormalTxtCol(), background, 0.45);
    const int client = viewport()->height();
    painter.fillRect(0, 0, gutter, client, background);
    // The rule stands halfway into the blank after the numbers, so that the
    // text keeps a little room from it.
    painter.fillRect(gutter - metrics_.aveCharWidth / 2, 0, 1, client, Blend(ink, background, 0.5));
    if (fontsMade_)
        painter.setFont(fonts_[static_cast<std::size_t>(ContentKind::Normal)]);
    painter.setPen(ink);
    const CRowModel& rows = Rows();
    const long long lineHeight = metrics_.lineHeight;
    const int scrollY = ScrollPosition().y();
    const int columnWidth = (numberDigits_ + 2) * metrics_.aveCharWidth;
    const int blank = metrics_.aveCharWidth;
    const QFontMetrics measure = painter.fontMetrics();
    const int ascent = measure.ascent();
    // Right-aligned by measuring, which costs far less than a laid-out box.
    const auto number = [&](long long n, int column, int top) {
        const QString text = QString::number(n);
        const int right = (column + 1) * columnWidth - blank;
        painter.drawText(right - measure.horizontalAdvance(text), top + ascent, text);
    };
    for (const CRowFolding::PIECE& piece : pieces) {
        if (piece.IsMarker())
            continue;
        const long long shift = piece.shownFirst - piece.contentFirst;
        for (const CRowModel::RUN& run :
             rows.Runs(piece.contentFirst, piece.contentFirst + piece.count)) {
            for (long long row = run.first; row < run.first + run.count; ++row) {
                const int top = static_cast<int>((row + shift) * lineHeight - scrollY);
                if (!composite) {
                    if (!run.filler)
                        number(run.NumberAt(sideIndex, row), 0, top);
                    continue;
                }
                for (int side = 0; side < 2; ++side) {
                    if (run.HasNumber(side, -1))
                        number(run.NumberAt(side, row), side, top);
                }
            }
        }
    }
}

void CDiffView::DrawFoldMarker(QPainter& painter, const CRowFolding::PIECE& piece)
{
    const CRowFolding::FOLD& fold = folding_.Folds()[static_cast<std::size_t>(piece.fold)];
    const QColor background = appearance_.GetNormalBgCol();
    const QColor text = appearance_.GetNormalTxtCol();
    const int lineHeight = metrics_.lineHeight;
    const int top = static_cast<int>(piece.shownFirst * lineHeight - ScrollPosition().y());
    const int width = viewport()->width();
    // A band of its own across the whole pane, line numbers included, with
    // rules above and below, and its text where the rows' text starts
    // whatever the pane is scrolled to sideways: it stands for no column.
    painter.fillRect(0, top, width, lineHeight, Blend(background, text, 0.08));
    const QColor rule = Blend(background, text, 0.3);
    painter.fillRect(0, top, width, 1, rule);
    painter.fillRect(0, top + lineHeight - 1, width, 1, rule);
    if (fontsMade_)
        painter.setFont(fonts_[static_cast<std::size_t>(ContentKind::Normal)]);
    painter.setPen(Blend(text, background, 0.3));
    painter.drawText(GutterWidth() + metrics_.aveCharWidth, top + painter.fontMetrics().ascent(),
                     CRowFolding::MarkerText(fold.count));
}

void CDiffView::DrawDifferenceMark(QPainter& painter)
{
    if (markRow_ < 0)
        return;
    const long long lineHeight = metrics_.lineHeight;
    const int scrollY = ScrollPosition().y();
    const long long shownRow = folding_.ShownRowOf(markRow_);
    const int top = static_cast<int>(shownRow * lineHeight - scrollY);
    const QColor ink = appearance_.GetNormalTxtCol();
    constexpr int kBar = 3;
    if (markEnd_ > markRow_) {
        const long long shownEnd = folding_.ShownRowOf(markEnd_);
        painter.fillRect(0, top, kBar, static_cast<int>((shownEnd - shownRow) * lineHeight), ink);
    } else {
        // Nothing of this file stands there: a line between its rows.
        painter.fillRect(0, top - 1, viewport()->width(), 2, ink);
    }
}

// --- Painting --------------------------------------------------------------------------

CDiffView::PRESENTATION CDiffView::PresentationOf(ContentKind kind) const
{
    return {&fonts_[static_cast<std::size_t>(kind)], appearance_.TxtColor(kind),
            appearance_.BgColor(kind)};
}

// An unimportant change keeps its kind's hue, so that the reader still sees
// what was removed and what added, faded toward the ground so that the eye
// passes over it.
CDiffView::PRESENTATION CDiffView::PresentationOf(const CRowModel::RUN& run) const
{
    PRESENTATION look = PresentationOf(run.kind);
    if (run.unimportant) {
        look.background = Blend(appearance_.GetNormalBgCol(), look.background, 0.3);
        look.text = Blend(look.background, look.text, 0.5);
    }
    return look;
}

QColor CDiffView::FillerColor(ContentKind kind) const
{
    // A pale shade of what stands across, so that the eye sees the gap as
    // belonging to that change without taking it for content.
    return Blend(appearance_.GetNormalBgCol(), appearance_.BgColor(kind), 0.35);
}

const CRowModel& CDiffView::Rows() const
{
    rows_.Follow(doc_.Comparison(), {composite ? -1 : sideIndex, BytesPerRow(), shortMovesAsChanges,
                                     aligned && !composite, doc_.settings.ignoreCase});
    return rows_;
}

void CDiffView::paintEvent(QPaintEvent*)
{
    // While a comparison runs its worker owns the buffers and the blocks.
    if (!doc_.firstBuf() && !doc_.secondBuf())
        return;
    const QPoint scroll = ScrollPosition();
    const QSize client = viewport()->size();
    const VISIBLE visible{scroll.x() - static_cast<long long>(metrics_.charWidth),
                          scroll.y() - static_cast<long long>(metrics_.lineHeight),
                          scroll.x() + static_cast<long long>(client.width()),
                          scroll.y() + static_cast<long long>(client.height())};
    QPainter painter(viewport());
    if (fontsMade_)
        painter.setFont(fonts_[static_cast<std::size_t>(ContentKind::Normal)]);
    // The overview's markers show where this pane is; they follow every paint.
    host_.InvalidateOverView();
    const long long lineHeight = metrics_.lineHeight;
    const std::vector<CRowFolding::PIECE> pieces =
        folding_.Pieces(CeilDiv(std::max(visible.top, 0LL), lineHeight),
                        FloorDiv(visible.bottom, lineHeight), shownRows_);
    const CDiffBuf* first = doc_.firstBuf();
    if (first && first->type() == CDiffBuf::Binary) {
        for (const CRowFolding::PIECE& piece : pieces) {
            if (!piece.IsMarker())
                DrawHexRows(painter, visible, piece);
        }
    } else {
        // Below the last row a dark scheme stays dark.
        if (appearance_.IsDark())
            painter.fillRect(0, 0, client.width(), client.height(), appearance_.GetNormalBgCol());
        // The rows scroll sideways under the line numbers, which stay.
        const int gutter = GutterWidth();
        painter.save();
        if (gutter > 0) {
            painter.setClipRect(gutter, 0, client.width() - gutter, client.height());
            painter.translate(gutter, 0);
        }
        for (const CRowFolding::PIECE& piece : pieces) {
            if (!piece.IsMarker())
                DrawTextRows(painter, visible, piece);
        }
        painter.restore();
        DrawLineNumbers(painter, pieces);
    }
    for (const CRowFolding::PIECE& piece : pieces) {
        if (piece.IsMarker())
            DrawFoldMarker(painter, piece);
    }
    DrawDifferenceMark(painter);
}

void CDiffView::DrawTextRows(QPainter& painter, const VISIBLE& visible,
                             const CRowFolding::PIECE& piece)
{
    const CRowModel& rows = Rows();
    const long long lineHeight = metrics_.lineHeight;
    const QPoint scroll = ScrollPosition();
    const int tabSize = appearance_.GetTabSize();
    // The piece's content rows, each drawn shift rows further down than
    // its number says when folds above it hide rows; the bands reach
    // across the whole visible width.
    const long long shift = piece.shownFirst - piece.contentFirst;
    const auto top = [&](long long row) {
        return static_cast<int>((row + shift) * lineHeight - scroll.y());
    };
    const int bandLeft = static_cast<int>(visible.left - scroll.x());
    const int bandWidth = static_cast<int>(visible.right - visible.left);
    if (showLineChanges) {
        partners_.Refresh(doc_);
        lineChanges_.Refresh(doc_);
    }

    for (const CRowModel::RUN& run :
         rows.Runs(piece.contentFirst, piece.contentFirst + piece.count)) {
        const PRESENTATION look = PresentationOf(run);
        const long long from = run.first;
        const long long to = run.first + run.count; // rows [from, to)
        const QRect band(bandLeft, top(from), bandWidth,
                         static_cast<int>((to - from) * lineHeight));
        painter.fillRect(band, run.filler ? FillerColor(run.kind) : look.background);
        if (run.filler)
            DrawHatch(painter, band, Blend(FillerColor(run.kind), look.background, 0.6));
        const long long chosenFrom = std::max(from, selection_.First());
        const long long chosenTo = std::min(to, selection_.Last() + 1);
        if (!selection_.IsEmpty() && !selection_.ByCharacters() && chosenFrom < chosenTo)
            painter.fillRect(bandLeft, top(chosenFrom), bandWidth,
                             static_cast<int>((chosenTo - chosenFrom) * lineHeight),
                             palette().color(QPalette::Highlight));
        if (run.filler)
            continue;

        if (fontsMade_)
            painter.setFont(*look.font);
        painter.setPen(look.text);
        const int ascent = painter.fontMetrics().ascent();
        const bool marked =
            showLineChanges && !run.unimportant && partners_.MayMarkLines(doc_, *run.block);
        for (long long row = from; row < to; ++row) {
            const CLineText line(rows.Line(run.file, run.from + (row - from)));
            // A selected row shows the platform's highlight, which the
            // marks inside lines would cover.
            const bool selected = !selection_.ByCharacters() && selection_.Contains(row);
            if (marked && !selected)
                DrawLineChanges(painter, run, row, line, top(row), tabSize);
            painter.setPen(selected ? palette().color(QPalette::HighlightedText) : look.text);
            painter.drawText(-scroll.x(), top(row) + ascent, line.Shown(tabSize, visible.right));
            if (selection_.ByCharacters() && selection_.Contains(row))
                DrawSelectedCharacters(painter, row, line, top(row), bandLeft + bandWidth, tabSize);
        }
    }
}

// The selected part of the row: from the start column on its first row, up to
// the end column on its last; a row the selection goes on past is selected
// to the pane's right edge, its line break with it.
void CDiffView::DrawSelectedCharacters(QPainter& painter, long long row, const CLineText& line,
                                       int top, int right, int tabSize)
{
    const QFontMetrics measure = painter.fontMetrics();
    const int scrollX = ScrollPosition().x();
    const int from = row == selection_.First() ? selection_.FirstColumn() : 0;
    const int left = measure.horizontalAdvance(line.ShownPrefix(from, tabSize)) - scrollX;
    const int end =
        row == selection_.Last()
            ? measure.horizontalAdvance(line.ShownPrefix(selection_.EndColumn(), tabSize)) - scrollX
            : right;
    if (end <= left)
        return;
    const QRect chosen(left, top, end - left, metrics_.lineHeight);
    painter.fillRect(chosen, palette().color(QPalette::Highlight));
    painter.save();
    painter.setClipRect(chosen, Qt::IntersectClip);
    painter.setPen(palette().color(QPalette::HighlightedText));
    painter.drawText(-scrollX, top + measure.ascent(), line.Shown(tabSize, right + scrollX));
    painter.restore();
}

int CDiffView::CharColumnStart() const
{
    int columns = kHexColumnsPerByte * BytesPerRow() + 1;
    if (appearance_.GetShowIndex())
        columns += kOffsetColumns;
    return metrics_.aveCharWidth * columns;
}

void CDiffView::DrawHexRows(QPainter& painter, const VISIBLE& visible,
                            const CRowFolding::PIECE& piece)
{
    const CRowModel& rows = Rows();
    const int perRow = BytesPerRow();
    const long long lineHeight = metrics_.lineHeight;
    const QPoint scroll = ScrollPosition();
    const bool showIndex = appearance_.GetShowIndex();
    const bool showAscii = appearance_.GetShowAscii();
    const int charStart = CharColumnStart();

    // Rows above the piece are stepped over at once: row r holds the bytes
    // from r times the row length in the list's content. The piece's rows
    // stand shift rows lower than their numbers when folds above hide rows.
    const long long shift = piece.shownFirst - piece.contentFirst;
    const long long bottom =
        std::min(visible.bottom, (piece.shownFirst + piece.count) * lineHeight - 1);
    long long y = piece.shownFirst * lineHeight; // shown y of the current row
    int hexX = 0;
    int charX = charStart;
    int filled = 0;

    // Draws one piece of text with its presentation on an opaque background
    // at content x, returns its width.
    const auto drawPiece = [&](const QString& piece, const PRESENTATION& look, int x) {
        if (fontsMade_)
            painter.setFont(*look.font);
        const QFontMetrics measure = painter.fontMetrics();
        const int width = measure.horizontalAdvance(piece);
        const int top = static_cast<int>(y - scroll.y());
        const bool chosen = selection_.Contains(y / lineHeight - shift);
        painter.fillRect(x - scroll.x(), top, width, static_cast<int>(lineHeight),
                         chosen ? palette().color(QPalette::Highlight) : look.background);
        painter.setPen(chosen ? palette().color(QPalette::HighlightedText) : look.text);
        painter.drawText(x - scroll.x(), top + measure.ascent(), piece);
        return width;
    };
    const PRESENTATION normal = PresentationOf(ContentKind::Normal);

    for (const CRowModel::RUN& run :
         rows.Runs(piece.contentFirst * perRow, (piece.contentFirst + piece.count) * perRow)) {
        long long p = run.from;
        const long long end = run.from + run.count;
        const PRESENTATION look = PresentationOf(run.kind);
        while (p < end && y <= bottom) {
            const int n = static_cast<int>(std::min<long long>(end - p, perRow - filled));
            if (filled == 0 && showIndex) {
                const QString offset = CHexFormat::FormatOffset(static_cast<unsigned int>(p));
                hexX += drawPiece(run.filler ? QString(offset.size(), QLatin1Char(' ')) : offset,
                                  normal, hexX);
            }
            int hexWidth = 0;
            int charWidth = 0;
            if (run.filler) {
                // Blanks as wide as the bytes across would be.
                const PRESENTATION filler{look.font, look.text, FillerColor(run.kind)};
                hexWidth =
                    drawPiece(QString(n * kHexColumnsPerByte, QLatin1Char(' ')), filler, hexX);
                if (showAscii)
                    charWidth = drawPiece(QString(n * kCharColumnsPerByte, QLatin1Char(' ')),
                                          filler, charX);
            } else if (const unsigned char* bytes = rows.BytesOf(run.file, p, n)) {
                hexWidth = drawPiece(CHexFormat::FormatHexBytes(bytes, n), look, hexX);
                if (showAscii)
                    charWidth = drawPiece(CHexFormat::FormatAsciiBytes(bytes, n), look, charX);
            }
            p += n;
            filled += n;
            if (filled == perRow) {
                y += lineHeight;
                hexX = 0;
                charX = charStart;
                filled = 0;
            } else {
                hexX += hexWidth;
                charX += charWidth;
            }
        }
    }
}

// --- Selection -------------------------------------------------------------------------

QString CDiffView::SelectedText(CRowModel::Copy copy) const
{
    if (selection_.IsEmpty() || selection_.HoldsNothing())
        return {};
    if (selection_.ByCharacters())
        return Rows().Characters(selection_.First(), selection_.FirstColumn(), selection_.Last(),
                                 selection_.EndColumn(), copy);
    return Rows().Text(selection_.First(), selection_.Last(), copy);
}

CRowModel::Copy CDiffView::PlainCopyOfSelection() const
{
    if (selection_.IsEmpty())
        return CRowModel::Copy::Shown;
    return Rows().PlainCopy(selection_.First(), selection_.Last());
}

void CDiffView::SelectAll()
{
    selection_.SelectAll(Rows().RowCount());
    OfferSelection();
    viewport()->update();
}

void CDiffView::SelectRows(long long first, long long last)
{
    selection_.Start(first);
    selection_.ExtendTo(last);
    viewport()->update();
}

long long CDiffView::RowAt(int viewportY) const
{
    return FloorDiv(static_cast<long long>(viewportY) + verticalScrollBar()->value(),
                    metrics_.lineHeight);
}

long long CDiffView::ReadingLineRow() const
{
    return folding_.ContentRowOf(RowAt(static_cast<int>(viewport()->height() * kReadingLine)));
}

void CDiffView::ShowRowAtReadingLine(long long row)
{
    // A row inside a fold is brought by opening the fold: the row itself,
    // not the marker, is what the user asked to see.
    RevealRows(row, row);
    const double total = std::max(ContentHeight(), 1.0);
    // The middle of the row, so that the reading line falls inside it
    // whatever the rounding.
    SetPosition((static_cast<double>(row) + 0.5) * metrics_.lineHeight / total);
}

// row: a shown row.
void CDiffView::EnsureRowVisible(long long row)
{
    const long long top = row * metrics_.lineHeight;
    const long long y = verticalScrollBar()->value();
    if (top < y)
        ScrollTo(horizontalScrollBar()->value(), top);
    else if (top + metrics_.lineHeight > y + viewport()->height())
        ScrollTo(horizontalScrollBar()->value(), top + metrics_.lineHeight - viewport()->height());
}

bool CDiffView::ExtendSelection(int key)
{
    const long long rowCount = Rows().RowCount();
    if (rowCount <= 0)
        return false;
    // The keys step through the rows as shown, a fold's marker as one row.
    const long long count = folding_.ShownRowOf(rowCount - 1) + 1;
    // Without a selection it starts at the first row wholly in sight.
    const long long from =
        selection_.IsEmpty()
            ? std::min(CeilDiv(verticalScrollBar()->value(), metrics_.lineHeight), count - 1)
            : folding_.ShownRowOf(selection_.Active());
    const long long page = std::max(viewport()->height() / metrics_.lineHeight, 1);
    long long to = from;
    switch (key) {
    case Qt::Key_Up:
        to = from - 1;
        break;
    case Qt::Key_Down:
        to = from + 1;
        break;
    case Qt::Key_PageUp:
        to = from - page;
        break;
    case Qt::Key_PageDown:
        to = from + page;
        break;
    case Qt::Key_Home:
        to = 0;
        break;
    case Qt::Key_End:
        to = count - 1;
        break;
    default:
        return false;
    }
    to = std::clamp(to, 0LL, count - 1);
    if (selection_.IsEmpty())
        selection_.Start(folding_.ContentRowOf(from));
    // Going down onto a marker takes in the whole fold; going up, its
    // first row is the end.
    long long row = folding_.ContentRowOf(to);
    if (const int fold = folding_.FoldShownAt(to); fold >= 0 && to > from)
        row += folding_.Folds()[static_cast<std::size_t>(fold)].count - 1;
    selection_.ExtendTo(row);
    EnsureRowVisible(to);
    viewport()->update();
    return true;
}

bool CDiffView::ExtendSelectionByCharacters(int key, bool ctrl)
{
    const CRowModel& rows = Rows();
    const long long count = rows.RowCount();
    if (count <= 0)
        return false;
    const auto sizeOf = [&rows](long long row) {
        return static_cast<int>(rows.RowBytes(row).size());
    };
    // Without a selection by characters it starts at the start of the
    // active row, or of the first row wholly in sight.
    if (selection_.IsEmpty() || !selection_.ByCharacters()) {
        const long long start =
            selection_.IsEmpty()
                ? folding_.ContentRowOf(std::min(
                      CeilDiv(verticalScrollBar()->value(), metrics_.lineHeight), shownRows_ - 1))
                : selection_.Active();
        selection_.StartAt(std::clamp(start, 0LL, count - 1), 0);
    }
    long long row = selection_.Active();
    int column = selection_.ActiveColumn();
    // Up and down step through the rows as shown, a fold's marker as one.
    const auto rowsAway = [&](long long step) {
        const long long shown =
            std::clamp(folding_.ShownRowOf(row) + step, 0LL, folding_.ShownRowOf(count - 1));
        return folding_.ContentRowOf(shown);
    };
    const long long page = std::max(viewport()->height() / metrics_.lineHeight, 1);
    switch (key) {
    case Qt::Key_Left:
        if (column > 0) {
            // Back to the start of the character before.
            const CLineText line(rows.RowBytes(row));
            int before = 0;
            for (int edge = 0; edge < column; edge = static_cast<int>(line.CharacterEdge(edge + 1)))
                before = edge;
            column = before;
        } else if (row > 0) {
            row = rowsAway(-1);
            column = sizeOf(row);
        }
        break;
    case Qt::Key_Right:
        if (column < sizeOf(row)) {
            column = static_cast<int>(CLineText(rows.RowBytes(row)).CharacterEdge(column + 1));
        } else if (row + 1 < count) {
            row = rowsAway(1);
            column = 0;
        }
        break;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: {
        const long long step = key == Qt::Key_Up       ? -1
                               : key == Qt::Key_Down   ? 1
                               : key == Qt::Key_PageUp ? -page
                                                       : page;
        row = rowsAway(step);
        column = static_cast<int>(
            CLineText(rows.RowBytes(row)).CharacterEdge(std::min(column, sizeOf(row))));
        break;
    }
    case Qt::Key_Home:
        if (ctrl)
            row = 0;
        column = 0;
        break;
    case Qt::Key_End:
        if (ctrl)
            row = count - 1;
        column = sizeOf(row);
        break;
    default:
        return false;
    }
    selection_.ExtendTo(row, column);
    EnsureRowVisible(folding_.ShownRowOf(row));
    viewport()->update();
    return true;
}

void CDiffView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    setFocus(Qt::MouseFocusReason);
    const long long shown = RowAt(event->position().toPoint().y());
    // A click on a fold's marker opens it and selects nothing.
    if (const int fold = folding_.FoldShownAt(shown); fold >= 0) {
        OpenFold(fold);
        event->accept();
        return;
    }
    const long long count = Rows().RowCount();
    if (count <= 0)
        return;
    const long long row = std::clamp(folding_.ContentRowOf(shown), 0LL, count - 1);
    const int x = event->position().toPoint().x();
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    if (!SelectsCharactersAt(x)) {
        if (shift)
            selection_.ExtendTo(row);
        else
            selection_.Start(row);
    } else if (row == doubleClickRow_ && doubleClickTime_.isValid() &&
               doubleClickTime_.elapsed() < QApplication::doubleClickInterval()) {
        // The third click of three takes the whole line, its break with it.
        doubleClickRow_ = -1;
        selection_.StartAt(row, 0);
        if (row + 1 < count)
            selection_.ExtendTo(row + 1, 0);
        else
            selection_.ExtendTo(row, static_cast<int>(Rows().RowBytes(row).size()));
    } else if (shift) {
        selection_.ExtendTo(row, ColumnAt(row, x));
    } else {
        selection_.StartAt(row, ColumnAt(row, x));
    }
    viewport()->update();
    event->accept();
}

void CDiffView::mouseDoubleClickEvent(QMouseEvent* event)
{
    const int x = event->position().toPoint().x();
    const long long count = Rows().RowCount();
    if (event->button() != Qt::LeftButton || !SelectsCharactersAt(x) || count <= 0) {
        mousePressEvent(event);
        return;
    }
    const long long shown = RowAt(event->position().toPoint().y());
    if (folding_.FoldShownAt(shown) >= 0) {
        event->accept();
        return;
    }
    const long long row = std::clamp(folding_.ContentRowOf(shown), 0LL, count - 1);
    SelectWordAt(row, ColumnAt(row, x));
    doubleClickRow_ = row;
    doubleClickTime_.start();
    viewport()->update();
    event->accept();
}

void CDiffView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        OfferSelection();
    QAbstractScrollArea::mouseReleaseEvent(event);
}

bool CDiffView::SelectsCharactersAt(int viewportX) const
{
    return selectByCharacters && !Rows().IsHex() && viewportX >= GutterWidth();
}

int CDiffView::ColumnAt(long long row, int viewportX) const
{
    const CLineText line(Rows().RowBytes(row));
    const int size = static_cast<int>(line.Bytes().size());
    const QFontMetrics measure(*PresentationOf(Rows().RunAt(row).kind).font);
    const int tabSize = appearance_.GetTabSize();
    const int x = viewportX - GutterWidth() + ScrollPosition().x();
    const auto widthTo = [&](int cut) {
        return measure.horizontalAdvance(line.ShownPrefix(cut, tabSize));
    };
    // The last character start at or left of x, found by halving: the
    // widths of longer prefixes only grow.
    int low = 0;
    int high = size;
    while (low < high) {
        const int middle = low + (high - low + 1) / 2;
        if (widthTo(static_cast<int>(line.CharacterEdge(middle))) <= x)
            low = middle;
        else
            high = middle - 1;
    }
    const int before = static_cast<int>(line.CharacterEdge(low));
    if (before >= size)
        return size;
    // Past the middle of the character, the place after it is nearer.
    const int after = static_cast<int>(line.CharacterEdge(before + 1));
    const int left = widthTo(before);
    return x - left > (widthTo(after) - left) / 2 ? after : before;
}

void CDiffView::SelectWordAt(long long row, int column)
{
    const std::string_view bytes = Rows().RowBytes(row);
    const auto classOf = [](unsigned char c) {
        if (c == ' ' || c == '\t')
            return 0;
        // Bytes of characters past ASCII count as letters.
        if (std::isalnum(c) || c == '_' || c >= 0x80)
            return 1;
        return 2;
    };
    if (bytes.empty()) {
        selection_.StartAt(row, 0);
        return;
    }
    // A click past the end of the line, or on a blank right after a word,
    // takes what stands before it.
    std::size_t probe =
        std::min<std::size_t>(static_cast<std::size_t>(std::max(column, 0)), bytes.size());
    if (probe == bytes.size() ||
        (probe > 0 && classOf(static_cast<unsigned char>(bytes[probe])) == 0 &&
         classOf(static_cast<unsigned char>(bytes[probe - 1])) != 0))
        --probe;
    const int kind = classOf(static_cast<unsigned char>(bytes[probe]));
    std::size_t start = probe;
    while (start > 0 && classOf(static_cast<unsigned char>(bytes[start - 1])) == kind)
        --start;
    std::size_t end = probe + 1;
    while (end < bytes.size() && classOf(static_cast<unsigned char>(bytes[end])) == kind)
        ++end;
    selection_.StartAt(row, static_cast<int>(start));
    selection_.ExtendTo(row, static_cast<int>(end));
}

void CDiffView::OfferSelection()
{
    if (selection_.IsEmpty() || selection_.HoldsNothing())
        return;
    host_.OfferSelection(SelectedText(PlainCopyOfSelection()));
}

void CDiffView::mouseMoveEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton) || selection_.IsEmpty()) {
        QAbstractScrollArea::mouseMoveEvent(event);
        return;
    }
    const long long count = Rows().RowCount();
    if (count <= 0)
        return;
    // Dragging past the top or the bottom scrolls the rows along.
    const long long shown = RowAt(event->position().toPoint().y());
    const long long row = std::clamp(folding_.ContentRowOf(shown), 0LL, count - 1);
    if (selection_.ByCharacters())
        selection_.ExtendTo(row, ColumnAt(row, event->position().toPoint().x()));
    else
        selection_.ExtendTo(row);
    EnsureRowVisible(folding_.ShownRowOf(row));
    viewport()->update();
    event->accept();
}

void CDiffView::DrawLineChanges(QPainter& painter, const CRowModel::RUN& run, long long row,
                                const CLineText& line, int top, int tabSize)
{
    const std::vector<LineChanges::Span>& spans = lineChanges_.SpansOf(
        doc_, partners_, *run.block, static_cast<int>(run.offset + (row - run.first)));
    if (spans.empty())
        return;
    const QFontMetrics measure = painter.fontMetrics();
    const QColor shade = appearance_.ChangedBgColor(run.kind);
    const int scrollX = ScrollPosition().x();
    const int right = viewport()->width();
    for (const LineChanges::Span& span : spans) {
        const int left = measure.horizontalAdvance(line.ShownPrefix(span.start, tabSize)) - scrollX;
        if (left > right)
            break;
        const int end =
            measure.horizontalAdvance(line.ShownPrefix(span.start + span.length, tabSize)) -
            scrollX;
        painter.fillRect(left, top, std::max(end - left, 1), metrics_.lineHeight, shade);
    }
}
