#pragma once

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>

// Answers the modal dialogs that a command opens. Each step runs once,
// from inside the dialog's own event loop, on the next modal widget that
// no earlier step has handled; steps can queue further steps.
class CModalDriver
{
public:
    using Step = std::function<void(QWidget*)>;

    // Waits up to timeoutMs for the next modal widget, then runs step on
    // it. A step that never finds its widget counts as missed.
    void Then(Step step, int timeoutMs = 15000)
    {
        ++m_pending;
        auto* timer = new QTimer(qApp);
        timer->setInterval(10);
        const int tries = timeoutMs / 10;
        auto count = std::make_shared<int>(0);
        QObject::connect(timer, &QTimer::timeout, [this, timer, step, count, tries] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal && modal->isVisible() && !modal->property("handledByTest").toBool())
            {
                modal->setProperty("handledByTest", true);
                timer->stop();
                timer->deleteLater();
                --m_pending;
                step(modal);
                return;
            }
            if (++*count >= tries)
            {
                timer->stop();
                timer->deleteLater();
                --m_pending;
                ++m_missed;
            }
        });
        timer->start();
    }

    int Pending() const { return m_pending; }
    int Missed() const { return m_missed; }

private:
    int m_pending = 0;
    int m_missed = 0;
};
