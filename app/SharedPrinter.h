#pragma once

#include <QString>

#include <memory>

class CPrintModule;
class QPrinter;
class QWidget;

// The program's one printer, whose settings Print, Print Preview and Print
// Setup share, and the print commands around it. They live in the print
// module, which is loaded at the first print command: loading Qt's print
// support would cost every start a millisecond or more, for a command
// that is rarely used.
class CSharedPrinter
{
public:
    // modulePath is the print module to load; empty for the program's own,
    // installed beside it (DefaultModulePath()).
    explicit CSharedPrinter(QString modulePath = QString());
    ~CSharedPrinter();
    CSharedPrinter(const CSharedPrinter&) = delete;
    CSharedPrinter& operator=(const CSharedPrinter&) = delete;

    // The print module, loaded at the first call; null, after telling the
    // user in a message box over parent, when it cannot be loaded. A
    // later call tries again.
    CPrintModule* Module(QWidget* parent);
    // The printer; null as Module() is.
    QPrinter* Get(QWidget* parent);

    // Where the program's print module is: the same path from the
    // program's folder in the build tree as when installed.
    static QString DefaultModulePath();

private:
    QString m_modulePath;
    std::unique_ptr<CPrintModule> m_pModule;
};
