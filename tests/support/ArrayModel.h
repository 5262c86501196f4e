// Random programs over the script-object runtime, checked against small models: sequences of Array
// operations against a vector with holes (which also follows the store's capacity, since the length
// setter's answer depends on it), and the conversions and comparisons of random texts. Shared by
// the fuzz target and a randomized test; a game with the runtime on must be loaded.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace tarn::test {

// The bytes decode into operations on one Array; "" when the Array agreed with the model after
// every one, else what differed.
std::string ArrayModel_Check(const uint8_t* bytes, size_t size);
// The bytes are two texts: their numbers, the round trip of each number through its text, and the
// comparisons' symmetries; "" when all held.
std::string ConversionModel_Check(const uint8_t* bytes, size_t size);

} // namespace tarn::test
