// The two directions of a record visited field by field: one visiting function reads or writes a
// record, given the writer (every field into the stream) or the reader (every field from it, false
// at the first that is missing or out of bounds).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "Files/Code/Code_ByteStream.h"

class SaveWriter {
public:
    static constexpr bool kReading = false;
    explicit SaveWriter(CodeByteStream& stream) : stream_(stream) {}
    bool Int(int32_t& n) { return stream_.WriteS32(n), true; }
    bool Unsigned(uint32_t& n) { return stream_.WriteU32(n), true; }
    bool Float(float& f) { return stream_.WriteF32(f), true; }
    bool Double(double& d) { return stream_.WriteF64(d), true; }
    bool Flag(bool& b) { return stream_.WriteS32(b ? 1 : 0), true; }
    bool Short(int16_t& n) { return stream_.WriteU16(static_cast<uint16_t>(n)), true; }
    bool Text(std::string& text) { return stream_.WriteCString(text.c_str()), true; }
    // A count of records that take at least minBytes each.
    bool Count(int32_t& n, size_t) { return Int(n); }
    CodeByteStream& Stream() { return stream_; }

private:
    CodeByteStream& stream_;
};

class SaveReader {
public:
    static constexpr bool kReading = true;
    explicit SaveReader(CodeByteStream& stream) : stream_(stream) {}
    bool Int(int32_t& n) { return stream_.ReadS32(n); }
    bool Unsigned(uint32_t& n) { return stream_.ReadU32(n); }
    bool Float(float& f) { return stream_.ReadF32(f); }
    bool Double(double& d) { return stream_.ReadF64(d); }
    // As the boolean argument reader takes a number: true above 0.5.
    bool Flag(bool& b) {
        int32_t n;
        if (!Int(n)) return false;
        b = n > 0;
        return true;
    }
    bool Short(int16_t& n) {
        uint16_t bits;
        if (!stream_.ReadU16(bits)) return false;
        n = static_cast<int16_t>(bits);
        return true;
    }
    bool Text(std::string& text) {
        const char* read = stream_.ReadCString();
        if (!read) return false;
        text = read;
        return true;
    }
    bool Count(int32_t& n, size_t minBytes) { return stream_.ReadCount(n, minBytes); }
    CodeByteStream& Stream() { return stream_; }

private:
    CodeByteStream& stream_;
};
