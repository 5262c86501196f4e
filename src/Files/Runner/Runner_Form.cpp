#include "Files/Runner/Runner_Form.h"

#include <cstdio>

namespace {
// Up to four characters of a tag (to its first zero byte), those that do not print as '?'; out holds 5.
void PrintableTag(const char* tag, char* out) {
    char copy[5] = {};
    for (int i = 0; i < 4 && tag[i]; ++i) {
        const unsigned char c = static_cast<unsigned char>(tag[i]);
        copy[i] = (c >= 0x20 && c < 0x7F) ? static_cast<char>(c) : '?';
    }
    std::memcpy(out, copy, sizeof copy);
}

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
    CheckHeader(base, base ? size : 0);
    return FormReader(base, size);
}

void FormReader::CheckHeader(const uint8_t* header, uint64_t fileSize) {
    if (!header || fileSize < 8) throw DataFileError("FORM", 0, "the file is shorter than the container header");
    if (std::memcmp(header, "FORM", 4) != 0)
        throw DataFileError("FORM", 0, "the file does not start with \"FORM\"");
    uint32_t formSize;
    std::memcpy(&formSize, header + 4, 4);
    if (uint64_t{formSize} + 8 != fileSize)
        throw DataFileError("FORM", 4, "the FORM size does not match the file size");
}

uint64_t Form_CheckChunk(uint64_t pos, const uint8_t* header, uint64_t fileSize) {
    if (!header) throw DataFileError("FORM", pos, "chunk header runs past the end of the file");
    uint32_t size;
    std::memcpy(&size, header + 4, 4);
    const uint64_t next = pos + 8 + uint64_t{size};
    if (next > fileSize) {
        char tag[5] = {};
        std::memcpy(tag, header, 4);
        PrintableTag(tag, tag);
        throw DataFileError(tag, pos + 4, "chunk size runs past the end of the file");
    }
    return next;
}

DataRecord::DataRecord(const FormReader& form, const char* tag, uint64_t start, uint64_t end)
    : form_(&form), tag_{}, start_(start), end_(end) {
    PrintableTag(tag, tag_);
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
