#include "LumarintDoc.h"

#include "CommandIds.h"
#include "StringTable.h"
#include "font/InputFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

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
    const CInputFile file(QFile::encodeName(path).toStdString());
    if (!file)
        return Failed(QString::fromLocal8Bit(file.Reason().c_str()).toStdString());
    m_path = QFileInfo(path).absoluteFilePath();
    emit TitleChanged();
    return Done();
}

Status CLumarintDoc::OnSaveDocument(const QString& path)
{
    // A FIFO or device is not replaced by a file; a folder QSaveFile refuses.
    const char* kind = CInputFile::NotRegularKind(QFile::encodeName(path).toStdString());
    if (kind && !QFileInfo(path).isDir())
        return Failed(CInputFile::NotRegularReason(kind));
    // The document has no state, so nothing is written.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !file.commit())
        return Failed(file.errorString().toStdString());
    m_path = QFileInfo(path).absoluteFilePath();
    emit TitleChanged();
    return Done();
}

bool CLumarintDoc::SaveWouldEmpty(const QString& path)
{
    const QFileInfo info(path);
    return info.isFile() && info.size() > 0;
}

QString CLumarintDoc::Title() const
{
    return m_path.isEmpty() ? LoadString(cmd::DocUntitled) : QFileInfo(m_path).fileName();
}
