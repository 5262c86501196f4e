// Byte streams as upper-case hexadecimal text, for comparing encodings.
#pragma once

#include <string>

#include "Files/Code/Code_ByteStream.h"

namespace tarn::test {

std::string ToHex(const CodeByteStream& stream);
CodeByteStream FromHex(const std::string& hex);

} // namespace tarn::test
