#include "QtFontPrompts.h"

#include <QDir>
#include <QFileDialog>
#include <QMessageBox>

void CQtFontPrompts::ShowMessage(const std::string& caption, const std::string& text)
{
    QMessageBox box(QMessageBox::NoIcon, QString::fromStdString(caption), QString::fromStdString(text),
                    QMessageBox::Ok, nullptr);
    box.exec();
}

std::string CQtFontPrompts::ChooseOpenFile(const FileDialogSettings& settings)
{
    QFileDialog dialog(nullptr, QString::fromStdString(settings.title),
                       QDir::fromNativeSeparators(QString::fromStdString(settings.initialDirectory)));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(settings.fileMustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    // The filter's name shows its pattern, as in "Font Stroke File (*.csv)".
    QString filter = QString::fromStdString(settings.filterName);
    if (!filter.contains(QLatin1Char('(')))
        filter += QStringLiteral(" (%1)").arg(QString::fromStdString(settings.filterPattern));
    dialog.setNameFilter(filter);
    dialog.selectFile(QString::fromStdString(settings.initialFileName));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return settings.initialFileName;
    return QDir::toNativeSeparators(dialog.selectedFiles().constFirst()).toStdString();
}
