#pragma once

#include <cstdint>
#include <cstring>

// The cache files are little-endian whatever the machine.
namespace byteorder {

inline uint32_t GetU32(const unsigned char* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

inline void PutU32(unsigned char* p, uint32_t v)
{
    p[0] = static_cast<unsigned char>(v);
    p[1] = static_cast<unsigned char>(v >> 8);
    p[2] = static_cast<unsigned char>(v >> 16);
    p[3] = static_cast<unsigned char>(v >> 24);
}

inline double GetF64(const unsigned char* p)
{
    const uint64_t bits = uint64_t(GetU32(p)) | uint64_t(GetU32(p + 4)) << 32;
    double v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

inline void PutF64(unsigned char* p, double v)
{
    uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    PutU32(p, static_cast<uint32_t>(bits));
    PutU32(p + 4, static_cast<uint32_t>(bits >> 32));
}

// count points of 16 bytes each (x then y) to out, which may lie at or
// before p in the same memory; a plain move where the machine is
// little-endian, and nothing at all when out is p.
template <typename Point>
inline void MovePoints(const unsigned char* p, int32_t count, Point* out)
{
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    static_assert(sizeof(Point) == 16, "a point is two doubles");
    if (static_cast<const void*>(out) != p)
        std::memmove(out, p, size_t(count) * 16);
#else
    for (int32_t i = 0; i < count; ++i, p += 16)
    {
        const double x = GetF64(p);
        const double y = GetF64(p + 8);
        out[i] = {x, y};
    }
#endif
}

} // namespace byteorder
