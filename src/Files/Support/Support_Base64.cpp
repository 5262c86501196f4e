/*
 * Turns bytes into base64 text and back. The encoder writes straight into the caller's buffer
 * without a bound, so that buffer must have the size Base64_EncodedSize gives. The decoder first
 * measures the run of valid characters with a table derived from the alphabet, then passes 24-bit
 * groups to a ByteSink, which alone enforces the output limit.
 */
#include "Files/Support/Support_Base64.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace {
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr uint8_t kNotBase64 = 0xFF;

constexpr std::array<uint8_t, 256> BuildDecodeTable() {
    std::array<uint8_t, 256> table{};
    for (uint8_t& entry : table)
        entry = kNotBase64;
    // Stops at 64 to leave out the literal's NUL. NUL therefore stays kNotBase64, which is what
    // ends the scan in Base64_Decode at the end of the text.
    for (int i = 0; i < 64; ++i)
        table[static_cast<uint8_t>(kAlphabet[i])] = static_cast<uint8_t>(i);
    return table;
}
constexpr std::array<uint8_t, 256> kDecode = BuildDecodeTable();

uint8_t DigitOf(char c) {
    // The cast keeps characters above 127 from becoming negative indexes where char is signed.
    return kDecode[static_cast<uint8_t>(c)];
}

// Stores up to size - 1 bytes and counts them.
class ByteSink {
public:
    // A size of 1 or less, negative ones included, leaves no room, so neither data nor a
    // terminator is written.
    ByteSink(void* bytes, int size) : out_(static_cast<uint8_t*>(bytes)), room_(size > 1 ? size - 1 : 0) {}
    // The whole group when it fits, else as much of it as does.
    void Put(uint32_t group, int count) {
        // With size 5 the room is 4: after one full group of 3, the next stores min(3, 4 - 3) = 1
        // byte.
        const int n = std::min(count, room_ - stored_);
        for (int i = 0; i < n; ++i)
            out_[stored_ + i] = static_cast<uint8_t>(group >> (16 - 8 * i));
        stored_ += n;
    }
    bool Full() const { return stored_ >= room_; }
    void Terminate() {
        if (stored_ < room_) out_[stored_] = 0;
    }

private:
    uint8_t* out_;
    int room_;
    int stored_ = 0;
};
} // namespace

void Base64_Encode(const void* bytes, size_t count, char* text) {
    const auto* in = static_cast<const uint8_t*>(bytes);
    char* out = text;
    size_t i = 0;
    for (; i + 3 <= count; i += 3, out += 4) {
        // "Man" is 0x4D616E, which splits into 19, 22, 5 and 46: "TWFu".
        const uint32_t group = (uint32_t{in[i]} << 16) | (uint32_t{in[i + 1]} << 8) | in[i + 2];
        out[0] = kAlphabet[group >> 18];
        out[1] = kAlphabet[(group >> 12) & 63];
        out[2] = kAlphabet[(group >> 6) & 63];
        out[3] = kAlphabet[group & 63];
    }
    if (const size_t left = count - i) {
        // The second byte is read only when it exists. A lone "M" gives 0x4D0000, digits 19 and
        // 16: "TQ==".
        const uint32_t group = (uint32_t{in[i]} << 16) | (left == 2 ? uint32_t{in[i + 1]} << 8 : 0);
        out[0] = kAlphabet[group >> 18];
        out[1] = kAlphabet[(group >> 12) & 63];
        out[2] = left == 2 ? kAlphabet[(group >> 6) & 63] : '=';
        out[3] = '=';
        out += 4;
    }
    *out = '\0';
}

void Base64_Decode(const char* text, int size, void* bytes, bool terminate) {
    if (!bytes) return;
    ByteSink sink(bytes, size);
    size_t length = 0;
    if (text)
        while (DigitOf(text[length]) != kNotBase64)
            ++length;
    const auto* p = reinterpret_cast<const uint8_t*>(text);
    size_t i = 0;
    // A full sink can end the loop with four or more characters left; the left < 4 test below then
    // skips the partial step.
    for (; i + 4 <= length && !sink.Full(); i += 4) {
        const uint32_t group = (uint32_t{kDecode[p[i]]} << 18) | (uint32_t{kDecode[p[i + 1]]} << 12) |
                               (uint32_t{kDecode[p[i + 2]]} << 6) | kDecode[p[i + 3]];
        sink.Put(group, 3);
    }
    // A last partial group: two characters give one byte, three give two, one gives nothing.
    if (const size_t left = length - i; left >= 2 && left < 4) {
        uint32_t group = 0;
        for (size_t k = 0; k < left; ++k)
            group |= uint32_t{kDecode[p[i + k]]} << (18 - 6 * k);
        // "TWE" has three digits, 18 bits: the top 16 give "Ma" and the last two are dropped.
        sink.Put(group, static_cast<int>(left) - 1);
    }
    if (terminate) sink.Terminate();
}
