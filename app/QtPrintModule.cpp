// The print module: Qt's printer, print dialog, print preview and page
// setup behind CPrintModule. Built as a library of its own, loaded by the
// program on its first print command.
#include "PrintModule.h"

#include <QCheckBox>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QToolBar>
#include <QVBoxLayout>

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

    bool ExecPrintDialog(QWidget* parent, const PrintChoices& choices) override
    {
        QPrintDialog dialog(&Printer(), parent);
        dialog.setMinMax(1, 1); // the picture is one page
        std::vector<QCheckBox*> boxes;
        if (!choices.empty())
        {
            // A tab of their own among the dialog's options.
            auto* tab = new QWidget;
            tab->setWindowTitle(QPrintDialog::tr("Options"));
            auto* layout = new QVBoxLayout(tab);
            for (const PrintChoice& choice : choices)
            {
                auto* box = new QCheckBox(choice.text, tab);
                box->setChecked(*choice.value);
                layout->addWidget(box);
                boxes.push_back(box);
            }
            layout->addStretch();
            dialog.setOptionTabs({tab});
        }
        if (dialog.exec() != QDialog::Accepted)
            return false;
        for (size_t i = 0; i < boxes.size(); ++i)
            *choices[i].value = boxes[i]->isChecked();
        return true;
    }

    void ExecPrintPreview(QWidget* parent, const std::function<void(QPrinter&)>& printPage,
                          const PrintChoices& choices) override
    {
        QPrintPreviewDialog preview(&Printer(), parent);
        QObject::connect(&preview, &QPrintPreviewDialog::paintRequested,
                         [&printPage](QPrinter* printer) { printPage(*printer); });
        auto* toolBar = preview.findChild<QToolBar*>();
        auto* pages = preview.findChild<QPrintPreviewWidget*>();
        for (const PrintChoice& choice : choices)
        {
            if (!toolBar || !pages)
                break;
            auto* box = new QCheckBox(choice.text, toolBar);
            box->setChecked(*choice.value);
            toolBar->addSeparator();
            toolBar->addWidget(box);
            bool* value = choice.value;
            QObject::connect(box, &QCheckBox::toggled, pages, [value, pages](bool checked) {
                *value = checked;
                pages->updatePreview();
            });
        }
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
