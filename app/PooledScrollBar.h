#pragma once

#include <QScrollBar>

// A scroll bar that has its style draw it on a thread of Qt's thread pool
// while the GUI thread waits: the same style, the same painter, the same
// pixels. Qt's raster engine hands every fill of 96 rows or more (a row a
// pixel) from the GUI thread to that pool and waits for it; a Fusion bar's
// groove, handle and translucent outlines make fifty such hand-offs at a
// window's first paint, a hundred on a larger screen, each a wake-up of
// another thread and a wait for it. On a thread of the pool the raster
// engine fills at once, so a paint is one hand-off.
//
// Only where that is sound: a bar drawn by Fusion, which makes no objects
// and no timers as it draws one that is not transient; a platform whose
// pixmaps may be made off the GUI thread (its arrows are drawn through
// one); while no pointer is over the bar or pressed, as Qt keeps the
// hover and press states to itself; and when the pool has a thread free.
// Otherwise it paints as any scroll bar.
class CPooledScrollBar : public QScrollBar
{
    Q_OBJECT

public:
    explicit CPooledScrollBar(Qt::Orientation orientation, QWidget* parent = nullptr);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_hovered = false;
};
