/*
 * Encodes a text one character at a time for use in a web address. A character either passes
 * unchanged or has its code turned into percent escapes, one for a code below 256 and two to four
 * for a larger one, and the pieces are joined in their order.
 */
#include "Game/Menus/UrlEncode.h"

#include <string>
#include <string_view>

namespace game {
namespace {

constexpr int kFirstPrintable = 32, kLastPrintable = 126, kSingleEscapeBelow = 256;
// The printable codes that are escaped all the same.
constexpr std::string_view kEscapedPrintables = " \"#$%&+,/:;<=>?@[\\]^`{|}~";

bool Passes(int code) {
    return code >= kFirstPrintable && code <= kLastPrintable &&
           kEscapedPrintables.find(static_cast<char>(code)) == std::string_view::npos;
}

void AppendEscape(std::string& out, int byte) {
    constexpr const char* kHex = "0123456789ABCDEF";
    // The two digits are the quotient and remainder by 16: 233 gives 14 and 9, so "%E9". The value
    // has to lie in 0 to 255, or the index leaves the digit string.
    out += '%';
    out += kHex[byte / 16];
    out += kHex[byte % 16];
}

// The escapes of the character's UTF-8 bytes: the lead byte, then the continuation bytes.
void AppendUtf8Escapes(std::string& out, int code) {
    const int continuations = code < 0x800 ? 1 : code < 0x10000 ? 2 : 3;
    constexpr int kLead[] = {0, 0xC0, 0xE0, 0xF0};
    // The lead byte carries the top bits and each continuation six more. Code 0x20AC has two
    // continuations: 0xE0 | 2 is E2, then 82 and AC, so "%E2%82%AC".
    AppendEscape(out, kLead[continuations] | (code >> (6 * continuations)));
    for (int k = continuations - 1; k >= 0; --k)
        AppendEscape(out, 0x80 | ((code >> (6 * k)) & 0x3F));
}

} // namespace

Value url_encode(const Value& text) {
    GAME_SCRIPT_FRAME(url_encode);
    const Value source = text.IsReal() ? fn::string(text) : text;
    Value result = "";
    // String positions count from 1, and an empty text skips the loop and returns "".
    for (int i = 1; fn::string_length(source) >= i; ++i) {
        const Value character = fn::string_char_at(source, i);
        const int code = Trunc(fn::ord(character));
        if (Passes(code)) {
            result = result + character;
            continue;
        }
        std::string escape;
        if (code < kSingleEscapeBelow)
            AppendEscape(escape, code);
        else
            AppendUtf8Escapes(escape, code);
        result = result + Value(escape.c_str());
    }
    return result;
}
GAME_SCRIPT_ENTRY(url_encode)

} // namespace game
