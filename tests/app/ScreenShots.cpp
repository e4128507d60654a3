/*
 * Photographs the root window of the X display with ImageMagick's import, looks for a known
 * picture in the photograph and counts the pixels by which the two differ. FindPictureOnScreen
 * repeats Screenshot and FindPicture until they match, and the shot and origin it fills are what
 * Differences takes. The search looks at sampled black pixels alone, so an exact comparison is
 * left to Differences. CChildProgram starts a program as the leader of its own session and ends
 * its whole process group.
 */
#include "ScreenShots.h"

#include <QTest>

#include <vector>

#include <signal.h>
#include <unistd.h>

QImage Screenshot(const QString& path)
{
    QProcess import;
    import.start(QStringLiteral("import"), {"-window", "root", path});
    if (!import.waitForFinished(60000) || import.exitCode() != 0)
        return {};
    return QImage(path).convertToFormat(QImage::Format_RGB32);
}

namespace {

// Where the picture's top left is in the screenshot: the offset at which
// every sampled line pixel of the picture's top left part is on the screen.
bool FindPicture(const QImage& shot, const QImage& picture, QSize part, QPoint* origin)
{
    std::vector<QPoint> samples;
    for (int y = 0; y < part.height(); y += 3)
        for (int x = 0; x < part.width(); x += 3)
            if (picture.pixel(x, y) == qRgb(0, 0, 0))
                samples.push_back({x, y});
    // With no samples every offset would match, so a blank picture would be found at (0, 0).
    if (samples.size() < 50)
        return false;
    for (int oy = 0; oy + part.height() <= shot.height(); ++oy)
        for (int ox = 0; ox + part.width() <= shot.width(); ++ox)
        {
            bool all = true;
            for (const QPoint& s : samples)
                if (shot.pixel(ox + s.x(), oy + s.y()) != qRgb(0, 0, 0))
                {
                    all = false;
                    break;
                }
            if (all)
            {
                *origin = {ox, oy};
                return true;
            }
        }
    return false;
}

} // namespace

bool FindPictureOnScreen(const QImage& picture, QSize part, const QString& path, QImage* shot, QPoint* origin)
{
    // The waits alone make 50 x 200 ms = 10 s; taking the photographs comes on top.
    for (int attempt = 0; attempt < 50; ++attempt)
    {
        QTest::qWait(200);
        *shot = Screenshot(path);
        if (!shot->isNull() && FindPicture(*shot, picture, part, origin))
            return true;
    }
    return false;
}

int Differences(const QImage& shot, QPoint origin, const QImage& picture, QSize part)
{
    int differences = 0;
    for (int y = 0; y < part.height(); ++y)
        for (int x = 0; x < part.width(); ++x)
            differences += shot.pixel(origin.x() + x, origin.y() + y) != picture.pixel(x, y);
    return differences;
}

CChildProgram::CChildProgram()
{
    process.setChildProcessModifier([] { ::setsid(); });
}

CChildProgram::~CChildProgram()
{
    if (process.state() == QProcess::NotRunning)
        return;
    // After setsid the child's pid is also its group's id. It is kept here because processId() is
    // 0 once the child has ended.
    const pid_t group = pid_t(process.processId());
    ::kill(-group, SIGTERM);
    if (!process.waitForFinished(10000))
        ::kill(-group, SIGKILL);
    process.waitForFinished(10000);
}
