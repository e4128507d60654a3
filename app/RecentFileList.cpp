/*
 * Keeps a bounded list of file names without duplicates, newest at index 0. ReadList replaces it
 * from the settings, Add and Remove change it in memory only, and WriteList stores the result.
 */
#include "RecentFileList.h"

#include "FileNames.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace {
const QString kSection = QStringLiteral("Recent File List");
}

CRecentFileList::CRecentFileList(int size)
    : m_size(size)
{
}

void CRecentFileList::ReadList(QSettings& settings)
{
    m_files.clear();
    settings.beginGroup(kSection);
    for (int i = 0; i < m_size; ++i)
    {
        // A name that is not UTF-8 is kept as its bytes.
        const QVariant value = settings.value(QStringLiteral("File%1").arg(i + 1));
        const QString path = value.typeId() == QMetaType::QByteArray ? FileNameFromBytes(value.toByteArray())
                                                                      : value.toString();
        // Gaps and repeats are skipped, so File1 and File3 alone become entries 0 and 1.
        if (!path.isEmpty() && !m_files.contains(path))
            m_files.append(path);
    }
    settings.endGroup();
}

void CRecentFileList::WriteList(QSettings& settings) const
{
    settings.beginGroup(kSection);
    // Clears the whole group first; a list that has become shorter would otherwise leave old
    // higher-numbered entries behind.
    settings.remove(QString());
    for (int i = 0; i < m_files.size(); ++i)
        settings.setValue(QStringLiteral("File%1").arg(i + 1),
                          QtCanName(m_files[i]) ? QVariant(m_files[i]) : QVariant(FileNameBytes(m_files[i])));
    settings.endGroup();
}

void CRecentFileList::Add(const QString& path)
{
    const QString full = AbsoluteFileName(path);
    // With room for three and A, B, C listed, adding C gives C, A, B, and adding D then gives D,
    // C, A.
    m_files.removeAll(full);
    m_files.prepend(full);
    while (m_files.size() > m_size)
        m_files.removeLast();
}

void CRecentFileList::Remove(int index)
{
    if (index >= 0 && index < m_files.size())
        m_files.removeAt(index);
}

QString CRecentFileList::MenuText(int index) const
{
    QString path = ShownFileName(QDir::toNativeSeparators(m_files.value(index)));
    // A doubled ampersand shows as one in a menu instead of marking a shortcut key.
    path.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return QStringLiteral("&%1 %2").arg(index + 1).arg(path);
}
