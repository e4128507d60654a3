/*
 * Queues Qt's log messages from construction until Started() or the destructor, then replays them
 * in order to the handler installed before. A fatal message in that span ends the process with one
 * line on stderr instead. The state sits in one mutex-guarded static, because a Qt message handler
 * is a plain function that gets no pointer to an owner.
 */
#include "PlatformStart.h"

#include <QByteArray>
#include <QList>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace {

struct HeldMessage
{
    QtMsgType type;
    // Copies, since the context's pointers need not outlive the handler call.
    QByteArray category, file, function;
    int line;
    QString text;
};

struct Held
{
    std::mutex mutex;
    bool holding = false;
    QString programName;
    QtMessageHandler previous = nullptr;
    QList<HeldMessage> messages;
};

Held& TheHeld()
{
    static Held held;
    return held;
}

// Why no platform started: neither display named, or what Qt's platform
// code said first.
QString Reason(const QList<HeldMessage>& messages)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return QStringLiteral("neither DISPLAY nor WAYLAND_DISPLAY is set");
    for (const HeldMessage& message : messages)
        if (message.category.startsWith("qt.qpa"))
            return message.text.trimmed();
    return messages.isEmpty() ? QStringLiteral("no window system") : messages.constFirst().text.trimmed();
}

void Hold(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    Held& held = TheHeld();
    std::unique_lock<std::mutex> lock(held.mutex);
    // Another thread can get here after Started() clears the flag but before the handler is put
    // back. The lock is dropped before forwarding, as previous may itself log and re-enter.
    if (!held.holding)
    {
        const QtMessageHandler previous = held.previous;
        lock.unlock();
        if (previous)
            previous(type, context, text);
        return;
    }
    if (type == QtFatalMsg)
    {
        // The fatal text is not in the list: if it comes first, with a display variable set, the
        // reason is "no window system".
        const QString line =
            QStringLiteral("%1: cannot connect to a display (%2)\n").arg(held.programName, Reason(held.messages));
        std::fputs(line.toLocal8Bit().constData(), stderr);
        std::fflush(stderr);
        std::_Exit(1);
    }
    held.messages.append({type, QByteArray(context.category), QByteArray(context.file), QByteArray(context.function),
                          context.line, text});
}

} // namespace

CPlatformStart::CPlatformStart(QString programName)
{
    Held& held = TheHeld();
    // Held across the install, so another thread's message waits in Hold until previous is stored.
    std::lock_guard<std::mutex> lock(held.mutex);
    held.programName = std::move(programName);
    held.holding = true;
    held.previous = qInstallMessageHandler(Hold);
}

CPlatformStart::~CPlatformStart()
{
    Started();
}

void CPlatformStart::Started()
{
    Held& held = TheHeld();
    QList<HeldMessage> messages;
    QtMessageHandler previous;
    {
        std::lock_guard<std::mutex> lock(held.mutex);
        // The destructor's call after an explicit one ends here.
        if (!held.holding)
            return;
        held.holding = false;
        messages.swap(held.messages);
        previous = held.previous;
    }
    qInstallMessageHandler(previous);
    for (const HeldMessage& message : messages)
    {
        const QMessageLogContext context(message.file.constData(), message.line, message.function.constData(),
                                         message.category.constData());
        if (previous)
            previous(message.type, context, message.text);
        else
            qt_message_output(message.type, context, message.text);
    }
}
