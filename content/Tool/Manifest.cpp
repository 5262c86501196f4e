/*
 * Turns manifest text into records and their fields into checked values. Manifest_Read takes a
 * file line by line, Manifest_Tokens splits each line into words and Manifest_Record makes the
 * words into a record. Values stay as text until a getter parses them, so a malformed number shows
 * up only when it is asked for. The getters reach fields through Find, which marks them as used,
 * and CheckAllUsed relies on those marks, so it belongs after the last getter. Errors in a line's
 * content leave as a ManifestError through Manifest_Fail.
 */
#include "Tool/Manifest.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <fstream>

void Manifest_Fail(const std::string& file, int line, const std::string& message) {
    throw ManifestError(file + ":" + std::to_string(line) + ": " + message);
}

bool Manifest_IsIdentifier(const std::string& name) {
    // The cast matters because isalpha and isalnum are undefined for negative values, which a
    // plain char can hold for bytes above 127.
    if (name.empty() || !(std::isalpha(static_cast<unsigned char>(name[0])) || name[0] == '_')) return false;
    for (const char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
    return true;
}

ManifestRecord::ManifestRecord(std::string file, int line, std::string name)
    : file_(std::move(file)), line_(line), name_(std::move(name)) {}

void ManifestRecord::Fail(const std::string& message) const {
    Manifest_Fail(file_, line_, name_ + ": " + message);
}

void ManifestRecord::Add(const std::string& key, std::string value, bool free) {
    if (!fields_.emplace(key, Field{std::move(value), free}).second) Fail("field \"" + key + "\" given twice");
}

const ManifestRecord::Field* ManifestRecord::Find(const std::string& key) const {
    const auto it = fields_.find(key);
    if (it == fields_.end()) return nullptr;
    // The flag is mutable so that const getters can set it. Has and IsFree come through here too,
    // so merely testing for a field counts as using it.
    it->second.used = true;
    return &it->second;
}

bool ManifestRecord::Has(const std::string& key) const {
    return Find(key) != nullptr;
}

bool ManifestRecord::IsFree(const std::string& key) const {
    const Field* field = Find(key);
    return field && field->free;
}

const std::string& ManifestRecord::Text(const std::string& key) const {
    const Field* field = Find(key);
    if (!field) Fail("missing field \"" + key + "\"");
    return field->value;
}

std::string ManifestRecord::Text(const std::string& key, const std::string& fallback) const {
    const Field* field = Find(key);
    return field ? field->value : fallback;
}

int ManifestRecord::ParseInt(const std::string& key, const std::string& text) const {
    char* end = nullptr;
    errno = 0;
    // Base 0 accepts prefixes: "0x10" gives 16 and "010" gives 8. errno is cleared first because
    // strtol sets it on overflow but never resets it, and the 32-bit range is tested separately
    // since long may be wider than int.
    const long value = std::strtol(text.c_str(), &end, 0);
    if (text.empty() || *end || errno || value < INT32_MIN || value > INT32_MAX)
        Fail("field \"" + key + "\": \"" + text + "\" is not an integer");
    return static_cast<int>(value);
}

int ManifestRecord::Int(const std::string& key) const {
    return ParseInt(key, Text(key));
}

int ManifestRecord::Int(const std::string& key, int fallback) const {
    // The fallback covers a missing field only; one that is present but malformed still fails.
    return Has(key) ? Int(key) : fallback;
}

double ManifestRecord::Real(const std::string& key, double fallback) const {
    if (!Has(key)) return fallback;
    const std::string& text = Text(key);
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (text.empty() || *end) Fail("field \"" + key + "\": \"" + text + "\" is not a number");
    return value;
}

std::vector<std::string> ManifestRecord::List(const std::string& key) const {
    std::vector<std::string> items;
    if (!Has(key)) return items;
    const std::string& text = Text(key);
    size_t start = 0;
    // With <= a trailing comma yields a last empty item: "a,,b," gives "a", "", "b" and "". An
    // empty value gives one empty item, which Ints then rejects as not an integer.
    while (start <= text.size()) {
        const size_t comma = text.find(',', start);
        const size_t end = comma == std::string::npos ? text.size() : comma;
        items.push_back(text.substr(start, end - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return items;
}

std::vector<int> ManifestRecord::Ints(const std::string& key) const {
    std::vector<int> values;
    for (const std::string& item : List(key))
        values.push_back(ParseInt(key, item));
    return values;
}

namespace {
std::pair<int, int> Split(const ManifestRecord& record, const std::string& key, char separator,
                          const std::string& text) {
    const size_t at = text.find(separator);
    char* end = nullptr;
    if (at != std::string::npos && at > 0 && at + 1 < text.size()) {
        // For "32x16" the separator is at 2: the first parse must stop exactly there, and the
        // second must reach the end of the text. Base 10 keeps the 'x' of a size such as "0x16"
        // from being read as a hexadecimal prefix.
        const long a = std::strtol(text.c_str(), &end, 10);
        if (end == text.c_str() + at) {
            const long b = std::strtol(text.c_str() + at + 1, &end, 10);
            if (!*end) return {static_cast<int>(a), static_cast<int>(b)};
        }
    }
    record.Fail("field \"" + key + "\": \"" + text + "\" is not of the form a" + separator + "b");
}
} // namespace

std::pair<int, int> ManifestRecord::Size(const std::string& key) const {
    const std::pair<int, int> size = Split(*this, key, 'x', Text(key));
    // Point has no such test, so coordinates may be zero or negative.
    if (size.first <= 0 || size.second <= 0) Fail("field \"" + key + "\": the size must be positive");
    return size;
}

std::pair<int, int> ManifestRecord::Point(const std::string& key) const {
    return Split(*this, key, ',', Text(key));
}

std::pair<int, int> ManifestRecord::Point(const std::string& key, std::pair<int, int> fallback) const {
    return Has(key) ? Point(key) : fallback;
}

void ManifestRecord::CheckAllUsed() const {
    // Fields are visited in key order, so the first unused key in that order is the one reported,
    // not the first on the line.
    for (const auto& [key, field] : fields_)
        if (!field.used) Fail("unknown field \"" + key + "\"");
}

std::vector<std::string> Manifest_Tokens(const std::string& line, const std::string& file, int lineNumber) {
    std::vector<std::string> tokens;
    size_t i = 0;
    while (i < line.size()) {
        // The file is opened in binary mode, so the '\r' of a CRLF line ending arrives here and is
        // skipped as a blank.
        if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
            ++i;
            continue;
        }
        if (line[i] == '#') break;
        std::string token;
        bool quoted = false;
        // Quotes may open in the middle of a word and are dropped: title="Main Menu" becomes the
        // single token title=Main Menu. A backslash takes the next character literally, but only
        // inside quotes.
        while (i < line.size() && (quoted || (line[i] != ' ' && line[i] != '\t' && line[i] != '\r'))) {
            const char c = line[i++];
            if (c == '"') {
                quoted = !quoted;
            } else if (quoted && c == '\\' && i < line.size()) {
                token += line[i++];
            } else {
                token += c;
            }
        }
        if (quoted) Manifest_Fail(file, lineNumber, "a quote is not closed");
        tokens.push_back(std::move(token));
    }
    return tokens;
}

ManifestRecord Manifest_Record(const std::vector<std::string>& tokens, const std::string& file, int lineNumber) {
    // at(0) throws std::out_of_range for an empty list, so callers must skip lines without tokens
    // first.
    ManifestRecord record(file, lineNumber, tokens.at(0));
    if (tokens[0].find('=') != std::string::npos) record.Fail("a record starts with its name");
    for (size_t t = 1; t < tokens.size(); ++t) {
        std::string token = tokens[t];
        const bool free = !token.empty() && token[0] == '~';
        if (free) token.erase(0, 1);
        // Only the first '=' separates, so "a=b=c" is key a with value "b=c", and "a=" is a
        // present field with an empty value.
        const size_t eq = token.find('=');
        if (eq == std::string::npos || eq == 0) record.Fail("\"" + tokens[t] + "\" is not key=value");
        record.Add(token.substr(0, eq), token.substr(eq + 1), free);
    }
    return record;
}

std::vector<ManifestRecord> Manifest_Read(const std::string& path, const std::string& shownName) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ManifestError(shownName + ": cannot be read");
    std::vector<ManifestRecord> records;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        const std::vector<std::string> tokens = Manifest_Tokens(line, shownName, number);
        // Blank and comment lines make no record but still advance the number, which keeps error
        // positions right.
        if (tokens.empty()) continue;
        records.push_back(Manifest_Record(tokens, shownName, number));
    }
    return records;
}
