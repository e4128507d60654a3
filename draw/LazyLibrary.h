#pragma once

#include "font/Result.h"

#include <string>

#include <dlfcn.h>

// A table of a shared library's calls, filled from the system's library the
// first time it is asked for, so that a run that never makes those calls
// never maps and relocates the library (nor has every later symbol lookup
// pass it). The library is opened local to the table and never closed.
//
// Calls is a struct of function pointers; findAll fills them with
// FindLazyCall, noting the first one missing. A library that cannot be
// opened, or lacks a call, is a failure naming it, given again at every
// later request.

// A field of the table, typed by the library's own header.
#define LUMARINT_LAZY_CALL_FIELD(name) decltype(&::name) name = nullptr;

// In findAll, over the table's X-macro list: found stays true while
// every call is found.
#define LUMARINT_FIND_LAZY_CALL(name) found = FindLazyCall(handle, #name, calls.name, missing) && found;

template <typename Call>
bool FindLazyCall(void* handle, const char* name, Call& call, std::string& missing)
{
    call = reinterpret_cast<Call>(dlsym(handle, name));
    if (!call && missing.empty())
        missing = name;
    return call != nullptr;
}

template <typename Calls>
Result<const Calls*> LoadLazily(const char* soname, bool (*findAll)(void*, Calls&, std::string&))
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
        if (!findAll(handle, calls, missing))
            return Failed(std::string(soname) + " has no " + missing);
        return &calls;
    }();
    return loaded;
}
