// Base64 with the standard alphabet and "=" padding, for the buffers' text form, the base64
// builtins and the machine-bound map files.
#pragma once

#include <cstddef>

// The output size a caller gives Base64_Encode for count bytes: the text and its NUL fit.
constexpr size_t Base64_EncodedSize(size_t count) {
    return count * 4 / 3 + 4;
}
// Writes the text of the bytes and a NUL: four characters per three bytes, a last group of one or
// two bytes as two or three characters and "==" or "=".
void Base64_Encode(const void* bytes, size_t count, char* text);
// Decodes from the start of the text while its characters are base64 characters; the first "=",
// other character or the end stops it. A last group of two or three characters gives one or two
// bytes, a lone last character nothing. At most size - 1 bytes are stored, the rest dropped; with
// terminate set, a NUL follows them when fewer than size - 1 were stored.
void Base64_Decode(const char* text, int size, void* bytes, bool terminate);
