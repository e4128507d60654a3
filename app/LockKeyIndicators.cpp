#include "LockKeyIndicators.h"

#include "CommandIds.h"
#include "StringTable.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QStatusBar>
#include <QTimer>

namespace {
const int kIndicatorIds[3] = {cmd::IndicatorCaps, cmd::IndicatorNum, cmd::IndicatorScroll};
} // namespace

CLockKeyIndicators::CLockKeyIndicators(QStatusBar* statusBar)
    : QObject(statusBar)
{
    for (int i = 0; i < 3; ++i)
    {
        auto* pane = new QLabel(statusBar);
        pane->setObjectName(QStringLiteral("indicator%1").arg(kIndicatorIds[i]));
        pane->setAlignment(Qt::AlignCenter);
        pane->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        // Wide enough for the text, so the bar does not shift when it appears.
        const int textWidth = pane->fontMetrics().horizontalAdvance(LoadString(kIndicatorIds[i]));
        pane->setMinimumWidth(textWidth + pane->fontMetrics().averageCharWidth() * 2);
        statusBar->addPermanentWidget(pane);
        m_panes[i] = pane;
    }
    qApp->installEventFilter(this);
    QCoreApplication::instance()->installNativeEventFilter(this);
    Refresh();
}

CLockKeyIndicators::~CLockKeyIndicators()
{
    QCoreApplication::instance()->removeNativeEventFilter(this);
}

void CLockKeyIndicators::Refresh()
{
    m_refreshPending = false;
    const LockKeyState state = ReadLockKeyState();
    const bool on[3] = {state.caps, state.num, state.scroll};
    for (int i = 0; i < 3; ++i)
        m_panes[i]->setText(state.known && on[i] ? LoadString(kIndicatorIds[i]) : QString());
}

void CLockKeyIndicators::ScheduleRefresh()
{
    // Several events in a row cost one query.
    if (m_refreshPending)
        return;
    m_refreshPending = true;
    QTimer::singleShot(0, this, &CLockKeyIndicators::Refresh);
}

bool CLockKeyIndicators::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type())
    {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ApplicationActivate:
        ScheduleRefresh();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

bool CLockKeyIndicators::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    // Core X events have numbers below 64; above them are the extensions',
    // among them XKB's state notifications when a lock changes, even while
    // another program has the keyboard.
    if (eventType == "xcb_generic_event_t" && message)
    {
        const unsigned type = *static_cast<const unsigned char*>(message) & 0x7f;
        if (type >= 64)
            ScheduleRefresh();
    }
    return false;
}
