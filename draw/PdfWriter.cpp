#include "PdfWriter.h"

#include "NumberText.h"

#include "LazyLibraries.h"

#include <cstdio>

namespace {

std::string Number(double value)
{
    return FormatNumber(value, 3);
}

// The page's content: every path, at its width, in points from the page's
// lower left corner.
std::string PageContent(const Drawing& drawing)
{
    const double k = drawing.PagePointsPerUnit();
    const DrawingArea& area = drawing.area;
    std::string content = drawing.roundCaps ? "1 J 1 j\n" : "0 J 1 j\n";
    for (const DrawingPath& path : drawing.paths)
    {
        content += Number(path.strokeWidth * k) + " w\n";
        for (const Stroke& stroke : path.strokes)
        {
            if (stroke.size() < 2)
                continue;
            for (size_t i = 0; i < stroke.size(); ++i)
            {
                AppendNumber(content, (stroke[i].x - area.left) * k, 3);
                content += ' ';
                AppendNumber(content, (area.Bottom() - stroke[i].y) * k, 3);
                content += i == 0 ? " m " : " l ";
            }
            content.back() = '\n';
        }
        content += "S\n";
    }
    return content;
}

bool Deflate(const ZlibCalls& zlib, const std::string& data, std::string& out)
{
    uLongf size = zlib.compressBound(uLong(data.size()));
    out.resize(size);
    if (zlib.compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(data.data()),
                       uLong(data.size()), Z_BEST_COMPRESSION) != Z_OK)
        return false;
    out.resize(size);
    return true;
}

} // namespace

Result<std::string> PdfDocument(const std::vector<Drawing>& pages)
{
    for (const Drawing& page : pages)
    {
        const double k = page.PagePointsPerUnit();
        const double width = page.area.width * k, height = page.area.height * k;
        if (!(width <= kPdfMaxPagePoints && height <= kPdfMaxPagePoints))
            return Failed("the drawing is " + Number(width) + " x " + Number(height) +
                          " points, larger than the 14400 x 14400 points (200 x 200 inches) a PDF page can hold");
    }

    const Result<const ZlibCalls*> zlib = Zlib();
    if (!zlib)
        return zlib.Error();

    // Objects: 1 the catalogue, 2 the page tree, 3 the document's
    // information, then each page and its content.
    std::vector<size_t> offsets;
    std::string pdf = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
    const auto object = [&](const std::string& body) {
        offsets.push_back(pdf.size());
        pdf += std::to_string(offsets.size()) + " 0 obj\n" + body + "\nendobj\n";
    };
    std::string kids;
    for (size_t i = 0; i < pages.size(); ++i)
        kids += (i ? " " : "") + std::to_string(4 + 2 * i) + " 0 R";
    object("<< /Type /Catalog /Pages 2 0 R >>");
    object("<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pages.size()) + " >>");
    object("<< /Producer (lumarint-fonts) >>");
    for (size_t i = 0; i < pages.size(); ++i)
    {
        const Drawing& page = pages[i];
        const double k = page.PagePointsPerUnit();
        object("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + Number(page.area.width * k) + " " +
               Number(page.area.height * k) + "] /Resources << >> /Contents " + std::to_string(5 + 2 * i) +
               " 0 R >>");
        std::string stream;
        if (!Deflate(**zlib, PageContent(page), stream))
            return Failed("cannot compress the page");
        object("<< /Length " + std::to_string(stream.size()) + " /Filter /FlateDecode >>\nstream\n" + stream +
               "\nendstream");
    }

    const size_t xref = pdf.size();
    pdf += "xref\n0 " + std::to_string(offsets.size() + 1) + "\n0000000000 65535 f \n";
    for (const size_t offset : offsets)
    {
        char entry[24];
        std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offset);
        pdf += entry;
    }
    pdf += "trailer\n<< /Size " + std::to_string(offsets.size() + 1) + " /Root 1 0 R /Info 3 0 R >>\nstartxref\n" +
           std::to_string(xref) + "\n%%EOF\n";
    return pdf;
}
