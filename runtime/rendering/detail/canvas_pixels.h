// The software canvas's pixel arithmetic on 0xAARRGGBB pixels in straight
// alpha: blending, tints and bilinear mixing, for one pixel and for four at a
// time. Eight at a time uses the compiler's vector extensions (GCC and
// Clang), which become SSE2 or AVX2 on x86-64 and NEON on ARM.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

// NOTE: 32-byte vectors are passed differently with and without AVX, and the
// canvas's row loops are built both ways, so every helper that takes or gives
// vectors is inlined always, in every build; GCC's warning about the
// difference does not apply.
#define ORBILO_PIXELS_INLINE inline __attribute__((always_inline))

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpsabi"
#endif

namespace rt::detail::pixels {

static_assert(std::endian::native == std::endian::little, "the pixel lanes assume little-endian pixels");

using Pixel = std::uint32_t;

constexpr Pixel kPairMask = 0x00FF00FF;

// x / 255 rounded to nearest; exact for x up to 255 * 255.
constexpr Pixel divide255(Pixel x)
{
    x += 128;
    return (x + (x >> 8)) >> 8;
}

// The same on the two 16-bit fields of x.
constexpr Pixel divide255Pairs(Pixel x)
{
    x += 0x00800080;
    return ((x + ((x >> 8) & kPairMask)) >> 8) & kPairMask;
}

// dst.rgb = src.rgb * a + dst.rgb * (1 - a), dst.a = a + dst.a * (1 - a), with
// two channels a pixel in 16-bit fields: (red, blue) and (alpha, green). The
// source's alpha channel enters as 255, so that the same arithmetic gives the
// target's alpha. Exact for opaque and for clear sources.
constexpr Pixel blendOver(Pixel src, Pixel dst)
{
    const Pixel a = src >> 24, keep = 255 - a;
    const Pixel rb = (src & kPairMask) * a + (dst & kPairMask) * keep;
    const Pixel ag = ((src >> 8 & 0xFF) | 0x00FF0000) * a + (dst >> 8 & kPairMask) * keep;
    return divide255Pairs(rb) | divide255Pairs(ag) << 8;
}

// Every channel times its tint channel / 255, alpha too.
constexpr Pixel tinted(Pixel p, Pixel tint)
{
    return divide255((p >> 24) * (tint >> 24)) << 24 | divide255((p >> 16 & 0xFF) * (tint >> 16 & 0xFF)) << 16 |
           divide255((p >> 8 & 0xFF) * (tint >> 8 & 0xFF)) << 8 | divide255((p & 0xFF) * (tint & 0xFF));
}

// Two neighbouring texels, the first in the low half.
constexpr std::uint64_t pairOf(Pixel first, Pixel second) { return std::uint64_t(first) | std::uint64_t(second) << 32; }

// A 2 x 2 block given as its top and bottom pairs, mixed with the weights of
// the second column and row out of 256 (256 takes the second alone). Each
// channel gets a 16-bit field, where 255 * 256 fits.
constexpr Pixel bilinear(std::uint64_t top, std::uint64_t bottom, unsigned fx, unsigned fy)
{
    constexpr std::uint64_t kPairMask64 = 0x00FF00FF00FF00FFull;
    const std::uint64_t wy = fy, wy0 = 256 - fy;
    const std::uint64_t rb = (((top & kPairMask64) * wy0 + (bottom & kPairMask64) * wy) >> 8) & kPairMask64;
    const std::uint64_t ag =
        ((((top >> 8) & kPairMask64) * wy0 + ((bottom >> 8) & kPairMask64) * wy) >> 8) & kPairMask64;
    const Pixel wx = fx, wx0 = 256 - fx;
    return (((Pixel(rb) * wx0 + Pixel(rb >> 32) * wx) >> 8) & kPairMask) |
           ((Pixel(ag) * wx0 + Pixel(ag >> 32) * wx) & ~kPairMask);
}

// ---------------------------------------------------------------- eight at a time

// Eight pixels in 256-bit vectors: one register with AVX2, two elsewhere.
constexpr int kGroup = 8;

using U16x16 = std::uint16_t __attribute__((vector_size(32)));
using U32x8 = std::uint32_t __attribute__((vector_size(32)));
using I32x8 = std::int32_t __attribute__((vector_size(32)));
using U64x4 = std::uint64_t __attribute__((vector_size(32)));
using U64x2 = std::uint64_t __attribute__((vector_size(16)));

ORBILO_PIXELS_INLINE U32x8 loadGroup(const Pixel* p)
{
    U32x8 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

ORBILO_PIXELS_INLINE void storeGroup(Pixel* p, U32x8 v) { std::memcpy(p, &v, sizeof v); }

// The lanes [0, count) all ones, the others zero.
ORBILO_PIXELS_INLINE U32x8 firstLanes(int count)
{
    const I32x8 lane{0, 1, 2, 3, 4, 5, 6, 7};
    return (U32x8)(lane < count);
}

ORBILO_PIXELS_INLINE I32x8 clamp8(I32x8 v, std::int32_t lo, std::int32_t hi)
{
    const I32x8 low = I32x8{} + lo, high = I32x8{} + hi;
    v = v < low ? low : v;
    return v > high ? high : v;
}

ORBILO_PIXELS_INLINE I32x8 min8(I32x8 v, std::int32_t hi)
{
    const I32x8 high = I32x8{} + hi;
    return v > high ? high : v;
}

// Eight pixels with a 16-bit lane a channel: `low` holds each one's (blue,
// red), `high` its (green, alpha).
struct Pixels8 {
    U16x16 low, high;
};

ORBILO_PIXELS_INLINE Pixels8 unpack(U32x8 p)
{
    const U16x16 lanes = (U16x16)p;
    return {lanes & 0xFF, lanes >> 8};
}

ORBILO_PIXELS_INLINE U32x8 pack(Pixels8 p) { return (U32x8)(p.low | p.high << 8); }

ORBILO_PIXELS_INLINE Pixels8 keepFirst(Pixels8 p, int count)
{
    const U16x16 mask = (U16x16)firstLanes(count);
    return {p.low & mask, p.high & mask};
}

ORBILO_PIXELS_INLINE U16x16 divide255(U16x16 x)
{
    x += 128;
    return (x + (x >> 8)) >> 8;
}

// Reductions halve in vectors first: fewer moves out of the vector unit.
ORBILO_PIXELS_INLINE std::uint64_t orLanes(U64x4 v)
{
    const U64x2 half = __builtin_shufflevector(v, v, 0, 1) | __builtin_shufflevector(v, v, 2, 3);
    return half[0] | half[1];
}

ORBILO_PIXELS_INLINE std::uint64_t andLanes(U64x4 v)
{
    const U64x2 half = __builtin_shufflevector(v, v, 0, 1) & __builtin_shufflevector(v, v, 2, 3);
    return half[0] & half[1];
}

// Whether any of eight pixels shows and whether any is less than opaque,
// found in one pass: each pixel's alpha goes to the high half of its lane, its
// shortfall from 255 to the low half.
struct Coverage {
    bool anyVisible, anyTranslucent;
};

ORBILO_PIXELS_INLINE Coverage coverage(Pixels8 p)
{
    const U32x8 lanes = (U32x8)p.high;
    const std::uint64_t both = orLanes((U64x4)(((lanes >> 16) ^ 0xFF) | (lanes & 0xFFFF0000u)));
    const std::uint32_t folded = std::uint32_t(both | both >> 32);
    return {(folded >> 16) != 0, (folded & 0xFFFF) != 0};
}

// Every 32-bit lane's low half copied into its high half.
ORBILO_PIXELS_INLINE U32x8 doubled(U32x8 v) { return v | v << 16; }

// blendOver on eight pixels.
ORBILO_PIXELS_INLINE U32x8 blendOver(Pixels8 src, U32x8 dst)
{
    const U16x16 a = (U16x16)doubled((U32x8)src.high >> 16);
    const U16x16 keep = 255 - a;
    const Pixels8 d = unpack(dst);
    const U16x16 opaque = (U16x16)(U32x8{} + 0x00FF0000u);
    return pack({divide255(src.low * a + d.low * keep), divide255((src.high | opaque) * a + d.high * keep)});
}

// One tint for eight pixels, laid out as Pixels8.
ORBILO_PIXELS_INLINE Pixels8 tintLanes(Pixel tint) { return unpack(U32x8{} + tint); }

ORBILO_PIXELS_INLINE Pixels8 tinted(Pixels8 p, Pixels8 tint)
{
    return {divide255(p.low * tint.low), divide255(p.high * tint.high)};
}

// Eight pixels' 2 x 2 blocks: each pixel's top and bottom pair of texels (the
// left one in the low half), for pixels 0, 1, 4, 5 (`top0`, `bottom0`) and 2,
// 3, 6, 7 (`top1`, `bottom1`), so that no step moves data between the two
// 128-bit halves; and each pixel's weights of the right column and the lower
// row, out of 256.
struct Blocks8 {
    U64x4 top0, top1, bottom0, bottom1;
    U32x8 fx, fy;
};

// The pixels, of eight, that Blocks8 keeps in its first and second vectors.
constexpr int kFirstHalf[4] = {0, 1, 4, 5};
constexpr int kSecondHalf[4] = {2, 3, 6, 7};

// bilinear on eight pixels: first down the columns, then across.
ORBILO_PIXELS_INLINE Pixels8 bilinear(const Blocks8& b)
{
    const U32x8 fx = doubled(b.fx), rx = doubled(256 - b.fx), fy = doubled(b.fy);
    // Four pixels: 32-bit lanes 2k and 2k + 1 hold pixel k's left and right texels.
    auto mixFour = [](U64x4 top, U64x4 bottom, U32x8 wy, U32x8 wx) __attribute__((always_inline))
    {
        const Pixels8 t = unpack((U32x8)top), d = unpack((U32x8)bottom);
        const U16x16 down = (U16x16)wy, up = 256 - down, across = (U16x16)wx;
        const U16x16 low = ((t.low * up + d.low * down) >> 8) * across;
        const U16x16 high = ((t.high * up + d.high * down) >> 8) * across;
        auto swapped = [](U16x16 v) __attribute__((always_inline))
        {
            return (U16x16)__builtin_shufflevector((U32x8)v, (U32x8)v, 1, 0, 3, 2, 5, 4, 7, 6);
        };
        return Pixels8{(low + swapped(low)) >> 8, (high + swapped(high)) >> 8};  // in the even lanes
    };
    const Pixels8 first = mixFour(b.top0, b.bottom0, __builtin_shufflevector(fy, fy, 0, 0, 1, 1, 4, 4, 5, 5),
                                  __builtin_shufflevector(rx, fx, 0, 8, 1, 9, 4, 12, 5, 13));
    const Pixels8 second = mixFour(b.top1, b.bottom1, __builtin_shufflevector(fy, fy, 2, 2, 3, 3, 6, 6, 7, 7),
                                   __builtin_shufflevector(rx, fx, 2, 10, 3, 11, 6, 14, 7, 15));
    auto joined = [](U16x16 a, U16x16 b) __attribute__((always_inline))
    {
        return (U16x16)__builtin_shufflevector((U32x8)a, (U32x8)b, 0, 2, 8, 10, 4, 6, 12, 14);
    };
    return {joined(first.low, second.low), joined(first.high, second.high)};
}

}  // namespace rt::detail::pixels

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
