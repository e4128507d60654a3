#pragma once

#include <QImage>
#include <QPoint>
#include <QProcess>
#include <QSize>
#include <QString>

// For the tests that watch the real program from outside, on the X display
// of DISPLAY: photographs of the screen, and the sunburst found in them.

// The whole screen, saved to path as well; null when it cannot be taken.
QImage Screenshot(const QString& path);

// Photographs the screen until the top left part of picture is on it,
// pixel for pixel where picture has lines, for up to ten seconds; the last
// photograph is kept in path and shot. True with the picture's top left
// corner in origin.
bool FindPictureOnScreen(const QImage& picture, QSize part, const QString& path, QImage* shot, QPoint* origin);

// The pixels of the top left part of picture that differ from the
// screenshot at origin.
int Differences(const QImage& shot, QPoint origin, const QImage& picture, QSize part);

// A program started by a test, in a process group of its own so that
// whatever it starts in turn goes with it: ended when the test is done.
class CChildProgram
{
public:
    CChildProgram();
    ~CChildProgram();
    CChildProgram(const CChildProgram&) = delete;
    CChildProgram& operator=(const CChildProgram&) = delete;

    QProcess process;
};
