// Filling a stream from a file of the save folder or the program folder.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "Files/IO/Win32/LoadSave.h"
#include "Files/Support/Support_Stream.h"
#include "Platform/MemoryManager.h"

void CStream::LoadFromFile(const char* name, int skip) {
    Free();
    std::string path;
    if (FileExistsSave(name))
        path = MapSavePath(name);
    else if (FileExistsBundle(name))
        path = MapBundlePath(name);
    std::vector<uint8_t> bytes;
    if (path.empty() || !ReadWholeFile(path, bytes)) return;
    const size_t skipped = static_cast<size_t>(std::max(skip, 0));
    if (bytes.size() <= skipped) return;
    const size_t size = bytes.size() - skipped;
    data_ = static_cast<uint8_t*>(MEM_ALLOC(size, false));
    if (!data_) return;
    std::memcpy(data_, bytes.data() + skipped, size);
    size_ = static_cast<int64_t>(size);
}
