#pragma once

#include <QString>
#include <QStringList>

class QSettings;

// The most recently opened or saved documents, newest first, kept in the
// settings under "Recent File List" as File1, File2, ...
class CRecentFileList
{
public:
    explicit CRecentFileList(int size);

    void ReadList(QSettings& settings);
    void WriteList(QSettings& settings) const;

    void Add(const QString& path);    // moves it to the front
    void Remove(int index);
    const QStringList& Files() const { return m_files; }
    int Size() const { return m_size; }

    // The menu text of entry index: "&1 /path/to/file".
    QString MenuText(int index) const;

private:
    int m_size;
    QStringList m_files;
};
