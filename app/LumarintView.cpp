#include "LumarintView.h"

#include "CommandIds.h"
#include "PainterSurface.h"
#include "SharedPrinter.h"
#include "StringTable.h"

#include "font/StrokeFont.h"

#include <QMessageBox>
#include <QPaintEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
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
    QPainter painter;
    if (!painter.begin(&printer))
    {
        QMessageBox::warning(window(), LoadString(cmd::AppTitle), LoadString(cmd::PrintFailed));
        return false;
    }
    // The printer's own pixels, as the window's: the picture comes out at
    // the printer's resolution, from the top left of the printable area,
    // and only the area that the window can show.
    painter.setClipRect(QRect(0, 0, kTotalWidth, kTotalHeight));
    OnDraw(painter);
    return painter.end();
}

QSize CLumarintView::sizeHint() const
{
    const int frame = 2 * frameWidth();
    return {kTotalWidth + frame, kTotalHeight + frame};
}

void CLumarintView::OnFilePrint()
{
    QPrintDialog dialog(&m_printer.Get(), window());
    dialog.setMinMax(1, 1); // the picture is one page
    if (dialog.exec() == QDialog::Accepted)
        PrintDocument(m_printer.Get());
}

void CLumarintView::OnFilePrintDirect()
{
    PrintDocument(m_printer.Get());
}

void CLumarintView::OnFilePrintPreview()
{
    QPrintPreviewDialog preview(&m_printer.Get(), window());
    connect(&preview, &QPrintPreviewDialog::paintRequested, this,
            [this](QPrinter* printer) { PrintDocument(*printer); });
    preview.exec();
}

void CLumarintView::paintEvent(QPaintEvent* event)
{
    // Qt moves the pixels of a line that it cuts at a clipping edge, so
    // drawn straight into the window the lines crossing its edges would
    // differ from the printed and exported picture and change as they
    // scroll. The picture is drawn into an image that reaches past the part
    // shown by more than any segment spans: a segment that the image's
    // edge cuts lies wholly outside what is shown, unless that edge is the
    // area's own, where every paint and export cuts it alike.
    const QRect shown = event->rect().translated(ScrollPosition());
    CPainterSurface surface(CPainterSurface::Device::Raster);
    surface.KeepOnly(shown);
    GatherSunburst(surface, *m_pFont);
    const int margin = surface.Reach() + 2; // the raster shift moves a segment by under 2 pixels
    const QRect drawn = shown.adjusted(-margin, -margin, margin, margin) & QRect(0, 0, kTotalWidth, kTotalHeight);
    const QBrush background = palette().brush(QPalette::Base);
    QPainter painter(viewport());
    painter.fillRect(event->rect(), background);
    if (!drawn.isEmpty())
    {
        if (m_canvas.size() != drawn.size())
            m_canvas = QImage(drawn.size(), QImage::Format_RGB32);
        m_canvas.fill(background.color());
        {
            QPainter canvas(&m_canvas);
            canvas.translate(-drawn.topLeft());
            surface.Paint(canvas);
        }
        painter.drawImage(drawn.topLeft() - ScrollPosition(), m_canvas);
    }
    painter.end();
    emit Painted();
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
