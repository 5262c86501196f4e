// The ini builtins over the one open ini, and the direct entries that the game's compiled code
// calls. Opening another ini, closing it and the end of the game write a changed named ini.
#include <cstdlib>
#include <memory>

#include "Files/Base/IniFile.h"
#include "Files/Base/StringHelpers.h"
#include "Files/Code/Code_Arguments.h"
#include "Files/Code/Code_Error.h"
#include "Files/Function/Function_File.h"
#include "Files/Function/Function_FileBuiltins.h"

namespace {
constexpr const char* kNoIniToRead = "Trying to read from undefined INI file";
constexpr const char* kNoIniToChange = "Trying to change undefined INI file";

// Returned by reference, so CloseOpen and Reopen can empty or replace the pointer held in the
// shared file tables.
std::unique_ptr<IniFile>& OpenIni() {
    return File_Tables().ini;
}

// The open ini, or null with the message.
IniFile* Open(const char* message) {
    IniFile* ini = OpenIni().get();
    if (!ini) ShowRuntimeError(message, false);
    return ini;
}

// Serialises the open ini (writing its file when named and changed) and frees it; its text.
std::string CloseOpen() {
    std::unique_ptr<IniFile>& ini = OpenIni();
    if (!ini) return {};
    // The text has to be taken, and the file written, while the object still exists, so this comes
    // before the reset. With no ini open the function has already returned "".
    std::string text = IniFile_Serialise(*ini);
    ini.reset();
    return text;
}

std::unique_ptr<IniFile>& Reopen() {
    // The old ini is closed before the new one loads, so opening the same file again reads back
    // the changes just written.
    CloseOpen();
    std::unique_ptr<IniFile>& ini = OpenIni();
    ini = std::make_unique<IniFile>();
    return ini;
}

// A value's text as the ini keeps it: a string's own text, else the value's text.
std::string TextOf(const ScriptValue* args, int n) {
    // The text is copied into the returned string, so it outlives the local ArgumentText. A null
    // text becomes "".
    const ArgumentText text(args, n);
    return text.Get() ? text.Get() : "";
}

// Ini_WriteReal and F_IniWriteReal both end here, so a real is stored in the same form by either
// way in.
void WriteReal(IniFile& ini, const char* section, const char* key, double value) {
    IniFile_Write(ini, section, key, Text_FormatReal(value, 'f', 6).text);
}
} // namespace

void Ini_Open(const char* name) {
    // This return comes before Reopen, so a null name leaves the ini that is already open as it
    // is.
    if (!name) return;
    Reopen()->LoadFromFile(name);
}

// The fallback covers a missing ini, a null name and a missing key, but not an unreadable value: a
// stored "12abc" gives 12 and "abc" gives 0, because atof reads only a leading number.
double Ini_ReadReal(const char* section, const char* key, double fallback) {
    const IniFile* ini = Open(kNoIniToRead);
    if (!ini || !section || !key) return fallback;
    const IniKey* found = ini->FindKey(section, key);
    return found ? std::atof(found->value.c_str()) : fallback;
}

void Ini_WriteReal(const char* section, const char* key, double value) {
    if (IniFile* ini = Open(kNoIniToRead)) WriteReal(*ini, section, key, value);
}

void File_CloseIni() {
    CloseOpen();
}

void F_IniOpen(ScriptValue&, CInstance*, CInstance*, int, ScriptValue* args) {
    const ArgumentText name(args, 0);
    Ini_Open(name.Get());
}

void F_IniOpenFromString(ScriptValue&, CInstance*, CInstance*, int, ScriptValue* args) {
    const ArgumentText text(args, 0);
    // A null text still closes the old ini and leaves an empty one open.
    Reopen()->LoadFromString(text.Get() ? text.Get() : "");
}

void F_IniClose(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue*) {
    // Closing with no ini open raises no message and gives "".
    File_ResultText(result, CloseOpen());
}

void F_IniReadString(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    const IniFile* ini = Open(kNoIniToRead);
    // With no ini open the result stays as the caller passed it in.
    if (!ini) return;
    const IniKey* found = ini->FindKey(TextOf(args, 0), TextOf(args, 1));
    if (found) {
        File_ResultText(result, found->value);
        return;
    }
    // The fallback is turned into text only when the key is missing. This function owns that text:
    // File_ResultText copies it into a record of its own, so it is freed afterwards.
    char* fallback = Value_NewText(args[2]);
    File_ResultText(result, fallback ? fallback : "");
    MemFree(fallback);
}

void F_IniReadReal(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    // The temporary strings live until the whole expression ends, so their c_str pointers stay
    // valid throughout the call. With no ini open the result is the fallback.
    result = MakeReal(Ini_ReadReal(TextOf(args, 0).c_str(), TextOf(args, 1).c_str(), GetArgReal(args, 2)));
}

void F_IniWriteString(ScriptValue&, CInstance*, CInstance*, int, ScriptValue* args) {
    if (IniFile* ini = Open(kNoIniToRead))
        IniFile_Write(*ini, TextOf(args, 0).c_str(), TextOf(args, 1).c_str(), TextOf(args, 2).c_str());
}

void F_IniWriteReal(ScriptValue&, CInstance*, CInstance*, int, ScriptValue* args) {
    if (IniFile* ini = Open(kNoIniToRead)) WriteReal(*ini, TextOf(args, 0).c_str(), TextOf(args, 1).c_str(), GetArgReal(args, 2));
}

void F_IniKeyExists(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    // The result is 1 or 0 only when an ini is open; otherwise it is left alone.
    if (const IniFile* ini = Open(kNoIniToRead))
        result = MakeReal(ini->FindKey(TextOf(args, 0), TextOf(args, 1)) ? 1 : 0);
}

void F_IniSectionExists(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    if (const IniFile* ini = Open(kNoIniToRead)) result = MakeReal(ini->FindSection(TextOf(args, 0)) ? 1 : 0);
}

void F_IniKeyDelete(ScriptValue&, CInstance*, CInstance*, int, ScriptValue* args) {
    if (IniFile* ini = Open(kNoIniToChange)) ini->DeleteKey(TextOf(args, 0), TextOf(args, 1));
}

void F_IniSectionDelete(ScriptValue&, CInstance*, CInstance*, int, ScriptValue* args) {
    if (IniFile* ini = Open(kNoIniToChange)) ini->DeleteSection(TextOf(args, 0));
}
