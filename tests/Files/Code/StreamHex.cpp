/*
 * Turns a byte stream into upper-case hexadecimal text, two digits a byte with the high half
 * first, and back.
 */
#include "StreamHex.h"

#include <vector>

namespace tarn::test {

std::string ToHex(const CodeByteStream& stream) {
    static const char digits[] = "0123456789ABCDEF";
    std::string hex;
    for (size_t i = 0; i < stream.Size(); ++i) {
        hex += digits[stream.Data()[i] >> 4];
        hex += digits[stream.Data()[i] & 15];
    }
    return hex;
}

CodeByteStream FromHex(const std::string& hex) {
    std::vector<uint8_t> bytes;
    // An odd last digit is dropped: "ABC" gives the single byte AB.
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return CodeByteStream(bytes.data(), bytes.size());
}

} // namespace tarn::test
