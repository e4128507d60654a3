#pragma once

#include <QProxyStyle>

// The application's style: the desktop's own, and where that is Fusion
// (Qt's own style, where the desktop gives none) two of its costs at
// start cut, the same pixels coming out (tested):
// - The toolbar's background, thin lines and a gradient as wide as the
//   window, is drawn in strips across it. Qt's raster engine hands any
//   fill of 96 rows or more (a line is a row a pixel) to its thread pool,
//   and waits: for fills this thin the hand-offs cost more than the fills.
//   Each strip is the whole background drawn clipped to it. (Not so the
//   scroll bars: their outlines are drawn translucent and joined, and a
//   clip changes the joins; see CPooledScrollBar.)
// - The extension buttons of the menu bar and the toolbar, shown only when
//   a bar is too narrow for its items, get icons that are read when first
//   drawn. Fusion reads them from image files as the bars are made, and
//   the first image read of a process loads every image format plugin
//   Qt has, a millisecond of a start, for buttons that are rarely seen.
class CAppStyle : public QProxyStyle
{
    Q_OBJECT

public:
    // Takes base over, as QProxyStyle does.
    explicit CAppStyle(QStyle* base);

    // Whether style draws as Fusion: this style over Fusion, or Fusion.
    static bool IsFusion(const QStyle* style);

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;

private:
    bool m_fusion;
};
