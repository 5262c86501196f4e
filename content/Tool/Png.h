// PNG files of straight RGBA pictures: no time, text or gamma chunks and a fixed compression, so the
// same picture always gives the same bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Tool/Image.h"

std::vector<uint8_t> Png_Encode(const Image& image);
// Reads a PNG (any colour type) into RGBA; throws on a damaged file.
Image Png_Decode(const std::vector<uint8_t>& bytes);
