#include "Tool/Story.h"

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <tuple>

#include "Tool/Manifest.h"

namespace {
const char* const kFile = "texts/story.txt";
const char* const kLanguages[] = {"ingles", "portugues"};

// Well-formed UTF-8 with no control character: the shortest form of each code point, none of the
// surrogates, nothing past U+10FFFF.
bool IsCleanUtf8(const std::string& text) {
    for (size_t i = 0; i < text.size();) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            if (lead < 0x20 || lead == 0x7F) return false;
            ++i;
            continue;
        }
        const int length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
        if (length == 0 || lead > 0xF4 || i + length > text.size()) return false;
        uint32_t code = lead & (0x7F >> length);
        for (int k = 1; k < length; ++k) {
            const unsigned char next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            code = code << 6 | (next & 0x3F);
        }
        const uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < smallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        if (code >= 0x80 && code < 0xA0) return false; // the C1 controls
        i += length;
    }
    return true;
}

// "@oStory 0 ingles" into the record's keys.
StoryPage Header(const std::string& line, int number) {
    std::istringstream words(line.substr(1));
    StoryPage page;
    std::string pageText, rest;
    if (!(words >> page.screen >> pageText >> page.language) || (words >> rest))
        Manifest_Fail(kFile, number, "a record starts \"@<screen> <page> <language>\"");
    if (!Manifest_IsIdentifier(page.screen)) Manifest_Fail(kFile, number, "\"" + page.screen + "\" is not an object's name");
    if (pageText.find_first_not_of("0123456789") != std::string::npos || pageText.size() > 3)
        Manifest_Fail(kFile, number, "the page \"" + pageText + "\" is not a number");
    page.page = std::stoi(pageText);
    if (page.language != kLanguages[0] && page.language != kLanguages[1])
        Manifest_Fail(kFile, number, "the language \"" + page.language + "\" is neither ingles nor portugues");
    return page;
}

void Finish(const StoryPage& page, std::vector<StoryPage>& pages) {
    const std::string where = page.screen + " " + std::to_string(page.page) + " " + page.language;
    if (page.text.empty()) Manifest_Fail(kFile, page.line, where + ": the page is empty");
    if (!IsCleanUtf8(page.text)) Manifest_Fail(kFile, page.line, where + ": not clean UTF-8 text");
    for (const StoryPage& earlier : pages)
        if (std::tie(earlier.screen, earlier.page, earlier.language) == std::tie(page.screen, page.page, page.language))
            Manifest_Fail(kFile, page.line, where + ": given twice");
    pages.push_back(page);
}

// Each screen's pages run 0, 1, ... in both languages.
void CheckComplete(const std::vector<StoryPage>& pages) {
    std::map<std::string, std::map<std::string, std::set<int>>> found;
    std::map<std::string, int> firstLine;
    for (const StoryPage& page : pages) {
        found[page.screen][page.language].insert(page.page);
        firstLine.emplace(page.screen, page.line);
    }
    for (const auto& [screen, languages] : found) {
        const int line = firstLine.at(screen);
        const std::set<int>* first = nullptr;
        for (const char* language : kLanguages) {
            const auto it = languages.find(language);
            if (it == languages.end()) Manifest_Fail(kFile, line, screen + " has no page in " + language);
            if (*it->second.rbegin() + 1 != static_cast<int>(it->second.size()))
                Manifest_Fail(kFile, line, screen + " " + language + ": its pages do not run from 0 without a gap");
            if (first && *first != it->second)
                Manifest_Fail(kFile, line, screen + ": the two languages have other pages");
            first = &it->second;
        }
    }
}

std::string Literal(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}
} // namespace

std::vector<StoryPage> Story_Load(const std::string& contentDir) {
    std::ifstream in(contentDir + "/" + kFile);
    if (!in) throw ManifestError(std::string(kFile) + ": cannot be read");
    std::vector<StoryPage> pages;
    StoryPage pending;
    bool open = false;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty() && line[0] == '@') {
            if (open) Finish(pending, pages);
            pending = Header(line, number);
            pending.line = number;
            open = true;
        } else if (!open) {
            if (line.find_first_not_of(' ') != std::string::npos && line[0] != '#')
                Manifest_Fail(kFile, number, "text before the first @record");
        } else {
            const size_t start = line.find_first_not_of(' '), end = line.find_last_not_of(' ');
            if (start == std::string::npos) continue;
            std::string& text = pending.text;
            text += (text.empty() ? "" : " ") + line.substr(start, end - start + 1);
        }
    }
    if (open) Finish(pending, pages);
    CheckComplete(pages);
    return pages;
}

std::string Story_Header(const std::vector<StoryPage>& pages) {
    std::ostringstream out;
    out << "// Made by tarn-content from content/texts/story.txt: the story's pages, UTF-8, by screen and\n"
           "// language, and every record in the file's order. Do not edit; change the text file.\n"
           "#pragma once\n\nnamespace game::story {\n\n"
           "// One screen's pages in each language, count of them each.\n"
           "struct Pages {\n    const char* const* ingles;\n    const char* const* portugues;\n    int count;\n};\n"
           "struct Record {\n    const char* screen;\n    int page;\n    const char* language;\n    const char* text;\n};\n\n"
           "namespace text {\n";
    std::vector<std::string> screens;
    std::map<std::string, int> counts;
    for (const StoryPage& page : pages)
        if (counts[page.screen]++ == 0) screens.push_back(page.screen);
    for (const std::string& screen : screens)
        for (const char* language : kLanguages) {
            std::map<int, const StoryPage*> ordered;
            for (const StoryPage& page : pages)
                if (page.screen == screen && page.language == language) ordered[page.page] = &page;
            out << "inline constexpr const char* " << screen << "_" << language << "[] = {\n";
            for (const auto& [number, page] : ordered) out << "    " << Literal(page->text) << ",\n";
            out << "};\n";
        }
    out << "} // namespace text\n\n";
    for (const std::string& screen : screens)
        out << "inline constexpr Pages " << screen << "{text::" << screen << "_ingles, text::" << screen
            << "_portugues, " << counts[screen] / 2 << "};\n";
    out << "\ninline constexpr Record kAll[] = {\n";
    for (const StoryPage& page : pages)
        out << "    {\"" << page.screen << "\", " << page.page << ", \"" << page.language << "\", " << Literal(page.text)
            << "},\n";
    out << "};\n\n} // namespace game::story\n";
    return out.str();
}
