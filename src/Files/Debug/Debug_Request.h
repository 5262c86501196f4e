// A debugger request read field by field with every read checked against the bytes received: a
// read past the end yields zeros and marks the request as overrun, so a handler checks Ok() (or
// Fits for a count) before it writes anything that depends on what it read. Requests come from
// outside the process and are never trusted.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

#include "Files/Support/Support_LittleEndian.h"

class DebugRequest {
public:
    DebugRequest(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    template <typename T>
    T Read() {
        if (!Take(sizeof(T))) return T{};
        return LittleEndian_Load<T>(data_ + position_ - sizeof(T));
    }
    uint32_t U32() { return Read<uint32_t>(); }
    int32_t S32() { return Read<int32_t>(); }
    uint64_t U64() { return Read<uint64_t>(); }
    double F64() { return Read<double>(); }
    // n raw bytes; null (and overrun) when fewer are left.
    const uint8_t* Bytes(size_t n) { return Take(n) ? data_ + position_ - n : nullptr; }
    // A request string: u32 n, then n bytes (a trailing NUL is not part of the text).
    std::string_view String() {
        const uint32_t n = U32();
        const auto* bytes = reinterpret_cast<const char*>(Bytes(n));
        if (!bytes) return {};
        std::string_view text(bytes, n);
        if (const size_t nul = text.find('\0'); nul != std::string_view::npos) text = text.substr(0, nul);
        return text;
    }
    // Whether count items of at least itemSize bytes each can still follow: a count that cannot is
    // refused before anything is sized or written by it.
    bool Fits(uint64_t count, size_t itemSize) {
        if (count > (size_ - position_) / (itemSize ? itemSize : 1)) overrun_ = true;
        return !overrun_;
    }
    void Skip(size_t n) { Take(n); }
    void Refuse() { overrun_ = true; }
    bool Ok() const { return !overrun_; }
    size_t Left() const { return size_ - position_; }

private:
    bool Take(size_t n) {
        if (overrun_ || n > size_ - position_) {
            overrun_ = true;
            return false;
        }
        position_ += n;
        return true;
    }

    const uint8_t* data_;
    size_t size_;
    size_t position_ = 0;
    bool overrun_ = false;
};
