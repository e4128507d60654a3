#pragma once

#include <QAbstractScrollArea>
#include <QImage>

#include <memory>

class CFontPrompts;
class CStrokeFont;
class QPainter;
class CSharedPrinter;
class QPrinter;

// The program's only view: a scrolling window over a fixed 1000 x 1000
// pixel area that owns the font collection and paints the sunburst on the
// screen, the printer and the print preview alike.
class CLumarintView : public QAbstractScrollArea
{
    Q_OBJECT

public:
    // Loads the fonts, asking through prompts for what is missing; this may
    // end the process when a chosen source cannot be opened.
    CLumarintView(CFontPrompts& prompts, CSharedPrinter& printer, QWidget* parent = nullptr);
    ~CLumarintView() override;

    static constexpr int kTotalWidth = 1000;
    static constexpr int kTotalHeight = 1000;

    const CStrokeFont& Font() const { return *m_pFont; }
    QPoint ScrollPosition() const;
    void ScrollToPosition(QPoint position);

    // The picture in logical units of one device pixel each, origin at the
    // top left of the area.
    void OnDraw(QPainter& painter) const;
    // One page on the printer; false (after telling the user) when the
    // printer cannot be started or the print module cannot be loaded.
    bool PrintDocument(QPrinter& printer);

    QSize sizeHint() const override;

public slots:
    void OnFilePrint();
    void OnFilePrintDirect();
    void OnFilePrintPreview();

signals:
    // After every paint of the window.
    void Painted();

protected:
    void paintEvent(QPaintEvent* event) override;
    // Home and End: to the top and the bottom; with Ctrl, to the top left
    // and the bottom right corners. The rest as any scrolled view.
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void UpdateScrollSizes();

    std::unique_ptr<CStrokeFont> m_pFont;
    CSharedPrinter& m_printer;
    QImage m_canvas; // where the backing store is no image to draw into: drawn again at every paint
};
