// The CAP, NUM and SCRL panes against the X server's own lock state, set
// from outside the program as another client would.
#include "AppFixture.h"

#include "LockKeyIndicators.h"

#include <QLabel>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace {

// A connection of the test's own to the display the program is on.
class CXkbClient
{
public:
    CXkbClient()
        : m_display(XOpenDisplay(nullptr))
    {
    }
    ~CXkbClient()
    {
        if (m_display)
        {
            // Lock state belongs to the X server and outlives the client that set it, so both
            // locks are released here; otherwise a check that fails midway would leave them on for
            // whatever uses the display next.
            XkbLockModifiers(m_display, XkbUseCoreKbd, LockMask | NumMask(), 0);
            XCloseDisplay(m_display);
        }
    }
    bool IsOpen() const { return m_display != nullptr; }

    // The keymap decides which modifier bit carries Num Lock, so it is looked up, not assumed; 0
    // means that no modifier carries it.
    unsigned NumMask() const { return XkbKeysymToModifiers(m_display, XK_Num_Lock); }

    void Lock(unsigned mask, bool on)
    {
        // The mask picks the bits to change and the last argument gives their values, so
        // Lock(LockMask, false) leaves Num Lock as it was.
        XkbLockModifiers(m_display, XkbUseCoreKbd, mask, on ? mask : 0);
        // Waits until the server has handled the request, so that a state read afterwards is the
        // new one.
        XSync(m_display, False);
    }

private:
    Display* m_display;
};

} // namespace

class LockKeysTest : public QObject
{
    Q_OBJECT

    CAppFixture m_fixture;

private slots:
    void init()
    {
        CAppFixture::ClearSettings();
        QVERIFY(m_fixture.Start());
    }

    void cleanup() { m_fixture.app.reset(); }

    void panesShowTheLocksThatAreOn()
    {
        CXkbClient x;
        QVERIFY(x.IsOpen());
        QVERIFY(x.NumMask() != 0);
        const auto& panes = m_fixture.Frame()->Indicators()->Panes();
        // Starts from both locks off, whatever state the server was in.
        x.Lock(LockMask | x.NumMask(), false);
        QTRY_COMPARE(panes[0]->text(), QString());
        QTRY_COMPARE(panes[1]->text(), QString());

        x.Lock(LockMask, true);
        QTRY_COMPARE(panes[0]->text(), QStringLiteral("CAP"));
        QCOMPARE(panes[1]->text(), QString());
        QVERIFY(ReadLockKeyState().known && ReadLockKeyState().caps);

        x.Lock(x.NumMask(), true);
        QTRY_COMPARE(panes[1]->text(), QStringLiteral("NUM"));
        x.Lock(LockMask, false);
        QTRY_COMPARE(panes[0]->text(), QString());
        QCOMPARE(panes[1]->text(), QStringLiteral("NUM"));
        QCOMPARE(panes[2]->text(), QString());
    }
};

QTEST_MAIN(LockKeysTest)
#include "LockKeysTest.moc"
