/*
 * Turns mapping text into records on one linked list, finds them by GUID and platform, and writes
 * them back as text. A file or buffer is cut into lines, each line becomes a record linked at the
 * head, and its key:value fields fill the record's elements. Lookups walk from the head and return
 * pointers into the list, which stay valid until the list is freed. The built-in text is only
 * handed out here; a caller has to add it.
 */
#include "Files/IO/Gamepad_Mapping.h"

#include <strings.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "Files/Base/Console.h"
#include "Files/IO/Win32/LoadSave.h"
#include "Files/Support/Support_Various.h"
#include "Platform/MemoryManager.h"

namespace {
// A name's position is its index in GamepadMapping::elements, for parsing and dumping alike, so
// the order must follow GamepadMappingElement, with "back" last at 20.
constexpr const char* kElementNames[kMappingElements] = {"a",
                                                         "b",
                                                         "x",
                                                         "y",
                                                         "leftshoulder",
                                                         "rightshoulder",
                                                         "lefttrigger",
                                                         "righttrigger",
                                                         "guide",
                                                         "start",
                                                         "leftstick",
                                                         "rightstick",
                                                         "dpup",
                                                         "dpdown",
                                                         "dpleft",
                                                         "dpright",
                                                         "leftx",
                                                         "lefty",
                                                         "rightx",
                                                         "righty",
                                                         "back"};

// The built-in database: its heading and the first of its mapping lines.
constexpr const char kBuiltInText[] =
    "# Windows - DINPUT\n"
    "8f0e1200000000000000504944564944,Acme,platform:Windows,x:b2,a:b0,b:b1,y:b3,back:b8,start:b9,"
    "dpleft:h0.8,dpdown:h0.4,dpright:h0.2,dpup:h0.1,leftshoulder:b4,lefttrigger:b5,rightshoulder:b6,"
    "righttrigger:b7,leftstick:b10,rightstick:b11,leftx:a0,lefty:a1,rightx:a3,righty:a2,\n";

GamepadMapping*& Head() {
    static GamepadMapping* head = nullptr;
    return head;
}

// GamepadMapping_Find compares these codes with OS_GetType().
int PlatformCode(const std::string& value) {
    if (strcasecmp(value.c_str(), "mac os x") == 0) return 1;
    if (strcasecmp(value.c_str(), "linux") == 0) return 6;
    return 0; // "windows" and anything else
}

int ElementOf(const std::string& key) {
    for (int i = 0; i < kMappingElements; ++i)
        if (strcasecmp(key.c_str(), kElementNames[i]) == 0) return i;
    return -1;
}

// "a3", "b10" or "h0.4"; false for any other value.
bool ParseInput(const std::string& value, GamepadMappingInput& input) {
    const char* text = value.c_str();
    char* end = nullptr;
    // Each test runs only when the one before it passed, so a short value stops at its terminating
    // null. Text after the digits is ignored.
    if ((text[0] == 'a' || text[0] == 'b') && text[1] >= '0' && text[1] <= '9') {
        input.index = static_cast<int32_t>(std::strtol(text + 1, &end, 10));
        input.kind = text[0] == 'a' ? GamepadMappingInput::kAxis : GamepadMappingInput::kButton;
        return true;
    }
    // The hat has one digit and the mask may have more: "h0.4" gives index 0 and hatMask 4.
    if (text[0] == 'h' && text[1] >= '0' && text[1] <= '9' && text[2] == '.' && text[3] >= '0' &&
        text[3] <= '9') {
        input.kind = GamepadMappingInput::kHat;
        input.index = text[1] - '0';
        input.hatMask = static_cast<int32_t>(std::strtol(text + 3, &end, 10));
        return true;
    }
    return false;
}

void ApplyField(GamepadMapping& mapping, const std::string& key, const std::string& value) {
    if (strcasecmp(key.c_str(), "platform") == 0) {
        mapping.platform = PlatformCode(value);
        return;
    }
    // Empty values and unknown keys are skipped silently, while a value that cannot be parsed is
    // logged and leaves the element as it was. A repeated key replaces the earlier input.
    const int element = value.empty() ? -1 : ElementOf(key);
    if (element < 0) return;
    GamepadMappingInput input;
    if (!ParseInput(value, input)) {
        OutputConsole->Output("Unable to parse gamepad mapping value - %s", value.c_str());
        return;
    }
    mapping.elements[element] = input;
}

// The inverse of ParseInput. The caller leaves out kNone inputs, which would otherwise be written
// as buttons.
void AppendInput(std::string& out, const GamepadMappingInput& input) {
    char text[32];
    if (input.kind == GamepadMappingInput::kHat)
        std::snprintf(text, sizeof text, "h%d.%d", input.index, input.hatMask);
    else
        std::snprintf(text, sizeof text, "%c%d", input.kind == GamepadMappingInput::kAxis ? 'a' : 'b',
                      input.index);
    out += text;
}

// Codes other than 1 and 6, including the -1 of a record without a platform key, are written as
// "Windows".
const char* PlatformName(int platform) {
    return platform == 1 ? "Mac OS X" : platform == 6 ? "linux" : "Windows";
}
} // namespace

// For example, "g,Pad,a:b0,leftx:a1," gives guid "g", name "Pad", button 0 in elements[0] and axis
// 1 in elements[16].
GamepadMapping* GamepadMapping_Parse(const char* line) {
    const std::string text = line ? line : "";
    const size_t first = text.find(',');
    const size_t second = first == std::string::npos ? first : text.find(',', first + 1);
    if (second == std::string::npos) return nullptr;
    GamepadMapping* mapping = MemNew<GamepadMapping>();
    mapping->guid = text.substr(0, first);
    mapping->name = text.substr(first + 1, second - first - 1);
    // Linked before the fields are read, so the record stays in the list even when some of them
    // cannot be parsed.
    mapping->next = Head();
    Head() = mapping;
    // After a trailing comma start equals text.size(), which find and substr still accept; the
    // empty field has no colon and ends the loop. A field without a colon anywhere else also drops
    // the rest of the line.
    for (size_t start = second + 1; start <= text.size();) {
        const size_t comma = text.find(',', start);
        const std::string field =
            text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        const size_t colon = field.find(':');
        if (colon == std::string::npos) break;
        ApplyField(*mapping, field.substr(0, colon), field.substr(colon + 1));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return mapping;
}

int GamepadMapping_AddFromText(const char* text, size_t length) {
    int added = 0;
    size_t i = 0;
    while (i < length) {
        size_t end = i;
        while (end < length && text[end] != '\r' && text[end] != '\n')
            ++end;
        // Copied because the text is bounded by length and need not end in a null.
        const std::string line(text + i, end - i);
        // Skips the whole run of line ends, so CR LF pairs and blank lines yield no lines of their
        // own. Only text that starts with a line end gives an empty one, dropped below.
        while (end < length && (text[end] == '\r' || text[end] == '\n'))
            ++end;
        i = end;
        if (line.empty() || line[0] == '#') continue;
        if (GamepadMapping_Parse(line.c_str()))
            ++added;
        else
            OutputConsole->Output("Unable to parse mapping string - %s\n", line.c_str());
    }
    return added;
}

int GamepadMapping_AddFromFile(const char* name) {
    size_t length = 0;
    const MemBlock data = FileExistsSave(name) ? LoadFileFromSave(name, length) : LoadFileFromBundle(name, length);
    return data ? GamepadMapping_AddFromText(reinterpret_cast<const char*>(data.get()), length) : 0;
}

const GamepadMapping* GamepadMapping_Find(const uint8_t guid[16]) {
    char digits[33];
    // Each write adds two digits and a null that the next write replaces: bytes 0x8f and 0x0e give
    // "8f0e". The last null fills the 33rd character.
    for (int i = 0; i < 16; ++i)
        std::snprintf(digits + 2 * i, 3, "%02x", guid[i]);
    const int platform = OS_GetType();
    // The first match is the newest, so a line added later overrides an earlier one with the same
    // GUID and platform.
    for (const GamepadMapping* m = Head(); m; m = m->next)
        if (m->platform == platform && strcasecmp(m->guid.c_str(), digits) == 0) return m;
    return nullptr;
}

std::string GamepadMapping_Dump() {
    std::string out;
    // Reading the dump back in reverses the order of the records, because each parsed line goes to
    // the head.
    for (const GamepadMapping* m = Head(); m; m = m->next) {
        out += m->guid + "," + m->name + ",platform:" + PlatformName(m->platform) + ",";
        for (int i = 0; i < kMappingElements; ++i) {
            if (m->elements[i].kind == GamepadMappingInput::kNone) continue;
            out += std::string(kElementNames[i]) + ":";
            AppendInput(out, m->elements[i]);
            out += ",";
        }
        out += "\n";
    }
    return out;
}

const char* GamepadMapping_BuiltInText() {
    return kBuiltInText;
}

void GamepadMapping_FreeAll() {
    while (GamepadMapping* m = Head()) {
        // The head moves on before the record is deleted. Pointers from GamepadMapping_Parse and
        // GamepadMapping_Find are invalid afterwards.
        Head() = m->next;
        MemDelete(m);
    }
}
