#include "LazyLibraries.h"

#include <dlfcn.h>

namespace {

#define LUMARINT_TEXT(x) #x
#define LUMARINT_NUMBER_TEXT(x) LUMARINT_TEXT(x)

// The libraries' sonames: what their packages install and the linker
// would have recorded.
constexpr const char* kZlibName = "libz.so.1";
constexpr const char* kPngName =
    "libpng" LUMARINT_NUMBER_TEXT(PNG_LIBPNG_VER_DLLNUM) ".so." LUMARINT_NUMBER_TEXT(PNG_LIBPNG_VER_SONUM);

// The library's handle, or why it could not be opened; never closed.
Result<void*> Open(const char* name)
{
    void* handle = dlopen(name, RTLD_NOW | RTLD_LOCAL);
    if (!handle)
    {
        const char* reason = dlerror();
        return Failed(std::string("cannot load ") + name + ": " + (reason ? reason : "unknown error"));
    }
    return handle;
}

template <typename Call>
bool Find(void* handle, const char* name, Call& call, std::string& missing)
{
    call = reinterpret_cast<Call>(dlsym(handle, name));
    if (!call && missing.empty())
        missing = name;
    return call != nullptr;
}

template <typename Calls>
Result<const Calls*> Load(const char* library, bool (*findAll)(void*, Calls&, std::string&))
{
    static const Result<const Calls*> loaded = [&]() -> Result<const Calls*> {
        const Result<void*> handle = Open(library);
        if (!handle)
            return handle.Error();
        static Calls calls;
        std::string missing;
        if (!findAll(*handle, calls, missing))
            return Failed(std::string(library) + " has no " + missing);
        return &calls;
    }();
    return loaded;
}

#define LUMARINT_FIND_CALL(name) found = Find(handle, #name, calls.name, missing) && found;

bool FindZlib(void* handle, ZlibCalls& calls, std::string& missing)
{
    bool found = true;
    LUMARINT_ZLIB_CALLS(LUMARINT_FIND_CALL)
    return found;
}

bool FindPng(void* handle, PngCalls& calls, std::string& missing)
{
    bool found = true;
    LUMARINT_PNG_CALLS(LUMARINT_FIND_CALL)
    return found;
}

#undef LUMARINT_FIND_CALL

} // namespace

Result<const ZlibCalls*> Zlib()
{
    return Load<ZlibCalls>(kZlibName, &FindZlib);
}

Result<const PngCalls*> Png()
{
    return Load<PngCalls>(kPngName, &FindPng);
}
