// Four lanes at a time for the particle motion: the classic argument reduction by pi/2 in three
// pieces and the minimax kernels of sine, cosine and arc tangent in double precision, the square
// root, and the checks that a double result rounds to one float. Every function is inlined into its
// caller, which may be compiled twice (SSE2 and AVX2): both do the same IEEE operations, so they give
// the same bits. Each sine, cosine and arc tangent lies within one unit in the last place of the C
// library's double result; lanes the kernels do not serve (not finite, huge, zero) are reported to
// the caller, which takes the library's path for them.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpsabi" // the vectors never cross a call: every helper is inlined

namespace particle_lanes {

using Vd = double __attribute__((vector_size(32)));
using Vi = int64_t __attribute__((vector_size(32)));
using Vf = float __attribute__((vector_size(16)));
using Vn = int32_t __attribute__((vector_size(16)));
constexpr int kLanes = 4;

#define PARTICLE_LANES_INLINE [[gnu::always_inline]] inline

constexpr double Bits(uint64_t bits) {
    return std::bit_cast<double>(bits);
}

// 2/pi, and pi/2 as two 33-bit pieces and a tail: n times a piece is exact for n below 2^20.
constexpr double kInvPio2 = Bits(0x3FE45F306DC9C883), kPio2Head = Bits(0x3FF921FB54400000),
                 kPio2Middle = Bits(0x3DD0B4611A600000), kPio2Tail = Bits(0x3BA3198A2E037073);
constexpr double kReducible = 823549.0; // 2^19 * pi/2, rounded down
constexpr double kRoundToInteger = 0x1.8p52;

constexpr double kS1 = -1.66666666666666324348e-01, kS2 = 8.33333333332248946124e-03,
                 kS3 = -1.98412698298579493134e-04, kS4 = 2.75573137070700676789e-06,
                 kS5 = -2.50507602534068634195e-08, kS6 = 1.58969099521155010221e-10;
constexpr double kC1 = 4.16666666666666019037e-02, kC2 = -1.38888888888741095749e-03,
                 kC3 = 2.48015872894767294178e-05, kC4 = -2.75573143513906633035e-07,
                 kC5 = 2.08757232129817482790e-09, kC6 = -1.13596475577881948265e-11;

constexpr double kAtan[11] = {
    3.33333333333329318027e-01,  -1.99999999998764832476e-01, 1.42857142725034663711e-01,
    -1.11111104054623557880e-01, 9.09088713343650656196e-02,  -7.69187620504482999495e-02,
    6.66107313738753120669e-02,  -5.83357013379057348645e-02, 4.97687799461593236017e-02,
    -3.65315727442169155270e-02, 1.62858201153657823623e-02};
// atan(0.5), atan(1), atan(1.5) and pi/2, each as a head and a tail.
constexpr double kAtanHead[4] = {Bits(0x3FDDAC670561BB4F), Bits(0x3FE921FB54442D18), Bits(0x3FEF730BD281F69B),
                                 Bits(0x3FF921FB54442D18)};
constexpr double kAtanTail[4] = {Bits(0x3C7A2B7F222F65E2), Bits(0x3C81A62633145C07), Bits(0x3C7007887AF0CBBD),
                                 Bits(0x3C91A62633145C07)};
constexpr double kPi = Bits(0x400921FB54442D18), kPiTail = Bits(0x3CA1A62633145C07);

PARTICLE_LANES_INLINE Vd Abs(const Vd& v) {
    return reinterpret_cast<Vd>(reinterpret_cast<Vi>(v) & 0x7FFFFFFFFFFFFFFF);
}

// Halves of a vector of doubles, and the two joined again: register moves (the compiler splits a
// whole-vector conversion or square root through the stack, and a wide load of two narrow stores
// waits for both to retire).
using Vd2 = double __attribute__((vector_size(16)));

PARTICLE_LANES_INLINE Vd2 Low(const Vd& v) {
    return __builtin_shufflevector(v, v, 0, 1);
}

PARTICLE_LANES_INLINE Vd2 High(const Vd& v) {
    return __builtin_shufflevector(v, v, 2, 3);
}

PARTICLE_LANES_INLINE Vd Join(const Vd2& low, const Vd2& high) {
    return __builtin_shufflevector(low, high, 0, 1, 2, 3);
}

PARTICLE_LANES_INLINE Vd Widen(const Vf& v) {
#if defined(__SSE2__)
    return Join(_mm_cvtps_pd(v), _mm_cvtps_pd(_mm_movehl_ps(v, v)));
#else
    return __builtin_convertvector(v, Vd);
#endif
}

PARTICLE_LANES_INLINE Vf Narrow(const Vd& v) {
    return __builtin_convertvector(v, Vf);
}

// Bit l set for each lane l whose mask (Vn or Vi) is set.
template <typename Mask>
PARTICLE_LANES_INLINE unsigned Bitmask(const Mask& mask) {
#if defined(__SSE2__)
    if constexpr (sizeof(Mask) == sizeof(__m128)) {
        __m128 m;
        std::memcpy(&m, &mask, sizeof m);
        return static_cast<unsigned>(_mm_movemask_ps(m));
    } else {
        __m128d low, high;
        std::memcpy(&low, &mask, sizeof low);
        std::memcpy(&high, reinterpret_cast<const char*>(&mask) + sizeof low, sizeof high);
        return static_cast<unsigned>(_mm_movemask_pd(low) | (_mm_movemask_pd(high) << 2));
    }
#else
    return (mask[0] & 1u) | (mask[1] & 2u) | (mask[2] & 4u) | (mask[3] & 8u);
#endif
}

PARTICLE_LANES_INLINE Vd Sqrt(const Vd& v) {
#if defined(__SSE2__)
    return Join(_mm_sqrt_pd(Low(v)), _mm_sqrt_pd(High(v)));
#else
    return Vd{std::sqrt(v[0]), std::sqrt(v[1]), std::sqrt(v[2]), std::sqrt(v[3])};
#endif
}

// sin(x + y) and cos(x + y) for |x| <= pi/4, y the tail of the reduced argument.
PARTICLE_LANES_INLINE Vd KernelSin(const Vd& x, const Vd& y) {
    const Vd z = x * x, w = z * z, v = z * x;
    const Vd r = kS2 + z * (kS3 + z * kS4) + z * w * (kS5 + z * kS6);
    return x - ((z * (0.5 * y - v * r) - y) - v * kS1);
}

PARTICLE_LANES_INLINE Vd KernelCos(const Vd& x, const Vd& y) {
    const Vd z = x * x, w = z * z;
    const Vd r = z * (kC1 + z * (kC2 + z * kC3)) + w * w * (kC4 + z * (kC5 + z * kC6));
    const Vd half = 0.5 * z, rest = 1.0 - half;
    return rest + (((1.0 - rest) - half) + (z * r - x * y));
}

// The served lanes: 0 < |x| < kReducible.
PARTICLE_LANES_INLINE Vi SinCos(const Vd& x, Vd& sines, Vd& cosines) {
    const Vd rounded = x * kInvPio2 + kRoundToInteger;
    const Vd n = rounded - kRoundToInteger;
    const Vd head = x - n * kPio2Head, middle = n * kPio2Middle;
    const Vd r = head - middle;
    const Vd w = n * kPio2Tail - ((head - r) - middle);
    const Vd y0 = r - w, y1 = (r - y0) - w;
    const Vi quadrant = reinterpret_cast<Vi>(rounded) & 3;
    const Vd s = KernelSin(y0, y1), c = KernelCos(y0, y1);
    const Vi odd = (quadrant & 1) != 0;
    const Vd sine = odd ? c : s, cosine = odd ? s : c;
    sines = (quadrant & 2) != 0 ? -sine : sine;
    cosines = ((quadrant + 1) & 2) != 0 ? -cosine : cosine;
    return (Abs(x) < kReducible) & (x != 0.0);
}

// atan(ay / ax) for finite ay >= 0 and ax > 0, with one division: the ratio's interval is found by
// comparing ay with multiples of ax, and its reduced argument is formed from ay and ax themselves,
// whose differences are exact (each pair lies within a factor of two).
PARTICLE_LANES_INLINE Vd Atan(const Vd& ay, const Vd& ax) {
    const Vi below1 = ay < 0.4375 * ax, below2 = ay < 0.6875 * ax, below3 = ay < 1.1875 * ax,
             below4 = ay < 2.4375 * ax;
    const Vd numerator = below1   ? ay
                         : below2 ? 2.0 * ay - ax
                         : below3 ? ay - ax
                         : below4 ? ay - 1.5 * ax
                                  : -ax;
    const Vd denominator = below1   ? ax
                           : below2 ? 2.0 * ax + ay
                           : below3 ? ay + ax
                           : below4 ? ax + 1.5 * ay
                                    : ay;
    const Vd zero{};
    const Vd head = below1   ? zero
                    : below2 ? kAtanHead[0]
                    : below3 ? kAtanHead[1]
                    : below4 ? kAtanHead[2]
                             : kAtanHead[3];
    const Vd tail = below1   ? zero
                    : below2 ? kAtanTail[0]
                    : below3 ? kAtanTail[1]
                    : below4 ? kAtanTail[2]
                             : kAtanTail[3];
    const Vd x = numerator / denominator;
    // The polynomial's terms in pairs and powers of z, a short chain of products (Estrin's scheme)
    const Vd z = x * x, z2 = z * z, z4 = z2 * z2, z8 = z4 * z4;
    const Vd low = (kAtan[0] + kAtan[1] * z) + z2 * (kAtan[2] + kAtan[3] * z);
    const Vd middle = (kAtan[4] + kAtan[5] * z) + z2 * (kAtan[6] + kAtan[7] * z);
    const Vd high = (kAtan[8] + kAtan[9] * z) + z2 * kAtan[10];
    const Vd series = z * ((low + z4 * middle) + z8 * high);
    return head - ((x * series - tail) - x);
}

// The served lanes: |x| within 2^-900 to 2^1000, and |y| below 2^1000, their ratio within 2^+-60
// (so that every multiple Atan forms is a normal number).
PARTICLE_LANES_INLINE Vi Atan2(const Vd& y, const Vd& x, Vd& angles) {
    const Vd ay = Abs(y), ax = Abs(x);
    const Vd z = Atan(ay, ax);
    const Vi yNegative = y < 0.0, xNegative = x < 0.0;
    const Vd right = yNegative ? -z : z;
    const Vd left = yNegative ? (z - kPiTail) - kPi : kPi - (z - kPiTail);
    angles = xNegative ? left : right;
    return (ay < 0x1p60 * ax) & (ay > 0x1p-60 * ax) & (ax > 0x1p-900) & (ax < 0x1p1000) & (ay < 0x1p1000);
}

// The lanes (bits) in which the float nearest to v is also the float nearest to every value within |v| *
// relative of it: false near a rounding boundary.
PARTICLE_LANES_INLINE unsigned FloatIsSure(const Vd& v, double relative) {
    const Vd d = v * relative;
    return Bitmask(Narrow(v + d) == Narrow(v - d));
}

// The lanes (bits) in which v lies farther than `band` float ulps from every float rounding boundary: false
// for a power of two (whose ulp differs on its two sides), zero, values below 2^-103 and not finite ones.
PARTICLE_LANES_INLINE unsigned FloatIsSureByUlps(const Vd& v, double band) {
    const Vd nearest = Widen(Narrow(v));
    const Vi bits = reinterpret_cast<Vi>(nearest);
    const Vi exponent = bits & 0x7FF0000000000000;
    const Vd ulp = reinterpret_cast<Vd>(exponent - (int64_t{23} << 52));
    const Vi sure = ((bits & 0x000FFFFFFFFFFFFF) != 0) & (exponent >= (int64_t{1023 - 103} << 52)) &
                    (Abs(v - nearest) < ulp * (0.5 - band));
    return Bitmask(sure);
}

#undef PARTICLE_LANES_INLINE

} // namespace particle_lanes

#pragma GCC diagnostic pop
