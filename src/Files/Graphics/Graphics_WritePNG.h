// PNG files written from 32-bit pixels: every image save (screen, surface, sprite and background
// saves, the debugger's screen save) ends here.
#pragma once

#include <cstdint>

// Encodes height rows of width pixels (bytes red, green, blue, alpha, rows top first, unpadded) as an
// 8-bit RGBA PNG in memory and writes it under the file name in the save folder, folders created,
// through a temporary file renamed into place. False, with any old file kept, when the name maps
// outside the save folder (checked before encoding), when encoding fails (a debug line names the
// phase) or when the file cannot be written.
bool write_png_file(const char* fileName, const uint8_t* pixels, int width, int height);
// Device pixels (bytes blue, green, red, alpha) turned into file order in place, every alpha made 255
// when `opaque`, then written as write_png_file writes.
bool write_png_device_pixels(const char* fileName, uint32_t* pixels, int width, int height, bool opaque);
