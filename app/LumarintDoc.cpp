#include "LumarintDoc.h"

#include "CommandIds.h"
#include "StringTable.h"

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

bool CLumarintDoc::OnOpenDocument(const QString& path, QString* errorText)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
    {
        if (errorText)
            *errorText = file.errorString();
        return false;
    }
    m_path = QFileInfo(path).absoluteFilePath();
    emit TitleChanged();
    return true;
}

bool CLumarintDoc::OnSaveDocument(const QString& path, QString* errorText)
{
    // The document has no state, so nothing is written.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !file.commit())
    {
        if (errorText)
            *errorText = file.errorString();
        return false;
    }
    m_path = QFileInfo(path).absoluteFilePath();
    emit TitleChanged();
    return true;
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
