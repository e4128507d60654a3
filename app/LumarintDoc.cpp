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

Status CLumarintDoc::OnOpenDocument(const QString& path)
{
    // Only a regular file is opened: a FIFO would wait for a writer.
    const CInputFile file(FileNameBytes(path).toStdString());
    if (!file)
        return Failed(QString::fromLocal8Bit(file.Reason().c_str()).toStdString());
    m_path = AbsoluteFileName(path);
    emit TitleChanged();
    return Done();
}

Status CLumarintDoc::OnSaveDocument(const QString& path)
{
    // A FIFO or device is not replaced by a file; a folder cannot be.
    const std::string bytes = FileNameBytes(path).toStdString();
    struct stat info;
    const char* kind = CInputFile::NotRegularKind(bytes);
    if (kind && !(stat(bytes.c_str(), &info) == 0 && S_ISDIR(info.st_mode)))
        return Failed(CInputFile::NotRegularReason(kind));
    // The document has no state, so nothing is written. A name Qt cannot
    // take (bytes that are not UTF-8) is written by the program's own
    // atomic file, which takes bytes.
    if (QtCanName(path))
    {
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly) || !file.commit())
            return Failed(file.errorString().toStdString());
    }
    else
    {
        CAtomicFile file;
        if (!file.Open(bytes, false) || !file.Commit())
            return Failed(std::strerror(file.Error()));
    }
    m_path = AbsoluteFileName(path);
    emit TitleChanged();
    return Done();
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
