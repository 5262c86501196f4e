// Checked access to a game data file held in memory. The file is an IFF-style "FORM" container: the
// tag, a u32 size of everything after these 8 bytes, then chunks back to back (tag, u32 size, data).
// Every offset stored in the file is relative to the "FORM" tag; 0 means absent. Every read below is
// checked against the bytes that exist before it is made: a read past its bound throws
// DataFileError, which names the chunk and the offset, and the chunk walks turn it into a refusal.
#pragma once

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>

class DataFileError : public std::runtime_error {
public:
    DataFileError(const char* chunk, uint64_t offset, const char* what);
    const std::string& Chunk() const { return chunk_; }
    uint64_t Offset() const { return offset_; }

private:
    std::string chunk_;
    uint64_t offset_;
};

// The whole file: base address and byte count (the FORM size + 8 once Open accepted it).
class FormReader {
public:
    FormReader(uint8_t* base, uint64_t size) : base_(base), size_(size) {}
    // Checks the container header: at least 8 bytes, the tag "FORM" and a size that matches the file
    // exactly. Throws DataFileError naming "FORM" otherwise.
    static FormReader Open(uint8_t* base, uint64_t size);
    // The same check of the first 8 bytes of a file of fileSize bytes (fewer when it is shorter).
    static void CheckHeader(const uint8_t* header, uint64_t fileSize);

    uint8_t* Base() const { return base_; }
    uint64_t Size() const { return size_; }
    bool Contains(uint64_t offset, uint64_t length) const {
        return offset <= size_ && length <= size_ - offset;
    }

private:
    uint8_t* base_;
    uint64_t size_;
};

// A bounded view of part of the file: a chunk's data, or a record that an offset leads to. Field
// positions passed to it are relative to its start; the offsets it returns and accepts through
// At/RecordAt are FORM-relative. The chunk tag travels with it for the messages.
class DataRecord {
public:
    DataRecord(const FormReader& form, const char* tag, uint64_t start, uint64_t end);

    const FormReader& Form() const { return *form_; }
    // The chunk tag as printable text.
    const char* Tag() const { return tag_; }
    uint32_t Start() const { return static_cast<uint32_t>(start_); }
    uint64_t End() const { return end_; }
    uint64_t Length() const { return end_ - start_; }

    uint8_t U8(uint64_t at) const { return Load<uint8_t>(at); }
    uint16_t U16(uint64_t at) const { return Load<uint16_t>(at); }
    int16_t I16(uint64_t at) const { return Load<int16_t>(at); }
    uint32_t U32(uint64_t at) const { return Load<uint32_t>(at); }
    int32_t I32(uint64_t at) const { return Load<int32_t>(at); }
    uint64_t U64(uint64_t at) const { return Load<uint64_t>(at); }
    float F32(uint64_t at) const { return Load<float>(at); }
    void PutU16(uint64_t at, uint16_t value) const { Store(at, value); }
    void PutU32(uint64_t at, uint32_t value) const { Store(at, value); }

    // Checks that `length` bytes from `at` lie inside this view and returns their address.
    uint8_t* Bytes(uint64_t at, uint64_t length) const;
    // The field at `at` is a text reference: the offset of the text's first byte, with its u32
    // length in the 4 bytes before it and a zero byte after it. Null for 0.
    const char* Text(uint64_t at) const;
    // The view that starts at a FORM offset and runs to the end of the file (0 is refused: callers
    // test for absent records first).
    DataRecord At(uint32_t formOffset) const;
    // The same for the FORM offset held in the field at `at`.
    DataRecord RecordAt(uint64_t at) const { return At(U32(at)); }
    // A list: u32 count at `at`, then count u32 offsets. The count is checked against the view.
    uint32_t ListCount(uint64_t at) const;
    uint32_t ListEntry(uint64_t at, uint32_t index) const { return U32(at + 4 + uint64_t{index} * 4); }
    // A view of `length` bytes from `at`, checked against this one.
    DataRecord Sub(uint64_t at, uint64_t length) const;

    [[noreturn]] void Fail(uint64_t formOffset, const char* what) const;

private:
    template <typename T>
    T Load(uint64_t at) const {
        T value;
        std::memcpy(&value, Bytes(at, sizeof(T)), sizeof(T));
        return value;
    }
    template <typename T>
    void Store(uint64_t at, T value) const {
        std::memcpy(Bytes(at, sizeof(T)), &value, sizeof(T));
    }

    const FormReader* form_;
    char tag_[5];
    uint64_t start_;
    uint64_t end_;
};

// One chunk of the container: a view of its data that carries its tag.
using GameChunk = DataRecord;

// Checks the header of the chunk at pos in a file of fileSize bytes: its 8 bytes (null when they run
// past the end of the file) and the size they give. Throws DataFileError for a header or a size
// that runs past the end; answers the offset of the next chunk.
uint64_t Form_CheckChunk(uint64_t pos, const uint8_t* header, uint64_t fileSize);

// Walks the chunks from offset 8 in file order and calls visit(const GameChunk&) for each. A chunk
// header or size that runs past the end of the file throws.
template <typename Visit>
void ForEachChunk(const FormReader& form, Visit&& visit) {
    uint64_t pos = 8;
    while (pos < form.Size()) {
        const uint8_t* header = form.Contains(pos, 8) ? form.Base() + pos : nullptr;
        const uint64_t next = Form_CheckChunk(pos, header, form.Size());
        char tag[5] = {};
        std::memcpy(tag, header, 4);
        visit(GameChunk(form, tag, pos + 8, next));
        pos = next;
    }
}

// True when the chunk's tag is the given four letters.
inline bool ChunkIs(const GameChunk& chunk, const char* tag) {
    return std::strcmp(chunk.Tag(), tag) == 0;
}

// The tag as the number that the "unknown Chunk" warning prints.
inline int32_t ChunkTagNumber(const GameChunk& chunk) {
    int32_t number;
    std::memcpy(&number, chunk.Form().Base() + chunk.Start() - 8, 4);
    return number;
}
