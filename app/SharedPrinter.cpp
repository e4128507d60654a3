#include "SharedPrinter.h"

#include "CommandIds.h"
#include "FileNames.h"
#include "ModuleFile.h"
#include "PrintModule.h"
#include "StringTable.h"
#include "font/Quoted.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>

#include <dlfcn.h>

CSharedPrinter::CSharedPrinter(QString modulePath)
    : m_modulePath(std::move(modulePath))
{
}

CSharedPrinter::~CSharedPrinter() = default;

QString CSharedPrinter::DefaultModulePath()
{
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/" LUMARINT_PRINT_MODULE));
}

CPrintModule* CSharedPrinter::Module(QWidget* parent)
{
    if (m_pModule)
        return m_pModule.get();
    if (m_modulePath.isEmpty())
        m_modulePath = DefaultModulePath();
    // Looked at before the loader maps it, which would end the program on
    // a module cut short. Never unloaded: Qt's print support, once loaded,
    // keeps state of its own (plugins, types) to the end of the process.
    const QByteArray path = FileNameBytes(m_modulePath);
    std::string error; // as bytes: the loader's names the file
    if (const Status usable = CheckModuleFile(path.toStdString(), kPrintModuleEntryName); !usable)
        error = usable.Message();
    else if (void* library = dlopen(path.constData(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE))
    {
        if (auto entry = reinterpret_cast<PrintModuleEntry>(dlsym(library, kPrintModuleEntryName)))
        {
            m_pModule.reset(entry());
            if (!m_pModule)
                error = std::string("its entry ") + kPrintModuleEntryName + " returned no module";
        }
        else
            error = dlerror();
    }
    else
        error = dlerror();
    if (!m_pModule)
        QMessageBox::warning(parent, LoadString(cmd::AppTitle),
                             LoadString(cmd::PrintModuleMissing)
                                 .arg(ShownFileName(QDir::toNativeSeparators(m_modulePath)),
                                      QString::fromStdString(Escaped(error))));
    return m_pModule.get();
}

QPrinter* CSharedPrinter::Get(QWidget* parent)
{
    CPrintModule* module = Module(parent);
    return module ? &module->Printer() : nullptr;
}
