// The classic argument reduction by pi/2 in three pieces and the minimax kernels of sine, cosine and
// arc tangent, written on vectors of four doubles (two SSE registers each, or one AVX register in
// the AVX2 clone: both clones do the same IEEE operations, so they give the same bits).
#include "Files/Particle/Particle_Trig.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

#pragma GCC diagnostic ignored "-Wpsabi" // the vectors never cross a call: every helper is inlined

namespace {

using Vd = double __attribute__((vector_size(32)));
using Vi = int64_t __attribute__((vector_size(32)));
// Computes sines and cosines, arc tangents, and directions with lengths over whole arrays, in
// groups of four doubles. Trig_SinCos and Trig_Atan2 run a vector kernel on each full group, store
// all four lanes, then use the returned mask to overwrite the unserved lanes with the C library's
// results. Trig_Headings needs no mask, since it uses only basic arithmetic and square roots. The
// elements left after the last full group are handled one at a time. The constants are the only
// thing the functions share.
constexpr size_t kLanes = 4;

constexpr double Bits(uint64_t bits) {
    return std::bit_cast<double>(bits);
}

// 2/pi, and pi/2 as two 33-bit pieces and a tail: n times a piece is exact for n below 2^20.
constexpr double kInvPio2 = Bits(0x3FE45F306DC9C883), kPio2Head = Bits(0x3FF921FB54400000),
                 kPio2Middle = Bits(0x3DD0B4611A600000), kPio2Tail = Bits(0x3BA3198A2E037073);
// Keeps |n| at or below 2^19, inside the range where its products with the pieces of pi/2 are
// exact.
constexpr double kReducible = 823549.0; // 2^19 * pi/2, rounded down
// Adding this moves a value to where doubles are 1 apart, so the sum is rounded to an integer
// whose low bits sit in the low mantissa bits; subtracting it gives the integer as a double. The
// extra half keeps negative integers in the same binade. It needs rounding to nearest and a
// compiler that does not reassociate.
constexpr double kRoundToInteger = 0x1.8p52;

// Factors of x^3 up to x^13, the first close to -1/6. KernelSin applies kS1 apart from the rest,
// so that the largest correction is added last.
constexpr double kS1 = -1.66666666666666324348e-01, kS2 = 8.33333333332248946124e-03,
                 kS3 = -1.98412698298579493134e-04, kS4 = 2.75573137070700676789e-06,
                 kS5 = -2.50507602534068634195e-08, kS6 = 1.58969099521155010221e-10;
constexpr double kC1 = 4.16666666666666019037e-02, kC2 = -1.38888888888741095749e-03,
                 kC3 = 2.48015872894767294178e-05, kC4 = -2.75573143513906633035e-07,
                 kC5 = 2.08757232129817482790e-09, kC6 = -1.13596475577881948265e-11;

// Factors of x^3, x^5 and so on, close to 1/3, -1/5, 1/7; Atan4 sums the even and the odd indexes
// separately.
constexpr double kAtan[11] = {3.33333333333329318027e-01,  -1.99999999998764832476e-01,
                              1.42857142725034663711e-01,  -1.11111104054623557880e-01,
                              9.09088713343650656196e-02,  -7.69187620504482999495e-02,
                              6.66107313738753120669e-02,  -5.83357013379057348645e-02,
                              4.97687799461593236017e-02,  -3.65315727442169155270e-02,
                              1.62858201153657823623e-02};
// atan(0.5), atan(1), atan(1.5) and pi/2, each as a head and a tail.
constexpr double kAtanHead[4] = {Bits(0x3FDDAC670561BB4F), Bits(0x3FE921FB54442D18),
                                 Bits(0x3FEF730BD281F69B), Bits(0x3FF921FB54442D18)};
constexpr double kAtanTail[4] = {Bits(0x3C7A2B7F222F65E2), Bits(0x3C81A62633145C07),
                                 Bits(0x3C7007887AF0CBBD), Bits(0x3C91A62633145C07)};
constexpr double kPi = Bits(0x400921FB54442D18), kPiTail = Bits(0x3CA1A62633145C07);

// The copy through memcpy asks for no 32-byte alignment, so x + i may start at any double.
[[gnu::always_inline]] inline Vd Load(const double* p) {
    Vd v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

[[gnu::always_inline]] inline void Store(double* p, const Vd& v) {
    std::memcpy(p, &v, sizeof v);
}

[[gnu::always_inline]] inline Vd Abs(const Vd& v) {
    return reinterpret_cast<Vd>(reinterpret_cast<Vi>(v) & 0x7FFFFFFFFFFFFFFF);
}

// A true comparison lane has all bits set and a false one none, so the AND is non-zero only when
// all four are true.
[[gnu::always_inline]] inline bool All(const Vi& mask) {
    return (mask[0] & mask[1] & mask[2] & mask[3]) != 0;
}

// sin(x + y) and cos(x + y) for |x| <= pi/4, y the tail of the reduced argument.
[[gnu::always_inline]] inline Vd KernelSin(const Vd& x, const Vd& y) {
    const Vd z = x * x, w = z * z, v = z * x;
    const Vd r = kS2 + z * (kS3 + z * kS4) + z * w * (kS5 + z * kS6);
    // The tail enters to first order, as y * (1 - z / 2). The grouping adds small terms together
    // before they meet x; regrouping changes the last bits.
    return x - ((z * (0.5 * y - v * r) - y) - v * kS1);
}

[[gnu::always_inline]] inline Vd KernelCos(const Vd& x, const Vd& y) {
    const Vd z = x * x, w = z * z;
    const Vd r = z * (kC1 + z * (kC2 + z * kC3)) + w * w * (kC4 + z * (kC5 + z * kC6));
    const Vd half = 0.5 * z, rest = 1.0 - half;
    // (1.0 - rest) - half recovers what rounding lost in 1.0 - half, and -x * y is the tail's
    // share.
    return rest + (((1.0 - rest) - half) + (z * r - x * y));
}

// Lanes with 0 < |x| < kReducible; the others are left for the library.
[[gnu::always_inline]] inline Vi SinCos4(const Vd& x, Vd& sines, Vd& cosines) {
    // For x = 2 the product is about 1.27, so n = 1 and the reduced argument is about 0.4292.
    // Quadrant 1 swaps the kernels: the sine is cos(0.4292) = 0.909 and the cosine is -sin(0.4292)
    // = -0.416.
    const Vd rounded = x * kInvPio2 + kRoundToInteger;
    const Vd n = rounded - kRoundToInteger;
    const Vd head = x - n * kPio2Head, middle = n * kPio2Middle;
    const Vd r = head - middle;
    // Collects the bits lost in the subtraction of the middle piece, together with the tail piece;
    // y1 then keeps what y0 cannot hold.
    const Vd w = n * kPio2Tail - ((head - r) - middle);
    const Vd y0 = r - w, y1 = (r - y0) - w;
    // The low two bits are n modulo 4 for negative n too: n = -1 gives 3.
    const Vi quadrant = reinterpret_cast<Vi>(rounded) & 3;
    const Vd s = KernelSin(y0, y1), c = KernelCos(y0, y1);
    const Vi odd = (quadrant & 1) != 0;
    const Vd sine = odd ? c : s, cosine = odd ? s : c;
    sines = (quadrant & 2) != 0 ? -sine : sine;
    cosines = ((quadrant + 1) & 2) != 0 ? -cosine : cosine;
    // NaN and infinity fail the first comparison, so they go to the library as well.
    return (Abs(x) < kReducible) & (x != 0.0);
}

// atan(t) for finite t >= 0.
[[gnu::always_inline]] inline Vd Atan4(const Vd& t) {
    // Each range subtracts a known angle so that |x| stays below 0.4375 for the polynomial. For t
    // = 2, x = 0.5 / 4 = 0.125, and atan(1.5) + atan(0.125) = 0.9828 + 0.1244 = 1.1071. From
    // 2.4375 up, x = -1 / t and the known angle is pi/2.
    const Vi below1 = t < 0.4375, below2 = t < 0.6875, below3 = t < 1.1875, below4 = t < 2.4375;
    const Vd numerator = below1 ? t : below2 ? 2.0 * t - 1.0 : below3 ? t - 1.0 : below4 ? t - 1.5 : -1.0;
    const Vd denominator = below1 ? 1.0 : below2 ? 2.0 + t : below3 ? t + 1.0 : below4 ? 1.0 + 1.5 * t : t;
    const Vd zero{};
    const Vd head = below1 ? zero : below2 ? kAtanHead[0] : below3 ? kAtanHead[1] : below4 ? kAtanHead[2] : kAtanHead[3];
    const Vd tail = below1 ? zero : below2 ? kAtanTail[0] : below3 ? kAtanTail[1] : below4 ? kAtanTail[2] : kAtanTail[3];
    const Vd x = numerator / denominator;
    const Vd z = x * x, w = z * z;
    const Vd odd = z * (kAtan[0] + w * (kAtan[2] + w * (kAtan[4] + w * (kAtan[6] + w * (kAtan[8] + w * kAtan[10])))));
    const Vd even = w * (kAtan[1] + w * (kAtan[3] + w * (kAtan[5] + w * (kAtan[7] + w * kAtan[9]))));
    return head - ((x * (odd + even) - tail) - x);
}

// Lanes with finite, non-zero y and x whose ratio lies within 2^+-60; the others are left for the
// library.
[[gnu::always_inline]] inline Vi Atan24(const Vd& y, const Vd& x, Vd& angles) {
    const Vd t = Abs(y) / Abs(x);
    const Vd z = Atan4(t);
    const Vi yNegative = y < 0.0, xNegative = x < 0.0;
    const Vd right = yNegative ? -z : z;
    // Mirrors the angle for negative x: y = 1, x = -1 gives z = pi/4 and so 3 pi/4. kPiTail
    // restores the part of pi that kPi cannot hold.
    const Vd left = yNegative ? (z - kPiTail) - kPi : kPi - (z - kPiTail);
    angles = xNegative ? left : right;
    // A zero y gives the ratio 0 and a zero x gives infinity or NaN; all of these fail the bounds.
    return (t < 0x1p60) & (t > 0x1p-60) & (Abs(x) < INFINITY) & (Abs(y) < INFINITY);
}

} // namespace

// The clone names avx2 without fma on purpose of equal bits: with fma the compiler could fuse a
// product and a sum, which rounds once instead of twice.
__attribute__((target_clones("avx2", "default"))) void Trig_SinCos(const double* x, double* sines,
                                                                    double* cosines, size_t n) {
    size_t i = 0;
    for (; i + kLanes <= n; i += kLanes) {
        Vd s, c;
        const Vi served = SinCos4(Load(x + i), s, c);
        Store(sines + i, s);
        Store(cosines + i, c);
        if (All(served)) continue;
        // Reads x again after the stores above, so the output arrays must not overlap the input.
        for (size_t k = 0; k < kLanes; ++k)
            if (!served[k]) sines[i + k] = std::sin(x[i + k]), cosines[i + k] = std::cos(x[i + k]);
    }
    // With n = 10 the last two values come from the library, so the last bits of a result can
    // depend on its place in the array.
    for (; i < n; ++i)
        sines[i] = std::sin(x[i]), cosines[i] = std::cos(x[i]);
}

__attribute__((target_clones("avx2", "default"))) void Trig_Atan2(const double* y, const double* x,
                                                                   double* angles, size_t n) {
    size_t i = 0;
    for (; i + kLanes <= n; i += kLanes) {
        Vd a;
        const Vi served = Atan24(Load(y + i), Load(x + i), a);
        Store(angles + i, a);
        if (All(served)) continue;
        for (size_t k = 0; k < kLanes; ++k)
            if (!served[k]) angles[i + k] = std::atan2(y[i + k], x[i + k]);
    }
    for (; i < n; ++i)
        angles[i] = std::atan2(y[i], x[i]);
}

__attribute__((target_clones("avx2", "default"))) void Trig_Headings(const double* angles, const double* x,
                                                                      const double* y, double unit,
                                                                      double* directions, double* lengths,
                                                                      size_t n) {
    size_t i = 0;
    for (; i + kLanes <= n; i += kLanes) {
        const Vd a = Load(angles + i) / unit;
        // With unit = pi/180, an angle of pi/2 becomes 270 and -pi/2 becomes 90.
        Store(directions + i, a > 0.0 ? 360.0 - a : -a);
        const Vd vx = Load(x + i), vy = Load(y + i);
        const Vd squared = vx * vx + vy * vy;
        for (size_t k = 0; k < kLanes; ++k)
            lengths[i + k] = std::sqrt(squared[k]);
    }
    // The same operations as in the vector loop, so here a result does not depend on its place in
    // the array.
    for (; i < n; ++i) {
        const double a = angles[i] / unit;
        directions[i] = a > 0 ? 360 - a : -a;
        lengths[i] = std::sqrt(x[i] * x[i] + y[i] * y[i]);
    }
}
