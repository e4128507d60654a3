#include "LazyLibraries.h"

#include "LazyLibrary.h"

namespace {

#define LUMARINT_TEXT(x) #x
#define LUMARINT_NUMBER_TEXT(x) LUMARINT_TEXT(x)

// The libraries' sonames: what their packages install and the linker
// would have recorded.
constexpr const char* kZlibName = "libz.so.1";
constexpr const char* kPngName =
    "libpng" LUMARINT_NUMBER_TEXT(PNG_LIBPNG_VER_DLLNUM) ".so." LUMARINT_NUMBER_TEXT(PNG_LIBPNG_VER_SONUM);

bool FindZlib(void* handle, ZlibCalls& calls, std::string& missing)
{
    bool found = true;
    LUMARINT_ZLIB_CALLS(LUMARINT_FIND_LAZY_CALL)
    return found;
}

bool FindPng(void* handle, PngCalls& calls, std::string& missing)
{
    bool found = true;
    LUMARINT_PNG_CALLS(LUMARINT_FIND_LAZY_CALL)
    return found;
}

} // namespace

Result<const ZlibCalls*> Zlib()
{
    return LoadLazily<ZlibCalls>(kZlibName, &FindZlib);
}

Result<const PngCalls*> Png()
{
    return LoadLazily<PngCalls>(kPngName, &FindPng);
}
