#include "LumarintView.h"

#include "CommandIds.h"
#include "PooledScrollBar.h"
#include "PrintModule.h"
#include "SharedPrinter.h"
#include "StringTable.h"

#include "font/StrokeFont.h"
#include "qtrender/PageFit.h"
#include "qtrender/PaintedPixels.h"
#include "qtrender/SunburstPainting.h"

#include <QMessageBox>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

namespace {
constexpr int kLineStep = 20; // pixels per arrow click
}

CLumarintView::CLumarintView(CFontPrompts& prompts, CSharedPrinter& printer, QWidget* parent)
    : QAbstractScrollArea(parent)
    , m_pFont(std::make_unique<CStrokeFont>(0, prompts))
    , m_printer(printer)
{
    setObjectName(QStringLiteral("LumarintView"));
    // Bars that draw themselves without handing each fill to other threads.
    setHorizontalScrollBar(new CPooledScrollBar(Qt::Horizontal));
    setVerticalScrollBar(new CPooledScrollBar(Qt::Vertical));
    // paintEvent fills the background itself.
    viewport()->setAutoFillBackground(false);
    viewport()->setBackgroundRole(QPalette::Base);
    horizontalScrollBar()->setSingleStep(kLineStep);
    verticalScrollBar()->setSingleStep(kLineStep);
    UpdateScrollSizes();
}

CLumarintView::~CLumarintView() = default;

QPoint CLumarintView::ScrollPosition() const
{
    return {horizontalScrollBar()->value(), verticalScrollBar()->value()};
}

void CLumarintView::ScrollToPosition(QPoint position)
{
    horizontalScrollBar()->setValue(position.x());
    verticalScrollBar()->setValue(position.y());
}

void CLumarintView::OnDraw(QPainter& painter) const
{
    PaintSunburst(painter, *m_pFont);
}

bool CLumarintView::PrintDocument(QPrinter& printer)
{
    CPrintModule* print = m_printer.Module(window());
    if (!print)
        return false;
    // By default the printer's own pixels, as the window's: the picture
    // comes out at the printer's resolution, from the top left of the
    // printable area, cut only by the page. Fitted, it fills the printable
    // area, every spoke whole, centred.
    const bool fit = print->PagePlacement() == CPrintModule::Placement::FitToPage;
    switch (print->PrintPage(printer, [this, fit](QPainter& painter) {
        if (fit)
            painter.setTransform(FittedToPage(SunburstBounds(*m_pFont),
                                              QSizeF(painter.device()->width(), painter.device()->height())));
        OnDraw(painter);
    }))
    {
    case CPrintModule::PageResult::NotStarted:
        QMessageBox::warning(window(), LoadString(cmd::AppTitle), LoadString(cmd::PrintFailed));
        return false;
    case CPrintModule::PageResult::Failed:
        return false;
    case CPrintModule::PageResult::Printed:
        break;
    }
    return true;
}

QSize CLumarintView::sizeHint() const
{
    const int frame = 2 * frameWidth();
    return {kTotalWidth + frame, kTotalHeight + frame};
}

void CLumarintView::OnFilePrint()
{
    if (CPrintModule* print = m_printer.Module(window()); print && print->ExecPrintDialog(window()))
        PrintDocument(print->Printer());
}

void CLumarintView::OnFilePrintDirect()
{
    if (QPrinter* printer = m_printer.Get(window()))
        PrintDocument(*printer);
}

void CLumarintView::OnFilePrintPreview()
{
    if (CPrintModule* print = m_printer.Module(window()))
        print->ExecPrintPreview(window(), [this](QPrinter& printer) { PrintDocument(printer); });
}

void CLumarintView::paintEvent(QPaintEvent* event)
{
    // The whole picture, at the screen's resolution, straight into the
    // window's backing store where it is an image this paint may write
    // into; otherwise into an image of the window's size, kept for the
    // next paint, and from there onto the window.
    const QRgb background = palette().color(QPalette::Base).rgba();
    QPainter painter(viewport());
    DrawThroughPixels(painter, m_canvas, viewport()->size(), viewport()->devicePixelRatioF(), event->rect(),
                      -ScrollPosition(),
                      [&](const CPaintedPixels& pixels) { DrawSunburstPixels(pixels, *m_pFont, background); });
    painter.end();
    emit Painted();
}

void CLumarintView::keyPressEvent(QKeyEvent* event)
{
    const bool home = event->key() == Qt::Key_Home;
    if ((!home && event->key() != Qt::Key_End) || (event->modifiers() & ~(Qt::ControlModifier | Qt::KeypadModifier)))
        return QAbstractScrollArea::keyPressEvent(event);
    auto toEnd = [home](QScrollBar* bar) { bar->setValue(home ? bar->minimum() : bar->maximum()); };
    toEnd(verticalScrollBar());
    if (event->modifiers() & Qt::ControlModifier)
        toEnd(horizontalScrollBar());
}

void CLumarintView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollSizes();
}

void CLumarintView::scrollContentsBy(int, int)
{
    // The whole picture is painted again at its new place.
    viewport()->update();
}

void CLumarintView::UpdateScrollSizes()
{
    const QSize page = viewport()->size();
    horizontalScrollBar()->setRange(0, qMax(0, kTotalWidth - page.width()));
    horizontalScrollBar()->setPageStep(page.width());
    verticalScrollBar()->setRange(0, qMax(0, kTotalHeight - page.height()));
    verticalScrollBar()->setPageStep(page.height());
}
