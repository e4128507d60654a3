#include "LumarintDoc.h"

#include "CommandIds.h"
#include "FileNames.h"
#include "StringTable.h"
#include "font/AtomicFile.h"
#include "font/InputFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cstring>

#include <sys/stat.h>

CLumarintDoc::CLumarintDoc(QObject* parent)
    : QObject(parent)
{
}

bool CLumarintDoc::OnNewDocument()
{
    m_path.clear();
    emit TitleChanged();
    return true;
}

bool CLumarintDoc::OnOpenDocument(const QString& path, QString* errorText)
{
    // Only a regular file is opened: a FIFO would wait for a writer.
    const CInputFile file(FileNameBytes(path).toStdString());
    if (!file)
    {
        if (errorText)
            *errorText = QString::fromLocal8Bit(file.Reason().c_str());
        return false;
    }
    m_path = AbsoluteFileName(path);
    emit TitleChanged();
    return true;
}

bool CLumarintDoc::OnSaveDocument(const QString& path, QString* errorText)
{
    // A FIFO or device is not replaced by a file; a folder cannot be.
    const std::string bytes = FileNameBytes(path).toStdString();
    struct stat info;
    const char* kind = CInputFile::NotRegularKind(bytes);
    if (kind && !(stat(bytes.c_str(), &info) == 0 && S_ISDIR(info.st_mode)))
    {
        if (errorText)
            *errorText = QString::fromLatin1(CInputFile::NotRegularReason(kind).c_str());
        return false;
    }
    // The document has no state, so nothing is written. A name Qt cannot
    // take (bytes that are not UTF-8) is written by the program's own
    // atomic file, which takes bytes.
    if (QtCanName(path))
    {
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly) || !file.commit())
        {
            if (errorText)
                *errorText = file.errorString();
            return false;
        }
    }
    else
    {
        CAtomicFile file;
        if (!file.Open(bytes, false) || !file.Commit())
        {
            if (errorText)
                *errorText = QString::fromLocal8Bit(std::strerror(file.Error()));
            return false;
        }
    }
    m_path = AbsoluteFileName(path);
    emit TitleChanged();
    return true;
}

bool CLumarintDoc::SaveWouldEmpty(const QString& path)
{
    struct stat info;
    return stat(FileNameBytes(path).constData(), &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0;
}

QString CLumarintDoc::Title() const
{
    return m_path.isEmpty() ? LoadString(cmd::DocUntitled) : ShownFileName(QFileInfo(m_path).fileName());
}
