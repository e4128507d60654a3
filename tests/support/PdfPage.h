#pragma once

#include <QImage>
#include <QProcess>
#include <QRect>
#include <QString>
#include <QStringList>

// A PDF's first page as poppler's pdftoppm draws it, for tests that look
// at what was printed: written to pngBase + ".png" at dpi dots to the
// inch (extra options before the files), and read back; a null image when
// pdftoppm failed.
inline QImage RenderedPdfPage(const QString& pdf, int dpi, const QString& pngBase, const QStringList& extra = {})
{
    QStringList args = {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"),
                        QStringLiteral("-singlefile")};
    args << extra << pdf << pngBase;
    QProcess render;
    render.start(QStringLiteral("pdftoppm"), args);
    if (!render.waitForFinished(60000) || render.exitStatus() != QProcess::NormalExit || render.exitCode() != 0)
        return {};
    return QImage(pngBase + QStringLiteral(".png"));
}

// The box of the pixels darker than grey (0 to 255).
inline QRect InkedBox(const QImage& page, int grey)
{
    QRect inked;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (qGray(page.pixel(x, y)) < grey)
                inked |= QRect(x, y, 1, 1);
    return inked;
}
