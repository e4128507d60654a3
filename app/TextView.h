#pragma once

#include "draw/TextLines.h"
#include "qtrender/StrokePainting.h"

#include <QAbstractScrollArea>
#include <QImage>

#include <vector>

// The text window's picture of the drawing: its strokes on white paper
// through the program's rasteriser, at the screen's own resolution, the
// characters without a glyph marked in red, and, when shown, the pen-up
// moves in a light colour. It zooms (the wheel, about the point under the
// pointer; ZoomBy; or to fit, which it keeps doing as the drawing
// changes until zoomed by hand) and pans (the scroll bars, the arrow keys,
// dragging).
class CTextView : public QAbstractScrollArea
{
    Q_OBJECT

public:
    explicit CTextView(QWidget* parent = nullptr);

    // The drawing to show, which must live until the next call; it is
    // painted again at once.
    void SetLines(const CTextLines* lines);
    // The pen-up moves to show in the light colour, or none.
    void SetTravel(std::vector<Stroke> travel);

    // Logical pixels a pixel of the drawing takes (a px being 1/96 inch).
    double Zoom() const { return m_zoom; }
    bool ZoomsToFit() const { return m_fit; }
    void ZoomBy(double factor); // about the middle of the view
    void SetZoom(double zoom);  // 1: the real size
    void ZoomToFit();

    // Where the drawing's units land in the view, in logical pixels.
    StrokePlacement Placement() const;

    static constexpr double kZoomStep = 1.25;
    static constexpr double kMinZoom = 1.0 / 4096;
    static constexpr double kMaxZoom = 256;
    static constexpr int kMargin = 16; // logical pixels of paper round the drawing

signals:
    void ZoomChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // The drawing's area in the view's pixels, at the zoom.
    double Scale() const;
    double FitZoom() const;
    // The zoom to fit again, when fitting.
    void Refit();
    // Sets the zoom keeping the drawing's point under at (viewport
    // pixels) where it is.
    void ZoomAbout(double zoom, QPointF at);
    void UpdateScrollBars();

    const CTextLines* m_pLines = nullptr;
    std::vector<Stroke> m_travel;
    double m_zoom = 1;
    bool m_fit = true;
    QPoint m_dragFrom;
    bool m_dragging = false;
    QImage m_canvas; // where the backing store is no image to draw into
};
