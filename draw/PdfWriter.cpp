/*
 * Turns drawings into PDF pages, written straight through to an output stream without seeking
 * back. Check comes first for a page, since it also tests that zlib loads; then BeginPage, the
 * paths and strokes, EndPage, and End once after the last page. Strokes become operator text in
 * m_content, which passes in blocks through a compressor into the stream. Object numbers follow
 * from the page's index, so references can be written ahead of their objects, while the offsets
 * noted as objects begin become the cross-reference table in End.
 */
#include "PdfWriter.h"

#include "DocumentWriter.h"
#include "DrawingOutput.h"
#include "LazyLibraries.h"
#include "NumberText.h"
#include "OutputStream.h"


#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

std::string Number(double value)
{
    return FormatNumber(value, 3);
}

// A page's content, compressed into the document as it is made.
class CDeflated
{
public:
    CDeflated(const ZlibCalls& zlib, COutputStream& out, int level) : m_zlib(zlib), m_out(out)
    {
        // The version and the struct's size let zlib refuse a library that does not match the
        // header. The zeroed stream selects zlib's own allocators.
        m_ok = zlib.deflateInit_(&m_stream, level, ZLIB_VERSION, int(sizeof m_stream)) == Z_OK;
    }
    ~CDeflated() { m_zlib.deflateEnd(&m_stream); }
    // zlib's internal state points back at its z_stream, so a copy would not work and would end
    // the same state twice.
    CDeflated(const CDeflated&) = delete;
    CDeflated& operator=(const CDeflated&) = delete;

    void Write(const char* bytes, size_t length) { Run(bytes, length, Z_NO_FLUSH); }
    // All of it out; false when zlib failed.
    bool Finish()
    {
        Run(nullptr, 0, Z_FINISH);
        return m_ok;
    }

private:
    // Feeds one input to deflate, taking new room in the output each turn until nothing is left to
    // do. Once m_ok is false, at the start or after an error, further calls write nothing.
    void Run(const char* bytes, size_t length, int flush)
    {
        m_stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes));
        m_stream.avail_in = uInt(length);
        while (m_ok)
        {
            char* room = m_out.Room(COutputStream::kMostRoom);
            m_stream.next_out = reinterpret_cast<Bytef*>(room);
            m_stream.avail_out = uInt(COutputStream::kMostRoom);
            const int status = m_zlib.deflate(&m_stream, flush);
            // Advance takes the end of what was filled: the room less what deflate left unused.
            m_out.Advance(room + (COutputStream::kMostRoom - m_stream.avail_out));
            if (status == Z_STREAM_END)
                break;
            // Z_BUF_ERROR only means that no progress was possible, as when the turn before used
            // up the input and filled the room exactly.
            if (status != Z_OK && status != Z_BUF_ERROR)
                m_ok = false;
            // Room left over shows that deflate holds back no output it could have given. With
            // Z_FINISH the loop goes on to Z_STREAM_END instead.
            if (flush == Z_NO_FLUSH && m_stream.avail_in == 0 && m_stream.avail_out > 0)
                break;
        }
    }

    const ZlibCalls& m_zlib;
    COutputStream& m_out;
    z_stream m_stream{};
    bool m_ok = false;
};

class CPdfWriter final : public CDocumentWriter
{
public:
    CPdfWriter(COutputStream& out, size_t pages, const OutputOptions& options)
        : m_out(out), m_pages(pages), m_paper(options.paper)
    {
        // The text is flushed after the stroke that takes it past the block, so a little spare
        // room usually saves growing it.
        m_content.reserve(kContentBlock + 1024);
    }

    Status Check(const PageFrame& page) const override
    {
        // BeginPage dereferences Zlib() without testing it, and relies on this test having passed.
        if (const Result<const ZlibCalls*> zlib = Zlib(); !zlib)
            return zlib.Error();
        const Placement at = Place(page);
        const double width = page.area.width * page.look->PagePointsPerUnit();
        const double height = page.area.height * page.look->PagePointsPerUnit();
        if (m_paper.paper)
        {
            // Written as a negated "fits" so that a NaN size is refused too; the same holds for
            // the limits below.
            if (!m_paper.fit && !(width <= at.room[0] && height <= at.room[1]))
                return Failed("the drawing is " + Number(width) + " x " + Number(height) +
                              " points, larger than the page's " + Number(at.room[0]) + " x " + Number(at.room[1]) +
                              " points within its margins ('--fit' makes it fit)");
            // Margins that leave no room make the scale zero or negative. A drawing without width
            // is fitted by its height alone, but one without either gives an infinite scale.
            if (!(at.scale > 0 && std::isfinite(at.scale)))
                return Failed("the drawing cannot be fitted to the page");
            return Done();
        }
        if (!(width <= kPdfMaxPagePoints && height <= kPdfMaxPagePoints))
            return Failed("the drawing is " + Number(width) + " x " + Number(height) +
                          " points, larger than the 14400 x 14400 points (200 x 200 inches) a PDF page can hold");
        // With the text origin a small page may still lie far from (0, 0), so its corners are
        // tested as well as its size.
        for (const double corner : at.box)
            if (!(std::abs(corner) <= kPdfMostCoordinate))
                return Failed("the page reaches " + Number(std::abs(corner)) +
                              " points from the origin, further than the 32767 points PDF readers must take");
        return Done();
    }

    void BeginPage(const PageFrame& page) override
    {
        if (m_page == 0)
        {
            // Objects: 1 the catalogue, 2 the page tree, 3 the document's
            // information, then for each page the page, its content and
            // the content's length, known only once it is written.
            m_out.Write("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
            std::string kids;
            // For two pages this gives "4 0 R 7 0 R". The page count given at construction has to
            // equal the pages begun, or the tree would name objects that are never written.
            for (size_t i = 0; i < m_pages; ++i)
                kids += (i ? " " : "") + std::to_string(PageObject(i)) + " 0 R";
            Object("<< /Type /Catalog /Pages 2 0 R >>");
            Object("<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(m_pages) + " >>");
            Object("<< /Producer (lumarint-fonts) >>");
        }
        m_look = page.look;
        m_at = Place(page);
        std::string box;
        for (int i = 0; i < 4; ++i)
            box += (i ? " " : "") + Number(m_at.box[i]);
        const size_t n = m_page;
        Object("<< /Type /Page /Parent 2 0 R /MediaBox [" + box + "] /Resources << >> /Contents " +
               std::to_string(PageObject(n) + 1) + " 0 R >>");
        Begin();
        // The length is a reference to the object after this one, as the compressed size is not
        // known yet.
        m_out.Write("<< /Length " + std::to_string(PageObject(n) + 2) + " 0 R /Filter /FlateDecode >>\nstream\n");
        m_streamStart = m_out.Offset();
        m_deflated = std::make_unique<CDeflated>(**Zlib(), m_out, kPdfCompressionLevel); // loaded at Check
        // J sets the line ends, 1 round and 0 cut off at the point; "1 j" makes the joins round.
        m_content = m_look->roundCaps ? "1 J 1 j\n" : "0 J 1 j\n";
        m_inPath = false;
    }

    void BeginPath(size_t path) override
    {
        // S paints with the width in force at that moment, so the path before must be painted
        // ahead of the new width.
        if (m_inPath)
            m_content += "S\n";
        // The width scales with the drawing: 2 units at a scale of 0.5 are 1 point.
        AppendNumber(m_content, m_look->pathWidths[path] * m_at.scale, 3);
        m_content += " w\n";
        m_inPath = true;
    }

    // Needs at least one point, since a stroke that draws no line falls back to points[0] for its
    // dot.
    void AddStroke(const DrawPoint* points, size_t count) override
    {
        // Strokes that come without a path take the width of path 0.
        if (!m_inPath)
            BeginPath(0);
        const bool drawn = WalkDistinct(
            points, count, [this](DrawPoint p) { return Rounded(p); },
            [this](DrawPoint first, const RoundedPoint& rounded) {
                Point(first, rounded);
                m_content += " m ";
            },
            [this](DrawPoint next, const RoundedPoint& rounded) {
                Point(next, rounded);
                m_content += " l ";
            });
        // Each piece ends in a space, and the last of them becomes the line's end.
        if (drawn)
            m_content.back() = '\n';
        else if (m_look->roundCaps)
        {
            Point(points[0], Rounded(points[0]));
            m_content += " m h\n";
        }
        if (m_content.size() >= kContentBlock)
            Deflate();
    }

    void EndPage() override
    {
        if (m_inPath)
            m_content += "S\n";
        Deflate();
        // EndPage returns nothing, so a failure is kept for End to report.
        if (!m_deflated->Finish())
            m_failed = true;
        // Taken before "endstream" and its newline are written, as those do not count towards the
        // length.
        const uint64_t length = m_out.Offset() - m_streamStart;
        m_out.Write("\nendstream\nendobj\n");
        // The third object of the page, and so the number its /Length refers to.
        Object(std::to_string(length));
        ++m_page;
    }

    Status End() override
    {
        if (m_failed)
            return Failed("cannot compress the page");
        const uint64_t xref = m_out.Offset();
        // The count includes entry 0, the head of the free list, which has no offset of its own in
        // m_offsets.
        m_out.Write("xref\n0 " + std::to_string(m_offsets.size() + 1) + "\n0000000000 65535 f \n");
        for (const uint64_t offset : m_offsets)
        {
            char entry[24];
            // Readers find entries by position, so each takes 20 bytes, the blank before the
            // newline included: offset 1234 gives "0000001234 00000 n \n".
            std::snprintf(entry, sizeof entry, "%010llu 00000 n \n", static_cast<unsigned long long>(offset));
            m_out.Write(entry);
        }
        m_out.Write("trailer\n<< /Size " + std::to_string(m_offsets.size() + 1) +
                    " /Root 1 0 R /Info 3 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n");
        return Done();
    }

private:
    // Where a page's drawing goes: a point (x, y) of the drawing is at
    // ((x - origin.x) * scale + offset.x, (origin.y - y) * scale + offset.y)
    // on the page, whose box is [box]; room is the paper's within its
    // margins.
    struct Placement
    {
        DrawPoint origin{0, 0};
        double scale = 1;
        DrawPoint offset{0, 0};
        // Left, bottom, right and top, the order of a MediaBox.
        double box[4] = {0, 0, 0, 0};
        double room[2] = {0, 0};
    };

    // Check and BeginPage both get their placement here, so the page drawn has the measures that
    // were checked.
    Placement Place(const PageFrame& page) const
    {
        Placement at;
        const DrawingArea& area = page.area;
        const double k = page.look->PagePointsPerUnit();
        if (m_paper.paper)
        {
            // On the paper at the top left corner of its margins, at its
            // own size or as large as they hold.
            at.room[0] = m_paper.width - 2 * m_paper.margin;
            at.room[1] = m_paper.height - 2 * m_paper.margin;
            // The smaller ratio wins, and it may enlarge. At k 0.5 an area of 200 x 100 is 100 x
            // 50 points; room of 500 x 700 gives ratios 5 and 14, so the scale is 5 * 0.5 = 2.5
            // and the width 500.
            at.scale = m_paper.fit ? std::min(at.room[0] / (area.width * k), at.room[1] / (area.height * k)) * k : k;
            at.origin = {area.left, area.top};
            at.offset = {m_paper.margin, m_paper.height - m_paper.margin};
            at.box[2] = m_paper.width;
            at.box[3] = m_paper.height;
            return at;
        }
        at.scale = k;
        if (!page.textOrigin)
        {
            at.origin = {area.left, area.Bottom()};
            at.box[2] = area.width * k;
            at.box[3] = area.height * k;
            return at;
        }
        // The text origin becomes the page's (0, 0), so the box may have negative corners: with k
        // 1, an area from x 0 and an origin at x 10 put the left side at -10.
        at.origin = page.origin;
        at.box[0] = (area.left - at.origin.x) * k;
        at.box[1] = (at.origin.y - area.Bottom()) * k;
        at.box[2] = (area.Right() - at.origin.x) * k;
        at.box[3] = (at.origin.y - area.top) * k;
        return at;
    }

    DrawPoint Placed(DrawPoint p) const
    {
        return {(p.x - m_at.origin.x) * m_at.scale + m_at.offset.x, (m_at.origin.y - p.y) * m_at.scale + m_at.offset.y};
    }
    RoundedPoint Rounded(DrawPoint p) const
    {
        const DrawPoint placed = Placed(p);
        return {RoundNumber(placed.x, 3), RoundNumber(placed.y, 3)};
    }
    void Point(DrawPoint p, const RoundedPoint& rounded)
    {
        const DrawPoint placed = Placed(p);
        // Two numbers and the blank between them; the text is appended by its end pointer and
        // needs no terminating null.
        char text[2 * kNumberLength + 1];
        char* at = WriteRounded(text, rounded.x, placed.x, 3);
        *at++ = ' ';
        m_content.append(text, WriteRounded(at, rounded.y, placed.y, 3));
    }

    // Page 0 has object 4, its content 5 and its length 6; page 1 starts at 7. This holds as long
    // as three objects come before the pages and each page writes three.
    static size_t PageObject(size_t page) { return 4 + 3 * page; }

    // Starts the next object.
    void Begin()
    {
        // The offset goes in first, so the vector's size is the new object's number, counted from
        // 1.
        m_offsets.push_back(m_out.Offset());
        m_out.Write(std::to_string(m_offsets.size()) + " 0 obj\n");
    }
    void Object(const std::string& body)
    {
        Begin();
        m_out.Write(body);
        m_out.Write("\nendobj\n");
    }

    void Deflate()
    {
        m_deflated->Write(m_content.data(), m_content.size());
        m_content.clear();
    }

    static constexpr size_t kContentBlock = 32768;
    COutputStream& m_out;
    size_t m_pages;
    PaperOptions m_paper;
    std::vector<uint64_t> m_offsets;
    std::unique_ptr<CDeflated> m_deflated; // the page's
    std::string m_content;
    // Points to the caller's look, which has to live until the page has ended.
    const DrawingLook* m_look = nullptr;
    Placement m_at;
    uint64_t m_streamStart = 0;
    size_t m_page = 0;
    bool m_inPath = false;
    bool m_failed = false;
};

} // namespace

std::unique_ptr<CDocumentWriter> MakePdfWriter(COutputStream& out, size_t pages, const OutputOptions& options)
{
    return std::make_unique<CPdfWriter>(out, pages, options);
}
