// The manifests: one text file per asset kind, one record per line. A record is a name followed by
// fields "key=value"; a value with spaces is quoted ("Main Menu", \" inside); '#' at the start of a
// word starts a comment (inside one it is a character: "F#5").
// A field written "~key=value" is a free choice of ours, not a fact the game's code relies on; the
// tool reads both alike. Every error names the file and the line.
#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

class ManifestError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// "file:line: message".
[[noreturn]] void Manifest_Fail(const std::string& file, int line, const std::string& message);
// A name the game's code can use as it is: a letter or '_', then letters, digits and '_'.
bool Manifest_IsIdentifier(const std::string& name);

class ManifestRecord {
public:
    ManifestRecord(std::string file, int line, std::string name);

    const std::string& Name() const { return name_; }
    const std::string& File() const { return file_; }
    int Line() const { return line_; }
    [[noreturn]] void Fail(const std::string& message) const;

    void Add(const std::string& key, std::string value, bool free);
    bool Has(const std::string& key) const;
    bool IsFree(const std::string& key) const;
    // The raw text; Fail when the field is missing and no fallback is given.
    const std::string& Text(const std::string& key) const;
    std::string Text(const std::string& key, const std::string& fallback) const;
    int Int(const std::string& key) const;
    int Int(const std::string& key, int fallback) const;
    double Real(const std::string& key, double fallback) const;
    // "WxH" and "x,y".
    std::pair<int, int> Size(const std::string& key) const;
    std::pair<int, int> Point(const std::string& key) const;
    std::pair<int, int> Point(const std::string& key, std::pair<int, int> fallback) const;
    // A comma-separated list; empty when the field is missing.
    std::vector<std::string> List(const std::string& key) const;
    std::vector<int> Ints(const std::string& key) const;
    // Fails on any field that was never asked for (a misspelt key).
    void CheckAllUsed() const;

private:
    struct Field {
        std::string value;
        bool free = false;
        mutable bool used = false;
    };
    const Field* Find(const std::string& key) const;
    int ParseInt(const std::string& key, const std::string& text) const;

    std::string file_;
    int line_;
    std::string name_;
    std::map<std::string, Field> fields_;
};

// Reads a manifest file; the name shown in errors is the path relative to the content folder.
std::vector<ManifestRecord> Manifest_Read(const std::string& path, const std::string& shownName);
// Splits one line into records' tokens, and makes a record of a line's tokens (the first is the name),
// for readers of files that hold other lines beside records.
std::vector<std::string> Manifest_Tokens(const std::string& line, const std::string& file, int lineNumber);
ManifestRecord Manifest_Record(const std::vector<std::string>& tokens, const std::string& file, int lineNumber);
