#pragma once

#include "font/StrokeFont.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>

// What every fuzz target shares: opening the fuzzer's bytes as a stream,
// checks that stay on in optimised builds, and drawing what was read.

// The engine's entry point, defined by each target.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

// A failed check prints where and aborts, which both the fuzzing engine
// and the replay count as a finding.
#define FUZZ_CHECK(condition) \
    ((condition) ? (void)0 : fuzz::CheckFailed(#condition, __FILE__, __LINE__))

namespace fuzz {

[[noreturn]] void CheckFailed(const char* condition, const char* file, int line);

// A read-only stream over the bytes. An empty input gets an empty
// temporary file, since a memory stream of size 0 may not open.
FILE* OpenBytes(const uint8_t* data, size_t size);

// The same bytes through a stream that cannot seek, so a reader must take
// them in pieces.
FILE* OpenBytesUnseekable(const uint8_t* data, size_t size);

uint32_t GetU32(const uint8_t* p);
uint64_t GetU64(const uint8_t* p);

// A handful of glyphs with the awkward shapes a font can hold (no points,
// one, two, markers at both ends, NaN and huge coordinates), for the
// targets that read only a translation table.
void AddAwkwardGlyphs(CStrokeFont& font);

// Points every code of font 3, the sunburst's font, at a loaded glyph, and
// every code c of the other fonts at glyph c, loaded or not.
void MapEveryCode(CStrokeFont& font);

// Checks the collection's own invariants, walks every glyph, draws the
// sunburst and every code of every font, and checks what reached the
// surface.
void Exercise(const CStrokeFont& font);

} // namespace fuzz
