// A buffer: a block of bytes read and written as typed values at a position that every access
// first aligns. At the end of the block a fixed buffer refuses, a grow buffer doubles its size and
// a wrap buffer goes on at its start. Values are little-endian. Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Files/Code/Code_Value.h"

enum BufferKind : int32_t {
    kBufferFixed = 0,
    kBufferGrow = 1,
    kBufferWrap = 2,
    kBufferFast = 3,
    kBufferVertex = 4,
};

enum BufferDataType : int32_t {
    kBufferU8 = 1,
    kBufferS8 = 2,
    kBufferU16 = 3,
    kBufferS16 = 4,
    kBufferU32 = 5,
    kBufferS32 = 6,
    kBufferF16 = 7,
    kBufferF32 = 8,
    kBufferF64 = 9,
    kBufferBool = 10,
    kBufferString = 11,
    kBufferU64 = 12,
    kBufferText = 13,
};

inline constexpr int32_t kBufferMaxAlignment = 1024;

// 1, 2, 4 or 8 bytes; 0 for the texts and unknown types.
int Buffer_SizeOfType(int type);

class IBuffer {
public:
    // An empty grow buffer of alignment 1 that owns its (missing) block.
    IBuffer() = default;
    virtual ~IBuffer();
    IBuffer(const IBuffer&) = delete;
    IBuffer& operator=(const IBuffer&) = delete;

    // A cleared block of size bytes; the alignment becomes the smallest power of two not below the
    // one asked for, at most 1024.
    void Init(int32_t size, int32_t kind, int32_t alignment);
    // Takes the memory as the block without copying it (freed with MemFree at the end when owned);
    // the alignment is computed as Init does and the whole block counts as used.
    void InitFromMemory(uint8_t* memory, int32_t size, int32_t kind, int32_t alignment, bool owns);

    // 0 when written; -1 for a type with no form (f16, unknown) or a value with no text; -2 when a
    // buffer that cannot grow has no room.
    virtual int Write(int type, const ScriptValue& value);
    // 0 when read; -1 otherwise (outside the buffer the value is the real -3).
    virtual int Read(int type, ScriptValue& out);
    // The new position: base 0 start, 1 relative, 2 back from the end.
    virtual int32_t Seek(int base, int32_t offset);
    // A cleared block of the new size keeping what fits; returns the used size.
    virtual int32_t Resize(int32_t newSize);

    // Raw bytes at the position, unaligned; a grow buffer grows, a wrap buffer wraps, any other kind
    // refuses bytes that do not fit (false, nothing written).
    bool WriteBytes(const void* source, size_t size);
    // Raw bytes from the position, unaligned: a wrap buffer reads round its end, any other kind up
    // to its end. Returns the number copied; the position moves by it.
    size_t ReadBytes(void* destination, size_t size);

    uint8_t* Data() const { return data_; }
    int32_t Size() const { return size_; }
    int32_t Alignment() const { return alignment_; }
    int32_t Kind() const { return kind_; }
    int32_t Position() const { return position_; }
    int32_t UsedSize() const { return usedSize_; }
    int32_t WrapOffset() const { return wrapOffset_; }
    int32_t inUseCount = 0; // users holding the bytes; the table does not delete it while above 0

private:
    void AlignPosition();
    bool MakeRoom(size_t length);
    void CopyIn(const uint8_t* bytes, size_t length);
    void CopyOut(uint8_t* bytes, size_t length);
    void AdvanceWrapped();

    uint8_t* rawBlock_ = nullptr;
    int32_t rawSize_ = 0;
    uint8_t* data_ = nullptr;
    int32_t size_ = 0;
    int32_t alignment_ = 1;
    int32_t kind_ = kBufferGrow;
    int32_t position_ = 0;
    int32_t usedSize_ = 0;
    int32_t wrapOffset_ = 0;
    bool ownsData_ = true;
};

// The buffers of kinds 0, 1, 2 and 4.
class Buffer_Standard final : public IBuffer {
public:
    Buffer_Standard(int32_t size, int32_t kind, int32_t alignment) { Init(size, kind, alignment); }
};
