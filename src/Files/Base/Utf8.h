// The runner's one set of UTF-8 rules: every walker of a text decodes and encodes characters with
// these two, so all of them agree on what a character is, also on malformed text. Character codes
// are 16-bit.
#pragma once

#include <cstdint>

// The character at text, which moves past it. The lead byte alone decides the length: below 0x80
// one byte; 0xA0 to 0xBF and 0xE0 to 0xFF three bytes (0x0F of the lead, then 6 bits each); the
// other leads two bytes (0x1F of the lead, then 6 bits). Continuation bytes are not checked, but a
// text's terminating 0 is never stepped over: a character cut short by it reads its missing bytes
// as 0 and leaves text at the 0. Pure; no shared state.
uint16_t Utf8_DecodeChar(const char*& text);
// Writes the low 16 bits of code as 1 to 3 bytes at out, which moves past them.
void Utf8_EncodeChar(char*& out, uint32_t code);
// The last character of the text that is either of two ASCII characters, found scanning back from
// the end (a byte of the form 10xxxxxx continues a character); null when there is none.
const char* Utf8_FindLastOfTwo(const char* text, char a, char b);
