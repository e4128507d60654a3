#pragma once

#include "font/Result.h"

#include <QObject>
#include <QString>

// The document: it holds no data. Opening reads nothing and saving writes
// a file with no content; all it keeps is the file it came from.
class CLumarintDoc : public QObject
{
    Q_OBJECT

public:
    explicit CLumarintDoc(QObject* parent = nullptr);

    bool OnNewDocument();
    // Opens the file for reading to make sure it can be, and reads nothing;
    // anything but a regular file is refused. On failure, which says why,
    // the document is unchanged.
    Status OnOpenDocument(const QString& path);
    // Writes an empty file, replacing the old one only once it is written;
    // a FIFO or device in its place is refused.
    Status OnSaveDocument(const QString& path);
    // Whether saving to path would destroy data: it is a file that is not
    // empty, so not one this program wrote.
    static bool SaveWouldEmpty(const QString& path);

    const QString& PathName() const { return m_path; }
    // "Untitled" for a new document, else the file's name.
    QString Title() const;

signals:
    void TitleChanged();

private:
    QString m_path;
};
