/*
 * Builds the JSON text of downloaded scores by appending to one string, with a "data" member only
 * for scores that carry details; an empty list gives an empty "entries" array.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "Files/Steam/Steam_Context.h"
#include "Files/Support/Support_Base64.h"

namespace {
// '"' and '\' take a backslash before them; nothing else changes.
void AppendEscaped(std::string& out, const std::string& name) {
    for (const char c : name) {
        // A name a"b comes out as a\"b, so it cannot end the JSON string early.
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
}

void AppendNumber(std::string& out, int32_t value) {
    // The longest value, -2147483648, takes 11 characters and a terminator.
    char digits[16];
    const int n = std::snprintf(digits, sizeof digits, "%d", value);
    out.append(digits, static_cast<size_t>(n));
}
} // namespace

std::string Leaderboard_EntriesText(const std::vector<LeaderboardScore>& scores) {
    std::string out = "{\n\"entries\": [\n";
    // Sized for 64 detail words, or 256 bytes, so callers must keep each score within that limit.
    char data[Base64_EncodedSize(64 * sizeof(int32_t))];
    for (size_t i = 0; i < scores.size(); ++i) {
        const LeaderboardScore& s = scores[i];
        out += "{ \"name\":\"";
        AppendEscaped(out, s.name);
        out += "\" , \"score\":";
        AppendNumber(out, s.score);
        out += " , \"rank\":";
        AppendNumber(out, s.rank);
        if (s.details.empty()) {
            out += " }";
        } else {
            // The words' bytes as they lie in memory: little-endian on every target of this runner.
            Base64_Encode(s.details.data(), s.details.size() * sizeof(int32_t), data);
            out += ", \"data\":\"";
            out += data;
            out += "\" }";
        }
        out += i + 1 < scores.size() ? ",\n" : "\n";
    }
    out += "]}";
    return out;
}
