#include "Files/Base/IniFile.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "Files/Graphics_API/Graphics_Settings.h"
#include "Files/Option/Option_Runner.h"

namespace {

bool IsWhitespace(char c) {
    return c == '\t' || c == '\n' || c == '\r' || c == ' ' || c == '#' || c == ';';
}

bool IsLineEnd(char c) {
    return c == '\n' || c == '\r';
}

class IniParser {
public:
    explicit IniParser(std::string_view text) : text_(text) {}
    std::vector<IniSection> Run();

private:
    enum class KeyResult { None, Dropped, Read };

    bool AtEnd() const { return pos_ >= text_.size(); }
    char At() const { return text_[pos_]; }
    void SkipToLineEnd() {
        while (!AtEnd() && !IsLineEnd(At()))
            ++pos_;
    }
    bool SkipWhitespace();
    bool ReadSection();
    KeyResult ReadKey(IniKey& key);
    std::string ReadValue();

    std::string_view text_;
    size_t pos_ = 0;
    std::vector<IniSection> sections_;
};

// Skips white space and comments; true when a line end or a comment was passed.
bool IniParser::SkipWhitespace() {
    bool passedLineEnd = false;
    while (!AtEnd() && IsWhitespace(At())) {
        const char c = At();
        if (c == '#' || c == ';') {
            SkipToLineEnd();
            passedLineEnd = true;
        } else {
            passedLineEnd = passedLineEnd || IsLineEnd(c);
            ++pos_;
        }
    }
    return passedLineEnd;
}

// At '[': the name runs to the next ']'. False when there is none (the parse ends).
bool IniParser::ReadSection() {
    const size_t close = text_.find(']', pos_ + 1);
    if (close == std::string_view::npos) {
        pos_ = text_.size();
        return false;
    }
    sections_.push_back({std::string(text_.substr(pos_ + 1, close - pos_ - 1)), {}});
    pos_ = close + 1;
    return true;
}

IniParser::KeyResult IniParser::ReadKey(IniKey& key) {
    SkipWhitespace();
    if (AtEnd() || At() == '[') return KeyResult::None;
    const size_t equals = text_.find('=', pos_);
    if (equals == std::string_view::npos) {
        pos_ = text_.size();
        return KeyResult::None;
    }
    size_t end = equals;
    while (end > pos_ && IsWhitespace(text_[end - 1]))
        --end;
    key.key = std::string(text_.substr(pos_, end - pos_));
    pos_ = equals + 1;
    if (SkipWhitespace() || AtEnd()) return KeyResult::Dropped; // the value's line ended
    key.value = ReadValue();
    return KeyResult::Read;
}

std::string IniParser::ReadValue() {
    const size_t start = pos_;
    const char quote = At();
    if (quote == '"' || quote == '\'') {
        ++pos_;
        while (!AtEnd() && At() != quote && !IsLineEnd(At()))
            ++pos_;
        std::string value(text_.substr(start + 1, pos_ - start - 1));
        SkipToLineEnd(); // what follows the closing quote is ignored
        return value;
    }
    while (!AtEnd() && !IsLineEnd(At()) && At() != '#' && At() != ';')
        ++pos_;
    size_t end = pos_;
    while (end > start && (text_[end - 1] == ' ' || text_[end - 1] == '\t'))
        --end;
    return std::string(text_.substr(start, end - start));
}

std::vector<IniSection> IniParser::Run() {
    if (text_.size() > 2 && text_.substr(0, 3) == "\xEF\xBB\xBF") pos_ = 3;
    pos_ = text_.find('[', pos_); // everything before the first section is ignored
    if (pos_ == std::string_view::npos || !ReadSection()) return std::move(sections_);
    while (!AtEnd()) {
        IniKey key;
        const KeyResult result = ReadKey(key);
        if (result == KeyResult::Read) {
            sections_.back().keys.push_back(std::move(key));
        } else if (result == KeyResult::None) {
            if (AtEnd() || At() != '[' || !ReadSection()) break;
        }
    }
    return std::move(sections_);
}

} // namespace

void IniFile::LoadFromFile(const std::string& name) {
    fileName_ = name;
    sections_.clear();
    std::ifstream file(name, std::ios::binary);
    if (!file) return;
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    sections_ = IniParser(std::string_view(text.c_str())).Run();
}

void IniFile::LoadFromString(std::string_view text) {
    fileName_.clear();
    const size_t zero = text.find('\0');
    sections_ = IniParser(text.substr(0, zero)).Run();
}

const IniSection* IniFile::FindSection(std::string_view name) const {
    for (auto it = sections_.rbegin(); it != sections_.rend(); ++it)
        if (it->name == name) return &*it;
    return nullptr;
}

const IniKey* IniFile::FindKey(std::string_view section, std::string_view key) const {
    const IniSection* found = FindSection(section);
    if (!found) return nullptr;
    for (auto it = found->keys.rbegin(); it != found->keys.rend(); ++it)
        if (it->key == key) return &*it;
    return nullptr;
}

const char* IniFile::ReadString(std::string_view section, std::string_view key, const char* fallback) const {
    const IniKey* found = FindKey(section, key);
    return found ? found->value.c_str() : fallback;
}

int IniFile::ReadInt(std::string_view section, std::string_view key, int fallback) const {
    const IniKey* found = FindKey(section, key);
    return found ? std::atoi(found->value.c_str()) : fallback;
}

void ReadRunnerOptions(const IniFile* ini) {
    if (!ini) return;
    constexpr std::string_view kSection = "Windows";
    RunnerOptions& runner = Option_Runner();
    GraphicsSettings& graphics = GR_Settings();
    if (const IniKey* key = ini->FindKey(kSection, "CreateTexturesOnDemand"))
        runner.createTexturesOnDemand = std::atoi(key->value.c_str()) != 0;
    if (const IniKey* key = ini->FindKey(kSection, "VertexBufferMethod");
        key && !graphics.multiVB && !graphics.noVB) {
        const int method = std::atoi(key->value.c_str());
        if (method >= 0 && method <= 2) graphics.vertexBufferMethod = method;
    }
    if (const IniKey* key = ini->FindKey(kSection, "AlternateSyncMethod"); key && !graphics.manualVSync)
        graphics.alternateSyncMethod = std::atoi(key->value.c_str()) != 0 ? 1 : 0;
    if (const IniKey* key = ini->FindKey(kSection, "SleepMargin"); key && !runner.sleepMarginGiven)
        Option_SetSleepMargin(std::atoi(key->value.c_str()));
}
