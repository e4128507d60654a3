#pragma once

#include <QProxyStyle>

// The application's style, with the toolbar's background, thin lines
// and a gradient as wide as the window, drawn in strips across it. Qt's
// raster engine hands any fill of 96 rows or more (a line is a row a
// pixel) to its thread pool, and waits: for fills this thin the hand-offs
// cost more than the fills, a millisecond of a start on a busy machine.
// Each strip is the whole background drawn clipped to it, and the same
// pixels come out (tested with Fusion, Qt's own style where the desktop
// gives none; another style draws as it always does). Not so the scroll
// bars': their outlines are drawn translucent and joined, and a clip
// changes the joins.
class CStripedStyle : public QProxyStyle
{
    Q_OBJECT

public:
    // Takes base over, as QProxyStyle does.
    explicit CStripedStyle(QStyle* base);

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;

private:
    bool m_striped;
};
