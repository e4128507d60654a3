// The print module: Qt's printer, print dialog, print preview and page
// setup behind CPrintModule. Built as a library of its own, loaded by the
// program on its first print command.
#include "PrintModule.h"

#include "CommandIds.h"
#include "StringTable.h"

#include <QButtonGroup>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QRadioButton>
#include <QScreen>
#include <QToolBar>
#include <QVBoxLayout>

#include <memory>

namespace {

QSize AvailableSize(const QWidget& widget)
{
    const QScreen* screen = widget.screen() ? widget.screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableSize() : QSize(1024, 768);
}

// Qt's print dialog opens at its smallest, where the output file's path
// and the printer's details are cut off: at least 70 characters wide, and
// wider still for the whole output path (the dialog's extra width goes to
// its fields), as far as the screen allows. The dialog fills its fields
// only as it is shown, so the path is taken from the printer.
void FitToWhatItShows(QDialog& dialog, const QPrinter& printer)
{
    const QSize hint = dialog.sizeHint();
    const QFontMetrics metrics = dialog.fontMetrics();
    const int em = metrics.averageCharWidth();
    QLineEdit field;
    field.setFont(dialog.font());
    const int path = metrics.horizontalAdvance(printer.outputFileName()) + 4 * em;
    const int width = std::max({hint.width(), 70 * em, hint.width() + path - field.sizeHint().width()});
    dialog.resize(QSize(width, hint.height()).boundedTo(AvailableSize(dialog)));
}

// The placement's two choices, the first named asIs when given.
std::pair<CPrintModule::Placement, QString> PlacementChoice(int index, const QString& asIs)
{
    if (index == 0)
        return {CPrintModule::Placement::PrinterPixels, asIs.isEmpty() ? LoadString(cmd::PrintPlacementPixels) : asIs};
    return {CPrintModule::Placement::FitToPage, LoadString(cmd::PrintPlacementFit)};
}

// The print dialog's tab of where the picture goes on the page.
QWidget* PlacementTab(CPrintModule::Placement placement, QButtonGroup*& group, const QString& asIs)
{
    auto* tab = new QWidget;
    tab->setObjectName(QStringLiteral("PicturePlacement"));
    tab->setWindowTitle(LoadString(cmd::PrintPlacementTab));
    auto* layout = new QVBoxLayout(tab);
    group = new QButtonGroup(tab);
    for (int i = 0; i < 2; ++i)
    {
        const auto [value, text] = PlacementChoice(i, asIs);
        auto* button = new QRadioButton(text, tab);
        button->setChecked(value == placement);
        group->addButton(button, int(value));
        layout->addWidget(button);
    }
    layout->addStretch();
    return tab;
}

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

    Placement PagePlacement() const override { return m_placement; }
    void SetPagePlacement(Placement placement) override { m_placement = placement; }

    bool ExecPrintDialog(QWidget* parent, const QString& asIs) override
    {
        QPrintDialog dialog(&Printer(), parent);
        dialog.setMinMax(1, 1); // the picture is one page
        QButtonGroup* placement = nullptr;
        dialog.setOptionTabs({PlacementTab(m_placement, placement, asIs)});
        FitToWhatItShows(dialog, Printer());
        if (dialog.exec() != QDialog::Accepted)
            return false;
        m_placement = Placement(placement->checkedId());
        return true;
    }

    void ExecPrintPreview(QWidget* parent, const std::function<void(QPrinter&)>& printPage,
                          const QString& asIs) override
    {
        QPrintPreviewDialog preview(&Printer(), parent);
        QObject::connect(&preview, &QPrintPreviewDialog::paintRequested,
                         [&printPage](QPrinter* printer) { printPage(*printer); });
        auto* toolBar = preview.findChild<QToolBar*>();
        auto* pages = preview.findChild<QPrintPreviewWidget*>();
        if (!asIs.isEmpty() && toolBar && pages)
        {
            // The placement's choices at the end of the toolbar, without
            // their mnemonics, which the preview's own keys would shadow.
            auto* group = new QButtonGroup(toolBar);
            toolBar->addSeparator();
            for (int i = 0; i < 2; ++i)
            {
                const auto [value, text] = PlacementChoice(i, asIs);
                auto* button = new QRadioButton(QString(text).remove(QLatin1Char('&')), toolBar);
                button->setChecked(value == m_placement);
                group->addButton(button, int(value));
                toolBar->addWidget(button);
            }
            QObject::connect(group, &QButtonGroup::idClicked, pages, [this, pages](int id) {
                m_placement = Placement(id);
                pages->updatePreview();
            });
        }
        preview.resize((AvailableSize(preview) * 3 / 4).expandedTo(preview.sizeHint()));
        preview.exec();
    }

    void ExecPageSetup(QWidget* parent) override
    {
        QPageSetupDialog dialog(&Printer(), parent);
        dialog.exec();
    }

private:
    std::unique_ptr<QPrinter> m_pPrinter;
    Placement m_placement = Placement::PrinterPixels;
};

} // namespace

extern "C" Q_DECL_EXPORT CPrintModule* LUMARINT_PRINT_MODULE_ENTRY()
{
    return new CQtPrintModule;
}
