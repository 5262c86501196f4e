// Little-endian stores and loads of fixed-width numbers at any byte address, shared by the byte
// streams. The runner only runs on little-endian machines, so these are plain byte copies.
#pragma once

#include <cstdint>
#include <cstring>
#include <type_traits>

#include "Files/Support/Support_Various.h"

static_assert(!Platform_IsBigEndian(), "the little-endian helpers copy bytes as they are");

template <typename T>
inline void LittleEndian_Store(uint8_t* out, T value) {
    static_assert(std::is_trivially_copyable_v<T>);
    std::memcpy(out, &value, sizeof value);
}

template <typename T>
inline T LittleEndian_Load(const uint8_t* in) {
    static_assert(std::is_trivially_copyable_v<T>);
    T value;
    std::memcpy(&value, in, sizeof value);
    return value;
}
