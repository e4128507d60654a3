/*
 * Builds a fixed-size modal dialog of an icon, two lines of text and a default button, with no
 * layout manager: the constructor works out each child's place once, through MapDialogRect, from
 * the font the dialog has at that moment. The dialog is the children's parent and so deletes them.
 */
#include "AboutBox.h"

#include "AppIcons.h"
#include "CommandIds.h"
#include "StringTable.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>

CAboutBox::CAboutBox(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("AboutBox"));
    setModal(true);
    setWindowTitle(LoadString(cmd::AboutCaption));
    setFixedSize(MapDialogRect(0, 0, 217, 55).size());

    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("icon"));
    icon->setPixmap(AppIcon().pixmap(32, 32));
    icon->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    icon->setGeometry(MapDialogRect(11, 17, 20, 20));

    auto* version = new QLabel(LoadString(cmd::AboutVersion), this);
    version->setObjectName(QStringLiteral("version"));
    version->setTextFormat(Qt::PlainText);
    version->setGeometry(MapDialogRect(40, 10, 119, 8));

    auto* notice = new QLabel(LoadString(cmd::AboutNotice), this);
    notice->setObjectName(QStringLiteral("notice"));
    notice->setTextFormat(Qt::PlainText);
    notice->setGeometry(MapDialogRect(40, 25, 119, 8));

    auto* ok = new QPushButton(LoadString(cmd::AboutOk), this);
    ok->setObjectName(QStringLiteral("ok"));
    ok->setDefault(true);
    ok->setGeometry(MapDialogRect(178, 7, 32, 14));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    ok->setFocus();
}

QRect CAboutBox::MapDialogRect(int x, int y, int width, int height) const
{
    const QFontMetrics metrics(font());
    const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // The average width of the 52 letters, rounded.
    const int baseX = (metrics.horizontalAdvance(letters) / 26 + 1) / 2;
    const int baseY = metrics.height();
    // Adding half the divisor rounds to the nearest pixel: at baseX 7, 217 units give (1519 + 2) /
    // 4 = 380.
    auto across = [baseX](int units) { return (units * baseX + 2) / 4; };
    auto down = [baseY](int units) { return (units * baseY + 4) / 8; };
    return {across(x), down(y), across(width), down(height)};
}
