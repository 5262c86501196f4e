// How many times a piece of text stands in a text, one after another without overlap: lines of the
// output console, for example ("Event = gamepad discovered\nPad = 0\n").
#pragma once

#include <cstddef>
#include <string>

namespace tarn::test {

inline size_t Occurrences(const std::string& text, const std::string& piece) {
    size_t n = 0;
    if (piece.empty()) return 0;
    for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + piece.size())) ++n;
    return n;
}

} // namespace tarn::test
