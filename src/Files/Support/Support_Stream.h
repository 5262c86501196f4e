// The runner's growable in-memory byte stream for every serialisation that does not go through a
// buffer (the container text forms, stored texts, compressed blocks), and the zlib plumbing that
// inflates one stream into another. All numbers are little-endian.
//
// The size is the block's capacity: nothing tracks a separate end of the bytes written. After a run
// of writes the position is that end, so ConvertToHex converts the bytes before the position, while
// CopyFrom with a count of 0 and Seek from origin 2 use the whole block. Nothing ever reads or
// writes outside the block: a read that does not fit gives 0 bytes, a write that cannot grow the
// block writes nothing.
#pragma once

#include <cstddef>
#include <cstdint>

class CStream {
public:
    // A block of that many bytes (none for 0 or less), position 0.
    explicit CStream(int capacity = 0);
    // Frees an owned block (an external view is left alone).
    ~CStream();
    CStream(const CStream&) = delete;
    CStream& operator=(const CStream&) = delete;

    // The accessors give the low 32 bits: streams never come near 4 GB.
    void SetPosition(int position) { position_ = static_cast<uint32_t>(position); }
    int GetPosition() const { return static_cast<int>(position_); }
    int GetSize() const { return static_cast<int>(size_); }
    uint8_t* GetData() const { return data_; }
    bool IsExternal() const { return external_; }
    // Bytes from the position to the end of the block; 0 when the position lies outside it.
    int64_t Remaining() const { return position_ >= 0 && position_ < size_ ? size_ - position_ : 0; }
    // Adopts the block (owned unless the stream is external), position 0; an owned block held
    // before is freed.
    void SetData(void* data, int64_t size);

    // Copies up to count bytes from the position and advances by what was copied; 0 for a null
    // destination, a count with its top bit set, or nothing left.
    uint32_t Read(void* destination, uint32_t count);
    uint32_t ReadRaw(void* destination, uint32_t count) { return Read(destination, count); }
    // Origin 0: from the start (offset unsigned); 1: from the position; 2: from the size. Any other
    // origin changes nothing. Returns the position.
    int Seek(int32_t offset, int16_t origin);

    // Writes count bytes at the position, growing the block to max(2 x size, position + count),
    // and advances. Returns count, or 0 with nothing written when count is 0 or has its top bit
    // set, the source is null or the block cannot grow.
    uint32_t Write(const void* source, uint32_t count);
    void WriteInteger(int32_t n);
    void WriteLong(int64_t n);
    void WriteReal(double d);
    // A 32-bit byte length (0 for null), then the bytes without their NUL.
    void WriteString(const char* text);

    // Fixed-width reads give 0 and keep the position when fewer bytes than their width remain.
    int32_t ReadInteger();
    int64_t ReadLong();
    double ReadReal();
    // A 32-bit length n, then n bytes, as a new NUL-terminated memory-manager text that the caller
    // frees. Null for a length of 0; a negative length, or one past the end of the block, is damage:
    // null, and the position moves to the end.
    char* ReadString();

    // A new NUL-terminated text of two upper-case hex digits per byte before the position, and the
    // number of bytes converted; null and 0 when there are none. The caller frees the text.
    int ConvertToHex(char** text);
    // Replaces the contents with the bytes the text encodes, position 0. Characters go in pairs (an
    // odd last one pairs with the NUL); the byte count is the number of pairs of two hex digits, and
    // byte k is made from pair k (a digit is its low four bits, plus 9 for a letter). An empty text
    // changes nothing.
    void ConvertFromHex(const char* text);

    // Count 0: the source's whole block is written here and the source's position is set to its
    // size. Otherwise up to count bytes from the source's position are taken: with share set this
    // stream becomes an external view of them (an owned block held before is freed), else they are
    // written here. The source's position advances by what was taken; returns that count.
    int64_t CopyFrom(CStream& source, int64_t count, bool share);
    // Replaces the block with the file's bytes after the first skip bytes, looked up in the save
    // folder first, then in the program folder; empty when found nowhere or unreadable. The
    // position is kept.
    void LoadFromFile(const char* name, int skip);
    // Releases an owned block; data null and size 0 either way, the position kept.
    void Free();
    // Undoes the stored-text byte substitution of CStream_BuildSubstitution's seed over the bytes
    // from start, length bytes long (0 or less: to the end of the block).
    void Unscramble(int seed, int start, int length);

private:
    friend int ZInflateStream(CStream& source, CStream& destination, int64_t outputLimit);

    // Makes room for n bytes at the position; false when the block cannot grow to hold them.
    bool Reserve(uint32_t n);
    // Copies a fixed-width number out when its bytes are all inside the block.
    bool ReadFixed(void* out, size_t width);
    void ReleaseBlock();

    bool external_ = false;
    int64_t size_ = 0;
    int64_t position_ = 0;
    uint8_t* data_ = nullptr;
};

// Frees an owned block and the stream itself (made with MemNew); nothing for null.
void CStream_Delete(CStream* stream);

// The stored-text substitution: a permutation of the 256 byte values and its inverse, made from the
// seed by a Fisher-Yates shuffle driven by a 32-bit xorshift generator started from the seed (0
// starts it from 0x9E3779B9). Every scrambler and unscrambler of stored text uses this one.
void CStream_BuildSubstitution(int seed, uint8_t forward[256], uint8_t inverse[256]);

// zlib's result codes as the inflaters answer them.
enum ZStreamResult : int {
    kZStreamOk = 0,
    kZStreamRefused = -1, // the destination took fewer bytes than were produced
    kZStreamData = -3,    // corrupt, truncated, needing a dictionary, or past the output limit
    kZStreamMemory = -4,
};

// No limit on the bytes an inflater may produce.
constexpr int64_t kZStreamUnlimited = -1;

// Inflates the zlib data from the source's position into the destination at its position, reading
// 16 KiB at a time and growing the destination as Write does. A caller that knows the size passes
// the most bytes the data may inflate to: more is a data error, and the destination is grown to
// that size at once.
int ZInflateStream(CStream& source, CStream& destination, int64_t outputLimit = kZStreamUnlimited);
// A compressed block framed in the source: a u32 length at the position, then that many bytes of
// zlib data (0: the whole block from its first byte is the data). Returns a new stream (position 0)
// holding the inflated bytes, for CStream_Delete, or null when the length runs past the block or
// the data does not inflate.
CStream* ZDecompressStream(CStream& source, int64_t outputLimit = kZStreamUnlimited);
// zlib's allocation callbacks: items x size bytes, zero-filled, from the memory manager.
void* ZStream_Alloc(void* opaque, unsigned items, unsigned size);
void ZStream_Free(void* opaque, void* address);
