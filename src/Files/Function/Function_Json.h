// Conversion between script values, maps and lists, and JSON (json-c values and text). A value
// marked as a nested map (bit 31 of its kind word) or list (bit 30) names the container that it
// becomes; JSON objects and arrays become new maps and lists, each filled before its slot is
// claimed, so nested containers have their indexes before the one holding them. Every walk or
// creation of maps and lists holds "DsMutex".
//
// The text is json-c's spaced printing: "{ "a": 1.000000 }", "{ }", "[ 1.000000, 2.000000 ]";
// reals as "%lf", int32 and int64 as integers, the escapes \b \t \n \r \" \/ \\ and lower-case
// \u00xx for the other bytes below 32 (a form feed too), so that the runner's tokenizer reads back
// every text the runner writes.
#pragma once

#include <string>

#include "Files/Code/Code_Value.h"

struct json_object;

// The members of a value of kind object (6), listed by the script-object runtime into the
// conversion under way (a tree or a text).
class JsonMembers {
public:
    virtual void Member(const char* name, const ScriptValue& value) = 0;

protected:
    ~JsonMembers() = default;
};
// Lists the object's members; false, before the first member, when the object has no JSON form
// (it becomes null). Without a lister such a value is an empty object.
using JsonObjectLister = bool (*)(TNObjectBase* object, JsonMembers& members);
void Json_SetObjectLister(JsonObjectLister lister);

// A new json-c value for the script value (null for undefined and the kinds JSON has no form of).
// A marked value names a live map or list, else it is null; a container already being converted on
// the current path is null too, so a container that holds itself ends.
json_object* Json_FromValue(const ScriptValue& value);
// The scalar conversion: null is undefined, booleans and numbers are reals, a string a string; an
// object or array leaves the value as it was.
void Json_ScalarToValue(const json_object* json, ScriptValue& value);
// The printed text of a json-c value.
std::string Json_Print(json_object* json);
// The text Json_Print gives for Json_FromValue of the value, written straight from the value.
std::string Json_TextOf(const ScriptValue& value);

// The JSON text of a live map (true), under DsMutex; false for an index that names no map.
bool DsMap_EncodeJson(int map, std::string& text);
// Parses the text: -1 when it does not parse or is not an object. With a negative index a new map of
// its members (its index); otherwise its members are added to that map (a key it holds keeps its
// value) and the answer is -1.
int DsMap_DecodeJson(const char* text, int map);
// A new map built from a parsed object (members whose value is null are skipped); its index.
int DsMap_FromJsonObject(json_object* object);
// "json_decode" of a text: an object text is the map of its members; any other text is a map whose
// one member "default" holds the list of an array text, else the whole text as a string (also for
// an object text that does not parse). Its index.
int Json_DecodeText(const char* text);
// "json_decode" of a number: the map whose "default" member is its "%.2f" text.
int Json_DecodeReal(double real);
