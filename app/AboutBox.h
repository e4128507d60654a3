#pragma once

#include <QDialog>

// The About box: the program's icon, name and version, and the notice
// line. Laid out in dialog units, so it scales with the platform's font.
class CAboutBox : public QDialog
{
    Q_OBJECT

public:
    explicit CAboutBox(QWidget* parent = nullptr);

    // Dialog units to pixels at this dialog's font: a quarter of the
    // average character width across, an eighth of the line height down.
    QRect MapDialogRect(int x, int y, int width, int height) const;
};
