#pragma once

#include <QString>
#include <QtGlobal>

#include <functional>
#include <vector>

class QPainter;
class QPrinter;
class QWidget;

// What the program asks of its print module: a library of its own that
// links Qt's print support, which the program loads on its first print
// command, so that no start pays for loading it. The program holds
// printers only by reference; everything that needs their definition
// happens in the module.
// A choice that the print dialog and the print preview offer beside their
// own: a check box that sets value (the preview draws its page again when
// it changes).
struct PrintChoice
{
    QString text;
    bool* value;
};
using PrintChoices = std::vector<PrintChoice>;

class CPrintModule
{
public:
    virtual ~CPrintModule() = default;

    // The program's one printer, made at the first call, whose settings
    // every print command shares.
    virtual QPrinter& Printer() = 0;

    enum class PageResult { NotStarted, Failed, Printed };
    // One page on printer: draw paints it on a painter begun on the printer.
    virtual PageResult PrintPage(QPrinter& printer, const std::function<void(QPainter&)>& draw) = 0;

    // The print dialog on Printer(), for one page, with the choices given;
    // true when the user chose to print (the choices then set as chosen).
    virtual bool ExecPrintDialog(QWidget* parent, const PrintChoices& choices = {}) = 0;
    // The print preview of Printer(), which asks printPage for the page,
    // with the choices given on its toolbar.
    virtual void ExecPrintPreview(QWidget* parent, const std::function<void(QPrinter&)>& printPage,
                                  const PrintChoices& choices = {}) = 0;
    // The page setup dialog on Printer().
    virtual void ExecPageSetup(QWidget* parent) = 0;
};

// The module's one exported function, extern "C", of type
// PrintModuleEntry; its owner deletes what it returns. The number changes
// whenever CPrintModule does, so a module of another build is refused
// rather than called wrongly.
#define LUMARINT_PRINT_MODULE_ENTRY lumarint_print_module_2
using PrintModuleEntry = CPrintModule* (*)();
inline constexpr const char* kPrintModuleEntryName = QT_STRINGIFY(LUMARINT_PRINT_MODULE_ENTRY);
