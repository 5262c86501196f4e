// The JSON text tokenizer: a character-driven state machine with an explicit stack of 32 levels
// that turns UTF-8 JSON text into json-c values (objects, arrays, strings, booleans, reals; the JSON
// null is no value, a NULL element). It reads a superset of JSON: single-quoted strings, block and
// line comments, literals in any letter case, trailing commas and loose number texts; numbers are
// always reals. One tokener serves one caller at a time; Json_Parse makes its own.
#pragma once

#include <cstdint>

struct json_object;
struct printbuf;

inline constexpr int kJsonLevels = 32;

// The error codes a parse leaves in the tokener.
enum JsonError : int32_t {
    kJsonOk = 0,
    kJsonIncomplete = 1,      // an explicit length ended before the value was complete
    kJsonTooDeep = 2,         // a 33rd level was needed
    kJsonEndedEarly = 3,      // the text ended (its NUL) before the value was complete; an empty text
    kJsonBadStart = 4,        // a value cannot start with this character
    kJsonBadNull = 5,         // letters starting with n or N that are not null
    kJsonBadBoolean = 6,      // letters starting with t, T, f or F that are not true or false
    kJsonBadNumber = 7,       // a number text that does not convert
    kJsonBadArray = 8,        // neither "," nor "]" after an element
    kJsonBadMemberStart = 9,  // a member name must open with a quote, or the object close
    kJsonBadColon = 10,       // ":" expected after a member name
    kJsonBadObject = 11,      // neither "," nor "}" after a member value
    kJsonBadEscape = 12,      // an escape that is not one of \" \/ \\ \b \n \r \t \uXXXX (lower-case hex)
    kJsonBadComment = 13,     // "/" followed by neither "*" nor "/"
};

struct JsonLevel {
    int32_t state;         // 0 to 21
    int32_t savedState;    // where eating white space hands over to
    json_object* current;  // owned by the level
    char* memberName;      // null, or where the level holds the name: shortName or nameBlock
    char* nameBlock;       // for longer names, kept from member to member (C heap)
    int32_t nameCapacity;
    char shortName[44];
};

struct JsonTokener {
    printbuf* buffer; // the text of the token being read, always NUL-terminated
    int32_t depth;    // 0 to 31
    int32_t isReal;   // the number being read has ".", "e" or "E"
    int32_t pos;      // letters of a literal, or hex digits of a \u escape, read so far
    int32_t offset;   // bytes of input consumed
    int32_t error;
    uint32_t ucs;     // the \u escape being read
    char quote;       // the quote that opened the current string or member name
    // The buffer's length right after a \u escape gave a high surrogate half (else -1): a low half
    // escaped directly after it joins it into one 4-byte character.
    int32_t highHalfEnd;
    uint32_t highHalf;
    JsonLevel levels[kJsonLevels];
};

// A zero-filled, reset tokener with its work buffer; null when memory runs out.
JsonTokener* JsonTokener_New();
// Releases the values and names of every level from the current depth down to 0 and resets them;
// depth and error become 0. Null is ignored.
void JsonTokener_Reset(JsonTokener* tokener);
void JsonTokener_Free(JsonTokener* tokener);
// Parses text (length -1: up to its NUL). On success (error 0) the root value with one reference
// for the caller (null for the text null); otherwise null. Error and offset stay for the caller;
// nothing after a complete top-level value is examined.
json_object* JsonTokener_Parse(JsonTokener* tokener, const char* text, int32_t length);

// One parse of a NUL-terminated text: the root value (null for the text null), or the negated error
// code in the same pointer; test with Json_IsError.
json_object* Json_Parse(const char* text);
inline bool Json_IsError(const json_object* result) {
    const intptr_t code = reinterpret_cast<intptr_t>(result);
    return code < 0 && code >= -kJsonBadComment;
}
// The error code of a Json_Parse result, 0 for a value.
inline int32_t Json_ErrorCode(const json_object* result) {
    return Json_IsError(result) ? static_cast<int32_t>(-reinterpret_cast<intptr_t>(result)) : 0;
}

// The code point at text (never reading at or past end, when end is given, nor past a NUL) and its
// length in bytes. The lead byte gives the length: below 0x80 one; else two with bit 0x20 clear,
// three with 0x20 set and 0x10 clear, four with both set. A missing or bad continuation byte cuts
// the sequence there, and a cut or overlong sequence reads as U+FFFD, so no ASCII character is
// ever swallowed or forged by one.
uint32_t Json_DecodeUTF8Char(const char* text, const char* end, int* bytes);
