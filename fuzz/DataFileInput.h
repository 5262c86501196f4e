// What the data-file fuzzers share: an input as a data file whose container header matches its
// length (so that the walks get past it and into the chunks), and a texture maker for a run without
// decoded pages that reads every byte it is handed and nothing else.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

namespace tarn::fuzz {

inline std::vector<uint8_t> DataFileInput(const uint8_t* bytes, size_t size) {
    std::vector<uint8_t> data(bytes, bytes + size);
    if (data.size() >= 8) {
        std::memcpy(data.data(), "FORM", 4);
        const auto formSize = static_cast<uint32_t>(data.size() - 8);
        std::memcpy(data.data() + 4, &formSize, 4);
    }
    return data;
}

// The texture id is made up from the page's size.
inline int TouchPage(uint8_t* image, uint32_t bound, int) {
    volatile uint8_t touch = 0;
    for (uint32_t i = 0; i < bound; i += 4096)
        touch = touch + image[i]; // the image's own bytes only
    if (bound) touch = touch + image[bound - 1];
    return static_cast<int>(bound & 0x7FFF);
}

} // namespace tarn::fuzz
