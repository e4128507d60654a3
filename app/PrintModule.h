#pragma once

#include <QString>
#include <QtGlobal>

#include <functional>

class QPainter;
class QPrinter;
class QWidget;

// What the program asks of its print module: a library of its own that
// links Qt's print support, which the program loads on its first print
// command, so that no start pays for loading it. The program holds
// printers only by reference; everything that needs their definition
// happens in the module.
class CPrintModule
{
public:
    virtual ~CPrintModule() = default;

    // The program's one printer, made at the first call, whose settings
    // every print command shares.
    virtual QPrinter& Printer() = 0;

    // Where the picture goes on the page: one unit a printer pixel from
    // the printable area's top left, cut only by the page (the default),
    // or as large as the printable area holds it, whole and centred.
    enum class Placement { PrinterPixels, FitToPage };
    // The print dialog's choice, kept for the run as the printer's
    // settings are.
    virtual Placement PagePlacement() const = 0;
    virtual void SetPagePlacement(Placement placement) = 0;

    enum class PageResult { NotStarted, Failed, Printed };
    // One page on printer: draw paints it on a painter begun on the printer.
    virtual PageResult PrintPage(QPrinter& printer, const std::function<void(QPainter&)>& draw) = 0;

    // The print dialog on Printer(), for one page, with the placement
    // among its options; true when the user chose to print. It opens
    // large enough to show what it holds. asIs, when given, names the
    // first placement, the picture as it is drawn (by default one unit a
    // printer pixel), for a picture that has a size of its own.
    virtual bool ExecPrintDialog(QWidget* parent, const QString& asIs = QString()) = 0;
    // The print preview of Printer(), which asks printPage for the page;
    // it opens at three quarters of the screen. Given asIs, its toolbar
    // offers the placement too, named so, and shows the page again as it
    // changes.
    virtual void ExecPrintPreview(QWidget* parent, const std::function<void(QPrinter&)>& printPage,
                                  const QString& asIs = QString()) = 0;
    // The page setup dialog on Printer().
    virtual void ExecPageSetup(QWidget* parent) = 0;
};

// The module's one exported function, extern "C", of type
// PrintModuleEntry; its owner deletes what it returns. The number changes
// whenever CPrintModule does, so a module of another build is refused
// rather than called wrongly.
#define LUMARINT_PRINT_MODULE_ENTRY lumarint_print_module_3
using PrintModuleEntry = CPrintModule* (*)();
inline constexpr const char* kPrintModuleEntryName = QT_STRINGIFY(LUMARINT_PRINT_MODULE_ENTRY);
