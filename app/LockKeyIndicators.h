#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>

#include <array>

#include "LockKeyState.h"

class QLabel;
class QStatusBar;

// The CAP, NUM and SCRL panes at the right of the status bar: each shows
// its text while its lock is on and stays blank, at the same width,
// while it is off or the state is unknown. Refreshed on every key press
// and release, when the program becomes active, and when the X server
// reports a keyboard state change.
class CLockKeyIndicators : public QObject, public QAbstractNativeEventFilter
{
    Q_OBJECT

public:
    explicit CLockKeyIndicators(QStatusBar* statusBar);
    ~CLockKeyIndicators() override;

    // The panes, in the order caps, num, scroll.
    const std::array<QLabel*, 3>& Panes() const { return m_panes; }

public slots:
    void Refresh();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    void ScheduleRefresh();

    std::array<QLabel*, 3> m_panes{};
    bool m_refreshPending = false;
};
