/*
 * Shows a text drawing that can be zoomed, scrolled and dragged. The zoom and the two scroll bars
 * are the state from which Placement works out scale and offset, and each paint asks it afresh.
 * While m_fit is set, new lines or a new view size choose the zoom again; ZoomAbout, which the
 * wheel, ZoomBy and SetZoom go through, clears it. After a change of zoom or lines the scroll bars
 * must be updated, as their ranges depend on both.
 */
#include "TextView.h"

#include "qtrender/PaintedPixels.h"
#include "qtrender/TextPicture.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {
constexpr int kLineStep = 20; // pixels per arrow click
} // namespace

CTextView::CTextView(QWidget* parent)
    : QAbstractScrollArea(parent)
{
    setObjectName(QStringLiteral("TextView"));
    // paintEvent fills the paper itself.
    viewport()->setAutoFillBackground(false);
    viewport()->setCursor(Qt::OpenHandCursor);
    horizontalScrollBar()->setSingleStep(kLineStep);
    verticalScrollBar()->setSingleStep(kLineStep);
    setFocusPolicy(Qt::StrongFocus);
}

// Keeps the pointer, not a copy, so the lines must live until another call replaces them. Null is
// allowed and shows empty paper.
void CTextView::SetLines(const CTextLines* lines)
{
    m_pLines = lines;
    Refit();
    UpdateScrollBars();
    viewport()->update();
}

// Does nothing outside fit mode, and emits ZoomChanged only when the zoom really changes.
void CTextView::Refit()
{
    if (!m_fit || m_zoom == FitZoom())
        return;
    m_zoom = FitZoom();
    emit ZoomChanged();
}

void CTextView::SetTravel(std::vector<Stroke> travel)
{
    m_travel = std::move(travel);
    viewport()->update();
}

double CTextView::Scale() const
{
    return m_zoom * PixelsPer(m_pLines ? m_pLines->DrawingUnit() : Unit::Px);
}

double CTextView::FitZoom() const
{
    if (!m_pLines)
        return 1;
    const DrawingArea area = m_pLines->Area();
    const double perPixel = PixelsPer(m_pLines->DrawingUnit());
    const double width = std::max(1, viewport()->width() - 2 * kMargin);
    const double height = std::max(1, viewport()->height() - 2 * kMargin);
    // The tighter axis decides: where the width would allow zoom 2 and the height 3, the result is
    // 2. An axis of length 0 divides to infinity and so loses to the other; if both are 0, the
    // zoom is 1.
    const double zoom = std::min(width / (area.width * perPixel), height / (area.height * perPixel));
    return std::isfinite(zoom) ? std::clamp(zoom, kMinZoom, kMaxZoom) : 1;
}

StrokePlacement CTextView::Placement() const
{
    // A drawing point p appears at p * scale + dx, and likewise with dy.
    StrokePlacement placement;
    placement.scale = Scale();
    if (!m_pLines)
        return placement;
    const DrawingArea area = m_pLines->Area();
    // Across each axis: in the middle when the drawing is smaller than the
    // view, else where the scroll bar says, with the margin at its ends.
    const auto offset = [&](double start, double length, int view, const QScrollBar* bar) {
        // Take length 100, start 10, scale 2 and a view of 400, with room for the margins: the
        // offset is (400 - 200) / 2 - 20 = 80, so the drawing spans 100 to 300.
        const double scaled = length * placement.scale;
        if (scaled + 2 * kMargin <= view)
            return (view - scaled) / 2 - start * placement.scale;
        return kMargin - start * placement.scale - bar->value();
    };
    placement.dx = offset(area.left, area.width, viewport()->width(), horizontalScrollBar());
    placement.dy = offset(area.top, area.height, viewport()->height(), verticalScrollBar());
    return placement;
}

void CTextView::UpdateScrollBars()
{
    const DrawingArea area = m_pLines ? m_pLines->Area() : DrawingArea{};
    const double scale = Scale();
    const auto set = [](QScrollBar* bar, double length, int view) {
        const double content = length + 2 * kMargin;
        // Rounded up so that the last part of a pixel can be reached: content 1000.4 in a view of
        // 600 gives 401. The cap is the largest int, beyond which the conversion would be
        // undefined.
        const double range = std::min(std::ceil(content - view), 2147483647.0);
        bar->setRange(0, content > view ? int(range) : 0);
        bar->setPageStep(view);
    };
    set(horizontalScrollBar(), area.width * scale, viewport()->width());
    set(verticalScrollBar(), area.height * scale, viewport()->height());
}

void CTextView::ZoomAbout(double zoom, QPointF at)
{
    zoom = std::clamp(zoom, kMinZoom, kMaxZoom);
    // Must be taken before m_zoom changes, since it tells which drawing point lies under at now.
    const StrokePlacement before = Placement();
    const DrawPoint point{(at.x() - before.dx) / before.scale, (at.y() - before.dy) / before.scale};
    m_zoom = zoom;
    m_fit = false;
    // The ranges have to fit the new zoom before the values are set, because a scroll bar cuts a
    // value to its range.
    UpdateScrollBars();
    if (m_pLines)
    {
        // The scroll position that puts point back under at.
        const DrawingArea area = m_pLines->Area();
        const double scale = Scale();
        // This is Placement's scrolled case solved for the bar. A point 50 units from the left
        // edge, at scale 4 and to appear at x 120, needs kMargin + 200 - 120.
        horizontalScrollBar()->setValue(int(std::lround(
            std::clamp(kMargin + (point.x - area.left) * scale - at.x(), 0.0, 2147483647.0))));
        verticalScrollBar()->setValue(int(std::lround(
            std::clamp(kMargin + (point.y - area.top) * scale - at.y(), 0.0, 2147483647.0))));
    }
    viewport()->update();
    emit ZoomChanged();
}

void CTextView::ZoomBy(double factor)
{
    ZoomAbout(m_zoom * factor, QPointF(viewport()->width() / 2.0, viewport()->height() / 2.0));
}

void CTextView::SetZoom(double zoom)
{
    ZoomAbout(zoom, QPointF(viewport()->width() / 2.0, viewport()->height() / 2.0));
}

void CTextView::ZoomToFit()
{
    m_fit = true;
    m_zoom = FitZoom();
    UpdateScrollBars();
    viewport()->update();
    emit ZoomChanged();
}

void CTextView::paintEvent(QPaintEvent* event)
{
    // The whole drawing at the screen's resolution, straight into the
    // window's backing store where it can be.
    const StrokePlacement placement = Placement();
    // Without lines the paper still has to be filled, as the viewport does not clear its own
    // background.
    const auto draw = [&](const CPaintedPixels& pixels) {
        if (m_pLines)
            DrawTextPicture(pixels, *m_pLines, m_travel, placement);
        else
            FillPixels(pixels, textpicture::kPaper);
    };
    QPainter painter(viewport());
    DrawThroughPixels(painter, m_canvas, viewport()->size(), viewport()->devicePixelRatioF(), event->rect(), QPointF(),
                      draw);
}

void CTextView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    Refit();
    UpdateScrollBars();
}

void CTextView::scrollContentsBy(int, int)
{
    // The distances are not needed: the next paint reads the bars' new values through Placement.
    viewport()->update();
}

void CTextView::wheelEvent(QWheelEvent* event)
{
    const int delta = event->angleDelta().y();
    if (delta == 0)
    {
        QAbstractScrollArea::wheelEvent(event);
        return;
    }
    // A delta of 120 multiplies the zoom by kZoomStep, 60 by its square root, and -120 divides by
    // it.
    ZoomAbout(m_zoom * std::pow(kZoomStep, delta / 120.0), event->position());
    event->accept();
}

void CTextView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QAbstractScrollArea::mousePressEvent(event);
    m_dragging = true;
    m_dragFrom = event->position().toPoint();
    viewport()->setCursor(Qt::ClosedHandCursor);
}

void CTextView::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_dragging)
        return QAbstractScrollArea::mouseMoveEvent(event);
    const QPoint at = event->position().toPoint();
    const QPoint moved = at - m_dragFrom;
    // Moving the start along makes each step relative to the last event. A pointer going from 100
    // to 130 lowers a bar at 50 to 20, so the drawing follows the hand.
    m_dragFrom = at;
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() - moved.x());
    verticalScrollBar()->setValue(verticalScrollBar()->value() - moved.y());
}

void CTextView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_dragging)
        return QAbstractScrollArea::mouseReleaseEvent(event);
    m_dragging = false;
    viewport()->setCursor(Qt::OpenHandCursor);
}
