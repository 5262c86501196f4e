// The numeric steps of value arithmetic with every outcome defined: truncation toward zero gives the
// processor's "integer indefinite" value (the smallest integer) for NaN, infinities and reals outside
// the target range; integer arithmetic wraps in two's complement.
#pragma once

#include <cstdint>

constexpr int32_t TruncToInt32(double d) {
    // The bounds are exact doubles: every d strictly inside truncates into range.
    if (d > -2147483649.0 && d < 2147483648.0) return static_cast<int32_t>(d);
    return INT32_MIN;
}

constexpr int64_t TruncToInt64(double d) {
    if (d >= -9223372036854775808.0 && d < 9223372036854775808.0) return static_cast<int64_t>(d);
    return INT64_MIN;
}

// The low 32 bits of a 64-bit integer, read as signed.
constexpr int32_t Low32(int64_t n) {
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(n)));
}

constexpr bool IsFiniteReal(double d) {
    return d - d == 0.0;
}

constexpr int32_t WrapAdd32(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
constexpr int32_t WrapSub32(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}
constexpr int32_t WrapMul32(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}
constexpr int64_t WrapAdd64(int64_t a, int64_t b) {
    return static_cast<int64_t>(static_cast<uint64_t>(a) + static_cast<uint64_t>(b));
}
constexpr int64_t WrapSub64(int64_t a, int64_t b) {
    return static_cast<int64_t>(static_cast<uint64_t>(a) - static_cast<uint64_t>(b));
}
constexpr int64_t WrapMul64(int64_t a, int64_t b) {
    return static_cast<int64_t>(static_cast<uint64_t>(a) * static_cast<uint64_t>(b));
}
// Truncating division for a non-zero divisor; the one overflowing quotient (MIN / -1) wraps to MIN.
constexpr int32_t WrapDiv32(int32_t a, int32_t b) {
    return b == -1 ? WrapSub32(0, a) : a / b;
}
constexpr int64_t WrapDiv64(int64_t a, int64_t b) {
    return b == -1 ? WrapSub64(0, a) : a / b;
}
