// A buffer's range saved to a file in the save folder, and a file loaded into a buffer.
#include <cstring>

#include "Files/Buffer/IBuffer.h"
#include "Files/IO/Win32/LoadSave.h"

namespace {
bool IsWebAddress(const char* name) {
    return std::strncmp(name, "http://", 7) == 0 || std::strncmp(name, "https://", 8) == 0;
}
} // namespace

bool IBuffer::Save(const char* name, int32_t offset, int32_t size) {
    ClampRange(offset, size);
    return SaveFile(name, data_ + offset, static_cast<size_t>(size));
}

bool IBuffer::Load(const char* name, int32_t sourceOffset, int32_t size, int32_t destinationOffset) {
    if (!name || IsWebAddress(name)) return false;
    size_t length = 0;
    MemBlock bytes = FileExistsSave(name) ? LoadFileFromSave(name, length) : MemBlock();
    if (!bytes && FileExistsBundle(name)) bytes = LoadFileFromBundle(name, length);
    if (!bytes || length > static_cast<size_t>(kBufferMaxSize)) return false;
    return InsertBytes(bytes.get(), static_cast<int64_t>(length), sourceOffset, size, destinationOffset);
}
