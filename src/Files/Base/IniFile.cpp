/*
 * Parses ini text into vectors of sections and keys, answers lookups from their newest end and
 * turns them back into text. The three loads all go through Parse, which runs one IniParser over
 * the bytes; its result replaces the whole section list. Lookups, deletions and writes share
 * FindNewest, so a repeated name leads to the same entry in each of them. A change only marks the
 * ini dirty: the file is written when IniFile_Serialise runs, and a save that succeeds clears the
 * mark. ReadRunnerOptions carries values from a loaded ini into the runner and graphics settings.
 */
#include "Files/Base/IniFile.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "Files/Base/StringHelpers.h"
#include "Files/Graphics_API/Graphics_Settings.h"
#include "Files/IO/Win32/LoadSave.h"
#include "Files/Option/Option_Runner.h"

namespace {

// The comment characters belong here because the trim before '=' drops them too: "a ;=1" gives the
// key "a". SkipWhitespace tells them apart again.
bool IsWhitespace(char c) {
    return c == '\t' || c == '\n' || c == '\r' || c == ' ' || c == '#' || c == ';';
}

bool IsLineEnd(char c) {
    return c == '\n' || c == '\r';
}

// One cursor over a view of the text: each reading step starts at pos_ and leaves it behind what
// it consumed. The text must outlive the parser; names and values are copied out of it.
class IniParser {
public:
    explicit IniParser(std::string_view text) : text_(text) {}
    std::vector<IniSection> Run();

private:
    // None sends Run on to look for a section, Dropped lets it try the next key, and Read hands
    // over a filled key.
    enum class KeyResult { None, Dropped, Read };

    bool AtEnd() const { return pos_ >= text_.size(); }
    // Must not be called at the end of the text, so the callers test AtEnd first.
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
            // This stops on the line end itself, which the next turn of the loop then takes as
            // white space.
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
    // The search crosses line ends, so a name may contain them.
    const size_t close = text_.find(']', pos_ + 1);
    if (close == std::string_view::npos) {
        pos_ = text_.size();
        return false;
    }
    sections_.push_back({std::string(text_.substr(pos_ + 1, close - pos_ - 1)), {}});
    // Reading goes on straight after the ']', so "[a]b=1" on one line puts the key b into section
    // a.
    pos_ = close + 1;
    return true;
}

IniParser::KeyResult IniParser::ReadKey(IniKey& key) {
    SkipWhitespace();
    // A '[' opens a section only where a key would start; "a[0]=1" is the key "a[0]".
    if (AtEnd() || At() == '[') return KeyResult::None;
    // The search does not stop at a line end: "junk", LF, "b=1" gives one key whose name is
    // "junk", LF, "b".
    const size_t equals = text_.find('=', pos_);
    if (equals == std::string_view::npos) {
        pos_ = text_.size();
        return KeyResult::None;
    }
    size_t end = equals;
    // The bound at pos_ keeps the trim inside the key; "=5" gives an empty key name with the value
    // "5".
    while (end > pos_ && IsWhitespace(text_[end - 1]))
        --end;
    key.key = std::string(text_.substr(pos_, end - pos_));
    pos_ = equals + 1;
    // The cursor already stands on the next key here. For "a=", LF, "b=1" the key a is dropped,
    // and the next call starts at b instead of taking "b=1" as the value of a.
    if (SkipWhitespace() || AtEnd()) return KeyResult::Dropped; // the value's line ended
    key.value = ReadValue();
    return KeyResult::Read;
}

// Needs the cursor on the value's first character, which ReadKey ensures. Quoted text may hold
// '#', ';' and outer blanks, and an empty pair of quotes keeps its key with an empty value.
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
    // Inner blanks stay: "1 2 ; note" ends at the ';' and is trimmed to "1 2".
    while (end > start && (text_[end - 1] == ' ' || text_[end - 1] == '\t'))
        --end;
    return std::string(text_.substr(start, end - start));
}

// Good for one call per parser, since the sections are moved out on return.
std::vector<IniSection> IniParser::Run() {
    if (text_.size() > 2 && text_.substr(0, 3) == "\xEF\xBB\xBF") pos_ = 3;
    pos_ = text_.find('[', pos_); // everything before the first section is ignored
    if (pos_ == std::string_view::npos || !ReadSection()) return std::move(sections_);
    while (!AtEnd()) {
        IniKey key;
        const KeyResult result = ReadKey(key);
        if (result == KeyResult::Read) {
            // There is a last section to add to, because the loop is reached only after
            // ReadSection has succeeded.
            sections_.back().keys.push_back(std::move(key));
        } else if (result == KeyResult::None) {
            // After None the cursor is at a '[' or at the end. An unclosed '[' ends the parse but
            // keeps the sections read so far.
            if (AtEnd() || At() != '[' || !ReadSection()) break;
        }
    }
    return std::move(sections_);
}

// The text up to its first zero byte; no text, no sections.
std::vector<IniSection> Parse(const uint8_t* bytes, size_t length) {
    if (!bytes) return {};
    const char* text = reinterpret_cast<const char*>(bytes);
    return IniParser(std::string_view(text, BoundedLength(text, length))).Run();
}

// A value holding a double quote but no single quote goes in single quotes, which the parser reads
// whole; any other in double quotes.
char QuoteFor(const std::string& value) {
    return value.find('"') != std::string::npos && value.find('\'') == std::string::npos ? '\'' : '"';
}

// The two overloads let the search templates below serve sections and keys alike.
const std::string& NameOf(const IniSection& section) {
    return section.name;
}
const std::string& NameOf(const IniKey& key) {
    return key.key;
}

// The newest match in a vector kept oldest first (an iterator into it, its end for none).
template <typename Items>
auto FindNewest(Items& items, std::string_view name) {
    const auto it = std::find_if(items.rbegin(), items.rend(), [name](const auto& item) { return NameOf(item) == name; });
    // base() points one past the element the reverse search found. For a, b, a and the name "a" it
    // is index 3, so std::prev gives index 2, the newest match.
    return it == items.rend() ? items.end() : std::prev(it.base());
}

// The newest match, null for none.
template <typename Items>
auto FindNewestEntry(Items& items, std::string_view name) -> decltype(&*items.begin()) {
    const auto it = FindNewest(items, name);
    return it == items.end() ? nullptr : &*it;
}
} // namespace

void IniFile::LoadFromFile(const std::string& name) {
    fileName_ = name;
    dirty_ = false;
    size_t length = 0;
    MemBlock text = LoadFileFromSave(name.c_str(), length);
    // The bundle is asked only when the save folder yields nothing, so a saved copy takes
    // precedence over the bundled one.
    if (!text) text = LoadFileFromBundle(name.c_str(), length);
    sections_ = Parse(text.get(), length);
}

void IniFile::LoadFromPath(const std::string& path) {
    fileName_ = path;
    dirty_ = false;
    size_t length = 0;
    const MemBlock text = ReadWholeFile(path, length);
    sections_ = Parse(text.get(), length);
}

void IniFile::LoadFromString(std::string_view text) {
    // The empty name is what keeps IniFile_Serialise from saving this ini.
    fileName_.clear();
    dirty_ = false;
    sections_ = Parse(reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

// The pointer leads into the vector, so adding or deleting sections, or loading again, can
// invalidate it.
const IniSection* IniFile::FindSection(std::string_view name) const {
    return FindNewestEntry(sections_, name);
}

const IniKey* IniFile::FindKey(std::string_view section, std::string_view key) const {
    const IniSection* found = FindSection(section);
    return found ? FindNewestEntry(found->keys, key) : nullptr;
}

// The returned text belongs to the ini and lasts until that entry is changed or removed; the
// fallback is returned as it is.
const char* IniFile::ReadString(std::string_view section, std::string_view key, const char* fallback) const {
    const IniKey* found = FindKey(section, key);
    return found ? found->value.c_str() : fallback;
}

IniSection* IniFile::FindSectionToChange(std::string_view name) {
    return FindNewestEntry(sections_, name);
}

bool IniFile::DeleteKey(std::string_view section, std::string_view key) {
    IniSection* found = FindSectionToChange(section);
    if (!found) return false;
    const auto it = FindNewest(found->keys, key);
    if (it == found->keys.end()) return false;
    // Only the newest entry goes. If an older one has the same name, later lookups find that one.
    found->keys.erase(it);
    dirty_ = true;
    return true;
}

bool IniFile::DeleteSection(std::string_view name) {
    const auto it = FindNewest(sections_, name);
    if (it == sections_.end()) return false;
    sections_.erase(it);
    dirty_ = true;
    return true;
}

size_t IniFile::GetTextLength() const {
    size_t length = 0;
    for (const IniSection& section : sections_) {
        // The 4 covers the brackets and CR LF; the 5 below covers '=', two quotes and CR LF.
        // Section "a" with b="c" takes 5 + 7 = 12 bytes.
        length += section.name.size() + 4;
        for (const IniKey& key : section.keys)
            length += key.key.size() + key.value.size() + 5;
    }
    return length;
}

bool IniFile_Write(IniFile& ini, const char* section, const char* key, const char* value) {
    // Set before the arguments are checked, so a refused call marks the ini too, and a flush
    // command finds it dirty and saves it if it has a name.
    ini.dirty_ = true;
    if (section && std::strcmp(section, "SYSTEM_COMMAND") == 0) {
        if (key && value && std::strcmp(key, "INI_FILE_FLUSH") == 0 && std::strcmp(value, "NOW") == 0)
            IniFile_Serialise(ini);
        return true;
    }
    if (!section || !key) return false;
    IniSection* found = ini.FindSectionToChange(section);
    // Appending at the end makes the section the newest. The pointer stays valid below, where only
    // the section's own key list may grow.
    if (!found) found = &ini.sections_.emplace_back(IniSection{section, {}});
    IniKey* existing = FindNewestEntry(found->keys, key);
    IniKey& entry = existing ? *existing : found->keys.emplace_back(IniKey{key, {}});
    entry.value = value ? value : "";
    return true;
}

std::string IniFile_Serialise(IniFile& ini) {
    std::string text;
    text.reserve(ini.GetTextLength());
    for (auto section = ini.sections_.rbegin(); section != ini.sections_.rend(); ++section) {
        text.append("[").append(section->name).append("]\r\n");
        for (auto key = section->keys.rbegin(); key != section->keys.rend(); ++key) {
            const char quote = QuoteFor(key->value);
            text.append(key->key).append("=");
            text.push_back(quote);
            text.append(key->value);
            text.push_back(quote);
            text.append("\r\n");
        }
    }
    // Nothing is saved for a clean or unnamed ini. After a failed save the mark stays, so the next
    // call tries again; the text is returned in either case.
    if (ini.dirty_ && !ini.fileName_.empty() && SaveFile(ini.fileName_.c_str(), text.data(), text.size()))
        ini.dirty_ = false;
    return text;
}

int IniFile::ReadInt(std::string_view section, std::string_view key, int fallback) const {
    const IniKey* found = FindKey(section, key);
    // The fallback stands in only for a missing key. A value that does not start with a number
    // reads as 0, and "12px" reads as 12.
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
        // A number outside 0 to 2 leaves the present method as it is.
        if (method >= 0 && method <= 2) graphics.vertexBufferMethod = method;
    }
    if (const IniKey* key = ini->FindKey(kSection, "AlternateSyncMethod"); key && !graphics.manualVSync)
        graphics.alternateSyncMethod = std::atoi(key->value.c_str()) != 0 ? 1 : 0;
    if (const IniKey* key = ini->FindKey(kSection, "SleepMargin"); key && !runner.sleepMarginGiven)
        Option_SetSleepMargin(std::atoi(key->value.c_str()));
}
