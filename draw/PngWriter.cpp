#include "PngWriter.h"

#include "LazyLibraries.h"
#include "LineCanvas.h"
#include "NumberText.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// libpng's callbacks run only once its calls are loaded.
const PngCalls& Loaded()
{
    return **Png();
}

void Append(png_structp writer, png_bytep data, png_size_t length)
{
    static_cast<std::string*>(Loaded().png_get_io_ptr(writer))->append(reinterpret_cast<const char*>(data), length);
}

void Flush(png_structp) {}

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
    if (setjmp(*png.png_set_longjmp_fn(writer, longjmp, sizeof(jmp_buf))))
        return false;
    png.png_set_IHDR(writer, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_GRAY,
                     PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png.png_set_pHYs(writer, info, perMetre, perMetre, PNG_RESOLUTION_METER);
    png.png_set_compression_level(writer, 6); // zlib's default: level 9 takes four times as long for a tenth less
    png.png_write_info(writer, info);
    png.png_write_image(writer, rows);
    png.png_write_end(writer, info);
    return true;
}

} // namespace

Result<std::string> PngDocument(const uint8_t* grey, int width, int height, size_t stride, double pixelsPerMetre)
{
    const Result<const PngCalls*> loaded = Png();
    if (!loaded)
        return loaded.Error();
    const PngCalls& png = **loaded;
    std::string bytes, error;
    png_structp writer = png.png_create_write_struct(PNG_LIBPNG_VER_STRING, &error, &OnError, &OnWarning);
    png_infop info = writer ? png.png_create_info_struct(writer) : nullptr;
    if (!info)
    {
        png.png_destroy_write_struct(&writer, nullptr);
        return Failed("cannot start libpng");
    }
    std::vector<png_bytep> rows(static_cast<size_t>(height));
    for (int y = 0; y < height; ++y)
        rows[size_t(y)] = const_cast<png_bytep>(grey + size_t(y) * stride);
    png.png_set_write_fn(writer, &bytes, &Append, &Flush);
    const bool done =
        Encode(png, writer, info, rows.data(), width, height, png_uint_32(std::lround(pixelsPerMetre)));
    png.png_destroy_write_struct(&writer, &info);
    if (!done)
        return Failed(error);
    return bytes;
}

Result<std::string> DrawingPng(const Drawing& drawing)
{
    const double k = PixelsPer(drawing.unit);
    const DrawingArea& area = drawing.area;
    const double width = std::ceil(area.width * k), height = std::ceil(area.height * k);
    if (!(width <= kPngMostPerSide && height <= kPngMostPerSide && width * height <= kPngMostPixels))
        return Failed("the picture would be " + FormatNumber(width, 0) + " x " + FormatNumber(height, 0) +
                      " pixels; a PNG of this tool has at most 100 million pixels, 1 million a side");
    CLineCanvas canvas(std::max(1, int(width)), std::max(1, int(height)));
    for (const DrawingPath& path : drawing.paths)
        for (const Stroke& stroke : path.strokes)
            for (size_t i = 1; i < stroke.size(); ++i)
                canvas.Line({(stroke[i - 1].x - area.left) * k, (stroke[i - 1].y - area.top) * k},
                            {(stroke[i].x - area.left) * k, (stroke[i].y - area.top) * k}, path.strokeWidth * k / 2);
    std::vector<uint8_t> grey(canvas.Cover());
    for (uint8_t& pixel : grey)
        pixel = uint8_t(255 - pixel);
    const double perMetre = kPixelsPerInch / kMillimetresPerInch * 1000;
    return PngDocument(grey.data(), canvas.Width(), canvas.Height(), size_t(canvas.Width()), perMetre);
}
