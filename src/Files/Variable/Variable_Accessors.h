// What the builtin-variable accessors share: the setters' conversions, the result helpers, the
// per-slot index rule, the rows the table is registered from, and the registration of each area
// (called by Variable_BuiltIn_Init in the table's order).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "Files/Variable/Variable_BuiltIn.h"

// A row of the table: the name and its accessors (no setter: read-only).
struct BuiltinVarRow {
    const char* name;
    TGetVarRoutine getter;
    TSetVarRoutine setter;
};

template <size_t N>
void Variable_BuiltIn_AddRows(const BuiltinVarRow (&rows)[N]) {
    for (const BuiltinVarRow& row : rows)
        Variable_BuiltIn_Add(row.name, row.getter, row.setter);
}

// The number a setter takes: a real directly, any other kind through the value-to-real conversion
// (whose errors are raised there).
double Setter_Number(ScriptValue* value);
// Rounded to the nearest integer, halves to even; outside the 32-bit range the smallest integer.
int32_t Setter_Round(double number);
// Flags of the global variables: true when the rounded number is at least 1.
inline bool Setter_Flag(double number) {
    return Setter_Round(number) > 0;
}
// Instance conversions: narrowed to a 32-bit float first, then rounded; the flag is true when the
// rounded number is not 0.
inline int32_t Setter_FloatInt(double number) {
    return Setter_Round(static_cast<float>(number));
}
inline bool Setter_FloatFlag(double number) {
    return Setter_FloatInt(number) != 0;
}
// The slot of a per-slot variable: an index outside 0 to count - 1 (no index too) addresses slot 0.
inline int Accessor_Slot(int arrayIndex, int count) {
    return arrayIndex >= 0 && arrayIndex < count ? arrayIndex : 0;
}

// Result values: the previous content is released first.
void Result_Real(ScriptValue* out, double number);
void Result_String(ScriptValue* out, const char* text);
void Result_SharedString(ScriptValue* out, RefString* record); // the empty string for none
void Result_Undefined(ScriptValue* out);

// A getter of a fixed number.
template <int value>
bool Getter_Constant(CInstance*, int, ScriptValue* out) {
    Result_Real(out, value);
    return true;
}

// A string setter's record: the value's own record, shared (its count grows by 1), or none for a
// value that is not a string. The previous record is released.
void Setter_ShareString(RefString*& slot, const ScriptValue* value);

// program_directory: the path cut before its last separator, without a trailing separator.
std::string Variable_ProgramDirectory(const std::string& programPath);

// The registrations, in table order.
void Variable_AddInstanceVariables();
void Variable_AddEventMapVariables(); // async_load, event_data
void Variable_AddPhysicsVariables();
void Variable_AddInstanceRunVariables(); // display_aa, delta_time, webgl_enabled, layer
void Variable_AddScriptVariables();      // arguments, debug_mode, pointer and undefined values
void Variable_AddRunVariables();         // room, score, lives, game, folders, instances
void Variable_AddRoomVariables();        // room size, caption, speed, colour, backgrounds, views
void Variable_AddInputVariables();
void Variable_AddDisplayVariables(); // cursor sprite, score, lives and health display, captions
void Variable_AddClockVariables();
void Variable_AddEventVariables();
void Variable_AddErrorVariables();
void Variable_AddSurfaceVariables();
