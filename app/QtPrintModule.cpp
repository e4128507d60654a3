// The print module: Qt's printer, print dialog, print preview and page
// setup behind CPrintModule. Built as a library of its own, loaded by the
// program on its first print command.
#include "PrintModule.h"

#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include <memory>

namespace {

class CQtPrintModule final : public CPrintModule
{
public:
    QPrinter& Printer() override
    {
        // Making a printer asks the print system's server for printers,
        // which only a print command should wait for.
        if (!m_pPrinter)
            m_pPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
        return *m_pPrinter;
    }

    PageResult PrintPage(QPrinter& printer, const std::function<void(QPainter&)>& draw) override
    {
        QPainter painter;
        if (!painter.begin(&printer))
            return PageResult::NotStarted;
        draw(painter);
        return painter.end() ? PageResult::Printed : PageResult::Failed;
    }

    bool ExecPrintDialog(QWidget* parent) override
    {
        QPrintDialog dialog(&Printer(), parent);
        dialog.setMinMax(1, 1); // the picture is one page
        return dialog.exec() == QDialog::Accepted;
    }

    void ExecPrintPreview(QWidget* parent, const std::function<void(QPrinter&)>& printPage) override
    {
        QPrintPreviewDialog preview(&Printer(), parent);
        QObject::connect(&preview, &QPrintPreviewDialog::paintRequested,
                         [&printPage](QPrinter* printer) { printPage(*printer); });
        preview.exec();
    }

    void ExecPageSetup(QWidget* parent) override
    {
        QPageSetupDialog dialog(&Printer(), parent);
        dialog.exec();
    }

private:
    std::unique_ptr<QPrinter> m_pPrinter;
};

} // namespace

extern "C" Q_DECL_EXPORT CPrintModule* LUMARINT_PRINT_MODULE_ENTRY()
{
    return new CQtPrintModule;
}
