#include "QtFontPrompts.h"

#include "CommandIds.h"
#include "FontConfigWarmUp.h"
#include "StringTable.h"
#include "font/Quoted.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <QTreeView>

namespace {

// Qt's own widget dialog, used where the desktop offers none, opens too
// small to show a file's size, type and date: make it larger, give those
// columns the width their texts need and the name the rest. A dialog of
// the desktop's own has no such view and is left as it is.
void FitToItsColumns(QFileDialog& dialog)
{
    auto* details = dialog.findChild<QTreeView*>();
    if (!details)
        return;
    QSize size = QSize(60, 32) * dialog.fontMetrics().height();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableSize());
    dialog.resize(size.expandedTo(dialog.sizeHint()));
    QHeaderView* header = details->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int column = 1; column < header->count(); ++column)
        header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
}

} // namespace

CQtFontPrompts::CQtFontPrompts(QString bundledFolder)
    : m_bundledFolder(std::move(bundledFolder))
{
}

QString CQtFontPrompts::BundledFontsFolder()
{
    // The same paths from the program's folder as the build and the
    // installation lay out; the installed one first, so that a program
    // installed somewhere never takes a stray folder for a build's.
    const QString programFolder = QCoreApplication::applicationDirPath();
    for (const char* relative : {LUMARINT_FONTS_FROM_INSTALLED, LUMARINT_FONTS_FROM_BUILT})
    {
        const QString folder = QDir::cleanPath(programFolder + QLatin1Char('/') + QLatin1String(relative));
        if (QFileInfo(folder + QStringLiteral("/HersheyStrokes.csv")).isFile())
            return folder;
    }
    return QString();
}

void CQtFontPrompts::ShowMessage(const std::string& caption, const std::string& text)
{
    CFontConfigWarmUp::Finish(); // before the dialog measures its text
    QMessageBox box(QMessageBox::NoIcon, QString::fromStdString(caption), QString::fromStdString(text),
                    QMessageBox::Ok, nullptr);
    box.exec();
}

std::string CQtFontPrompts::ChooseOpenFile(const FileDialogSettings& settings)
{
    CFontConfigWarmUp::Finish(); // before the dialog measures its text
    QString folder = QDir::fromNativeSeparators(QString::fromStdString(settings.initialDirectory));
    QString file = QString::fromStdString(settings.initialFileName);
    const QString bundled = QString::fromStdString(settings.bundledFileName);
    if (!m_bundledFolder.isEmpty() && !bundled.isEmpty() && QFileInfo(QDir(m_bundledFolder).filePath(bundled)).isFile())
    {
        folder = m_bundledFolder;
        file = bundled;
    }
    QFileDialog dialog(nullptr, QString::fromStdString(settings.title), folder);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(settings.fileMustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    // The filter's name shows its pattern, as in "Font Stroke File (*.csv)".
    QString filter = QString::fromStdString(settings.filterName);
    if (!filter.contains(QLatin1Char('(')))
        filter += QStringLiteral(" (%1)").arg(QString::fromStdString(settings.filterPattern));
    dialog.setNameFilter(filter);
    dialog.selectFile(file);
    FitToItsColumns(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return settings.initialFileName;
    return QDir::toNativeSeparators(dialog.selectedFiles().constFirst()).toStdString();
}

Status CQtFontPrompts::Wait(const std::string& folder, const std::function<bool()>& tryLock)
{
    CFontConfigWarmUp::Finish(); // before the dialog measures its text
    QMessageBox box(QMessageBox::Information, LoadString(cmd::AppTitle),
                    LoadString(cmd::CacheLockWait).arg(QString::fromStdString(Escaped(folder))),
                    QMessageBox::Cancel, nullptr);
    QTimer poll;
    poll.setInterval(50);
    QObject::connect(&poll, &QTimer::timeout, &box, [&box, &tryLock] {
        if (tryLock())
            box.done(QMessageBox::Ok);
    });
    poll.start();
    if (box.exec() == QMessageBox::Ok)
        return Done();
    return Failed("the wait for another import or save of that folder was cancelled");
}
