// Ini texts: sections of "key=value" lines, read into memory, answered by lookups, changed and
// written back. The parser follows its own exact rules (below), which decide how hand-made files
// are understood: white space is tab, LF, CR and blank; '#' and ';' start a comment to the end of
// the line; text before the first section is ignored; a key runs to the next '=' (across line ends,
// which makes a line without '=' the start of the next key) without the white space and comment
// characters straight before the '='; a key whose '=' is followed by a line end or a comment is
// dropped; a value in double or single quotes runs to its closing quote or the end of the line, an
// unquoted one to a CR, '#', ';' or the end of the line with trailing blanks and tabs trimmed.
//
// Sections and keys are kept newest first: a name that occurs twice finds its last occurrence, new
// ones go in front, and the text is written in that order, so a read and a write reverse a file's
// order and a second restores it. (The vectors hold them oldest first: the newest is the last.)
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

struct IniKey {
    std::string key;
    std::string value;
};

struct IniSection {
    std::string name;
    std::vector<IniKey> keys; // oldest first; lookups search from the end
};

class IniFile {
public:
    IniFile() = default;

    // Keeps the name and parses the text of the file of that name in the save folder, else in the
    // program folder; a file that cannot be read leaves an empty ini with the name kept.
    void LoadFromFile(const std::string& name);
    // The same for a file at an exact path (the runner's own "options.ini" beside the game).
    void LoadFromPath(const std::string& path);
    // Parses the text (up to its first zero byte); no name is kept, so it is never written.
    void LoadFromString(std::string_view text);

    const std::string& FileName() const { return fileName_; }
    bool Dirty() const { return dirty_; }
    // Exact, case-sensitive matches; none when absent.
    const IniSection* FindSection(std::string_view name) const;
    const IniKey* FindKey(std::string_view section, std::string_view key) const;
    // The value's text, else the default.
    const char* ReadString(std::string_view section, std::string_view key, const char* fallback) const;
    // The value as the C library's atoi reads it, else the default.
    int ReadInt(std::string_view section, std::string_view key, int fallback) const;
    // The newest match goes, with its texts; the ini becomes dirty. False when nothing matched.
    bool DeleteKey(std::string_view section, std::string_view key);
    bool DeleteSection(std::string_view name);
    // The length of the serialised text.
    size_t GetTextLength() const;

    // Oldest first (the newest last).
    const std::vector<IniSection>& Sections() const { return sections_; }

private:
    friend bool IniFile_Write(IniFile& ini, const char* section, const char* key, const char* value);
    friend std::string IniFile_Serialise(IniFile& ini);
    IniSection* FindSectionToChange(std::string_view name);

    std::string fileName_;
    std::vector<IniSection> sections_;
    bool dirty_ = false;
};

// Sets the key (made, with its section, in front when absent; a null value is the empty text) and
// makes the ini dirty. The section "SYSTEM_COMMAND" takes commands instead: key "INI_FILE_FLUSH"
// with value "NOW" serialises the ini at once (writing its file), any other key does nothing. False
// for a null section or key.
bool IniFile_Write(IniFile& ini, const char* section, const char* key, const char* value);
// The text: each section newest first as "[name]" CR LF, then its keys newest first as key="value"
// CR LF (a value holding a double quote but no single quote is written in single quotes, so that it
// reads back whole). When dirty and named, the text is written as the named file in the save folder
// (its folders made) through a replacing write; dirty stays set when that fails, which the error
// console reports, and the old file is left whole.
std::string IniFile_Serialise(IniFile& ini);

// The runner's "options.ini", section "Windows": on-demand textures, the vertex-buffer method, the
// alternate sync method and the sleep margin. Keys the command line already decided are skipped; a
// missing key changes nothing; nothing happens without an ini.
void ReadRunnerOptions(const IniFile* ini);
