#pragma once

#include "font/Result.h"

#include <string>

#include <dlfcn.h>

// A table of a shared library's calls, filled from the system's library the
// first time it is asked for, so that a run that never makes those calls
// never maps and relocates the library (nor has every later symbol lookup
// pass it). The library is opened local to the table and never closed.
//
// LUMARINT_LAZY_CALLS(Name, LIST) declares the table: a struct Name with a
// function pointer for each call of the X-macro LIST, typed by the
// library's own header, and Name::FindAll, which fills them. A library
// that cannot be opened, or lacks a call, is a failure naming it, given
// again at every later request.

template <typename Call>
bool FindLazyCall(void* handle, const char* name, Call& call, std::string& missing)
{
    call = reinterpret_cast<Call>(dlsym(handle, name));
    if (!call && missing.empty())
        missing = name;
    return call != nullptr;
}

#define LUMARINT_LAZY_CALL_FIELD(name) decltype(&::name) name = nullptr;
#define LUMARINT_FIND_LAZY_CALL(name) found = FindLazyCall(handle, #name, calls.name, missing) && found;

#define LUMARINT_LAZY_CALLS(Name, LIST)                                           \
    struct Name                                                                   \
    {                                                                             \
        LIST(LUMARINT_LAZY_CALL_FIELD)                                            \
        /* Every call found; otherwise missing names the first that is not. */  \
        static bool FindAll(void* handle, Name& calls, std::string& missing)      \
        {                                                                         \
            bool found = true;                                                    \
            LIST(LUMARINT_FIND_LAZY_CALL)                                         \
            return found;                                                         \
        }                                                                         \
    };

// The table of soname's calls, loaded at the first request and kept for
// the rest of the run.
template <typename Calls>
Result<const Calls*> LoadLazily(const char* soname)
{
    static const Result<const Calls*> loaded = [&]() -> Result<const Calls*> {
        void* handle = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
        if (!handle)
        {
            const char* reason = dlerror();
            return Failed(std::string("cannot load ") + soname + ": " + (reason ? reason : "unknown error"));
        }
        static Calls calls;
        std::string missing;
        if (!Calls::FindAll(handle, calls, missing))
            return Failed(std::string(soname) + " has no " + missing);
        return &calls;
    }();
    return loaded;
}
