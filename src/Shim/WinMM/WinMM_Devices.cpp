/*
 * Carries out MCI command strings. A command is split into words; "cdaudio" is answered on the
 * spot, "open" asks the driver of the file's type for a device, and any other verb goes to the
 * device open under the second word. Drivers and open devices share one table that lasts for the
 * run. A driver has to be set before files of its type can be opened, and has to stay alive while
 * it is set, because the table holds a plain pointer to it.
 */
#include "Shim/WinMM/WinMM_Devices.h"

#include <strings.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>

namespace {
// Owns the device; the driver is kept beside it so that WinMM_SetDriver can find the devices it
// opened.
struct OpenDevice {
    std::unique_ptr<MciDevice> device;
    MciDriver* driver;
};

// Keys go through Lower before every lookup and insertion, which is what makes types and aliases
// match ignoring case.
struct DeviceTable {
    std::map<std::string, MciDriver*> drivers; // by lower-case type
    std::map<std::string, OpenDevice> open;    // by lower-case alias
};

DeviceTable& Table() {
    static DeviceTable table;
    return table;
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

bool Same(const std::string& word, const char* keyword) {
    return strcasecmp(word.c_str(), keyword) == 0;
}

bool EndsWith(const std::string& text, const char* ending) {
    const size_t length = std::strlen(ending);
    return text.size() >= length && strcasecmp(text.c_str() + text.size() - length, ending) == 0;
}

std::string TypeOfFile(const std::string& path) {
    if (EndsWith(path, ".mp3")) return "mpegvideo";
    if (EndsWith(path, ".mid") || EndsWith(path, ".midi")) return "sequencer";
    return "";
}

// "open <element> [type <type>] [alias <alias>] [shareable] [wait]".
struct OpenCommand {
    std::string element, type, alias;
};

// Reads words[1] unchecked; WinMM_StandardSink has made sure of two words. "open a.mp3 alias song"
// gives type "mpegvideo" and alias "song"; without the alias, the device would answer to "a.mp3".
MCIERROR ReadOpen(const std::vector<std::string>& words, OpenCommand& open) {
    open.element = words[1];
    for (size_t i = 2; i < words.size(); ++i) {
        const bool valued = Same(words[i], "type") || Same(words[i], "alias");
        // A "type" or "alias" that ends the command has no value, so it falls through to the
        // refusal below.
        if (valued && i + 1 < words.size()) {
            (Same(words[i], "type") ? open.type : open.alias) = words[i + 1];
            ++i;
        } else if (!Same(words[i], "shareable") && !Same(words[i], "wait")) {
            return kMciUnrecognizedKeyword;
        }
    }
    if (open.type.empty()) open.type = TypeOfFile(open.element);
    if (open.alias.empty()) open.alias = open.element;
    return kMciNoError;
}

MCIERROR Open(const std::vector<std::string>& words) {
    OpenCommand open;
    if (const MCIERROR error = ReadOpen(words, open)) return error;
    DeviceTable& table = Table();
    const auto driver = table.drivers.find(Lower(open.type));
    if (driver == table.drivers.end()) return kMciDeviceUnavailable;
    const std::string key = Lower(open.alias);
    if (table.open.count(key)) return kMciDuplicateAlias;
    std::unique_ptr<MciDevice> device;
    // The table changes only after the driver succeeds, so a refused file does not use up the
    // alias.
    if (const MCIERROR error = driver->second->Open(open.element, device)) return error;
    table.open[key] = {std::move(device), driver->second};
    return kMciNoError;
}

MCIERROR ToOpenDevice(const std::vector<std::string>& words, std::string& reply) {
    DeviceTable& table = Table();
    const auto found = table.open.find(Lower(words[1]));
    if (found == table.open.end()) return kMciDeviceUnavailable;
    if (Same(words[0], "close")) {
        // Erasing the entry destroys its unique_ptr, and with it the device.
        table.open.erase(found);
        return kMciNoError;
    }
    const std::vector<std::string> rest(words.begin() + 2, words.end());
    return found->second.device->Command(Lower(words[0]), rest, reply);
}
} // namespace

std::vector<std::string> WinMM_SplitWords(const char* command) {
    std::vector<std::string> words;
    const char* at = command;
    while (*at) {
        if (*at == ' ' || *at == '\t') {
            ++at;
            continue;
        }
        const bool quoted = *at == '"';
        const char* start = quoted ? at + 1 : at;
        const char* end = start;
        // Only a quotation mark at the start of a word quotes: play "my song.mp3" gives two words,
        // while one inside a bare word stays part of it. An empty pair gives an empty word.
        while (*end && (quoted ? *end != '"' : *end != ' ' && *end != '\t'))
            ++end;
        words.emplace_back(start, end);
        at = quoted && *end ? end + 1 : end;
    }
    return words;
}

MCIERROR WinMM_StandardSink(const char* command, std::string& reply) {
    reply.clear();
    const std::vector<std::string> words = WinMM_SplitWords(command);
    if (words.size() < 2) return kMciDeviceUnavailable;
    // No CD drive: every command to it succeeds, and the disc is never there.
    if (Same(words[1], "cdaudio")) {
        if (words.size() == 4 && Same(words[0], "status") && Same(words[2], "media") &&
            Same(words[3], "present"))
            reply = "false";
        return kMciNoError;
    }
    if (Same(words[0], "open")) return Open(words);
    return ToOpenDevice(words, reply);
}

void WinMM_SetDriver(const char* type, MciDriver* driver) {
    DeviceTable& table = Table();
    const std::string key = Lower(type);
    const auto current = table.drivers.find(key);
    if (current != table.drivers.end()) {
        // Runs before the erase below because the comparison reads the old driver through
        // `current`. Replacing a driver closes its devices just as removing it does.
        std::erase_if(table.open, [&](const auto& entry) { return entry.second.driver == current->second; });
        table.drivers.erase(current);
    }
    if (driver) table.drivers[key] = driver;
}

int32_t WinMM_OpenDevices() {
    return static_cast<int32_t>(Table().open.size());
}
