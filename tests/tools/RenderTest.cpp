// render: the sunburst from the caches as SVG, PNG and PDF, against the
// paint the view itself makes and against real SVG and PDF renderers.
#include "ChildProcess.h"
#include "support/TempDir.h"

#include "LumarintView.h"
#include "SharedPrinter.h"
#include "qtrender/SunburstPainting.h"
#include "font/StrokeFont.h"
#include "render/RecordingSurface.h"
#include "render/Sunburst.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// Caches made from the bundled fonts, and the picture drawn from them in
// each format, once for the whole test program.
class Render : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_dir = new CTempDir;
        const std::string bundled = LUMARINT_BUNDLED_FONTS;
        const ChildResult imported = RunTool({"import", bundled + "/HersheyStrokes.csv",
                                              bundled + "/TranslationChart.CSV", "--cache-dir", CacheDir()});
        ASSERT_EQ(imported.status, 0) << imported.err;
        for (const char* ext : {"svg", "png", "pdf"})
        {
            // The SVG in the surface's own coordinates.
            std::vector<std::string> args = {"render", "--cache-dir", CacheDir(), "-o", Out(ext)};
            if (ext == std::string("svg"))
                args.insert(args.end(), {"--origin", "text"});
            const ChildResult rendered = RunTool(args);
            ASSERT_EQ(rendered.status, 0) << rendered.err;
            ASSERT_EQ(rendered.err, "");
        }
        s_font = new CStrokeFont;
        FILE* glyphs = std::fopen((CacheDir() + "/Hershey.smf").c_str(), "rb");
        FILE* table = std::fopen((CacheDir() + "/Hershey.xtb").c_str(), "rb");
        ASSERT_TRUE(glyphs && table);
        ASSERT_EQ(s_font->ReadGlyphCache(glyphs), 1);
        s_font->ReadTranslationCache(table);
        std::fclose(glyphs);
        std::fclose(table);
    }
    static void TearDownTestSuite()
    {
        delete s_font;
        delete s_dir;
    }

    static std::string CacheDir() { return s_dir->File("caches"); }
    static std::string Out(const std::string& ext) { return s_dir->File("sunburst." + ext); }
    static std::string Scratch(const std::string& name) { return s_dir->File(name); }
    static const CStrokeFont& Font() { return *s_font; }

    // The view's paint: white, then the sunburst through its surface.
    static QImage ViewPaint()
    {
        QImage image(sunburst::kExtent, sunburst::kExtent, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        PaintSunburst(painter, Font());
        painter.end();
        return image;
    }

private:
    static CTempDir* s_dir;
    static CStrokeFont* s_font;
};

CTempDir* Render::s_dir = nullptr;
CStrokeFont* Render::s_font = nullptr;

struct SvgView
{
    double left, top, width, height;
};

// The one path's commands, as the surface calls they stand for.
std::vector<SurfaceCall> PathCalls(const std::string& svg)
{
    const size_t d = svg.find(" d=\"");
    const std::string data = svg.substr(d + 4, svg.find('"', d + 4) - d - 4);
    std::istringstream in(data);
    std::vector<SurfaceCall> calls;
    std::string command;
    while (in >> command)
    {
        SurfaceCall call{command == "L", 0, 0};
        EXPECT_TRUE(command == "M" || command == "L") << command;
        in >> call.x >> call.y;
        calls.push_back(call);
    }
    return calls;
}

SvgView ViewBox(const std::string& svg)
{
    std::smatch match;
    const std::regex viewBox("viewBox=\"([-0-9.]+) ([-0-9.]+) ([0-9.]+) ([0-9.]+)\"");
    EXPECT_TRUE(std::regex_search(svg, match, viewBox));
    return {std::stod(match[1]), std::stod(match[2]), std::stod(match[3]), std::stod(match[4])};
}

size_t Count(const std::string& text, const std::string& what)
{
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

TEST_F(Render, SvgPathIsThePaintCallForCall)
{
    const std::string svg = ReadText(Out("svg"));
    CRecordingSurface recording;
    DrawSunburst(recording, Font());
    ASSERT_GT(recording.calls.size(), 10000u);

    EXPECT_EQ(Count(svg, "<path"), 1u);
    EXPECT_NE(svg.find("fill=\"none\""), std::string::npos);
    EXPECT_NE(svg.find("stroke=\"black\""), std::string::npos);
    // Every call but the lines that go nowhere, and the moves that no line
    // follows then.
    std::vector<SurfaceCall> drawing;
    for (size_t i = 0; i < recording.calls.size();)
    {
        std::vector<SurfaceCall> stroke = {recording.calls[i]};
        for (++i; i < recording.calls.size() && recording.calls[i].isLine; ++i)
            if (recording.calls[i].x != stroke.back().x || recording.calls[i].y != stroke.back().y)
                stroke.push_back(recording.calls[i]);
        if (stroke.size() > 1)
            drawing.insert(drawing.end(), stroke.begin(), stroke.end());
    }
    ASSERT_LT(drawing.size(), recording.calls.size());
    EXPECT_EQ(PathCalls(svg), drawing);

    const SvgView box = ViewBox(svg);
    for (const SurfaceCall& call : recording.calls)
    {
        ASSERT_GT(call.x, box.left);
        ASSERT_LT(call.x, box.left + box.width);
        ASSERT_GT(call.y, box.top);
        ASSERT_LT(call.y, box.top + box.height);
    }
    // The spokes reach past the view's square: the box holds them all.
    EXPECT_LT(box.left, 0);
    EXPECT_GT(box.left + box.width, sunburst::kExtent);
}

TEST_F(Render, PngIsTheViewsPaint)
{
    QImage png(QString::fromStdString(Out("png")));
    ASSERT_FALSE(png.isNull());
    EXPECT_EQ(png.size(), QSize(1000, 1000));
    const QImage expected = ViewPaint();
    EXPECT_EQ(png.convertToFormat(QImage::Format_RGB32), expected);
    int ink = 0;
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x)
            ink += expected.pixel(x, y) != qRgb(255, 255, 255);
    EXPECT_GT(ink, 20000) << "a blank picture";
}

TEST_F(Render, PngIsWhatTheProgramsViewShows)
{
    // The program's view, with its fonts from the caches in its own data
    // folder (XDG_DATA_HOME of this test), shown at its full size.
    const std::string bundled = LUMARINT_BUNDLED_FONTS;
    ASSERT_EQ(RunTool({"import", bundled + "/HersheyStrokes.csv", bundled + "/TranslationChart.CSV"}).status, 0);
    CSilentFontPrompts prompts;
    CSharedPrinter printer;
    CLumarintView view(prompts, printer);
    // The whole area fits: no scroll bar takes room from it.
    view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.resize(view.sizeHint());
    view.show();
    ASSERT_EQ(view.viewport()->size(), QSize(1000, 1000));
    const QImage shown = view.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);

    QImage png(QString::fromStdString(Out("png")));
    EXPECT_EQ(png.convertToFormat(QImage::Format_RGB32), shown);
}

// Whether the raster has ink (a pixel darker than threshold) within one
// pixel of surface point (x, y); origin is where the surface's (0, 0) is.
bool InkNear(const QImage& image, QPoint origin, int x, int y, int threshold)
{
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
        {
            const QPoint p(origin.x() + x + dx, origin.y() + y + dy);
            if (image.rect().contains(p) && qGray(image.pixel(p)) < threshold)
                return true;
        }
    return false;
}

struct Match
{
    int inkA = 0, inkB = 0;       // ink pixels in the view's square
    int missedA = 0, missedB = 0; // of them, with no ink near in the other
};

// Compares the view's square of two rasters of the same picture, ink for
// ink, one pixel apart at most.
Match CompareInk(const QImage& a, QPoint originA, int thresholdA, const QImage& b, QPoint originB, int thresholdB)
{
    Match m;
    for (int y = 0; y < sunburst::kExtent; ++y)
        for (int x = 0; x < sunburst::kExtent; ++x)
        {
            if (qGray(a.pixel(originA.x() + x, originA.y() + y)) < thresholdA)
            {
                ++m.inkA;
                m.missedA += !InkNear(b, originB, x, y, thresholdB);
            }
            if (qGray(b.pixel(originB.x() + x, originB.y() + y)) < thresholdB)
            {
                ++m.inkB;
                m.missedB += !InkNear(a, originA, x, y, thresholdA);
            }
        }
    return m;
}

// The shift of b against a, each way up to two pixels, under which the
// most ink pixels of a meet ink in b exactly.
QPoint BestShift(const QImage& a, const QImage& b, QPoint originB, int thresholdB)
{
    QPoint best;
    int bestHits = -1;
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx)
        {
            int hits = 0;
            for (int y = 2; y < sunburst::kExtent - 2; ++y)
                for (int x = 2; x < sunburst::kExtent - 2; ++x)
                    hits += qGray(a.pixel(x, y)) < 128 &&
                            qGray(b.pixel(originB.x() + x + dx, originB.y() + y + dy)) < thresholdB;
            if (hits > bestHits)
            {
                bestHits = hits;
                best = QPoint(dx, dy);
            }
        }
    return best;
}

void ExpectSamePicture(const QImage& png, const QImage& other, QPoint originOther)
{
    // The anti-aliased renderers spread a line over two pixels; a pixel
    // half covered counts as ink there.
    const Match m = CompareInk(png, QPoint(0, 0), 128, other, originOther, 192);
    std::printf("ink: png %d (%d unmatched), other %d (%d unmatched)\n", m.inkA, m.missedA, m.inkB, m.missedB);
    EXPECT_GT(m.inkA, 20000);
    EXPECT_LE(m.missedA, m.inkA / 1000);
    EXPECT_LE(m.missedB, m.inkB / 1000);
    // Ink within one pixel cannot tell a picture moved by one pixel: the
    // two must agree best where they lie.
    EXPECT_EQ(BestShift(png, other, originOther, 128), QPoint(0, 0));
}

TEST_F(Render, SvgDrawnByRsvgConvertMatchesThePng)
{
    const ChildResult converted = RunChild("rsvg-convert", {"--background-color=white", Out("svg"), "-o", Scratch("rsvg.png")});
    ASSERT_EQ(converted.status, 0) << converted.err;
    const QImage drawn(QString::fromStdString(Scratch("rsvg.png")));
    ASSERT_FALSE(drawn.isNull());
    const SvgView box = ViewBox(ReadText(Out("svg")));
    EXPECT_EQ(drawn.size(), QSize(int(box.width), int(box.height)));
    // Pixel i of the raster is centred on surface coordinate left + 0.5 + i.
    const QPoint origin(int(-box.left - 0.5), int(-box.top - 0.5));
    ExpectSamePicture(QImage(QString::fromStdString(Out("png"))), drawn, origin);
}

TEST_F(Render, PdfIsOnePageOfVectorLinesMatchingThePng)
{
    const ChildResult info = RunChild("pdfinfo", {Out("pdf")});
    ASSERT_EQ(info.status, 0) << info.err;
    EXPECT_NE(info.out.find("\nPages:           1\n"), std::string::npos) << info.out;
    const SvgView box = ViewBox(ReadText(Out("svg")));
    const std::string size = std::to_string(int(box.width)) + " x " + std::to_string(int(box.height)) + " pts";
    EXPECT_NE(info.out.find("Page size:       " + size), std::string::npos) << info.out;

    // No picture inside: the lines are vectors.
    const ChildResult images = RunChild("pdfimages", {"-list", Out("pdf")});
    ASSERT_EQ(images.status, 0) << images.err;
    EXPECT_EQ(Count(images.out, "\n"), 2u) << images.out;

    const ChildResult drawn = RunChild("pdftoppm", {"-r", "72", "-png", "-singlefile", Out("pdf"), Scratch("pdf")});
    ASSERT_EQ(drawn.status, 0) << drawn.err;
    const QImage page(QString::fromStdString(Scratch("pdf.png")));
    ASSERT_FALSE(page.isNull());
    EXPECT_EQ(page.size(), QSize(int(box.width), int(box.height)));
    ExpectSamePicture(QImage(QString::fromStdString(Out("png"))), page, QPoint(int(-box.left - 0.5), int(-box.top - 0.5)));
}

TEST_F(Render, FailuresLeaveNoOutputBehind)
{
    struct Case
    {
        const char* what;
        std::string cacheDir;
        std::string out;
        std::string message; // after "lumarint-fonts: "
    };
    CTempDir dir;
    const std::string damaged = dir.File("damaged");
    fs::create_directories(damaged);
    WriteText(damaged + "/Hershey.smf", std::string("\x05\0\0\0", 4));
    fs::copy_file(CacheDir() + "/Hershey.xtb", damaged + "/Hershey.xtb");
    const std::string noTable = dir.File("no-table");
    fs::create_directories(noTable);
    fs::copy_file(CacheDir() + "/Hershey.smf", noTable + "/Hershey.smf");

    const Case cases[] = {
        {"no caches", dir.File("none"), dir.File("a.svg"),
         "cannot open glyph cache '" + dir.File("none") + "/Hershey.smf': No such file or directory"},
        {"damaged glyph cache", damaged, dir.File("a.png"), "glyph cache '" + damaged + "/Hershey.smf' is damaged"},
        {"no translation cache", noTable, dir.File("a.pdf"),
         "cannot open translation cache '" + noTable + "/Hershey.xtb': No such file or directory"},
        {"unknown extension", CacheDir(), dir.File("a.bmp"),
         "cannot tell the format of '" + dir.File("a.bmp") + "': its name must end in .svg, .pdf, .png, .hpgl, .plt, .gcode or .nc, or give --format"},
        {"no extension", CacheDir(), dir.File("svg"),
         "cannot tell the format of '" + dir.File("svg") + "': its name must end in .svg, .pdf, .png, .hpgl, .plt, .gcode or .nc, or give --format"},
        {"missing folder", CacheDir(), dir.File("none/a.svg"),
         "cannot write '" + dir.File("none/a.svg") + "': No such file or directory"},
        {"output is a folder", CacheDir(), dir.File("folder.png"),
         "cannot write '" + dir.File("folder.png") + "': not a regular file (a folder)"},
    };
    fs::create_directories(dir.File("folder.png"));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const auto before = std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator());
        const ChildResult result = RunTool({"render", "--cache-dir", c.cacheDir, "-o", c.out});
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.err, "lumarint-fonts: " + c.message + "\n");
        EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), before);
    }
}

TEST_F(Render, AFailedRenderKeepsTheOldOutput)
{
    CTempDir dir;
    WriteText(dir.File("old.svg"), "old");
    const ChildResult result = RunTool({"render", "--cache-dir", dir.File("none"), "-o", dir.File("old.svg")});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(ReadText(dir.File("old.svg")), "old");
}

TEST_F(Render, ExtensionsAreReadWhateverTheirCase)
{
    const ChildResult result =
        RunTool({"render", "--cache-dir", CacheDir(), "--origin", "text", "-o", Scratch("upper.SVG")});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(ReadText(Scratch("upper.SVG")), ReadText(Out("svg")));
}

} // namespace

int main(int argc, char** argv)
{
    // Headless, also when ctest lists the tests.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The program's caches in a data folder of this test's own, never the
    // person's running it.
    qputenv("XDG_DATA_HOME", LUMARINT_RENDER_HOME "/data");
    qputenv("XDG_RUNTIME_DIR", LUMARINT_RENDER_HOME "/runtime");
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
