#include "Files/Buffer/IBuffer.h"

#include <algorithm>
#include <cstring>

#include "Files/Code/Code_Numeric.h"
#include "Files/Runner/Runner_Text.h"

namespace {
int32_t AlignmentFor(int32_t requested) {
    int32_t alignment = 1;
    while (alignment < requested && alignment < kBufferMaxAlignment)
        alignment *= 2;
    return alignment;
}

// The first address in the block that is a multiple of the alignment (a power of two).
uint8_t* AlignedStart(uint8_t* block, int32_t alignment) {
    const uintptr_t mask = static_cast<uintptr_t>(alignment - 1);
    return reinterpret_cast<uint8_t*>((reinterpret_cast<uintptr_t>(block) + mask) & ~mask);
}

uint8_t* NewBlock(int32_t size, int32_t alignment, size_t& rawSize, bool clear) {
    rawSize = static_cast<size_t>(size) + static_cast<size_t>(alignment);
    return static_cast<uint8_t*>(MemAllocOrDie(rawSize, __FILE__, __LINE__, clear));
}

// The conversions may unshare an array's element 0, so only an array is copied before one.
template <typename Convert>
auto Converted(const ScriptValue& value, Convert convert) {
    if (value.Kind() != VALUE_ARRAY) {
        ScriptValue plain = value;
        return convert(plain);
    }
    ScopedValue copy;
    CopyValue(*copy, value);
    return convert(*copy);
}

// The conversions of game code, with a real (the usual value) taken in place.
[[gnu::always_inline]] inline int32_t AsInt32(const ScriptValue& value) {
    return value.Kind() == VALUE_REAL ? TruncToInt32(value.real) : Converted(value, ValueToInt32);
}
[[gnu::always_inline]] inline int64_t AsInt64(const ScriptValue& value) {
    return value.Kind() == VALUE_REAL ? TruncToInt64(value.real) : Converted(value, ValueToInt64);
}
[[gnu::always_inline]] inline double AsReal(const ScriptValue& value) {
    return value.Kind() == VALUE_REAL ? value.real : Converted(value, ValueToReal);
}
[[gnu::always_inline]] inline bool AsBool(const ScriptValue& value) {
    return value.Kind() == VALUE_REAL ? value.real > 0.5 : Converted(value, ValueToBool);
}

// Copies the few bytes of one value; the usual widths as single moves.
[[gnu::always_inline]] inline void CopySmall(uint8_t* destination, const uint8_t* source, size_t length) {
    switch (length) {
    case 1:
        *destination = *source;
        break;
    case 2:
        std::memcpy(destination, source, 2);
        break;
    case 4:
        std::memcpy(destination, source, 4);
        break;
    case 8:
        std::memcpy(destination, source, 8);
        break;
    default:
        std::memcpy(destination, source, length);
    }
}

template <typename T>
T Load(const uint8_t* bytes) {
    T value;
    std::memcpy(&value, bytes, sizeof value); // little-endian host
    return value;
}

[[gnu::always_inline]] inline ScriptValue FixedValue(int type, const uint8_t* bytes) {
    switch (type) {
    case kBufferU8:
    case kBufferBool:
        return MakeInt32(bytes[0]);
    case kBufferS8:
        return MakeInt32(static_cast<int8_t>(bytes[0]));
    case kBufferU16:
        return MakeInt32(Load<uint16_t>(bytes));
    case kBufferS16:
        return MakeInt32(Load<int16_t>(bytes));
    case kBufferS32:
        return MakeInt32(Load<int32_t>(bytes));
    case kBufferU32:
        return MakeInt64(Load<uint32_t>(bytes));
    case kBufferU64:
        return MakeInt64(Load<int64_t>(bytes));
    case kBufferF32:
        return MakeReal(Load<float>(bytes));
    default:
        return MakeReal(Load<double>(bytes));
    }
}

bool IsText(int type) {
    return type == kBufferString || type == kBufferText;
}

// The text of a value for the text types: a string's own text, else a new one in owned.
const char* TextOf(const ScriptValue& value, MemPtr<char>& owned) {
    if (const char* text = Value_GetStringText(value)) return text;
    owned.reset(Value_NewText(value));
    return owned.get();
}

int64_t Modulo(int64_t n, int64_t m) {
    const int64_t r = n % m;
    return r < 0 ? r + m : r;
}
} // namespace

int Buffer_SizeOfType(int type) {
    switch (type) {
    case kBufferU8:
    case kBufferS8:
    case kBufferBool:
        return 1;
    case kBufferU16:
    case kBufferS16:
    case kBufferF16:
        return 2;
    case kBufferU32:
    case kBufferS32:
    case kBufferF32:
        return 4;
    case kBufferF64:
    case kBufferU64:
        return 8;
    default:
        return 0;
    }
}

namespace {
[[gnu::always_inline]] inline bool FixedForm(int type, const ScriptValue& value, uint8_t (&bytes)[8], size_t& length,
                                             bool signed32) {
    uint64_t n = 0;
    switch (type) {
    case kBufferU16:
    case kBufferU32:
        if (!signed32) {
            n = static_cast<uint32_t>(AsInt64(value));
            break;
        }
        [[fallthrough]];
    case kBufferU8:
    case kBufferS8:
    case kBufferS16:
    case kBufferS32:
        n = static_cast<uint32_t>(AsInt32(value));
        break;
    case kBufferBool:
        n = AsBool(value) ? 1 : 0;
        break;
    case kBufferU64:
        n = static_cast<uint64_t>(AsInt64(value));
        break;
    case kBufferF32: {
        const float f = static_cast<float>(AsReal(value));
        uint32_t bits;
        std::memcpy(&bits, &f, sizeof bits);
        n = bits;
        break;
    }
    case kBufferF64: {
        const double d = AsReal(value);
        std::memcpy(&n, &d, sizeof d);
        break;
    }
    default:
        return false;
    }
    length = static_cast<size_t>(Buffer_SizeOfType(type));
    std::memcpy(bytes, &n, sizeof n); // little-endian host: the low bytes come first
    return true;
}
} // namespace

IBuffer::~IBuffer() {
    if (ownsData_) MemFree(rawBlock_);
}

void IBuffer::Init(int32_t size, int32_t kind, int32_t alignment) {
    size = std::clamp(size, 0, kBufferMaxSize);
    const int32_t aligned = AlignmentFor(alignment);
    size_t rawSize = 0;
    uint8_t* block = NewBlock(size, aligned, rawSize, true);
    InitFromMemory(block, size, kind, alignment, true);
    rawSize_ = rawSize;
    data_ = AlignedStart(rawBlock_, alignment_);
}

void IBuffer::InitFromMemory(uint8_t* memory, int32_t size, int32_t kind, int32_t alignment, bool owns) {
    if (ownsData_) MemFree(rawBlock_);
    size = memory ? std::clamp(size, 0, kBufferMaxSize) : 0;
    alignment_ = AlignmentFor(alignment);
    rawBlock_ = memory;
    rawSize_ = static_cast<size_t>(size);
    data_ = memory;
    size_ = size;
    kind_ = kind;
    position_ = 0;
    wrapOffset_ = 0;
    usedSize_ = size;
    ownsData_ = owns;
}

void IBuffer::MarkUsed(int64_t end) {
    usedSize_ = static_cast<int32_t>(std::min<int64_t>(std::max<int64_t>(usedSize_, end), size_));
}

// The position rounded up as if wrapped data were one long stream; a wrap buffer brings it back
// inside the block.
void IBuffer::AlignPosition() {
    if (alignment_ > 1) {
        const int64_t mask = alignment_ - 1;
        const int64_t stream = int64_t{position_} + wrapOffset_;
        position_ = static_cast<int32_t>(std::min<int64_t>(((stream + mask) & ~mask) - wrapOffset_, INT32_MAX));
    }
    if (kind_ != kBufferWrap || size_ <= 0) return;
    while (position_ >= size_) {
        position_ -= size_;
        wrapOffset_ = (wrapOffset_ + size_) % alignment_;
    }
}

// Room for length bytes at the position: a grow buffer doubles (at least to what is needed, never
// past the largest block), a wrap buffer goes on at its start, any other kind has none.
bool IBuffer::MakeRoom(size_t length) {
    const int64_t end = int64_t{position_} + static_cast<int64_t>(length);
    if (end <= size_) return true;
    if (kind_ == kBufferWrap) return size_ > 0;
    if (kind_ != kBufferGrow || end > kBufferMaxSize) return false;
    int64_t newSize = std::max<int64_t>(size_, 1);
    while (newSize < end)
        newSize *= 2;
    Resize(static_cast<int32_t>(std::min<int64_t>(newSize, kBufferMaxSize)));
    return end <= size_;
}

void IBuffer::WrapPosition() {
    position_ = 0;
    wrapOffset_ = (wrapOffset_ + size_) % alignment_;
}

// A wrap buffer copies byte by byte only when the bytes cross its end.
void IBuffer::CopyIn(const uint8_t* bytes, size_t length) {
    if (kind_ == kBufferWrap && int64_t{position_} + static_cast<int64_t>(length) >= size_) {
        for (size_t i = 0; i < length; ++i) {
            data_[position_] = bytes[i];
            if (++position_ == size_) WrapPosition();
        }
    } else {
        CopySmall(data_ + position_, bytes, length);
        position_ += static_cast<int32_t>(length);
    }
    if (position_ > usedSize_) MarkUsed(position_);
}

void IBuffer::CopyOut(uint8_t* bytes, size_t length) {
    if (kind_ == kBufferWrap && int64_t{position_} + static_cast<int64_t>(length) >= size_) {
        for (size_t i = 0; i < length; ++i) {
            bytes[i] = data_[position_];
            if (++position_ == size_) WrapPosition();
        }
    } else {
        CopySmall(bytes, data_ + position_, length);
        position_ += static_cast<int32_t>(length);
    }
}

inline bool IBuffer::AlignForWrite() {
    if (alignment_ > 1 || kind_ == kBufferWrap) AlignPosition();
    return position_ < size_ || kind_ == kBufferGrow;
}

int IBuffer::Put(const uint8_t* bytes, size_t length) {
    if (!MakeRoom(length)) return kBufferNoRoom;
    CopyIn(bytes, length);
    return 0;
}

int IBuffer::Write(int type, const ScriptValue& value) {
    if (!AlignForWrite()) return kBufferNoRoom;
    if (IsText(type)) {
        MemPtr<char> owned;
        const char* text = TextOf(value, owned);
        if (!text) return kBufferNoForm;
        return Put(reinterpret_cast<const uint8_t*>(text), std::strlen(text) + (type == kBufferString ? 1 : 0));
    }
    uint8_t bytes[8];
    size_t length = 0;
    if (!FixedForm(type, value, bytes, length, false)) return kBufferNoForm;
    const int64_t end = int64_t{position_} + static_cast<int64_t>(length);
    if (end >= size_) return Put(bytes, length); // growth, or the end of a wrap buffer
    CopySmall(data_ + position_, bytes, length);
    position_ = static_cast<int32_t>(end);
    if (position_ > usedSize_) usedSize_ = position_;
    return 0;
}

int IBuffer::Read(int type, ScriptValue& out) {
    ClearValue(out);
    out = MakeReal(0);
    if (alignment_ > 1 || kind_ == kBufferWrap) AlignPosition();
    if (position_ >= size_) {
        out = MakeReal(kBufferOutside);
        return -1;
    }
    if (IsText(type)) {
        const int32_t start = position_;
        const int32_t limit = std::max(usedSize_ - start, 0);
        const void* zero = limit ? std::memchr(data_ + start, 0, static_cast<size_t>(limit)) : nullptr;
        const int32_t length =
            zero ? static_cast<int32_t>(static_cast<const uint8_t*>(zero) - (data_ + start)) : limit;
        char* text = static_cast<char*>(MemAllocOrDie(static_cast<size_t>(length) + 1, __FILE__, __LINE__, false));
        if (length) std::memcpy(text, data_ + start, static_cast<size_t>(length));
        text[length] = 0;
        SetAdoptedStringValue(out, text, length);
        position_ = start + length + 1;
        return 0;
    }
    const int width = Buffer_SizeOfType(type);
    if (width == 0 || type == kBufferF16) {
        position_ += width;
        return -1;
    }
    const int64_t end = int64_t{position_} + width;
    if (end < size_) { // not at the end, which a wrap buffer goes round
        out = FixedValue(type, data_ + position_);
        position_ = static_cast<int32_t>(end);
        return 0;
    }
    if (kind_ != kBufferWrap && end > size_) {
        out = MakeReal(kBufferOutside);
        return -1;
    }
    uint8_t bytes[8];
    CopyOut(bytes, static_cast<size_t>(width));
    out = FixedValue(type, bytes);
    return 0;
}

int32_t IBuffer::Seek(int base, int32_t offset) {
    switch (base) {
    case 0:
        position_ = std::max(offset, 0);
        wrapOffset_ = 0;
        break;
    case 1: {
        int64_t position = int64_t{position_} + offset;
        if (kind_ == kBufferWrap && size_ > 0) {
            while (position < 0) {
                position += size_;
                wrapOffset_ = (wrapOffset_ + alignment_ - size_ % alignment_) % alignment_;
            }
            while (position >= size_) {
                position -= size_;
                wrapOffset_ = (wrapOffset_ + size_) % alignment_;
            }
        }
        position_ = static_cast<int32_t>(std::clamp<int64_t>(position, 0, INT32_MAX));
        break;
    }
    case 2:
        position_ = size_ - std::min(size_, std::max(offset, 0));
        wrapOffset_ = 0;
        break;
    default:
        break;
    }
    return position_;
}

void IBuffer::Peek(int32_t offset, int type, ScriptValue& out) {
    ClearValue(out);
    out = MakeReal(0);
    const int width = Buffer_SizeOfType(type);
    if (offset < 0 || width == 0 || type == kBufferF16 || size_ <= 0) return;
    uint8_t bytes[8];
    if (kind_ == kBufferWrap) {
        int64_t at = Modulo(offset, size_);
        for (int i = 0; i < width; ++i, at = (at + 1) % size_)
            bytes[i] = data_[at];
    } else {
        if (int64_t{offset} + width > size_) return;
        std::memcpy(bytes, data_ + offset, static_cast<size_t>(width));
    }
    out = FixedValue(type, bytes);
}

BufferValueForm::BufferValueForm(int type, const ScriptValue& value, bool signed32) {
    if (IsText(type)) {
        const char* text = TextOf(value, owned_);
        if (!text) return;
        bytes_ = reinterpret_cast<const uint8_t*>(text);
        length_ = std::strlen(text) + (type == kBufferString ? 1 : 0);
    } else if (FixedForm(type, value, fixed_, length_, signed32)) {
        bytes_ = fixed_;
    }
}

void IBuffer::Poke(int32_t offset, int type, const ScriptValue& value) {
    if (offset < 0 || size_ <= 0) return;
    const BufferValueForm form(type, value);
    if (form.Empty()) return;
    const uint8_t* bytes = form.Bytes();
    const size_t length = form.Length();
    if (kind_ == kBufferWrap) {
        int64_t at = Modulo(offset, size_);
        for (size_t i = 0; i < length; ++i, at = (at + 1) % size_)
            data_[at] = bytes[i];
    } else {
        if (int64_t{offset} + static_cast<int64_t>(length) > size_) return;
        std::memcpy(data_ + offset, bytes, length);
    }
    MarkUsed(int64_t{offset} + static_cast<int64_t>(length));
}

int32_t IBuffer::Resize(int32_t newSize) {
    if (newSize <= 0 || newSize > kBufferMaxSize) return usedSize_;
    size_t newRawSize = 0;
    uint8_t* block = NewBlock(newSize, alignment_, newRawSize, false);
    uint8_t* data = AlignedStart(block, alignment_);
    const int32_t kept = data_ ? std::min(size_, newSize) : 0;
    if (kept) std::memcpy(data, data_, static_cast<size_t>(kept));
    std::memset(data + kept, 0, static_cast<size_t>(newSize - kept)); // only the new bytes are cleared
    if (ownsData_) MemFree(rawBlock_);
    rawBlock_ = block;
    rawSize_ = newRawSize;
    data_ = data;
    size_ = newSize;
    ownsData_ = true;
    if (position_ >= newSize) {
        position_ = 0;
        wrapOffset_ = 0;
    }
    usedSize_ = std::min(std::max(usedSize_, position_), newSize);
    return usedSize_;
}

size_t IBuffer::WriteBytes(const void* source, size_t elementSize, size_t count) {
    if (elementSize == 0 || count == 0) return 0;
    if (count > static_cast<size_t>(kBufferMaxSize) / elementSize) return 0;
    const size_t size = elementSize * count;
    if (kind_ == kBufferWrap && position_ >= size_) AlignPosition();
    if (!MakeRoom(size)) return 0;
    CopyIn(static_cast<const uint8_t*>(source), size);
    return size;
}

size_t IBuffer::ReadBytes(void* destination, size_t elementSize, size_t count) {
    if (elementSize == 0 || count == 0 || size_ <= 0) return 0;
    size_t size = count > static_cast<size_t>(kBufferMaxSize) / elementSize ? static_cast<size_t>(kBufferMaxSize)
                                                                            : elementSize * count;
    if (kind_ == kBufferWrap) {
        if (position_ >= size_) AlignPosition();
    } else {
        if (position_ >= size_) return 0;
        size = std::min(size, static_cast<size_t>(size_ - position_));
    }
    CopyOut(static_cast<uint8_t*>(destination), size);
    return size;
}

int IBuffer::WriteString(const char* text) {
    static constexpr char kMissing[] = "\x04";
    const char* written = text ? text : kMissing;
    if (!AlignForWrite()) return kBufferNoRoom;
    return Put(reinterpret_cast<const uint8_t*>(written), std::strlen(written) + 1);
}

MemPtr<char> IBuffer::ReadString() {
    ScopedValue value;
    if (Read(kBufferString, *value) != 0) return nullptr;
    return MemPtr<char>(StringDuplicate(Value_GetStringText(*value)));
}

int Buffer_Fast::Write(int type, const ScriptValue& value) {
    if (type != kBufferU8) return kBufferWrongType;
    if (position_ >= size_) return kBufferNoRoom;
    data_[position_++] = static_cast<uint8_t>(AsInt32(value));
    return 0;
}

int Buffer_Fast::Read(int type, ScriptValue& out) {
    ClearValue(out);
    out = MakeReal(0);
    if (type != kBufferU8) return kBufferWrongType;
    if (position_ >= size_) return kBufferNoRoom;
    out = MakeReal(data_[position_++]);
    return 0;
}

void Buffer_Fast::Peek(int32_t offset, int type, ScriptValue& out) {
    ClearValue(out);
    out = MakeReal(type == kBufferU8 && offset >= 0 && offset < size_ ? data_[offset] : 0);
}

void Buffer_Fast::Poke(int32_t offset, int type, const ScriptValue& value) {
    if (type == kBufferU8 && offset >= 0 && offset < size_)
        data_[offset] = static_cast<uint8_t>(AsInt32(value));
}
