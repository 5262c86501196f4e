// Filling a stream from a file of the save folder or the program folder.
#include <algorithm>
#include <cstring>

#include "Files/IO/Win32/LoadSave.h"
#include "Files/Support/Support_Stream.h"
#include "Platform/MemoryManager.h"

void CStream::LoadFromFile(const char* name, int skip) {
    Free();
    size_t length = 0;
    MemBlock bytes = LoadFileFromSave(name, length);
    if (!bytes) bytes = LoadFileFromBundle(name, length);
    const size_t skipped = static_cast<size_t>(std::max(skip, 0));
    if (!bytes || length <= skipped) return;
    const size_t size = length - skipped;
    data_ = static_cast<uint8_t*>(MEM_ALLOC(size, false));
    if (!data_) return;
    std::memcpy(data_, bytes.get() + skipped, size);
    size_ = static_cast<int64_t>(size);
}
