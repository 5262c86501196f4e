// Case mapping of UTF-8 texts in the user's default locale (LC_ALL, else LC_CTYPE, else LANG from
// the environment, as setlocale(LC_ALL, "") would choose it) through a locale object: the process
// locale, which other threads format and parse numbers with, never changes. Main thread only.
#pragma once

#include <cstddef>

enum class LetterCase { Lower, Upper };

// A new memory-manager text (freed with MemFree) holding text with every character that the
// locale's wide-character class test finds in the other case replaced by its form in this case;
// *length receives its length in bytes. Null reads as the empty text.
char* Utf8_ToCase(const char* text, LetterCase to, size_t* length);
