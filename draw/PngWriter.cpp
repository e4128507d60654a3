/*
 * Paints a page's strokes as cover on a canvas in memory, then turns the cover into grey and has
 * libpng compress it. Check has to come before BeginPage, which sizes the canvas without testing
 * the limits; nothing reaches the stream until End calls WritePng. WritePng hands libpng its
 * stream and its error string as plain pointers, which the callbacks cast back. An error leaves
 * Encode by a long jump, so what owns memory stays in WritePng.
 */
#include "PngWriter.h"

#include "DocumentWriter.h"
#include "DrawingOutput.h"
#include "LazyLibraries.h"
#include "LineCanvas.h"
#include "NumberText.h"
#include "OutputStream.h"
#include "Progress.h"


#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

// libpng's callbacks run only once its calls are loaded.
const PngCalls& Loaded()
{
    return **Png();
}

void Append(png_structp writer, png_bytep data, png_size_t length)
{
    static_cast<COutputStream*>(Loaded().png_get_io_ptr(writer))->Write({reinterpret_cast<const char*>(data), length});
}

// Does nothing, but has to be given: for a null flush libpng puts in its own, which takes the
// stream pointer for a FILE.
void Flush(png_structp) {}

// libpng requires that this never returns. The message is copied into WritePng's string first,
// since the jump abandons the frames up to Encode.
void OnError(png_structp writer, png_const_charp message)
{
    *static_cast<std::string*>(Loaded().png_get_error_ptr(writer)) = message;
    Loaded().png_longjmp(writer, 1);
}

void OnWarning(png_structp, png_const_charp) {}

// libpng reports errors by a long jump back here: nothing in this frame
// has a destructor to skip.
bool Encode(const PngCalls& png, png_structp writer, png_infop info, png_bytepp rows, int width, int height,
            png_uint_32 perMetre)
{
    // Zero the first time through; the jump in OnError comes back here with 1. It stands ahead of
    // the libpng calls below so that their errors have somewhere to land.
    if (setjmp(*png.png_set_longjmp_fn(writer, longjmp, sizeof(jmp_buf))))
        return false;
    png.png_set_IHDR(writer, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_GRAY,
                     PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // Has to be set before png_write_info, which writes out the header and the resolution.
    png.png_set_pHYs(writer, info, perMetre, perMetre, PNG_RESOLUTION_METER);
    png.png_set_compression_level(writer, 6); // zlib's default: level 9 takes four times as long for a tenth less
    png.png_write_info(writer, info);
    png.png_write_image(writer, rows);
    png.png_write_end(writer, info);
    return true;
}

class CPngWriter final : public CDocumentWriter
{
public:
    CPngWriter(COutputStream& out, double dpi, CProgress* progress) : m_out(out), m_dpi(dpi), m_progress(progress) {}

    Status Check(const PageFrame& page) const override
    {
        if (const Result<const PngCalls*> png = Png(); !png)
            return png.Error();
        const double k = PixelsPerUnit(page);
        const double width = std::ceil(page.area.width * k), height = std::ceil(page.area.height * k);
        // Negated so that a NaN size is refused too. 1,000,000 x 100 just passes; 1,000,000 x 101
        // fails on the product alone.
        if (!(width <= kPngMostPerSide && height <= kPngMostPerSide && width * height <= kPngMostPixels))
            return Failed("the picture would be " + FormatNumber(width, 0) + " x " + FormatNumber(height, 0) +
                          " pixels; a PNG of this tool has at most 100 million pixels, 1 million a side");
        return Done();
    }

    void BeginPage(const PageFrame& page) override
    {
        m_look = page.look;
        m_area = page.area;
        m_k = PixelsPerUnit(page);
        const double width = std::ceil(m_area.width * m_k), height = std::ceil(m_area.height * m_k);
        // An area of no width or height still gets one pixel. The casts to int rely on the limits
        // in Check.
        m_canvas = std::make_unique<CLineCanvas>(std::max(1, int(width)), std::max(1, int(height)));
        m_halfWidth = m_look->pathWidths.front() * m_k / 2;
    }

    void BeginPath(size_t path) override { m_halfWidth = m_look->pathWidths[path] * m_k / 2; }

    void AddStroke(const DrawPoint* points, size_t count) override
    {
        if (count == 1)
        {
            // A single point has no segment for the loop below, so it is drawn as a line to
            // itself.
            m_canvas->Line(Pixel(points[0]), Pixel(points[0]), m_halfWidth);
            return;
        }
        for (size_t i = 1; i < count; ++i)
            m_canvas->Line(Pixel(points[i - 1]), Pixel(points[i]), m_halfWidth);
    }

    void EndPage() override {}

    Status End() override
    {
        ProgressStep(m_progress, "compressing the picture", 0);
        // The cover turned into grey where it lies.
        std::vector<uint8_t>& grey = m_canvas->Pixels();
        // No cover, 0, becomes white, 255, and full cover becomes 0. This overwrites the canvas,
        // so it is done once, after the last stroke.
        for (uint8_t& pixel : grey)
            pixel = uint8_t(255 - pixel);
        return WritePng(m_out, grey.data(), m_canvas->Width(), m_canvas->Height(), size_t(m_canvas->Width()), m_dpi);
    }

private:
    double PixelsPerUnit(const PageFrame& page) const { return PixelsPer(page.look->unit) * (m_dpi / kPixelsPerInch); }
    DrawPoint Pixel(DrawPoint p) const { return {(p.x - m_area.left) * m_k, (p.y - m_area.top) * m_k}; }

    COutputStream& m_out;
    double m_dpi;
    CProgress* m_progress;
    const DrawingLook* m_look = nullptr;
    DrawingArea m_area;
    double m_k = 1;
    double m_halfWidth = 0.5;
    std::unique_ptr<CLineCanvas> m_canvas;
};

} // namespace

Status WritePng(COutputStream& out, const uint8_t* grey, int width, int height, size_t stride, double pixelsPerInch)
{
    const Result<const PngCalls*> loaded = Png();
    if (!loaded)
        return loaded.Error();
    const PngCalls& png = **loaded;
    std::string error;
    png_structp writer = png.png_create_write_struct(PNG_LIBPNG_VER_STRING, &error, &OnError, &OnWarning);
    png_infop info = writer ? png.png_create_info_struct(writer) : nullptr;
    if (!info)
    {
        png.png_destroy_write_struct(&writer, nullptr);
        return Failed("cannot start libpng");
    }
    std::vector<png_bytep> rows(static_cast<size_t>(height));
    // With a stride of 100, row 2 starts at byte 200. The const goes only to suit libpng's row
    // type; writing just reads the rows.
    for (int y = 0; y < height; ++y)
        rows[size_t(y)] = const_cast<png_bytep>(grey + size_t(y) * stride);
    png.png_set_write_fn(writer, &out, &Append, &Flush);
    // PNG stores whole pixels to the metre: 96 to the inch gives 3779.5, rounded to 3780.
    const double perMetre = pixelsPerInch / kMillimetresPerInch * 1000;
    const bool done =
        Encode(png, writer, info, rows.data(), width, height, png_uint_32(std::lround(perMetre)));
    // Runs after success and failure alike; error is a string of this function, so it outlives the
    // writer.
    png.png_destroy_write_struct(&writer, &info);
    if (!done)
        return Failed(error);
    return Done();
}

std::unique_ptr<CDocumentWriter> MakePngWriter(COutputStream& out, const OutputOptions& options)
{
    return std::make_unique<CPngWriter>(out, options.dpi, options.progress);
}
