// render: the sunburst from the caches into an SVG, PNG or PDF file.
#include "CacheLoading.h"
#include "Commands.h"
#include "OutputSet.h"
#include "SvgExport.h"
#include "font/StrokeFont.h"
#include "render/RecordingSurface.h"
#include "render/Sunburst.h"

#ifdef LUMARINT_TOOL_QT
#include "QtExport.h"
#endif

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <memory>

namespace {

enum class Format
{
    Unknown,
    Svg,
    Png,
    Pdf,
};

Format FormatOf(const std::string& path)
{
    std::string extension = std::filesystem::path(path).extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (extension == ".svg")
        return Format::Svg;
    if (extension == ".png")
        return Format::Png;
    if (extension == ".pdf")
        return Format::Pdf;
    return Format::Unknown;
}

bool WriteSvg(const CStrokeFont& font, const std::string& path)
{
    CRecordingSurface recording;
    DrawSunburst(recording, font);
    const std::string svg = SvgDocument(recording.calls);
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
    bool written = file && std::fwrite(svg.data(), 1, svg.size(), file.get()) == svg.size();
    if (file)
        written = std::fclose(file.release()) == 0 && written;
    return written;
}

} // namespace

int RunRender(const CommandArgs& args)
{
    const std::string out = args.Get("--output");
    const Format format = FormatOf(out);
    if (format == Format::Unknown)
        return Fail("cannot tell the format of '" + out + "': its name must end in .svg, .png or .pdf");
#ifndef LUMARINT_TOOL_QT
    if (format != Format::Svg)
        return Fail("this build writes SVG only: PNG and PDF need the Qt build");
#endif

    CStrokeFont font;
    std::string error;
    if (!LoadCaches(CachePathsFor(args), font, error))
        return Fail(error);

    COutputSet outputs;
    const std::string temp = outputs.Stage(out, false, error);
    if (temp.empty())
        return Fail(error);
    bool written = false;
    switch (format)
    {
    case Format::Svg:
        written = WriteSvg(font, temp);
        break;
#ifdef LUMARINT_TOOL_QT
    case Format::Png:
        written = WriteSunburstPng(font, temp);
        break;
    case Format::Pdf:
        written = WriteSunburstPdf(font, temp);
        break;
#endif
    default:
        break;
    }
    if (!written)
        return Fail("cannot write '" + out + "'");
    if (!outputs.Commit(error))
        return Fail(error);
    return EXIT_DONE;
}
