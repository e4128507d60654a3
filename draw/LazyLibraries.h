#pragma once

#include "LazyLibrary.h"

#include <png.h>
#include <zlib.h>

// libpng and zlib, loaded from the system's shared libraries the first time
// a PNG or a PDF is written, so that the runs writing anything else never
// map and relocate them. Each table holds the calls the writers make, typed
// by the libraries' own headers; a library that cannot be loaded, or lacks
// a call, is a failure naming it.

#define LUMARINT_ZLIB_CALLS(X) \
    X(deflateInit_)            \
    X(deflate)                 \
    X(deflateEnd)

#define LUMARINT_PNG_CALLS(X)      \
    X(png_create_write_struct)     \
    X(png_create_info_struct)      \
    X(png_destroy_write_struct)    \
    X(png_set_write_fn)            \
    X(png_get_io_ptr)              \
    X(png_get_error_ptr)           \
    X(png_set_longjmp_fn)          \
    X(png_longjmp)                 \
    X(png_set_IHDR)                \
    X(png_set_pHYs)                \
    X(png_set_compression_level)   \
    X(png_write_info)              \
    X(png_write_image)             \
    X(png_write_end)

LUMARINT_LAZY_CALLS(ZlibCalls, LUMARINT_ZLIB_CALLS)
LUMARINT_LAZY_CALLS(PngCalls, LUMARINT_PNG_CALLS)

// The calls, loaded at the first use and kept for the rest of the run.
Result<const ZlibCalls*> Zlib();
Result<const PngCalls*> Png();
