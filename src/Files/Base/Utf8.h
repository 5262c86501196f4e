// The runner's UTF-8 helpers. A character begins at a byte that is not a continuation byte
// (10xxxxxx); no walk goes past the text's ends.
#pragma once

// The last character of the text that is either of two ASCII characters, found scanning back from
// the end; null when there is none.
const char* Utf8_FindLastOfTwo(const char* text, char a, char b);
