// The MP3 fixtures that the build encodes (fixtures/Mp3Fixtures.h lists them with the samples they
// were made from), and whole files decoded with the runner's decoder, for tests to predict what a
// player plays.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "fixtures/Mp3Fixtures.h"

namespace tarn::test {

std::string Mp3FixturePath(const char* name);

// Interleaved samples; empty when the file does not open.
std::vector<int16_t> DecodeMp3File(const std::string& path);

// The root of the mean square difference of two runs of samples, over the shorter's length.
double RmsDifference(const std::vector<int16_t>& a, const std::vector<int16_t>& b);

} // namespace tarn::test
