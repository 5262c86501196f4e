// Ini texts: sections of "key=value" lines, read into memory and answered by lookups. The parser
// follows its own exact rules (below), which decide how hand-made files are understood: white
// space is tab, LF, CR and blank; '#' and ';' start a comment to the end of the line; text before
// the first section is ignored; a key runs to the next '=' (across line ends, which makes a line
// without '=' the start of the next key) without the white space and comment characters straight
// before the '='; a key whose '=' is followed by a line end or a comment is dropped; a value in
// double or single quotes runs to its closing quote or the end of the line, an unquoted one to a CR,
// '#', ';' or the end of the line with trailing blanks and tabs trimmed.
//
// Sections and keys are kept newest first: a name that occurs twice finds its last occurrence.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct IniKey {
    std::string key;
    std::string value;
};

struct IniSection {
    std::string name;
    std::vector<IniKey> keys; // in file order; lookups search from the end
};

class IniFile {
public:
    IniFile() = default;

    // Keeps the name and parses the file's text; a file that cannot be read leaves an empty ini with
    // the name kept.
    void LoadFromFile(const std::string& name);
    // Parses the text (up to its first zero byte); no name is kept.
    void LoadFromString(std::string_view text);

    const std::string& FileName() const { return fileName_; }
    // Exact, case-sensitive matches; none when absent.
    const IniSection* FindSection(std::string_view name) const;
    const IniKey* FindKey(std::string_view section, std::string_view key) const;
    // The value's text, else the default.
    const char* ReadString(std::string_view section, std::string_view key, const char* fallback) const;
    // The value as the C library's atoi reads it, else the default.
    int ReadInt(std::string_view section, std::string_view key, int fallback) const;

    // In file order (the newest last).
    const std::vector<IniSection>& Sections() const { return sections_; }

private:
    std::string fileName_;
    std::vector<IniSection> sections_;
};

// The runner's "options.ini", section "Windows": on-demand textures, the vertex-buffer method, the
// alternate sync method and the sleep margin. Keys the command line already decided are skipped; a
// missing key changes nothing; nothing happens without an ini.
void ReadRunnerOptions(const IniFile* ini);
