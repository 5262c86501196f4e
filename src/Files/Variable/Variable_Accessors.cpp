/*
 * Converts the numbers and strings handed to setters and fills the results of getters.
 */
#include "Files/Variable/Variable_Accessors.h"

#include <cmath>

#include "Files/Code/Code_Numeric.h"
#include "Files/Code/Code_Value.h"

double Setter_Number(ScriptValue* value) {
    return value->Kind() == VALUE_REAL ? value->real : ValueToReal(*value);
}

// For example 2.5 gives 2 and 3.5 gives 4.
int32_t Setter_Round(double number) {
    return TruncToInt32(std::nearbyint(number)); // the default rounding mode: halves to even
}

void Result_Real(ScriptValue* out, double number) {
    FreeValue(*out);
    *out = MakeReal(number);
}

void Result_String(ScriptValue* out, const char* text) {
    SetStringValue(*out, text ? text : "");
}

void Result_SharedString(ScriptValue* out, RefString* record) {
    if (record)
        SetRefStringValue(*out, record);
    else
        SetStringValue(*out, "");
}

void Result_Undefined(ScriptValue* out) {
    ClearValue(*out);
}

void Setter_ShareString(RefString*& slot, const ScriptValue* value) {
    RefString* record = value->Kind() == VALUE_STRING ? value->str : nullptr;
    // Counted before the old record is released, so that storing the record the slot already holds
    // cannot bring its count to zero in between.
    if (record) ++record->refCount;
    ReleaseStringRef(slot);
    slot = record;
}
