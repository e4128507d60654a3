#pragma once

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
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
// widget that no earlier step has handled. A step that finds no widget in
// its time counts as missed, and then every dialog still open is closed, so
// that the command returns and the test fails instead of waiting forever
// for an answer no step will give.
class CModalDriver
{
public:
    using Step = std::function<void(QWidget*)>;

    CModalDriver()
    {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Poll(); });
    }

    // Queues a step that waits up to timeoutMs for its widget, counted from
    // when the step before it ran.
    void Then(Step step, int timeoutMs = 60000)
    {
        if (m_steps.empty())
            m_waiting.start();
        m_steps.push_back({std::move(step), timeoutMs});
        m_timer.start();
    }

    int Pending() const { return int(m_steps.size()); }
    int Missed() const { return m_missed; }

private:
    struct Queued
    {
        Step step;
        int timeoutMs;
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
            m_waiting.start();
            return;
        }
        if (m_waiting.elapsed() > m_steps.front().timeoutMs)
        {
            m_steps.clear();
            ++m_missed;
            CloseEveryDialog();
        }
    }

    static void CloseEveryDialog()
    {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<QDialog*>(widget); dialog && dialog->isVisible())
            {
                qWarning("CModalDriver: a step found no dialog in its time; closing '%s' (%s)",
                         qPrintable(dialog->windowTitle()), dialog->metaObject()->className());
                QTimer::singleShot(0, dialog, &QDialog::reject);
            }
    }

    QTimer m_timer;
    QElapsedTimer m_waiting;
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
