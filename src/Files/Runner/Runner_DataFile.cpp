#include "Files/Runner/Runner_DataFile.h"

#include <unistd.h>

#include <cerrno>
#include <cstdint>

#include "Files/Runner/Runner_Form.h"

namespace {
// Reads exactly 8 bytes at offset; false on an error or an early end.
bool ReadHeaderAt(int fd, uint8_t* into, uint64_t offset) {
    size_t done = 0;
    while (done < 8) {
        const ssize_t got = pread(fd, into + done, 8 - done, static_cast<off_t>(offset + done));
        if (got > 0)
            done += static_cast<size_t>(got);
        else if (got == 0 || errno != EINTR)
            return false;
    }
    return true;
}

// The container header and the chunk headers, read one by one, against the file's size.
bool CheckHeaders(int fd, uint64_t size) {
    uint8_t header[8] = {};
    const bool whole = size >= 8;
    if (whole && !ReadHeaderAt(fd, header, 0)) return false;
    FormReader::CheckHeader(whole ? header : nullptr, size);
    for (uint64_t pos = 8; pos < size;) {
        const bool fits = size - pos >= 8;
        if (fits && !ReadHeaderAt(fd, header, pos)) return false;
        pos = Form_CheckChunk(pos, fits ? header : nullptr, size);
    }
    return true;
}
} // namespace

MemBlock Runner_ReadDataFile(const std::string& path, size_t& size, std::string& reason) {
    return ReadWholeFileChecked(path, size, reason, CheckHeaders);
}
