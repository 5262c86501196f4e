#include "Files/Base/Utf8Case.h"

#include <locale.h>
#include <wctype.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Files/Base/Utf8.h"
#include "Platform/MemoryManager.h"

namespace {
// The locale object of one environment setting, with both mappings of the ASCII codes looked up once.
class CaseLocale {
public:
    CaseLocale() = default;
    ~CaseLocale() { Reset(); }
    CaseLocale(const CaseLocale&) = delete;
    CaseLocale& operator=(const CaseLocale&) = delete;

    // Made again when the environment names another locale; a name the system does not know gives
    // the C locale, as setlocale would leave it.
    void Select(const char* name) {
        if (locale_ && name_ == name) return;
        Reset();
        locale_ = newlocale(LC_CTYPE_MASK, name, nullptr);
        if (!locale_) locale_ = newlocale(LC_CTYPE_MASK, "C", nullptr);
        name_ = name;
        for (uint32_t code = 0; code < kAscii; ++code) {
            ascii_[0][code] = static_cast<uint16_t>(Lookup(code, LetterCase::Lower));
            ascii_[1][code] = static_cast<uint16_t>(Lookup(code, LetterCase::Upper));
        }
    }

    uint32_t Map(uint32_t code, LetterCase to) const {
        return code < kAscii ? ascii_[to == LetterCase::Upper][code] : Lookup(code, to);
    }

private:
    static constexpr uint32_t kAscii = 128;

    uint32_t Lookup(uint32_t code, LetterCase to) const {
        const auto c = static_cast<wint_t>(code);
        if (to == LetterCase::Lower) return iswupper_l(c, locale_) ? towlower_l(c, locale_) : code;
        return iswlower_l(c, locale_) ? towupper_l(c, locale_) : code;
    }
    void Reset() {
        if (locale_) freelocale(locale_);
        locale_ = nullptr;
    }

    locale_t locale_ = nullptr;
    std::string name_;
    std::array<std::array<uint16_t, kAscii>, 2> ascii_{};
};

const char* UserLocaleName() {
    for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value) return value;
    }
    return "C";
}

const CaseLocale& UserLocale() {
    static CaseLocale locale;
    locale.Select(UserLocaleName());
    return locale;
}
} // namespace

char* Utf8_ToCase(const char* text, LetterCase to, size_t* length) {
    if (!text) text = "";
    const CaseLocale& locale = UserLocale();
    // The size first, from the mapped codes, so that the text is made once at its length.
    size_t size = 0;
    for (const char* p = text; Utf8_CharSize(p);)
        size += static_cast<size_t>(Utf8_EncodedSize(locale.Map(Utf8_DecodeChar(p), to)));
    auto* mapped = static_cast<char*>(MemAllocOrDie(size + 1, __FILE__, __LINE__, false));
    char* out = mapped;
    for (const char* p = text; Utf8_CharSize(p);)
        Utf8_EncodeChar(out, locale.Map(Utf8_DecodeChar(p), to));
    *out = '\0';
    *length = size;
    return mapped;
}
