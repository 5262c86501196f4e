// The JSON object. parse: the tokenizer over the whole text, white space allowed after the value,
// then json-c's values turned into script values. stringify: the runner's value-to-JSON conversion,
// which asks here for the members of script objects, writing json-c's spaced text.
#include "Files/Javascript/JS_JSON.h"

#include <json-c/json.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "Files/Code/Code_GCRoots.h"
#include "Files/Function/Function_Json.h"
#include "Files/Javascript/JS_Array.h"
#include "Files/Javascript/JS_Convert.h"
#include "Files/Javascript/JS_Exception.h"
#include "Files/Javascript/JS_Function.h"
#include "Files/Javascript/JS_Init.h"
#include "Files/Javascript/JS_Object.h"
#include "Files/Javascript/JS_PropertyIterator.h"
#include "Files/Support/Support_Json.h"
#include "Files/Variable/Variable_Global.h"

namespace {
// The objects whose members are being listed, outermost first, and whether one was met again
// inside itself or nested too deep since stringify began. Main thread only.
struct JsonEncodePath {
    std::vector<const TNObjectBase*> objects;
    bool failed = false;
};
JsonEncodePath& EncodePath() {
    static JsonEncodePath path;
    return path;
}

bool Refused(const TNObjectBase* object) {
    JsonEncodePath& path = EncodePath();
    for (const TNObjectBase* outer : path.objects)
        if (outer == object) return path.failed = true;
    if (path.objects.size() >= kJSMaxJsonDepth) return path.failed = true;
    return false;
}

// JSON's white space.
bool IsJsonSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The tokenizer's answer for the text (length bytes before its NUL), or null with message set.
json_object* ParseWhole(const char* text, int32_t length, const char*& message, char (&buffer)[128]) {
    JsonTokener* tokener = JsonTokener_New();
    json_object* json = tokener ? JsonTokener_Parse(tokener, text, -1) : nullptr;
    int32_t position = tokener ? tokener->offset : 0;
    const bool failed = !tokener || tokener->error != kJsonOk;
    JsonTokener_Free(tokener);
    if (failed) {
        message = "JSON.parse - error parsing input data";
        return nullptr;
    }
    while (position < length && IsJsonSpace(text[position]))
        ++position;
    if (position < length) {
        std::snprintf(buffer, sizeof buffer, "JSON.parse - unexpected non-whitespace character at pos %d of input",
                      position);
        message = buffer;
        json_object_put(json);
        return nullptr;
    }
    return json;
}
} // namespace

void JS_FromJson(json_object* json, ScriptValue& result) {
    switch (json_object_get_type(json)) {
    case json_type_object:
        return JS_FromJsonObject(json, result);
    case json_type_array:
        return JS_FromJsonArray(json, result);
    default:
        return Json_ScalarToValue(json, result);
    }
}

// Elements are stored as every element of the runtime is, enumerable, so a parsed array lists its
// items in for-in and through stringify.
void JS_FromJsonArray(json_object* json, ScriptValue& result) {
    const auto count = static_cast<int32_t>(json_object_array_length(json));
    TNObjectBase* array = JS_NewArray(result, count);
    const GCRootScope root(array);
    TNObjectBase* store = JS_ArrayStore(array);
    for (int32_t i = 0; i < count; ++i) {
        ScopedValue item;
        JS_FromJson(json_object_array_get_idx(json, static_cast<size_t>(i)), *item);
        JS_ElementStoreSet(store, static_cast<uint32_t>(i), *item);
    }
}

void JS_FromJsonObject(json_object* json, ScriptValue& result) {
    TNObjectBase* object = JS_NewStandardObject(result);
    const GCRootScope root(object);
    json_object_object_foreach(json, name, member) {
        ScopedValue value;
        JS_FromJson(member, *value);
        object->AddValue(name, *value, kJSAllAttributes);
    }
}

bool JS_ListJsonMembers(TNObjectBase* object, JsonMembers& members) {
    if (Refused(object)) return false;
    JsonEncodePath& path = EncodePath();
    path.objects.push_back(object);
    CPropertyIterator names(object, kJSEnumerable);
    ScriptValue name = MakeUndefined();
    while (names.Next(name)) {
        const char* text = Value_GetStringText(name);
        ScopedValue value;
        JS_GetProperty(object, &*value, text);
        members.Member(text, *value);
        FreeValue(name);
    }
    path.objects.pop_back();
    return true;
}

json_object* JS_ObjectToJson(TNObjectBase* object) {
    return Json_FromValue(MakeObjectValue(object));
}

JS_BUILTIN(F_JSON_parse) {
    ScopedValue text;
    const int code = JS_ToString(*text, argc > 0 ? args[0] : MakeUndefined());
    if (code == 2) return;
    if (code == 1) {
        JS_ThrowTypeError("Could not convert JSON.parse argument to string before parsing");
        return;
    }
    const char* bytes = Value_GetStringText(*text);
    const char* message = nullptr;
    char buffer[128];
    json_object* json = ParseWhole(bytes ? bytes : "", bytes ? static_cast<int32_t>(std::strlen(bytes)) : 0, message,
                                   buffer);
    if (message) {
        JS_ThrowSyntaxError(message);
        return;
    }
    JS_FromJson(json, result);
    json_object_put(json);
}

// The text is written straight from the value (the text json-c prints for Json_FromValue's tree).
// A value holding itself, or nested past the limit, has no text: the TypeError.
JS_BUILTIN(F_JSON_stringify) {
    EncodePath() = {};
    const std::string text = Json_TextOf(argc > 0 ? args[0] : MakeUndefined());
    if (EncodePath().failed) {
        JS_ThrowTypeError("NoMessage");
        return;
    }
    SetStringValue(result, text.c_str());
}

void JS_InitJSON() {
    ScriptValue made;
    TNObjectBase* json = JS_NewStandardObject(made);
    json->className = "JSON";
    json->AddObject("parse", JS_CreateBuiltinFunction(F_JSON_parse, 0, false), kJSHidden);
    json->AddObject("stringify", JS_CreateBuiltinFunction(F_JSON_stringify, 0, false), kJSHidden);
    if (TNObjectBase* global = Variable_GlobalObject()) global->AddObject("JSON", json, 0);
    Json_SetObjectLister(JS_ListJsonMembers);
}
