// json-c values and JSON text to maps and lists. Every container is filled before its slot is
// claimed, so the ones nested in it have their indexes first; all of it under DsMutex.
#include <json-c/json.h>

#include <cctype>
#include <cstring>

#include "Files/Base/StringHelpers.h"
#include "Files/Function/Function_Json.h"
#include "Files/Support/Support_Data_Structures.h"
#include "Files/Support/Support_Json.h"
#include "Platform/MemoryManager.h"

namespace {
ScriptValue Marked(int index, uint32_t mark) {
    ScriptValue value = MakeReal(index);
    value.kind = mark;
    return value;
}

void FillMap(CDS_Map& map, json_object* object);

// An element of an array or a member's value: a nested map or list (marked), the real 0 for null,
// else the scalar conversion. The caller releases it.
ScriptValue ElementValue(json_object* json);

int NewList(json_object* array) {
    CDS_List* list = MemNew<CDS_List>();
    const size_t length = json_object_array_length(array);
    for (size_t i = 0; i < length; ++i) {
        ScopedValue element(ElementValue(json_object_array_get_idx(array, i)));
        list->Add(*element);
    }
    return DS_Lists().Add(list);
}

ScriptValue ElementValue(json_object* json) {
    switch (json_object_get_type(json)) {
    case json_type_object:
        return Marked(DsMap_FromJsonObject(json), kValueMarkMap);
    case json_type_array:
        return Marked(NewList(json), kValueMarkList);
    case json_type_null:
        return MakeReal(0);
    default: {
        ScriptValue value = MakeUndefined();
        Json_ScalarToValue(json, value);
        return value;
    }
    }
}

// The members in the order of the text; a member whose value is null adds no key, and a key the map
// holds keeps its value.
void FillMap(CDS_Map& map, json_object* object) {
    json_object_object_foreach(object, name, member) {
        if (!member) continue;
        ScopedValue key(MakeString(name));
        ScopedValue value(ElementValue(member));
        map.Add(*key, *value);
    }
}

int MapWithDefault(const ScriptValue& value) {
    const DSLock lock;
    CDS_Map* map = MemNew<CDS_Map>();
    ScopedValue key(MakeString("default"));
    map->Add(*key, value);
    return DS_StoreNewMap(map);
}

// The first and last characters that are not white space (the C library's isspace set).
bool Brackets(const char* text, char open, char close) {
    const size_t length = std::strlen(text);
    size_t first = 0;
    size_t last = length;
    while (first < length && std::isspace(static_cast<unsigned char>(text[first])))
        ++first;
    while (last > first && std::isspace(static_cast<unsigned char>(text[last - 1])))
        --last;
    return last - first >= 2 && text[first] == open && text[last - 1] == close;
}

// The text parsed as an object or an array, else null.
json_object* ParseContainer(const char* text, json_type wanted) {
    json_object* root = Json_Parse(text);
    if (Json_IsError(root)) return nullptr;
    if (json_object_get_type(root) == wanted) return root;
    json_object_put(root);
    return nullptr;
}
} // namespace

void Json_ScalarToValue(const json_object* json, ScriptValue& value) {
    switch (json_object_get_type(json)) {
    case json_type_null:
        ClearValue(value);
        break;
    case json_type_boolean:
    case json_type_double:
    case json_type_int:
        FreeValue(value);
        value = MakeReal(json_object_get_double(json));
        break;
    case json_type_string:
        SetStringValue(value, json_object_get_string(const_cast<json_object*>(json)));
        break;
    default:
        break; // objects and arrays are the caller's
    }
}

int DsMap_FromJsonObject(json_object* object) {
    const DSLock lock;
    CDS_Map* map = MemNew<CDS_Map>();
    FillMap(*map, object);
    return DS_StoreNewMap(map);
}

int DsMap_DecodeJson(const char* text, int map) {
    json_object* root = ParseContainer(text ? text : "", json_type_object);
    if (!root) return -1;
    int result = -1;
    if (map < 0) {
        result = DsMap_FromJsonObject(root);
    } else {
        const DSLock lock;
        if (CDS_Map* existing = DS_Maps().Get(map)) FillMap(*existing, root);
    }
    json_object_put(root);
    return result;
}

// An object text is parsed as it stands, an array text becomes the list under "default"; any other
// text, or one that does not parse, is the string under "default" as it is (never re-parsed inside
// a wrapper of formatted text, which quotes in the text could break out of).
int Json_DecodeText(const char* text) {
    if (!text) text = "";
    if (Brackets(text, '{', '}')) {
        if (json_object* root = ParseContainer(text, json_type_object)) {
            const int map = DsMap_FromJsonObject(root);
            json_object_put(root);
            return map;
        }
    } else if (Brackets(text, '[', ']')) {
        if (json_object* root = ParseContainer(text, json_type_array)) {
            const DSLock lock;
            const ScriptValue list = Marked(NewList(root), kValueMarkList);
            json_object_put(root);
            return MapWithDefault(list);
        }
    }
    ScopedValue whole(MakeString(text));
    return MapWithDefault(*whole);
}

int Json_DecodeReal(double real) {
    ScopedValue text(MakeString(Text_FormatReal(real, 'f', 2).text));
    return MapWithDefault(*text);
}
