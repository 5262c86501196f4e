/*
 * Keeps the named constants in one shared table that grows by an entry per add, and answers
 * lookups by scanning it backwards. Code_Constant_Init has to run before the game's definitions
 * are added, because the count it records at its end is the border between builtin and game names.
 * The asset lookup asks the asset tables first and falls back to the constants. Pointers from
 * Code_Constant_Find and Code_Constant_Get lead into the table, so the next add or the final free
 * can leave them dangling.
 */
#include "Files/Code/Code_Constant.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "Files/Background/Background_Main.h"
#include "Files/Base/StringHelpers.h"
#include "Files/Code/Code_Message.h"
#include "Files/Font/Font_Main.h"
#include "Files/Function/Function_Builtin.h"
#include "Files/Object/Object_Main.h"
#include "Files/Path/Path_Main.h"
#include "Files/Room/Room_Main.h"
#include "Files/Runner/Runner_Game.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Platform/MemoryManager.h"

namespace {
// Two parallel arrays, each exactly `count` long; the first `builtinCount` entries are the
// builtin and platform constants.
struct ConstantTable {
    // Each name is a duplicate owned by the table and released in Code_Constant_Free.
    char** names = nullptr;
    ScriptValue* values = nullptr;
    int count = 0;
    // Stays 0 until Code_Constant_Init finishes, so until then every entry is searched as a game
    // constant.
    int builtinCount = 0;
};

ConstantTable g_table;

char AsciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualIgnoringCase(const char* a, const char* b) {
    // Stops at the first difference or at the end of a. The final comparison is then true only
    // when both texts ended together, so "ab" does not match "abc".
    for (; *a && AsciiLower(*a) == AsciiLower(*b); ++a, ++b) {
    }
    return AsciiLower(*a) == AsciiLower(*b);
}

bool EqualExactly(const char* a, const char* b) {
    return std::strcmp(a, b) == 0;
}

// The newest entry of [begin, end) whose name matches; -1 when none.
int FindIn(int begin, int end, const char* name, bool (*equal)(const char*, const char*)) {
    // Scanning from the back makes the latest duplicate win: for the names x, y, x the result for
    // x is 2.
    for (int i = end - 1; i >= begin; --i)
        if (equal(g_table.names[i], name)) return i;
    return -1;
}

// Builtin constants first, so that a game constant of the same name cannot shadow one.
int FindEntry(const char* name, bool (*equal)(const char*, const char*)) {
    if (!name) return -1;
    const int builtin = FindIn(0, g_table.builtinCount, name, equal);
    return builtin >= 0 ? builtin : FindIn(g_table.builtinCount, g_table.count, name, equal);
}

int Ask(int (*finder)(const char*), const char* name) {
    // A hook that was never set counts as a table without that name.
    return finder ? finder(name) : -1;
}

// The asset tables in the order the lookup asks them.
int FindAssetIndex(const char* name) {
    // The hooks are read on each call, so one set later takes effect at once. The order decides
    // between equal names: a sprite and an object of the same name give the sprite's index, and
    // the index alone does not tell which table it came from.
    const ConstantAssetFinders& hooks = Code_Constant_AssetFinders();
    int (*const finders[])(const char*) = {
        Sprite_Find, hooks.legacySound, Object_FindByName,
        hooks.sound, Background_Find,   Path_Find,
        Font_Find,   hooks.timeLine,    Function_NameServices().findScript,
        Room_Find,   hooks.shader,
    };
    for (int (*finder)(const char*) : finders) {
        const int index = Ask(finder, name);
        if (index >= 0) return index;
    }
    return -1;
}

bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Bytes whose signed value is at most 32: spaces, control bytes and every byte from 128 up.
bool IsTrimmed(char c) {
    // The cast gives the same answer where plain char is unsigned; without it, bytes from 128 up
    // would be kept there.
    return static_cast<signed char>(c) <= 32;
}
} // namespace

ConstantAssetFinders& Code_Constant_AssetFinders() {
    // Built on the first call, so hooks can be set even from another file's static initialisation.
    static ConstantAssetFinders finders;
    return finders;
}

void Code_Constant_Add(const char* name, const ScriptValue& value) {
    // Both arrays are grown and the new slot is filled before the count rises, so entries below
    // the count are complete.
    const size_t count = static_cast<size_t>(g_table.count) + 1;
    if (!MemReallocInPlace(reinterpret_cast<void**>(&g_table.names), count * sizeof(char*), "Code_Constant",
                           __LINE__) ||
        !MemReallocInPlace(reinterpret_cast<void**>(&g_table.values), count * sizeof(ScriptValue),
                           "Code_Constant", __LINE__))
        MemoryManager_OutOfMemory(count * sizeof(ScriptValue));
    // The copy lets callers pass a temporary text, as the gesture names do. A null name is stored
    // as an empty one, so the comparisons never meet a null pointer.
    g_table.names[g_table.count] = StringDuplicate(name ? name : "");
    // No owner: the value array moves as it grows.
    g_table.values[g_table.count] = RetainValue(value);
    ++g_table.count;
}

void Code_Constant_AddReal(const char* name, double value) {
    Code_Constant_Add(name, MakeReal(value));
}

const ScriptValue* Code_Constant_Find(const char* name) {
    const int index = FindEntry(name, EqualIgnoringCase);
    return index >= 0 ? &g_table.values[index] : nullptr;
}

bool Code_Constant_FindAsset(const char* name, ScriptValue* result) {
    // The old content is released first, so result must arrive as an initialised value. It is set
    // to -1 before the null test, which gives every failing path the same result.
    FreeValue(*result);
    *result = MakeReal(-1);
    if (!name) return false;
    const int asset = FindAssetIndex(name);
    if (asset >= 0) {
        *result = MakeReal(asset);
        return true;
    }
    // Case matters here, unlike in Code_Constant_Find: "C_RED" does not find "c_red".
    const int constant = FindEntry(name, EqualExactly);
    if (constant < 0) return false;
    CopyValue(*result, g_table.values[constant]);
    return true;
}

bool Code_Constant_IsValidName(const char* name) {
    if (!name || !*name || !(IsLetter(*name) || *name == '_')) return false;
    for (const char* c = name + 1; *c; ++c)
        if (!(IsLetter(*c) || (*c >= '0' && *c <= '9') || *c == '_')) return false;
    return true;
}

bool Code_Constant_AddDefinition(const char* name, const char*) {
    const char* begin = name ? name : "";
    const char* end = begin + std::strlen(begin);
    while (begin < end && IsTrimmed(*begin))
        ++begin;
    // A name made only of trimmed bytes ends with both pointers equal, giving an empty text that
    // the validity test refuses.
    while (end > begin && IsTrimmed(end[-1]))
        --end;
    const std::string trimmed(begin, end);
    if (Code_Constant_IsValidName(trimmed.c_str())) {
        Code_Constant_AddReal(trimmed.c_str(), 0);
        return true;
    }
    char message[1024];
    std::snprintf(message, sizeof message, "Constant name %s  is not valid.", trimmed.c_str());
    Code_MessageBox(message);
    return false;
}

bool Code_Constant_Prepare(const ConstantDefinition* definitions, int count) {
    // Names added before a failing definition stay in the table.
    for (int i = 0; i < count; ++i)
        if (!Code_Constant_AddDefinition(definitions[i].name, definitions[i].value)) return false;
    return true;
}

void Code_Constant_Init(void (*addPlatformConstants)()) {
    const RunnerGame& game = Runner_Game();
    // Either the DLL lock or the steam setting leaves the external-function row out.
    Code_Constant_AddBuiltins(game.header.layerMode, !(game.header.dllLock || game.settings.steam));
    if (addPlatformConstants) addPlatformConstants();
    // Taken after the platform callback, so that platform names also go ahead of the game's in a
    // lookup.
    g_table.builtinCount = g_table.count;
}

void Code_Constant_Free() {
    for (int i = 0; i < g_table.count; ++i) {
        MemFree(g_table.names[i]);
        FreeValue(g_table.values[i]);
    }
    MemFree(g_table.names);
    MemFree(g_table.values);
    // Clears the pointers and both counts together, so that a later Code_Constant_Init starts from
    // an empty table.
    g_table = ConstantTable{};
}

int Code_Constant_Count() {
    return g_table.count;
}

void Code_Constant_Get(int index, const char** name, const ScriptValue** value) {
    if (index < 0 || index >= g_table.count) return;
    *name = g_table.names[index];
    *value = &g_table.values[index];
}

int Code_Constant_BuiltinCount() {
    return g_table.builtinCount;
}
