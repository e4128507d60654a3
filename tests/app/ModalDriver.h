#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <deque>
#include <functional>

// Answers the modal dialogs that a command opens. The steps run in turn,
// each once, from inside a dialog's own event loop, on the next modal
// widget that no earlier step has handled.
class CModalDriver
{
public:
    using Step = std::function<void(QWidget*)>;

    CModalDriver()
    {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Poll(); });
    }

    // Queues a step that waits up to timeoutMs for its widget; one that
    // never finds it counts as missed.
    void Then(Step step, int timeoutMs = 15000)
    {
        m_steps.push_back({std::move(step), timeoutMs / 10});
        m_timer.start();
    }

    int Pending() const { return int(m_steps.size()); }
    int Missed() const { return m_missed; }

private:
    struct Queued
    {
        Step step;
        int triesLeft;
    };

    void Poll()
    {
        if (m_steps.empty())
            return m_timer.stop();
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal->isVisible() && !modal->property("handledByTest").toBool())
        {
            modal->setProperty("handledByTest", true);
            Step step = std::move(m_steps.front().step);
            m_steps.pop_front();
            step(modal);
            return;
        }
        if (--m_steps.front().triesLeft <= 0)
        {
            m_steps.pop_front();
            ++m_missed;
        }
    }

    QTimer m_timer;
    std::deque<Queued> m_steps;
    int m_missed = 0;
};
