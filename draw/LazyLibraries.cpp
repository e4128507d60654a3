#include "LazyLibraries.h"

namespace {

#define LUMARINT_TEXT(x) #x
#define LUMARINT_NUMBER_TEXT(x) LUMARINT_TEXT(x)

// The libraries' sonames: what their packages install and the linker
// would have recorded.
constexpr const char* kZlibName = "libz.so.1";
constexpr const char* kPngName =
    "libpng" LUMARINT_NUMBER_TEXT(PNG_LIBPNG_VER_DLLNUM) ".so." LUMARINT_NUMBER_TEXT(PNG_LIBPNG_VER_SONUM);

} // namespace

Result<const ZlibCalls*> Zlib()
{
    return LoadLazily<ZlibCalls>(kZlibName);
}

Result<const PngCalls*> Png()
{
    return LoadLazily<PngCalls>(kPngName);
}
