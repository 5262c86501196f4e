#include "Files/Buffer/IBuffer.h"

#include <algorithm>
#include <cstring>

#include "Platform/MemoryManager.h"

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

// The byte form of a value of a fixed-size type; false for a type that has none.
bool FixedForm(int type, const ScriptValue& source, uint8_t (&bytes)[8], size_t& length) {
    ScopedValue copy; // the conversions may unshare an array's element 0
    CopyValue(*copy, source);
    ScriptValue& value = *copy;
    uint64_t n = 0;
    switch (type) {
    case kBufferU8:
    case kBufferS8:
    case kBufferS16:
    case kBufferS32:
        n = static_cast<uint32_t>(ValueToInt32(value));
        break;
    case kBufferU16:
    case kBufferU32:
        n = static_cast<uint32_t>(ValueToInt64(value));
        break;
    case kBufferBool:
        n = ValueToBool(value) ? 1 : 0;
        break;
    case kBufferU64:
        n = static_cast<uint64_t>(ValueToInt64(value));
        break;
    case kBufferF32: {
        const float f = static_cast<float>(ValueToReal(value));
        std::memcpy(&n, &f, sizeof f);
        break;
    }
    case kBufferF64: {
        const double d = ValueToReal(value);
        std::memcpy(&n, &d, sizeof d);
        break;
    }
    default:
        return false;
    }
    length = static_cast<size_t>(Buffer_SizeOfType(type));
    for (size_t i = 0; i < length; ++i)
        bytes[i] = static_cast<uint8_t>(n >> (8 * i));
    return true;
}

ScriptValue FixedValue(int type, const uint8_t* bytes) {
    uint64_t n = 0;
    const size_t length = static_cast<size_t>(Buffer_SizeOfType(type));
    for (size_t i = 0; i < length; ++i)
        n |= static_cast<uint64_t>(bytes[i]) << (8 * i);
    switch (type) {
    case kBufferS8:
        return MakeInt32(static_cast<int8_t>(n));
    case kBufferS16:
        return MakeInt32(static_cast<int16_t>(n));
    case kBufferU8:
    case kBufferU16:
    case kBufferS32:
    case kBufferBool:
        return MakeInt32(static_cast<int32_t>(n));
    case kBufferU32:
    case kBufferU64:
        return MakeInt64(static_cast<int64_t>(n));
    case kBufferF32: {
        float f;
        const uint32_t bits = static_cast<uint32_t>(n);
        std::memcpy(&f, &bits, sizeof f);
        return MakeReal(f);
    }
    default: {
        double d;
        std::memcpy(&d, &n, sizeof d);
        return MakeReal(d);
    }
    }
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

IBuffer::~IBuffer() {
    if (ownsData_) MemFree(rawBlock_);
}

void IBuffer::Init(int32_t size, int32_t kind, int32_t alignment) {
    size = std::max(size, 0);
    const int32_t rawSize = size + AlignmentFor(alignment);
    auto* block = static_cast<uint8_t*>(MemAllocOrDie(static_cast<size_t>(rawSize), __FILE__, __LINE__, true));
    InitFromMemory(block, size, kind, alignment, true);
    rawSize_ = rawSize;
    data_ = AlignedStart(rawBlock_, alignment_);
}

void IBuffer::InitFromMemory(uint8_t* memory, int32_t size, int32_t kind, int32_t alignment, bool owns) {
    if (ownsData_) MemFree(rawBlock_);
    size = memory ? std::max(size, 0) : 0;
    alignment_ = AlignmentFor(alignment);
    rawBlock_ = memory;
    rawSize_ = size;
    data_ = memory;
    size_ = size;
    kind_ = kind;
    position_ = 0;
    wrapOffset_ = 0;
    usedSize_ = size;
    ownsData_ = owns;
}

// The position rounded up as if wrapped data were one long stream; a wrap buffer brings it back
// inside the block.
void IBuffer::AlignPosition() {
    const int64_t stream = int64_t{position_} + wrapOffset_;
    const int64_t aligned = (stream + alignment_ - 1) / alignment_ * alignment_;
    position_ = static_cast<int32_t>(aligned - wrapOffset_);
    if (kind_ != kBufferWrap || size_ <= 0) return;
    while (position_ >= size_) {
        position_ -= size_;
        wrapOffset_ = (wrapOffset_ + size_) % alignment_;
    }
}

// Room for length bytes at the position: a grow buffer doubles (at least to what is needed), a
// wrap buffer goes on at its start, any other kind has none.
bool IBuffer::MakeRoom(size_t length) {
    const int64_t end = int64_t{position_} + static_cast<int64_t>(length);
    if (end <= size_) return true;
    if (kind_ == kBufferWrap) return size_ > 0;
    if (kind_ != kBufferGrow || end > INT32_MAX) return false;
    int64_t newSize = std::max<int64_t>(size_, 1);
    while (newSize < end)
        newSize *= 2;
    Resize(static_cast<int32_t>(std::min<int64_t>(newSize, INT32_MAX - kBufferMaxAlignment)));
    return end <= size_;
}

void IBuffer::AdvanceWrapped() {
    if (++position_ < size_) return;
    position_ = 0;
    wrapOffset_ = (wrapOffset_ + size_) % alignment_;
}

void IBuffer::CopyIn(const uint8_t* bytes, size_t length) {
    if (kind_ == kBufferWrap) {
        for (size_t i = 0; i < length; ++i) {
            data_[position_] = bytes[i];
            AdvanceWrapped();
        }
    } else {
        std::memcpy(data_ + position_, bytes, length);
        position_ += static_cast<int32_t>(length);
    }
    usedSize_ = std::min(std::max(usedSize_, position_), size_);
}

void IBuffer::CopyOut(uint8_t* bytes, size_t length) {
    if (kind_ == kBufferWrap) {
        for (size_t i = 0; i < length; ++i) {
            bytes[i] = data_[position_];
            AdvanceWrapped();
        }
    } else {
        std::memcpy(bytes, data_ + position_, length);
        position_ += static_cast<int32_t>(length);
    }
}

int IBuffer::Write(int type, const ScriptValue& value) {
    AlignPosition();
    if (position_ >= size_ && kind_ != kBufferGrow) return -2;
    uint8_t fixed[8];
    size_t length = 0;
    char* text = nullptr;
    const uint8_t* bytes = fixed;
    if (type == kBufferString || type == kBufferText) {
        text = Value_NewText(value);
        if (!text) return -1;
        length = std::strlen(text) + (type == kBufferString ? 1 : 0);
        bytes = reinterpret_cast<const uint8_t*>(text);
    } else if (!FixedForm(type, value, fixed, length)) {
        return -1;
    }
    const bool room = MakeRoom(length);
    if (room) CopyIn(bytes, length);
    MemFree(text);
    return room ? 0 : -2;
}

int IBuffer::Read(int type, ScriptValue& out) {
    ClearValue(out);
    out = MakeReal(0);
    AlignPosition();
    if (position_ >= size_) {
        out = MakeReal(-3);
        return -1;
    }
    if (type == kBufferString || type == kBufferText) {
        const int32_t start = position_;
        int32_t end = start;
        while (end < usedSize_ && data_[end] != 0)
            ++end;
        const int32_t length = std::max(end - start, 0);
        char* text =
            static_cast<char*>(MemAllocOrDie(static_cast<size_t>(length) + 1, __FILE__, __LINE__, false));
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
    if (kind_ != kBufferWrap && int64_t{position_} + width > size_) {
        out = MakeReal(-3);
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
    case 1:
        position_ += offset;
        if (kind_ == kBufferWrap && size_ > 0) {
            while (position_ < 0) {
                position_ += size_;
                wrapOffset_ = (wrapOffset_ + alignment_ - size_ % alignment_) % alignment_;
            }
            while (position_ >= size_) {
                position_ -= size_;
                wrapOffset_ = (wrapOffset_ + size_) % alignment_;
            }
        } else {
            position_ = std::max(position_, 0);
        }
        break;
    case 2:
        position_ = size_ - std::min(size_, std::max(offset, 0));
        wrapOffset_ = 0;
        break;
    default:
        break;
    }
    return position_;
}

int32_t IBuffer::Resize(int32_t newSize) {
    newSize = std::max(newSize, 0);
    const int32_t newRawSize = newSize + alignment_;
    uint8_t* block =
        static_cast<uint8_t*>(MemAllocOrDie(static_cast<size_t>(newRawSize), __FILE__, __LINE__, true));
    uint8_t* data = AlignedStart(block, alignment_);
    if (data_) std::memcpy(data, data_, static_cast<size_t>(std::min(size_, newSize)));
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

bool IBuffer::WriteBytes(const void* source, size_t size) {
    if (size == 0) return true;
    if (kind_ == kBufferWrap && position_ >= size_) AlignPosition();
    if (!MakeRoom(size)) return false;
    CopyIn(static_cast<const uint8_t*>(source), size);
    return true;
}

size_t IBuffer::ReadBytes(void* destination, size_t size) {
    if (size == 0 || size_ <= 0) return 0;
    if (kind_ == kBufferWrap) {
        if (position_ >= size_) AlignPosition();
    } else {
        if (position_ >= size_) return 0;
        size = std::min(size, static_cast<size_t>(size_ - position_));
    }
    CopyOut(static_cast<uint8_t*>(destination), size);
    return size;
}
