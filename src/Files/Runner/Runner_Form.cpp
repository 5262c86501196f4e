#include "Files/Runner/Runner_Form.h"

#include <cstdio>

namespace {
std::string Describe(const char* chunk, uint64_t offset, const char* what) {
    char text[256];
    std::snprintf(text, sizeof text, "Bad game data in chunk \"%s\" at offset %llu: %s", chunk,
                  static_cast<unsigned long long>(offset), what);
    return text;
}
} // namespace

DataFileError::DataFileError(const char* chunk, uint64_t offset, const char* what)
    : std::runtime_error(Describe(chunk, offset, what)), chunk_(chunk), offset_(offset) {}

FormReader FormReader::Open(uint8_t* base, uint64_t size) {
    if (!base || size < 8) throw DataFileError("FORM", 0, "the file is shorter than the container header");
    if (std::memcmp(base, "FORM", 4) != 0)
        throw DataFileError("FORM", 0, "the file does not start with \"FORM\"");
    uint32_t formSize;
    std::memcpy(&formSize, base + 4, 4);
    if (uint64_t{formSize} + 8 != size)
        throw DataFileError("FORM", 4, "the FORM size does not match the file size");
    return FormReader(base, size);
}

DataRecord::DataRecord(const FormReader& form, const char* tag, uint64_t start, uint64_t end)
    : form_(&form), tag_{}, start_(start), end_(end) {
    for (int i = 0; i < 4 && tag[i]; ++i) {
        const unsigned char c = static_cast<unsigned char>(tag[i]);
        tag_[i] = (c >= 0x20 && c < 0x7F) ? static_cast<char>(c) : '?';
    }
}

void DataRecord::Fail(uint64_t formOffset, const char* what) const {
    throw DataFileError(tag_, formOffset, what);
}

uint8_t* DataRecord::Bytes(uint64_t at, uint64_t length) const {
    if (at > Length() || length > Length() - at) {
        Fail(start_ + at,
             end_ == form_->Size() ? "read past the end of the file" : "read past the end of its record");
    }
    return form_->Base() + start_ + at;
}

const char* DataRecord::Text(uint64_t at) const {
    const uint32_t ref = U32(at);
    if (ref == 0) return nullptr;
    if (ref < 4 || !form_->Contains(ref - 4, 4)) Fail(start_ + at, "text reference outside the file");
    uint32_t length;
    std::memcpy(&length, form_->Base() + ref - 4, 4);
    if (!form_->Contains(ref, uint64_t{length} + 1)) Fail(ref - 4, "text runs past the end of the file");
    const char* text = reinterpret_cast<const char*>(form_->Base() + ref);
    if (text[length] != '\0') Fail(ref + uint64_t{length}, "text is not terminated by a zero byte");
    return text;
}

DataRecord DataRecord::At(uint32_t formOffset) const {
    if (formOffset == 0 || formOffset >= form_->Size()) Fail(formOffset, "offset outside the file");
    return DataRecord(*form_, tag_, formOffset, form_->Size());
}

uint32_t DataRecord::ListCount(uint64_t at) const {
    const uint32_t count = U32(at);
    Bytes(at + 4, uint64_t{count} * 4); // the offsets must all be there
    return count;
}

DataRecord DataRecord::Sub(uint64_t at, uint64_t length) const {
    Bytes(at, length);
    return DataRecord(*form_, tag_, start_ + at, start_ + at + length);
}
