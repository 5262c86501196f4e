// Reads the records of the font, shader and texture-page chunks of a data file through the
// runner's bounds-checked chunk reader, for tests of files whose readers come later (and of the
// page entries as the file holds them, before the runner rewrites their page indices).
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "Files/Runner/Runner_Form.h"

struct PageEntryRecord {
    uint16_t x, y, width, height, xOffset, yOffset, cropWidth, cropHeight, frameWidth, frameHeight;
    int16_t page;
};

struct GlyphRecord {
    uint16_t character;
    int16_t x, y, width, height, shift, offset;
};

struct FontRecord {
    std::string name, face;
    int32_t size, bold, italic;
    uint32_t rangeWord;
    int32_t last;
    uint32_t entry;
    float scaleX, scaleY;
    std::vector<GlyphRecord> glyphs;
};

struct ShaderRecordText {
    std::string name;
    int32_t type;
    std::string sources[8]; // GLSL ES v/f, GLSL v/f, HLSL v/f, the fourth target v/f
    std::vector<std::string> attributes;
};

// The chunk's data as a record (the FORM must stay alive); throws when the file has no such chunk.
DataRecord ChunkRecord(const FormReader& form, const char* tag);

// The FORM offset of record i of a list chunk in a built file.
uint32_t RecordOffset(std::vector<uint8_t>& file, const char* tag, uint32_t i);
// Overwrites a value in a built file (damaged copies).
template <typename T>
void Poke(std::vector<uint8_t>& file, uint64_t at, T value) {
    std::memcpy(file.data() + at, &value, sizeof value);
}

std::vector<FontRecord> ReadFonts(const FormReader& form);
std::vector<ShaderRecordText> ReadShaders(const FormReader& form);
PageEntryRecord ReadPageEntry(const FormReader& form, uint32_t offset);
// The PNG bytes of every texture page.
std::vector<std::vector<uint8_t>> ReadPages(const FormReader& form);
