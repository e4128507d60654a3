// The text window, offscreen, at the scale of QT_SCALE_FACTOR: what is
// typed is drawn as the rasteriser draws the strokes the text command
// computes, pixel for pixel; characters without a glyph are marked and
// named; the figures, the travel, zoom and pan; export byte for byte as
// the tool writes; copy, print and preview; its settings over a restart.
#include "AppFixture.h"
#include "ModalDriver.h"
#include "support/PdfPage.h"
#include "support/TempDir.h"

#include "CommandIds.h"
#include "FontList.h"
#include "PrintModule.h"
#include "SharedPrinter.h"
#include "TextView.h"
#include "TextWindow.h"

#include "draw/TextDrawing.h"
#include "qtrender/TextPicture.h"
#include "font/CacheLoading.h"
#include "font/FontNames.h"
#include "render/RasterSurface.h"
#include "render/ScaledRasterSurface.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QWheelEvent>

#include <cmath>

namespace {

// A text and the text command's options for it, set in the window's
// controls and given to the tool.
struct TextCase
{
    // Names the data row of the typing test; the cases built inside single tests leave it empty,
    // as nothing reads it there.
    const char* name;
    const char* text; // UTF-8; line feeds typed as Return
    int font;
    double size;
    // Passed on unresolved to the Width control; StyleOf and ToolArguments each turn 0 into "as
    // wide as the size" in their own way.
    double width; // 0: the size
    double angle;
    Align align;
    double lineHeight;
    Spacing spacing;
    Unit unit;
    FontScript script = FontScript::Latin; // the font's, as its name says
};

// Tests pick these by index: the export rows carry 0 to 3, the figures and copy tests take 1, the
// restart test takes 2. A new case belongs at the end, or those numbers must move with it.
const TextCase kCases[] = {
    {"two lines in font 0", "Hello,\nplotter!", 0, 16, 0, 0, Align::Left, 1.5, Spacing::Proportional, Unit::Px},
    {"turned, centred, mono, in mm", "Ai Bj\nxyz 42", 3, 5, 7, 30, Align::Center, 1.2, Spacing::Mono, Unit::Mm},
    {"right aligned, in inches, lines upward", "One\nTwo three", 7, 0.25, 0.3, -15, Align::Right, -1,
     Spacing::Proportional, Unit::In},
    {"Greek letters in the Greek font", "\xCE\xB1\xCE\xB2\xCE\xB3 \xCE\x91\xCE\x92\xCE\x93", 10, 20, 0, 0,
     Align::Left, 1.5, Spacing::Proportional, Unit::Px, FontScript::Greek},
};

// These three tables are indexed by the numeric value of Align, Spacing and Unit, so their order
// must follow the enums. Enter() relies on the same numbers as combo box positions.
const char* const kAlignWords[] = {"left", "center", "right"};
const char* const kSpacingWords[] = {"proportional", "mono"};
const char* const kUnitWords[] = {"px", "mm", "in"};

// The style the expected strokes are computed with. It has to say the same as ToolArguments() and
// Enter() do for a case: a width of 0 becomes the size, and characters without a glyph are
// skipped, as with --missing skip.
TextStyle StyleOf(const TextCase& c)
{
    TextStyle style;
    style.font = c.font;
    style.height = c.size;
    style.width = c.width > 0 ? c.width : c.size;
    style.angleDegrees = c.angle;
    style.align = c.align;
    style.lineHeight = c.lineHeight;
    style.spacing = c.spacing;
    style.skipMissing = true;
    style.script = c.script;
    return style;
}

// The tool's command line for the case: what the window exports must be
// what this writes.
QStringList ToolArguments(const TextCase& c)
{
    // Seventeen significant digits bring any double back exactly, so the tool computes with the
    // very numbers the window holds. With fewer digits the two files could differ in a last
    // decimal.
    QStringList args{"text", "--font", QString::number(c.font), "--size", QString::number(c.size, 'g', 17),
                     "--angle", QString::number(c.angle, 'g', 17), "--align", kAlignWords[int(c.align)],
                     "--line-height", QString::number(c.lineHeight, 'g', 17), "--spacing",
                     kSpacingWords[int(c.spacing)], "--unit", kUnitWords[int(c.unit)], "--missing", "skip"};
    // A width of 0 is no width to ask for, so the option is left out and the tool falls back on
    // its own rule for it.
    if (c.width > 0)
        args << "--width" << QString::number(c.width, 'g', 17);
    return args;
}

// Strokes of one colour for the oracle picture.
struct InkedStrokes
{
    // Drawn in the order of the list given to Oracle(), so a later layer covers an earlier one
    // where they cross.
    std::vector<Stroke> strokes;
    QRgb colour;
};

// The picture the view must show: white, and every stroke's points,
// placed as the view places them and taken to the nearest whole pixel
// (a half up), joined by the core rasteriser's lines: exact at ratio 1,
// its antialiased lines one pixel wide at any other ratio.
QImage Oracle(const CTextView& view, const std::vector<InkedStrokes>& layers)
{
    // Sizes and coordinates in the view are logical pixels; the image is in device pixels. At
    // ratio 1.5 a viewport 401 wide gives lround(601.5), an image 602 wide.
    const double ratio = view.viewport()->devicePixelRatioF();
    const QSize size = view.viewport()->size();
    QImage image(int(std::lround(size.width() * ratio)), int(std::lround(size.height() * ratio)),
                 QImage::Format_RGB32);
    image.fill(Qt::white);
    const StrokePlacement at = view.Placement();
    // The buffer draws straight into the image's memory and holds no copy, so the image must stay
    // alive and unshared while the surfaces draw. The stride is counted in pixels, hence the bytes
    // of a line divided by the 4 of an RGB32 pixel.
    const CPixelBuffer buffer{reinterpret_cast<uint32_t*>(image.bits()), image.bytesPerLine() / 4, image.width(),
                              image.height(), 0, 0};
    // Layers are painted one over the other: the travel test lists its moves before the ink and so
    // expects the ink on top.
    for (const InkedStrokes& layer : layers)
    {
        // Both surfaces are set up on the same buffer, and the ratio decides below which of them
        // draws. The scaled one is given the ratio and takes the same logical coordinates as the
        // exact one.
        CRasterSurface exact(buffer, layer.colour);
        CScaledRasterSurface scaled(buffer, ratio, 0, 0, layer.colour);
        // A stroke of n points gives n - 1 lines. Starting at 1 also means that an empty stroke or
        // a single point draws nothing.
        for (const Stroke& stroke : layer.strokes)
            for (size_t i = 1; i < stroke.size(); ++i)
            {
                // Floor of the value plus a half sends halves upward on both sides of zero: 2.5
                // becomes 3 and -2.5 becomes -2, where lround would give -3. Points left of or
                // above the view would be a pixel off with the other rounding.
                const auto x = [&](DrawPoint p) { return int(std::floor(p.x * at.scale + at.dx + 0.5)); };
                const auto y = [&](DrawPoint p) { return int(std::floor(p.y * at.scale + at.dy + 0.5)); };
                if (ratio == 1)
                    exact.Line(x(stroke[i - 1]), y(stroke[i - 1]), x(stroke[i]), y(stroke[i]));
                else
                    scaled.Line(x(stroke[i - 1]), y(stroke[i - 1]), x(stroke[i]), y(stroke[i]));
            }
    }
    return image;
}

// Takes the viewport alone, without scroll bars or frame, in device pixels. The conversion to
// RGB32 gives it the format of the Oracle() picture, so that pixels compare as plain numbers.
QImage Grab(const CTextView& view)
{
    return view.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Counts the pixels that differ and logs the first five. Images of different sizes give -1, so a
// comparison with 0 fails for them too.
int Differences(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return -1;
    int differences = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
            {
                if (differences < 5)
                    qInfo("difference at %d,%d: %08x, not %08x", x, y, a.pixel(x, y), b.pixel(x, y));
                ++differences;
            }
    return differences;
}

// Counts exact matches of the colour only. An antialiased edge blended with the background is not
// counted, which is why callers ask for a least number of coloured pixels at ratio 1 only.
int PixelsOf(const QImage& image, QRgb colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixel(x, y) == colour;
    return n;
}

// A file that cannot be opened reads as empty. Two such files would compare equal, so the export
// test checks the size of one side first.
QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Runs the tool; its standard error when it fails.
bool RunTool(const QStringList& args, QString* err = nullptr)
{
    QProcess tool;
    tool.start(QStringLiteral(LUMARINT_FONTS_TOOL), args);
    // Success needs all three: an end within a minute, no crash, and exit code 0. A tool that
    // could not be started fails at the first of them.
    const bool ran = tool.waitForFinished(60000) && tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
    // Filled after a success as well, with whatever the tool wrote to its standard error.
    if (err)
        *err = QString::fromLocal8Bit(tool.readAllStandardError());
    return ran;
}

} // namespace

// Each test compares the running program with a second source: strokes computed here with m_font,
// or files written by the command line tool. The fonts are imported once in initTestCase(); init()
// then starts the program anew with cleared settings for each test, and cleanup() ends it. The
// font caches on disk are therefore shared by all tests, while settings and windows are not.
class TextWindowTest : public QObject
{
    Q_OBJECT

    CAppFixture m_fixture;
    // Loaded once from the caches the tool wrote, and read by DrawingOf() for the expected
    // strokes.
    CStrokeFont m_font;

    // Asks the program anew each time instead of keeping a pointer, because tests end and restart
    // the program. It is null until the window has first been opened, so View() may be used only
    // after that.
    CTextWindow* Window() const { return m_fixture.app->TextWindow(); }
    CTextView* View() const { return Window()->View(); }

    // Opens the window from the View menu.
    bool Open()
    {
        QAction* item = m_fixture.Action(cmd::ViewTextWindow);
        if (!item || !item->isCheckable())
            return false;
        // The menu item toggles: triggering it while checked would close the window. So Open() may
        // also be called when the window is already there.
        if (!item->isChecked())
            item->trigger();
        // The item's check mark must agree with the window, and the wait lets the window be
        // exposed before a test grabs pictures of it.
        return Window() && Window()->isVisible() && item->isChecked() && QTest::qWaitForWindowExposed(Window());
    }

    // The case's options in the window's controls, and its text typed.
    void Enter(const TextCase& c)
    {
        // The window must be open already. A QVERIFY in here returns from this helper only; the
        // calling test is marked as failed but runs on.
        CTextWindow& w = *Window();
        QVERIFY(w.FontList()->ChooseFont(c.font));
        w.findChild<QDoubleSpinBox*>(QStringLiteral("Size"))->setValue(c.size);
        w.findChild<QDoubleSpinBox*>(QStringLiteral("Width"))->setValue(c.width);
        w.findChild<QDoubleSpinBox*>(QStringLiteral("Angle"))->setValue(c.angle);
        // The combo boxes list their choices in the order of the enums, so the enum's number is
        // the index. The restart test reads them back the same way.
        w.findChild<QComboBox*>(QStringLiteral("Align"))->setCurrentIndex(int(c.align));
        w.findChild<QDoubleSpinBox*>(QStringLiteral("LineHeight"))->setValue(c.lineHeight);
        w.findChild<QComboBox*>(QStringLiteral("Spacing"))->setCurrentIndex(int(c.spacing));
        w.findChild<QComboBox*>(QStringLiteral("Unit"))->setCurrentIndex(int(c.unit));
        Type(QString::fromUtf8(c.text));
    }

    // Replaces whatever the editor holds by sending key events, so the text takes the path of real
    // typing, one change at a time, and not that of a single setPlainText().
    void Type(const QString& text)
    {
        QPlainTextEdit* editor = Window()->Editor();
        editor->setFocus();
        editor->selectAll();
        // Removes the selected text even when the new text is empty and no further key follows.
        QTest::keyClick(editor, Qt::Key_Delete);
        const QStringList lines = text.split(QLatin1Char('\n'));
        for (int i = 0; i < lines.size(); ++i)
        {
            // Return is pressed between lines, not after the last: "One\nTwo three" takes one
            // Return and leaves no empty line at the end.
            if (i > 0)
                QTest::keyClick(editor, Qt::Key_Return);
            // One key a character, as a keyboard layout that has it types
            // it: the key's text is the character.
            for (const char32_t ch : lines[i].toUcs4())
            {
                // Going through UTF-32 keeps a character beyond U+FFFF whole: its two UTF-16 units
                // arrive in one key press.
                const QString character = QString::fromUcs4(&ch, 1);
                // The editor inserts the text an event carries, so the key code may stay unknown.
                // That lets Greek letters be typed with no matching keyboard layout.
                QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, character);
                QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, character);
                QApplication::sendEvent(editor, &press);
                QApplication::sendEvent(editor, &release);
            }
        }
    }

    // The expected drawing for a case, laid out with the test's own font. The text is separate
    // from the case because some tests take it from the editor. If the layout fails, an empty
    // Drawing comes back.
    Drawing DrawingOf(const TextCase& c, const std::string& text, std::vector<MissingCharacter>* missing = nullptr)
    {
        Result<Drawing> drawing = TextDrawing(m_font, StyleOf(c), c.unit, text, missing);
        return drawing ? std::move(drawing).Value() : Drawing{};
    }

private slots:
    void initTestCase()
    {
        // Has to come first: the import below is given no cache folder, and the caches are read
        // back from the default paths, so these folders must belong to the test before anything is
        // written.
        QVERIFY2(FoldersAreTheTestsOwn(), kRunByCtest);
        // The bundled fonts, as the tool imports them.
        const QString bundled = QStringLiteral(LUMARINT_BUNDLED_FONTS);
        QString err;
        QVERIFY2(RunTool({"import", bundled + "/HersheyStrokes.csv", bundled + "/TranslationChart.CSV"}, &err),
                 qPrintable(err));
        // Read from the default paths, which proves that the import put its caches there.
        Result<CStrokeFont> loaded = LoadCaches(CachePaths::Default());
        QVERIFY(loaded);
        m_font = std::move(loaded).Value();
        // Must be set before init() calls Start() for the first time, which happens after this
        // function returns.
        m_fixture.writeDemoCaches = false;
    }

    // The settings are cleared before the program starts, because at its start it already reads
    // from them whether the text window was open. Otherwise one test's window would turn up in the
    // next.
    void init()
    {
        CAppFixture::ClearSettings();
        QVERIFY(m_fixture.Start());
    }

    // QTest calls this after a failed test too, so the next init() does not start a program beside
    // one still running.
    void cleanup() { m_fixture.app.reset(); }

    // The window is made at its first opening. Closing it afterwards only hides it, so Window()
    // stays valid and the menu item brings the same window back.
    void viewMenuOpensAndClosesTheWindow()
    {
        QVERIFY(!Window());
        QVERIFY(Open());
        QCOMPARE(Window()->windowTitle(), QStringLiteral("Text Window - Lumarint"));
        // A window of its own beside the main one, which the program's end
        // does not wait for.
        QVERIFY(Window()->isWindow());
        QVERIFY(Window() != m_fixture.Frame()->window());
        QVERIFY(!Window()->testAttribute(Qt::WA_QuitOnClose));
        // Closing from the window's own menu has to take the check mark off the main window's item
        // as well.
        Window()->Action(cmd::TextClose)->trigger();
        QVERIFY(!Window()->isVisible());
        QVERIFY(!m_fixture.Action(cmd::ViewTextWindow)->isChecked());
        m_fixture.Action(cmd::ViewTextWindow)->trigger();
        QVERIFY(Window()->isVisible());
        m_fixture.Action(cmd::ViewTextWindow)->trigger();
        QVERIFY(!Window()->isVisible());
    }

    void opensBesideTheMainWindowWhereTheScreenHasRoom()
    {
        const QRect screen = m_fixture.Frame()->screen()->availableGeometry();
        // The main window is made as narrow as it can be and put at the screen's left edge, which
        // leaves the most room to its right.
        const int narrow = m_fixture.Frame()->minimumSizeHint().width();
        m_fixture.Frame()->setGeometry(QRect(screen.topLeft(), QSize(narrow, screen.height() / 2)));
        // Lets the new geometry arrive before the text window is placed by it.
        QTest::qWait(50);
        QVERIFY(Open());
        const QRect main = m_fixture.Frame()->frameGeometry();
        const QRect text = Window()->frameGeometry();
        const QString seen = QStringLiteral("%1,%2 %3x%4 beside %5,%6 %7x%8")
                                 .arg(text.x()).arg(text.y()).arg(text.width()).arg(text.height())
                                 .arg(main.x()).arg(main.y()).arg(main.width()).arg(main.height());
        qInfo("%s", qPrintable(seen));
        // (At a large scale the screen offscreen is too small for both.)
        const int needed = std::max(CTextWindow::kNarrowest, Window()->minimumSizeHint().width());
        // The space asked for is the least width of the contents plus the frame's borders, which
        // are frame width less inner width. QRect::right() is the last column inside, so the
        // difference counts free columns: a screen up to column 799 and a main window up to 399
        // leave 400.
        if (screen.right() - main.right() >= needed + text.width() - Window()->width())
        {
            QVERIFY2(text.left() > main.right() && text.right() <= screen.right(), qPrintable(seen));
            // Beside the main window also means level with its top edge.
            QCOMPARE(text.top(), main.top());
        }
        else
            QVERIFY2(text.left() <= main.right(), qPrintable(seen));
    }

    void fontsAreListedByNumberAndNameWithASampleOfEach()
    {
        QVERIFY(Open());
        CFontList* fonts = Window()->FontList();
        // The position in this list is the font's number, as the loop compares item n with name n.
        const char* const names[] = {"Roman Simplex",  "Roman Duplex",   "Roman Triplex", "Times Roman",
                                     "Times Italic",   "Times Bold",     "Script Simplex", "Script Complex",
                                     "Gothic English", "Gothic German",  "Greek",          "Cyrillic"};
        QCOMPARE(fonts->count(), 12);
        for (int n = 0; n < 12; ++n)
        {
            QCOMPARE(fonts->itemText(n), QStringLiteral("%1  %2").arg(n).arg(names[n]));
            // Asked for at the window's ratio, so the sample is judged at the resolution in which
            // the list shows it.
            const QImage sample = fonts->itemIcon(n).pixmap(fonts->iconSize(), Window()->devicePixelRatioF()).toImage();
            int inked = 0;
            for (int y = 0; y < sample.height(); ++y)
                for (int x = 0; x < sample.width(); ++x)
                    inked += qAlpha(sample.pixel(x, y)) > 128;
            // More than 60 opaque pixels tell a drawn sample from an empty icon or a stray dot.
            QVERIFY2(inked > 60, qPrintable(QStringLiteral("font %1: %2 pixels").arg(n).arg(inked)));
        }
        // Each sample in its own font.
        const QImage first = fonts->itemIcon(0).pixmap(fonts->iconSize(), 1).toImage();
        // Two fonts are compared because a list drawing every sample in font 0 would pass the ink
        // count above.
        QVERIFY(first != fonts->itemIcon(7).pixmap(fonts->iconSize(), 1).toImage());

        // Caches without the names file: the fonts go by number.
        const QString namesFile = QString::fromStdString(FontNamesPath(CachePaths::Default()));
        // Kept in memory so that the file can be written back at the end: the caches are imported
        // only once for all tests.
        const QByteArray kept = ReadFile(namesFile);
        QVERIFY(!kept.isEmpty());
        QVERIFY(QFile::remove(namesFile));
        // The program is ended and started again so that it loads the caches without the names
        // file.
        m_fixture.app.reset();
        QVERIFY(m_fixture.Start());
        QVERIFY(Open());
        for (int n = 0; n < 12; ++n)
            QCOMPARE(Window()->FontList()->itemText(n), QStringLiteral("Font %1").arg(n));
        // Later tests expect the caches as imported, names included.
        QFile restored(namesFile);
        QVERIFY(restored.open(QIODevice::WriteOnly) && restored.write(kept) == kept.size());
    }

    // A row carries only the index into kCases, so TextCase need not be made known to Qt's type
    // system for QFETCH.
    void typingDrawsTheStrokesOfTheTextCommand_data()
    {
        QTest::addColumn<int>("row");
        for (int i = 0; i < int(std::size(kCases)); ++i)
            QTest::newRow(kCases[i].name) << i;
    }

    void typingDrawsTheStrokesOfTheTextCommand()
    {
        QFETCH(int, row);
        const TextCase& c = kCases[row];
        QVERIFY(Open());
        Enter(c);
        const Drawing drawing = DrawingOf(c, c.text);
        // Guards the comparisons that follow: with no strokes, a blank view would equal a blank
        // expected picture and prove nothing.
        QVERIFY(!drawing.paths.empty() && drawing.paths[0].strokes.size() > 10);
        QCOMPARE(Window()->MissingText(), QString());
        // Fitted to the view, then at the real size, then zoomed and moved.
        QVERIFY(View()->ZoomsToFit());
        // Oracle() reads the view's placement at the moment of the call. The same line therefore
        // serves for every zoom and scroll position, as long as nothing changes between the grab
        // and the oracle.
        QCOMPARE(Differences(Grab(*View()), Oracle(*View(), {{drawing.paths[0].strokes, textpicture::kInk}})), 0);
        // Sent to the window and not to the view, so the shortcut itself is tested along with the
        // zoom.
        QTest::keyClick(Window(), Qt::Key_1, Qt::ControlModifier);
        QCOMPARE(View()->Zoom(), 1.0);
        QCOMPARE(Differences(Grab(*View()), Oracle(*View(), {{drawing.paths[0].strokes, textpicture::kInk}})), 0);
        // A zoom that is no whole number puts most points between pixels, so the rounding counts.
        View()->SetZoom(7.3);
        // Stopping part of the way along both scroll bars brings offsets into the placement and
        // lets strokes run off the edges of the view.
        View()->horizontalScrollBar()->setValue(View()->horizontalScrollBar()->maximum() / 3);
        View()->verticalScrollBar()->setValue(View()->verticalScrollBar()->maximum() / 2);
        const QImage shot = Grab(*View());
        QCOMPARE(Differences(shot, Oracle(*View(), {{drawing.paths[0].strokes, textpicture::kInk}})), 0);
        // Some pixel must not be white; had the scrolling ended on an empty patch, the two
        // pictures would agree without showing any text.
        QVERIFY(PixelsOf(shot, qRgb(255, 255, 255)) < shot.width() * shot.height());
    }

    void oneKeystrokeLaysOutOneLine()
    {
        QVERIFY(Open());
        Type(QStringLiteral("First\nSecond\nThird"));
        // Typing ended in the third line, so this goes to the second. The next key then changes a
        // line with neighbours on both sides.
        QTest::keyClick(Window()->Editor(), Qt::Key_Up);
        QTest::keyClicks(Window()->Editor(), QStringLiteral("s"));
        // The count is that of the latest change: one line for the one letter, although the text
        // has three.
        QCOMPARE(Window()->Lines().LinesLaidOut(), size_t(1));
        // No control is set in this test, so these values have to equal what the window starts
        // with when its settings are empty.
        const TextCase c{"", "", 0, 16, 0, 0, Align::Left, 1.5, Spacing::Proportional, Unit::Px};
        // The text is read back from the editor, so the test need not know at which column the
        // caret landed. Comparing the whole picture shows that the lines not laid out again are
        // still right.
        const Drawing drawing = DrawingOf(c, Window()->Editor()->toPlainText().toStdString());
        QCOMPARE(Differences(Grab(*View()), Oracle(*View(), {{drawing.paths[0].strokes, textpicture::kInk}})), 0);
    }

    void charactersWithoutAGlyphAreMarkedAndNamed()
    {
        QVERIFY(Open());
        // The literal is split after \x91 because a hex escape takes in every hex digit that
        // follows, and the "b" is one. The text is A, U+0151, b, U+20AC: two characters with
        // glyphs and two without.
        const TextCase c{"", "A\xC5\x91" "b\xE2\x82\xAC", 0, 16, 0, 0, Align::Left, 1.5, Spacing::Mono, Unit::Px};
        Enter(c);
        // Lines and columns count from 1 and in characters, not bytes. Only the first missing
        // character is named; the euro sign is the "1 more".
        QCOMPARE(Window()->MissingText(),
                 QString::fromUtf8("line 1, column 2: '\xC5\x91' (U+0151) is not one of a font's 256 codes"
                                   " (and 1 more without a glyph)"));
        std::vector<MissingCharacter> missing;
        const Drawing drawing = DrawingOf(c, c.text, &missing);
        QCOMPARE(missing.size(), size_t(2));
        std::vector<Stroke> marks;
        // The marks of both characters go into one layer, as they share a colour, and are expected
        // over the ink.
        for (const MissingCharacter& character : missing)
            marks.insert(marks.end(), character.mark.begin(), character.mark.end());
        const QImage shot = Grab(*View());
        QCOMPARE(Differences(shot, Oracle(*View(), {{drawing.paths[0].strokes, textpicture::kInk},
                                                    {marks, textpicture::kMissingInk}})),
                 0);
        // At other ratios the one pixel lines are antialiased, and few pixels may have the pure
        // colour.
        if (View()->viewport()->devicePixelRatioF() == 1)
            QVERIFY(PixelsOf(shot, textpicture::kMissingInk) > 40);

        // The export leaves them out, as the tool does with --missing skip.
        QVERIFY(Window()->ExportBytes(Format::Svg, "x.svg"));
        // The message must go once the text has glyphs for all its characters, and must stay away
        // when the font is changed.
        Type(QStringLiteral("Ab"));
        QCOMPARE(Window()->MissingText(), QString());
        QVERIFY(Window()->FontList()->ChooseFont(1));
        QCOMPARE(Window()->MissingText(), QString());
    }

    void statusBarGivesTheToolsFiguresAndShowTravelDrawsThePenUpMoves()
    {
        QVERIFY(Open());
        const TextCase& c = kCases[1];
        Enter(c);
        // The figures may be ready only some time after the typing, so they are waited for before
        // their text is read.
        QTRY_VERIFY(Window()->FiguresReady());

        // The tool's own figures for a plotter file of the same text.
        CTempDir dir;
        const QString hpgl = QString::fromStdString(dir.File("figures.hpgl"));
        QProcess tool;
        // The options repeat the case, and "--" ends them, so that a text beginning with a dash
        // would still be taken as text.
        tool.start(QStringLiteral(LUMARINT_FONTS_TOOL),
                   ToolArguments(c) << "--verbose" << "-o" << hpgl << "--" << QString::fromUtf8(c.text));
        QVERIFY(tool.waitForFinished(60000));
        QCOMPARE(tool.exitCode(), 0);
        const QString line = QString::fromLocal8Bit(tool.readAllStandardError()).trimmed();
        // Takes three parts out of the tool's line. From "'x': 12 strokes, pen-down length 80 mm,
        // pen-up travel 30 mm before ordering, 20 mm after (...)" they are "12 strokes, pen-down
        // length 80 mm", "30 mm" and "20 mm". The window must then read "12 strokes, pen-down
        // length 80 mm, pen-up travel 30 mm, 20 mm in plotting order".
        const QRegularExpressionMatch figures = QRegularExpression(
            QStringLiteral("^'.*': (\\d+ strokes, pen-down length [^,]+), pen-up travel (.+) before ordering, (.+) "
                           "after \\(.*\\)$")).match(line);
        QVERIFY2(figures.hasMatch(), qPrintable(line));
        QCOMPARE(Window()->FiguresText(), QStringLiteral("%1, pen-up travel %2, %3 in plotting order")
                                              .arg(figures.captured(1), figures.captured(2), figures.captured(3)));

        // The moves in plotting order, light, under the strokes.
        Drawing ordered = DrawingOf(c, c.text);
        OutputOptions plotter;
        plotter.format = Format::Hpgl;
        // Puts the strokes into plotting order as for a plotter file, changing the drawing in
        // place.
        PrepareDrawing(ordered, plotter);
        std::vector<Stroke> travel;
        // The pen is taken to start at the lower left corner of the drawing's area, so the first
        // move leads from there to the first stroke.
        DrawPoint at{ordered.area.left, ordered.area.Bottom()};
        for (const Stroke& stroke : ordered.paths[0].strokes)
        {
            // One move for each stroke, from where the pen was lifted to where it goes down next.
            // Strokes A to B and C to D give corner to A and B to C; there is no move after the
            // last stroke.
            travel.push_back({at, stroke.front()});
            at = stroke.back();
        }
        // Computed anew, since the drawing above now has its strokes in plotting order.
        const std::vector<Stroke> strokes = DrawingOf(c, c.text).paths[0].strokes;
        Window()->Action(cmd::TextShowTravel)->trigger();
        // Turning the travel on may start the figures again, and the picture is grabbed only when
        // they are ready.
        QTRY_VERIFY(Window()->FiguresReady());
        const QImage shot = Grab(*View());
        QCOMPARE(Differences(shot, Oracle(*View(), {{travel, textpicture::kTravelInk}, {strokes, textpicture::kInk}})),
                 0);
        if (View()->viewport()->devicePixelRatioF() == 1)
            QVERIFY(PixelsOf(shot, textpicture::kTravelInk) > 100);
        // The second trigger turns the travel off, and the picture must be the plain one again.
        Window()->Action(cmd::TextShowTravel)->trigger();
        QCOMPARE(Differences(Grab(*View()), Oracle(*View(), {{strokes, textpicture::kInk}})), 0);
    }

    void zoomsWithTheWheelAndTheKeysAndPansByDragging()
    {
        QVERIFY(Open());
        Type(QStringLiteral("Zoom me"));
        CTextView* view = View();
        QVERIFY(view->ZoomsToFit());
        // Kept for two later checks: the zoom after the wheel is a multiple of it, and the longer
        // text must fit at less than this.
        const double fitted = view->Zoom();

        // The wheel: about the point under the pointer, which stays put.
        // (At the middle across the text, as the drawing, shorter than the view,
        // stays in the middle that way.)
        const QPointF under(view->viewport()->width() * 0.3, view->viewport()->height() * 0.5);
        const StrokePlacement before = view->Placement();
        // Undoes the placement to find the drawing's point under the pointer. With the pointer at
        // 90, dx 10 and scale 2 it is 40; after zooming, 40 times the new scale plus the new dx
        // must again be about 90.
        const DrawPoint point{(under.x() - before.dx) / before.scale, (under.y() - before.dy) / before.scale};
        // A notch of a wheel is 120 units, so 240 is two notches and the zoom is expected to grow
        // by the step twice.
        QWheelEvent wheel(under, view->viewport()->mapToGlobal(under), QPoint(), QPoint(0, 240), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view->viewport(), &wheel);
        QCOMPARE(view->Zoom(), fitted * CTextView::kZoomStep * CTextView::kZoomStep);
        QVERIFY(!view->ZoomsToFit());
        const StrokePlacement after = view->Placement();
        // One pixel of play, because scroll bars hold whole numbers and the exact offset may lie
        // between two.
        QVERIFY(std::abs(point.x * after.scale + after.dx - under.x()) <= 1);
        QVERIFY(std::abs(point.y * after.scale + after.dy - under.y()) <= 1);

        // The keys.
        struct Key
        {
            Qt::Key key;
            double zoom; // 0: the fit
        };
        // Each key starts from the zoom the one before it left. Minus goes one step down, Plus
        // returns to this value, and Equal goes one step above it. Key 1 then sets the real size,
        // and key 0 ends with the fit that the next part needs.
        const double zoomed = view->Zoom();
        for (const Key& k : {Key{Qt::Key_Minus, zoomed / CTextView::kZoomStep}, Key{Qt::Key_Plus, zoomed},
                             Key{Qt::Key_Equal, zoomed * CTextView::kZoomStep}, Key{Qt::Key_1, 1}, Key{Qt::Key_0, 0}})
        {
            QTest::keyClick(Window(), k.key, Qt::ControlModifier);
            // The fit has no fixed number to compare with, so the mode is asked for. The other
            // zooms get a tiny relative tolerance, as dividing and multiplying by the step need
            // not give back the same double.
            if (k.zoom == 0)
                QVERIFY(view->ZoomsToFit());
            else
                QVERIFY2(std::abs(view->Zoom() - k.zoom) < 1e-9 * k.zoom, qPrintable(QString::number(view->Zoom())));
        }

        // Fitted, the whole drawing stays in the view as it grows.
        Type(QStringLiteral("Zoom me, and see me shrink to fit"));
        // The view was left fitted by the last key above, so the longer text makes it zoom out by
        // itself.
        QVERIFY(view->Zoom() < fitted);
        const DrawingArea area = Window()->Lines().Area();
        const StrokePlacement fit = view->Placement();
        // The area need not begin at 0, so its left edge goes through the placement just as its
        // right edge does.
        QVERIFY(area.left * fit.scale + fit.dx >= 0);
        QVERIFY((area.left + area.width) * fit.scale + fit.dx <= view->viewport()->width());
        // Zoomed by hand, it stays at that zoom.
        view->SetZoom(4);
        // Without a fit in force, a new text must leave the zoom exactly as it was set.
        Type(QStringLiteral("Zoom"));
        QCOMPARE(view->Zoom(), 4.0);

        // Dragging moves the drawing with the pointer.
        view->SetZoom(40);
        // The drag needs 30 and 20 pixels of way left on the bars. Nearer to their ends the
        // movement would be cut short and the offsets below would not match.
        QVERIFY(view->horizontalScrollBar()->value() + 30 <= view->horizontalScrollBar()->maximum());
        QVERIFY(view->verticalScrollBar()->value() + 20 <= view->verticalScrollBar()->maximum());
        const StrokePlacement still = view->Placement();
        const QPoint from(view->viewport()->width() / 2, view->viewport()->height() / 2);
        QTest::mousePress(view->viewport(), Qt::LeftButton, Qt::NoModifier, from);
        // The held button is given in the set of buttons, with none as the cause of the event,
        // which is how Qt reports a move during a drag.
        QMouseEvent move(QEvent::MouseMove, QPointF(from - QPoint(30, 20)), view->viewport()->mapToGlobal(QPointF(from - QPoint(30, 20))),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &move);
        QTest::mouseRelease(view->viewport(), Qt::LeftButton, Qt::NoModifier, from - QPoint(30, 20));
        const StrokePlacement moved = view->Placement();
        // The pointer went 30 to the left and 20 up, so the drawing's offsets shrink by the same
        // amounts.
        QCOMPARE(moved.dx, still.dx - 30);
        QCOMPARE(moved.dy, still.dy - 20);
    }

    void exportWritesTheToolsFileByteForByte_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("extension");
        QTest::addColumn<bool>("optimize");
        // An empty list leaves the pen controls and the tool's options at their defaults.
        QTest::addColumn<QStringList>("gcode"); // pen up, pen down, feed
        // The number in each row is the index into kCases; the extension also decides the format,
        // through FormatOfExtension().
        QTest::newRow("svg") << 0 << "svg" << false << QStringList();
        QTest::newRow("svg in plotting order") << 1 << "svg" << true << QStringList();
        QTest::newRow("pdf") << 1 << "pdf" << false << QStringList();
        QTest::newRow("png") << 2 << "png" << false << QStringList();
        QTest::newRow("hpgl") << 2 << "hpgl" << false << QStringList();
        QTest::newRow("plt") << 0 << "plt" << false << QStringList();
        QTest::newRow("gcode") << 1 << "gcode" << false << QStringList();
        QTest::newRow("nc, a servo pen") << 0 << "nc" << false << QStringList{"M5", "M3 S90", "2500"};
        QTest::newRow("svg of Greek letters") << 3 << "svg" << false << QStringList();
    }

    void exportWritesTheToolsFileByteForByte()
    {
        QFETCH(int, row);
        QFETCH(QString, extension);
        QFETCH(bool, optimize);
        QFETCH(QStringList, gcode);
        const TextCase& c = kCases[row];
        QVERIFY(Open());
        Enter(c);
        Window()->findChild<QCheckBox*>(QStringLiteral("Optimize"))->setChecked(optimize);
        // Each option set in a control from here on is also added to the tool's arguments. Setting
        // only one side would make the files differ.
        QStringList args = ToolArguments(c);
        if (optimize)
            args << "--optimize";
        if (!gcode.isEmpty())
        {
            Window()->findChild<QLineEdit*>(QStringLiteral("PenUp"))->setText(gcode[0]);
            Window()->findChild<QLineEdit*>(QStringLiteral("PenDown"))->setText(gcode[1]);
            Window()->findChild<QDoubleSpinBox*>(QStringLiteral("Feed"))->setValue(gcode[2].toDouble());
            args << "--pen-up" << gcode[0] << "--pen-down" << gcode[1] << "--feed" << gcode[2];
        }

        CTempDir dir;
        // The two files have different names, so being equal byte for byte also means that neither
        // holds its own name.
        const QString ours = QString::fromStdString(dir.File("window." + extension.toStdString()));
        const QString theirs = QString::fromStdString(dir.File("tool." + extension.toStdString()));
        Format format;
        QVERIFY(FormatOfExtension(ours.toStdString(), format));
        const Status exported = Window()->ExportTo(ours, format);
        QVERIFY2(exported, exported.Message().c_str());
        QString err;
        QVERIFY2(RunTool(args << "-o" << theirs << "--" << QString::fromUtf8(c.text), &err), qPrintable(err));
        const QByteArray written = ReadFile(ours);
        // Two missing or empty files would be equal as well, so the size is checked before the
        // contents.
        QVERIFY(written.size() > 100);
        QVERIFY(written == ReadFile(theirs));
    }

    void exportDialogWritesTheFormatChosen()
    {
        QVERIFY(Open());
        Type(QStringLiteral("Exported"));
        CTempDir dir;
        const QString chosen = QString::fromStdString(dir.File("drawing"));
        // The steps are queued before the dialog opens, because a modal dialog can hold the caller
        // in its own event loop until it is closed. Missed() then shows whether the step found its
        // dialog.
        CModalDriver driver;
        driver.Then([&](QWidget* w) {
            auto* dialog = qobject_cast<QFileDialog*>(w);
            QVERIFY(dialog);
            // The filter is selected and its signal emitted as well, so that whatever is connected
            // to it runs as if a person had picked PDF from the list.
            dialog->selectNameFilter(QStringLiteral("PDF (*.pdf)"));
            emit dialog->filterSelected(QStringLiteral("PDF (*.pdf)"));
            AcceptFileDialog(dialog, chosen);
        });
        QTest::keyClick(Window(), Qt::Key_E, Qt::ControlModifier);
        QCOMPARE(driver.Missed(), 0);
        // The name took the chosen format's extension.
        const Result<std::string> pdf = Window()->ExportBytes(Format::Pdf, (chosen + ".pdf").toStdString());
        QVERIFY(pdf);
        QVERIFY(ReadFile(chosen + ".pdf") == QByteArray::fromStdString(*pdf));
        QVERIFY(!QFile::exists(chosen));
    }

    void exportThatCannotBeWrittenSaysWhyAndLeavesNothing()
    {
        QVERIFY(Open());
        CTempDir dir;
        // A folder of that name cannot be opened as a file for writing, which makes the export
        // fail whatever rights the user has.
        const QString folder = QString::fromStdString(dir.File("a-folder.svg"));
        QVERIFY(QDir().mkpath(folder));
        // The failure comes back as a Status with no message box, and its text must name the file.
        const Status exported = Window()->ExportTo(folder, Format::Svg);
        QVERIFY(!exported);
        QVERIFY2(exported.Message().find("a-folder.svg") != std::string::npos, exported.Message().c_str());

        // A page of PDF holds 200 inches at most: this text is wider.
        const TextCase c{"", "Too wide", 0, 40, 0, 0, Align::Left, 1.5, Spacing::Proportional, Unit::In};
        Enter(c);
        const QString pdf = QString::fromStdString(dir.File("wide.pdf"));
        QString text;
        CModalDriver driver;
        driver.Then([&](QWidget* w) {
            auto* dialog = qobject_cast<QFileDialog*>(w);
            QVERIFY(dialog);
            AcceptFileDialog(dialog, pdf);
        });
        // The second window expected is the error message. Its text is kept before it is closed;
        // if something else turns up, the text stays empty and the check on it fails.
        driver.Then([&](QWidget* w) {
            if (auto* box = qobject_cast<QMessageBox*>(w))
                text = box->text();
            w->close();
        });
        Window()->OnExport();
        // The message box may come only after OnExport() has returned, so the test waits until
        // both steps have been used up.
        QTRY_COMPARE(driver.Pending(), 0);
        QCOMPARE(driver.Missed(), 0);
        // One arg() fills both places, as %1 stands twice in the pattern.
        QVERIFY2(text.startsWith(QStringLiteral("Cannot export to %1.\ncannot write '%1': ").arg(pdf)),
                 qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("200 x 200 inches")), qPrintable(text));
        // The folder made at the beginning is the only visible entry left, so the refused export
        // put no partial PDF beside it.
        QCOMPARE(QDir(QString::fromStdString(dir.Path().string())).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
                 QStringList{"a-folder.svg"});
    }

    void copyPutsTheDrawingOnTheClipboardAsSvgAndAsAnImage()
    {
        QVERIFY(Open());
        Enter(kCases[1]);
        // With Shift, as plain Ctrl+C copies the selected text in the editor that has the focus.
        QTest::keyClick(Window(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        // The clipboard owns this object, so it is neither deleted here nor used after the
        // clipboard changes.
        const QMimeData* data = QApplication::clipboard()->mimeData();
        QVERIFY(data);
        const Result<std::string> svg = Window()->ExportBytes(Format::Svg, "-");
        const Result<std::string> png = Window()->ExportBytes(Format::Png, "-");
        QVERIFY(svg && png);
        QVERIFY(data->data(QStringLiteral("image/svg+xml")) == QByteArray::fromStdString(*svg));
        QVERIFY(data->hasImage());
        const QImage image = qvariant_cast<QImage>(data->imageData());
        // The image is compared by its pixels with the exported PNG once decoded. Both go through
        // RGB32, since the two may be held in different formats.
        const QImage expected = QImage::fromData(QByteArray::fromStdString(*png), "PNG");
        QVERIFY(!expected.isNull());
        QCOMPARE(image.convertToFormat(QImage::Format_RGB32), expected.convertToFormat(QImage::Format_RGB32));
    }

    // Printed to PDF and rendered back: the ink at its real size from the
    // printable area's top left, or as large as the page allows in its
    // middle.
    void printPutsTheTextOnThePageAtItsRealSizeOrFitted()
    {
        QVERIFY(Open());
        const TextCase c{"", "Printed", 3, 10, 0, 0, Align::Left, 1.5, Spacing::Proportional, Unit::Mm};
        Enter(c);
        const Drawing drawing = DrawingOf(c, c.text);
        // The bounds of the stroke points alone; the drawing's area can be larger, so the distance
        // between the two enters the expected position below.
        Extent ink;
        ink.Add(drawing.paths[0].strokes);
        const double pen = drawing.paths[0].strokeWidth;
        QPrinter* printer = m_fixture.app->Printer();
        QVERIFY(printer);
        printer->setResolution(300);
        // The printable part of the paper in millimetres, the unit of the case, so the expected
        // positions need no conversion.
        const QRectF paper = printer->pageLayout().paintRect(QPageLayout::Millimeter);

        for (const bool fit : {false, true})
        {
            CTempDir dir;
            const QString pdf = QString::fromStdString(dir.File("page.pdf"));
            // Set again in each round, since each writes into a new folder that goes away with its
            // CTempDir.
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(pdf);
            // Through the print dialog, its placement chosen there.
            CModalDriver driver;
            QStringList offered;
            driver.Then([&](QWidget* w) {
                auto* dialog = qobject_cast<QPrintDialog*>(w);
                QVERIFY(dialog);
                // The print dialog may have radio buttons of its own; only those whose parent is
                // the placement group count.
                for (QRadioButton* button : dialog->findChildren<QRadioButton*>())
                    if (button->parent()->objectName() == QStringLiteral("PicturePlacement"))
                    {
                        offered << button->text();
                        // The button's text holds the "&" of its mnemonic, so the beginnings
                        // compared must hold it too.
                        if (button->text().startsWith(fit ? QStringLiteral("&Fitted") : QStringLiteral("&At its")))
                            button->setChecked(true);
                    }
                dialog->accept();
            });
            Window()->OnPrint();
            QCOMPARE(driver.Missed(), 0);
            QCOMPARE(offered, (QStringList{"&At its real size, from the top left of the page",
                                           "&Fitted to the page, whole and centred"}));
            // The choice made in the dialog has to reach the print module, from which the page is
            // laid out.
            QCOMPARE(m_fixture.app->PrintModule()->PagePlacement() == CPrintModule::Placement::FitToPage, fit);

            const QImage page = RenderedPdfPage(pdf, 254, QString::fromStdString(dir.File("page")));
            QVERIFY(!page.isNull());
            const QRect inked = InkedBox(page, 128);
            // 254 dots to the inch: ten a millimetre. The ink reaches half
            // a pen beyond the points.
            const double scale = fit ? std::min(paper.width() / drawing.area.width, paper.height() / drawing.area.height) : 1;
            const double left = fit ? paper.left() + (paper.width() - drawing.area.width * scale) / 2 : paper.left();
            const double top = fit ? paper.top() + (paper.height() - drawing.area.height * scale) / 2 : paper.top();
            // Three dots of play are 0.3 mm, which leaves room for rounding in the printing and in
            // the rendering back.
            const auto near = [](double millimetres, int dots) { return std::abs(millimetres * 10 - dots) <= 3; };
            // With the first point 1 mm inside the area, a pen of 0.5 and scale 2, the ink begins
            // (1 - 0.25) * 2 = 1.5 mm from the left, at dot 15 from there.
            const double inkLeft = left + (ink.minX - drawing.area.left - pen / 2) * scale;
            const double inkTop = top + (ink.minY - drawing.area.top - pen / 2) * scale;
            // Half a pen sticks out on either side, so the width grows by a whole pen, scaled like
            // the rest.
            const double inkWidth = (ink.maxX - ink.minX + pen) * scale;
            const double inkHeight = (ink.maxY - ink.minY + pen) * scale;
            const QString seen = QStringLiteral("fit %1: ink at %2,%3 %4 x %5 dots; %6,%7 %8 x %9 mm expected")
                                     .arg(fit).arg(inked.left()).arg(inked.top()).arg(inked.width()).arg(inked.height())
                                     .arg(inkLeft).arg(inkTop).arg(inkWidth).arg(inkHeight);
            QVERIFY2(near(inkLeft, inked.left()) && near(inkTop, inked.top()), qPrintable(seen));
            QVERIFY2(near(inkWidth, inked.width()) && near(inkHeight, inked.height()), qPrintable(seen));
        }
    }

    void previewOffersThePlacementAndDrawsThePageAgain()
    {
        QVERIFY(Open());
        Type(QStringLiteral("Previewed"));
        CPrintModule* print = m_fixture.app->PrintModule();
        QVERIFY(print);
        // Set outright, so that the choice of the fitted placement below is a change and must
        // redraw the page.
        print->SetPagePlacement(CPrintModule::Placement::PrinterPixels);
        int paints = 0, afterChoice = 0;
        QStringList offered;
        QImage realSize, fitted;
        CModalDriver driver;
        driver.Then([&](QWidget* w) {
            auto* preview = qobject_cast<QPrintPreviewDialog*>(w);
            QVERIFY(preview);
            auto* pages = preview->findChild<QPrintPreviewWidget*>();
            QVERIFY(pages);
            // Counts only the paintings asked for from here on, after the dialog is already up.
            connect(preview, &QPrintPreviewDialog::paintRequested, [&] { ++paints; });
            QRadioButton* fit = nullptr;
            for (QRadioButton* button : preview->findChildren<QRadioButton*>())
            {
                offered << button->text();
                if (button->text().startsWith(QStringLiteral("Fitted")))
                    fit = button;
            }
            QVERIFY(fit);
            // Grabbed before the click, to be compared with the page as it looks afterwards.
            realSize = pages->grab().toImage();
            fit->click();
            // Lets any repainting that is still queued happen before the count and the second
            // picture are taken.
            QApplication::processEvents();
            afterChoice = paints;
            fitted = pages->grab().toImage();
            w->close();
        });
        Window()->Action(cmd::TextPrintPreview)->trigger();
        QCOMPARE(driver.Missed(), 0);
        QCOMPARE(offered, (QStringList{"At its real size, from the top left of the page",
                                       "Fitted to the page, whole and centred"}));
        QVERIFY(afterChoice >= 1);
        QVERIFY(realSize != fitted);
        // The choice must outlive the preview dialog it was made in.
        QVERIFY(print->PagePlacement() == CPrintModule::Placement::FitToPage);
    }

    void textOptionsAndPlaceSurviveARestart()
    {
        QVERIFY(Open());
        // Taken for its values away from the usual ones: a turned, right aligned text in inches
        // with a negative line height and a width of its own.
        const TextCase c = kCases[2];
        Enter(c);
        Window()->findChild<QCheckBox*>(QStringLiteral("Optimize"))->setChecked(true);
        Window()->findChild<QLineEdit*>(QStringLiteral("PenUp"))->setText(QStringLiteral("M5"));
        Window()->Action(cmd::TextShowTravel)->trigger();
        Window()->setGeometry(QRect(QPoint(140, 120), QSize(720, 520)));
        // The new size may arrive late, and what is saved at the end should be this size.
        QTRY_COMPARE(Window()->size(), QSize(720, 520));
        // A copy, since the window and its options are gone once the program is ended below.
        const TextWindowSettings before = Window()->Options();

        // The program ends with the window open: it opens again.
        m_fixture.app.reset();
        QVERIFY(m_fixture.Start());
        QVERIFY(Window());
        QVERIFY(Window()->isVisible());
        QVERIFY(m_fixture.Action(cmd::ViewTextWindow)->isChecked());
        QCOMPARE(Window()->size(), QSize(720, 520));
        QCOMPARE(Window()->Editor()->toPlainText(), QString::fromUtf8(c.text));
        QCOMPARE(Window()->FontList()->CurrentFont(), c.font);
        QCOMPARE(Window()->findChild<QDoubleSpinBox*>(QStringLiteral("Size"))->value(), c.size);
        QCOMPARE(Window()->findChild<QDoubleSpinBox*>(QStringLiteral("Width"))->value(), c.width);
        QCOMPARE(Window()->findChild<QDoubleSpinBox*>(QStringLiteral("Angle"))->value(), c.angle);
        QCOMPARE(Window()->findChild<QComboBox*>(QStringLiteral("Align"))->currentIndex(), int(c.align));
        QCOMPARE(Window()->findChild<QDoubleSpinBox*>(QStringLiteral("LineHeight"))->value(), c.lineHeight);
        QCOMPARE(Window()->findChild<QComboBox*>(QStringLiteral("Spacing"))->currentIndex(), int(c.spacing));
        QCOMPARE(Window()->findChild<QComboBox*>(QStringLiteral("Unit"))->currentIndex(), int(c.unit));
        QVERIFY(Window()->findChild<QCheckBox*>(QStringLiteral("Optimize"))->isChecked());
        QCOMPARE(Window()->findChild<QLineEdit*>(QStringLiteral("PenUp"))->text(), QStringLiteral("M5"));
        QVERIFY(Window()->Action(cmd::TextShowTravel)->isChecked());
        // Compares the style as a whole, with the same empty names on both sides, and so also
        // takes in whatever the single controls above do not show.
        QVERIFY(Window()->Options().Style(CFontNames()) == before.Style(CFontNames()));

        // Closed before the end, it stays closed.
        Window()->close();
        // This time the window is closed first, so the next start must not even create it, yet its
        // text must be kept for the next opening.
        m_fixture.app.reset();
        QVERIFY(m_fixture.Start());
        QVERIFY(!Window());
        QVERIFY(!m_fixture.Action(cmd::ViewTextWindow)->isChecked());
        QVERIFY(Open());
        QCOMPARE(Window()->Editor()->toPlainText(), QString::fromUtf8(c.text));
    }

    void damagedSettingsAreReadAsTheDefaults()
    {
        {
            // The inner block matters: QSettings writes its changes out when destroyed, which has
            // to happen before the window reads them.
            QSettings settings(QString::fromLatin1(CLumarintApp::kRegistryKey), QString::fromLatin1(CLumarintApp::kAppName));
            settings.beginGroup(QStringLiteral("Text Window"));
            // Each value is one the window must refuse: font 12 when the numbers end at 11, a size
            // of 0, a negative width, an angle that parses as a double but is not a number, and
            // words that name no choice.
            for (const auto& [key, value] : std::initializer_list<std::pair<const char*, const char*>>{
                     {"Font", "12"}, {"Size", "0"}, {"Width", "-3"}, {"Angle", "nan"}, {"Align", "middle"},
                     {"LineHeight", "101"}, {"Spacing", ""}, {"Unit", "cm"}, {"Feed", "-1"}})
                settings.setValue(QLatin1String(key), QLatin1String(value));
        }
        // The program is already running, started by init(); the damaged values are read because
        // the window is first made here.
        QVERIFY(Open());
        const TextWindowSettings& o = Window()->Options();
        // A default object supplies the expected numbers where the test should follow the
        // program's own defaults; the others are spelled out.
        const TextWindowSettings defaults;
        QCOMPARE(o.font, 0);
        QCOMPARE(o.size, defaults.size);
        QCOMPARE(o.width, 0.0);
        QCOMPARE(o.angle, 0.0);
        QCOMPARE(int(o.align), int(Align::Left));
        QCOMPARE(o.lineHeight, defaults.lineHeight);
        QCOMPARE(int(o.spacing), int(Spacing::Proportional));
        QCOMPARE(int(o.unit), int(Unit::Px));
        QCOMPARE(o.gcode.feed, defaults.gcode.feed);
    }
};

QTEST_MAIN(TextWindowTest)
#include "TextWindowTest.moc"
