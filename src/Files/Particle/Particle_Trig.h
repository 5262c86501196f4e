// Sines, cosines and arc tangents of whole arrays in double precision, four lanes at a time, for the
// particle update. Each result lies within about two units in the last place of the C library's, so
// a value rounded to float from it is the C library's own unless the unrounded value sits next to a
// float rounding boundary: Trig_FloatIsSure tells those apart, and there the caller takes the C
// library's path. Arguments the vectors do not serve (not finite, huge, zero) are handed to the C
// library lane by lane, so those results are the library's exactly.
#pragma once

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>

// The arrays hold n values each; n may be any count.
void Trig_SinCos(const double* x, double* sines, double* cosines, size_t n);
void Trig_Atan2(const double* y, const double* x, double* angles, size_t n);

// For each velocity (x, y) whose arc tangent is `angles` (radians): the direction a / unit mirrored
// into [0, 360] (a = angle / unit: 360 - a above 0, else -a) and the length sqrt(x * x + y * y), by
// the same operations one value at a time would take.
void Trig_Headings(const double* angles, const double* x, const double* y, double unit, double* directions,
                   double* lengths, size_t n);

// Whether the float nearest to v is also the float nearest to every value within |v| * relative of
// it: false near a rounding boundary.
inline bool Trig_FloatIsSure(double v, double relative) {
    const double d = v * relative;
    return static_cast<float>(v + d) == static_cast<float>(v - d);
}

// Whether v lies farther than `band` float ulps from every float rounding boundary (false for a
// power of two, whose ulp differs on its two sides, and for zero).
inline bool Trig_FloatIsSureByUlps(double v, double band) {
    const float f = static_cast<float>(v);
    const uint32_t bits = std::bit_cast<uint32_t>(f);
    if ((bits & 0x7FFFFFu) == 0) return false;
    const int exponent = static_cast<int>((bits >> 23) & 0xFF) - 23; // biased, of the float's ulp
    if (exponent <= 0) return false;
    const double ulp = std::bit_cast<double>(static_cast<uint64_t>(exponent - 127 + 1023) << 52);
    return std::fabs(v - static_cast<double>(f)) < ulp * (0.5 - band);
}
