// The JSON object: parse over the runner's JSON tokenizer and stringify through its value-to-JSON
// conversion, json-c's objects in between both ways. Neither takes a reviver, replacer or space.
#pragma once

#include "Files/Javascript/JS_Builtins.h"

class JsonMembers;
struct json_object;

// Nesting of objects that stringify follows before it gives up with a TypeError.
inline constexpr int kJSMaxJsonDepth = 1000;

// result := the script value of a json-c value (null is undefined, booleans the reals 1 and 0,
// arrays Arrays, objects ordinary objects in member order).
void JS_FromJson(json_object* json, ScriptValue& result);
void JS_FromJsonArray(json_object* json, ScriptValue& result);
void JS_FromJsonObject(json_object* json, ScriptValue& result);
// The JSON members of an object: its own enumerable properties, their values read without calling
// accessors (an Array lists its enumerable elements, so it becomes an object keyed by index). An
// object met again inside itself, or nested past kJSMaxJsonDepth, is refused (null) and marks the
// stringify under way failed. The runner's value-to-JSON conversion calls it for every object.
bool JS_ListJsonMembers(TNObjectBase* object, JsonMembers& members);
// A new json-c object for the object, by the same listing.
json_object* JS_ObjectToJson(TNObjectBase* object);

JS_BUILTIN(F_JSON_parse);
JS_BUILTIN(F_JSON_stringify);
