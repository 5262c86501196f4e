// The longest text a string value can hold (its length is a signed 32-bit count), and the runtime
// error of an operation whose result would be longer: "<operation> :: " followed by the text below.
#pragma once

#include <cstddef>
#include <cstdint>

inline constexpr size_t kLongestText = INT32_MAX;
inline constexpr char kTextTooLong[] = "the result would be longer than a text can hold (2147483647 bytes)";
