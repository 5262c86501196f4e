// Byte streams as the upper-case hex text of the runner's own stream, for comparing encodings.
#pragma once

#include <string>

#include "Files/Code/Code_ByteStream.h"
#include "Files/Support/Support_Stream.h"

namespace tarn::test {

// The hex text of the bytes before the stream's position.
std::string HexText(CStream& stream);
// The hex text of every byte of a field stream.
std::string HexText(const CodeByteStream& stream);
// A field stream holding the bytes the hex text encodes.
CodeByteStream FieldStreamFromHex(const char* hex);

} // namespace tarn::test
