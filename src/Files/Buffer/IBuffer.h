// A buffer: a block of bytes read and written as typed values at a position that every access
// first aligns. At the end of the block a fixed buffer refuses, a grow buffer doubles its size and
// a wrap buffer goes on at its start. Values are little-endian. The range operations (copies,
// fills, files, base64, digests, surface pixels) work on bytes without the position. Main thread
// only.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Files/Code/Code_Value.h"
#include "Platform/MemoryManager.h"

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
// The largest block: its size and its alignment still fit a 32-bit size.
inline constexpr int32_t kBufferMaxSize = INT32_MAX - kBufferMaxAlignment;

// Codes of Write and Read beside 0 (done).
inline constexpr int kBufferNoForm = -1;   // a type with no byte form, a value with no text
inline constexpr int kBufferNoRoom = -2;   // the end of a buffer that cannot grow
inline constexpr int kBufferWrongType = -4; // a fast buffer holds bytes only
// The value a read outside the buffer gives.
inline constexpr double kBufferOutside = -3;

// 1, 2, 4 or 8 bytes; 0 for the texts and unknown types.
int Buffer_SizeOfType(int type);

// The byte form of a value of any type, as Poke and Fill store it: a fixed-size form, or a text
// with its zero (string) or without (text). Empty for a type with no form or a value with no text.
// u16 and u32 take the value as an unsigned 32-bit number unless signed32 is set (the fill takes
// every integer of 32 bits or less as signed).
class BufferValueForm {
public:
    BufferValueForm(int type, const ScriptValue& value, bool signed32 = false);
    bool Empty() const { return !bytes_; }
    const uint8_t* Bytes() const { return bytes_; }
    size_t Length() const { return length_; }

private:
    uint8_t fixed_[8];
    MemPtr<char> owned_;
    const uint8_t* bytes_ = nullptr;
    size_t length_ = 0;
};

class IBuffer {
public:
    // An empty grow buffer of alignment 1 that owns its (missing) block.
    IBuffer() = default;
    virtual ~IBuffer();
    IBuffer(const IBuffer&) = delete;
    IBuffer& operator=(const IBuffer&) = delete;

    // A cleared block of size bytes (0 to kBufferMaxSize); the alignment becomes the smallest power
    // of two not below the one asked for, at most 1024.
    void Init(int32_t size, int32_t kind, int32_t alignment);
    // Takes the memory as the block without copying it (freed with MemFree at the end only when
    // owned); the alignment is computed as Init does and the whole block counts as used.
    void InitFromMemory(uint8_t* memory, int32_t size, int32_t kind, int32_t alignment, bool owns);

    // 0 when written; kBufferNoForm for a type with no form (f16, unknown) or a value with no text;
    // kBufferNoRoom when a buffer that cannot grow has no room or growth would pass kBufferMaxSize.
    virtual int Write(int type, const ScriptValue& value);
    // 0 when read; -1 otherwise (outside the buffer the value is the real -3).
    virtual int Read(int type, ScriptValue& out);
    // The new position: base 0 start, 1 relative, 2 back from the end.
    virtual int32_t Seek(int base, int32_t offset);
    // A value at an offset without alignment, leaving the position. Outside the buffer, and for
    // the texts and types with no form, the out value is the real 0.
    virtual void Peek(int32_t offset, int type, ScriptValue& out);
    // Writes a value at an offset without alignment, leaving the position; never grows. Nothing
    // for a negative offset, a value past the end of a buffer that does not wrap, or no form.
    virtual void Poke(int32_t offset, int type, const ScriptValue& value);
    // A cleared block of the new size keeping what fits; returns the used size. A size of 0 or
    // less, or above kBufferMaxSize, leaves the buffer as it is.
    virtual int32_t Resize(int32_t newSize);

    // The range operations. A negative size means the whole buffer (or from the offset to its end).
    // True when the range was written to the file in the save folder.
    virtual bool Save(const char* name, int32_t offset, int32_t size);
    // Reads the file (the save folder, then the program folder; never an http:// or https:// name)
    // and copies its range in at the destination offset as InsertBytes does. False when no file.
    virtual bool Load(const char* name, int32_t sourceOffset, int32_t size, int32_t destinationOffset);
    // The base64 text of the range into out.
    virtual void Base64Encode(ScriptValue& out, int32_t offset, int32_t size);
    // Decodes the text and copies the decoded bytes and four zero bytes in by InsertBytes. False
    // only for a missing or oversized text.
    virtual bool Base64Decode(const char* text, int32_t destinationOffset, int32_t size);
    // The digest of the range as lower-case hex text; a wrap buffer goes round as often as the size
    // asks. A buffer of size 0 leaves out as it was.
    virtual void MD5(ScriptValue& out, int32_t offset, int32_t size);
    virtual void SHA1(ScriptValue& out, int32_t offset, int32_t size);
    // Copies the range into another buffer at its offset: it grows when it is a grow buffer or
    // empty, wraps when it is a wrap buffer; this buffer's range wraps when this is a wrap buffer.
    virtual void Copy(int32_t offset, int32_t size, IBuffer* destination, int32_t destinationOffset);
    // Copies of one value over the range: aligned (without a stride) or stride bytes apart, the gaps
    // zeroed when zeroGaps is set, a tail shorter than the value zeroed.
    virtual void Fill(int32_t offset, int32_t size, int type, const ScriptValue& value, int32_t stride,
                      bool zeroGaps);
    // The surface's pixels into the buffer, row r at offset + r * (width * 4 + modulo); rows that
    // would lie outside the buffer are left out. The mode is not used.
    virtual void GetSurface(int surface, int mode, int32_t offset, int32_t modulo);
    // width * height * 4 bytes from the offset into the surface; the modulo is not used.
    virtual void SetSurface(int surface, int32_t offset, int32_t modulo);

    // Raw bytes at the position, unaligned, as fwrite and fread do. A grow buffer grows and a wrap
    // buffer wraps; any other kind refuses bytes that do not fit whole (0, nothing written). A read
    // stops at the end of a buffer that does not wrap. Both return the bytes copied and move the
    // position by them.
    size_t WriteBytes(const void* source, size_t elementSize, size_t count);
    size_t ReadBytes(void* destination, size_t elementSize, size_t count);
    // The place for `length` raw bytes at the position when writing them needs no growth and no
    // wrap: the position and the used size move past them. Null otherwise (WriteBytes takes them).
    uint8_t* TakeRoom(size_t length) {
        if (kind_ == kBufferWrap || position_ < 0 || int64_t{position_} + static_cast<int64_t>(length) > size_)
            return nullptr;
        uint8_t* at = data_ + position_;
        position_ += static_cast<int32_t>(length);
        if (position_ > usedSize_) usedSize_ = position_;
        return at;
    }
    // A "buffer_string"; a missing text is written as the one byte 0x04. The write's code.
    int WriteString(const char* text);
    // A "buffer_string" as a new text (the caller owns it), null when none was read.
    MemPtr<char> ReadString();

    // A copy of the range (the offset clamped into the buffer, a negative size to its end).
    MemBlock ExtractBytes(int32_t offset, int32_t size, int32_t& extracted) const;
    // Copies memory in by Buffer_CopyMemoryToBuffer, growing when this is a grow buffer or empty
    // and wrapping when it is a wrap buffer (the memory goes round its end when sourceWraps is set).
    // False only for missing memory.
    bool InsertBytes(const uint8_t* memory, int64_t length, int64_t sourceOffset, int64_t size,
                     int64_t destinationOffset, bool sourceWraps = false);

    uint8_t* Data() const { return data_; }
    int32_t Size() const { return size_; }
    int32_t Alignment() const { return alignment_; }
    int32_t Kind() const { return kind_; }
    int32_t Position() const { return position_; }
    int32_t UsedSize() const { return usedSize_; }
    int32_t WrapOffset() const { return wrapOffset_; }
    // Raises the used size to end (at most the size), as every write does.
    void MarkUsed(int64_t end);
    // Where the position lies in the aligned stream beyond the block: values are aligned on
    // position + wrap offset. A stream that continues another buffer's stream starts with its phase.
    void SetWrapOffset(int32_t offset) { wrapOffset_ = offset; }
    // Moves the position to where the next value goes (every Write and Read starts so).
    void AlignPosition();

    int32_t inUseCount = 0; // users holding the bytes; the table does not delete it while above 0

protected:
    uint8_t* data_ = nullptr;
    int32_t size_ = 0;
    int32_t kind_ = kBufferGrow;
    int32_t position_ = 0;
    int32_t usedSize_ = 0;

private:
    // Aligns; false when a buffer that cannot grow has no room at the aligned position.
    bool AlignForWrite();
    bool MakeRoom(size_t length);
    int Put(const uint8_t* bytes, size_t length);
    void CopyIn(const uint8_t* bytes, size_t length);
    void CopyOut(uint8_t* bytes, size_t length);
    void WrapPosition();
    // The range that Save, ExtractBytes and Base64Encode take: the offset clamped into the
    // buffer, the size cut at its end.
    void ClampRange(int32_t& offset, int32_t& size) const;

    uint8_t* rawBlock_ = nullptr;
    size_t rawSize_ = 0;
    int32_t alignment_ = 1;
    int32_t wrapOffset_ = 0;
    bool ownsData_ = true;
};

// The buffers of kinds 0, 1, 2 and 4.
class Buffer_Standard final : public IBuffer {
public:
    Buffer_Standard() = default;
    Buffer_Standard(int32_t size, int32_t kind, int32_t alignment) { Init(size, kind, alignment); }
};

// Bytes only, for byte-at-a-time access without alignment, growth or wrapping: other types give
// kBufferWrongType, the end kBufferNoRoom; the used size does not move.
class Buffer_Fast final : public IBuffer {
public:
    Buffer_Fast(int32_t size, int32_t alignment) { Init(size, kBufferFast, alignment); }
    int Write(int type, const ScriptValue& value) override;
    int Read(int type, ScriptValue& out) override;
    void Peek(int32_t offset, int type, ScriptValue& out) override;
    void Poke(int32_t offset, int type, const ScriptValue& value) override;
};

// The one copy rule of copies, file loads, asynchronous loads and vertex buffers: a block of
// length bytes from the source offset (size negative: all of it) into the buffer at the
// destination offset. A wrapping source goes round its block; otherwise the offset is clamped into
// it and the size cut at its end. With grow the buffer is resized to what the copy needs (false
// past kBufferMaxSize); otherwise a wrapping destination goes round the buffer and any other is
// cut at its end. The destination offset after the copy, or -1 when nothing could be copied.
int64_t Buffer_CopyMemoryToBuffer(IBuffer* buffer, const uint8_t* memory, int64_t length, int64_t sourceOffset,
                                  int64_t size, int64_t destinationOffset, bool grow, bool destinationWraps,
                                  bool sourceWraps);
// The same rule between two plain blocks (no used size, no growth).
int64_t Buffer_CopyMemoryToMemory(uint8_t* destination, int64_t destinationLength, const uint8_t* source,
                                  int64_t sourceLength, int64_t sourceOffset, int64_t size,
                                  int64_t destinationOffset, bool destinationWraps, bool sourceWraps);
