#pragma once

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <deque>
#include <functional>
#include <memory>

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
            // Run outside this timer's own event, so that a dialog the
            // step opens in turn can be answered by the next step.
            QPointer<QWidget> target(modal);
            QTimer::singleShot(0, modal, [step, target] {
                if (target)
                    step(target);
            });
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

// Types path's name into a file dialog showing path's folder and accepts
// it, as a person would. The dialog reads its folders in the background,
// so the choice is made again until it takes: until the dialog closes, or
// asks a question of its own (replace the file?), which shows that it has
// taken. Choosing again after that question is answered would ask it again
// with no step left to answer it, which a loaded machine made happen.
inline void AcceptFileDialog(QFileDialog* dialog, const QString& path)
{
    const QFileInfo info(path);
    auto choose = [dialog, info] {
        dialog->setDirectory(info.absolutePath());
        if (auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
            edit->setText(info.fileName());
        static_cast<QDialog*>(dialog)->accept();
    };
    auto* retry = new QTimer(dialog);
    retry->setInterval(50);
    auto tries = std::make_shared<int>(0);
    QObject::connect(retry, &QTimer::timeout, dialog, [dialog, retry, choose, tries] {
        if (!dialog->isVisible() || ++*tries > 200 || QApplication::activeModalWidget() != dialog)
            return retry->stop();
        choose();
    });
    retry->start();
    choose();
}
