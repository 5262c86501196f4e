// The binary encoding of a value inside the data-structure text forms, in the current format and the
// two older ones that reading still accepts, in a CStream. Reads past the end of the stream give 0
// and missing texts, so a cut encoding yields fewer or empty values rather than an error.
#pragma once

#include "Files/Code/Code_Value.h"

class CStream;

enum ValueStreamVersion : int {
    kValueStreamCurrent = 0, // everything WriteValue writes
    kValueStreamLegacy = 1,  // every value as kind, real and text
    kValueStreamOlder = 2,   // reals, strings and arrays only
};

// Appends the value's encoding at the stream's position. A kind word this encoding does not carry
// (including every marked one) is written alone, with a message on the error console.
void WriteValue(CStream& stream, const ScriptValue& value);
// Releases what the value held, then reads one value in the given format.
void ReadValue(ScriptValue& value, CStream& stream, int version);
