// Script values, maps and lists to json-c values, and their printing.
#include <json-c/json.h>
#include <json-c/printbuf.h>

#include <cmath>
#include <cstdio>
#include <cstring>

#include "Files/Base/StringHelpers.h"
#include "Files/Function/Function_Json.h"
#include "Files/Support/Support_Data_Structures.h"
#include "Platform/MemoryManager.h"

namespace {
JsonObjectEncoder g_objectEncoder = nullptr;

// The containers being converted on the current path, innermost first.
struct PathEntry {
    int kind;
    int index;
    const PathEntry* outer;
};

bool OnPath(const PathEntry* path, int kind, int index) {
    for (; path; path = path->outer)
        if (path->kind == kind && path->index == index) return true;
    return false;
}

json_object* FromValue(const ScriptValue& value, const PathEntry* path);

// A form feed is "\u000c" here, not json-c's "\f", which no JSON reader of the runner takes; every
// other escape is json-c's own.
void AppendQuoted(printbuf* out, const char* text, size_t length) {
    static constexpr char kHex[] = "0123456789abcdef";
    printbuf_strappend(out, "\"");
    for (size_t i = 0; i < length; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        const char* escape = nullptr;
        switch (c) {
        case '\b': escape = "\\b"; break;
        case '\t': escape = "\\t"; break;
        case '\n': escape = "\\n"; break;
        case '\r': escape = "\\r"; break;
        case '"': escape = "\\\""; break;
        case '/': escape = "\\/"; break;
        case '\\': escape = "\\\\"; break;
        default: break;
        }
        if (escape) {
            printbuf_memappend(out, escape, 2);
        } else if (c < 0x20) {
            const char unicode[6] = {'\\', 'u', '0', '0', kHex[c >> 4], kHex[c & 15]};
            printbuf_memappend(out, unicode, 6);
        } else {
            printbuf_memappend(out, text + i, 1);
        }
    }
    printbuf_strappend(out, "\"");
}

int PrintStringWithFormFeed(json_object* json, printbuf* out, int, int) {
    AppendQuoted(out, json_object_get_string(json), static_cast<size_t>(json_object_get_string_len(json)));
    return 0;
}

// json-c's spaced object form with the names quoted as above: "{ "name": value, ... }", "{ }".
int PrintObjectWithFormFeedNames(json_object* json, printbuf* out, int, int flags) {
    printbuf_strappend(out, "{");
    bool first = true;
    json_object_object_foreach(json, name, member) {
        printbuf_memappend(out, first ? " " : ", ", first ? 1 : 2);
        first = false;
        AppendQuoted(out, name, std::strlen(name));
        printbuf_strappend(out, ": ");
        const char* value = json_object_to_json_string_ext(member, flags);
        printbuf_memappend(out, value, static_cast<int>(std::strlen(value)));
    }
    printbuf_strappend(out, " }");
    return 0;
}

json_object* StringJson(const char* text) {
    json_object* json = json_object_new_string(text ? text : "");
    if (text && std::strchr(text, '\f')) json_object_set_serializer(json, PrintStringWithFormFeed, nullptr, nullptr);
    return json;
}

// "%lf" for finite reals; json-c prints NaN and the infinities itself.
json_object* RealJson(double real) {
    if (!std::isfinite(real)) return json_object_new_double(real);
    return json_object_new_double_s(real, Text_FormatReal(real, 'f', 6).text);
}

// A string key's text; a real key's decimal text truncated to an integer; any other key's text.
std::string MemberName(const ScriptValue& key) {
    switch (key.Kind()) {
    case VALUE_STRING: {
        const char* text = Value_GetStringText(key);
        return text ? text : "";
    }
    case VALUE_REAL: {
        char number[352];
        const double truncated = std::isfinite(key.real) ? std::trunc(key.real) : 0.0;
        if (std::fabs(truncated) < 9.2e18)
            std::snprintf(number, sizeof number, "%lld", static_cast<long long>(truncated));
        else
            std::snprintf(number, sizeof number, "%.0f", truncated);
        return number;
    }
    default: {
        char* text = Value_NewText(key);
        std::string name = text ? text : "";
        MemFree(text);
        return name;
    }
    }
}

json_object* MapJson(int index, const PathEntry* path) {
    const DSLock lock;
    const CDS_Map* map = DS_Maps().Get(index);
    if (!map || OnPath(path, kDsMap, index)) return nullptr;
    const PathEntry here{kDsMap, index, path};
    json_object* object = json_object_new_object();
    bool formFeedName = false;
    map->ForEachEntry([&](const DsMapEntry& entry) {
        const std::string name = MemberName(entry.key);
        formFeedName = formFeedName || name.find('\f') != std::string::npos;
        json_object_object_add(object, name.c_str(), FromValue(entry.value, &here));
    });
    if (formFeedName) json_object_set_serializer(object, PrintObjectWithFormFeedNames, nullptr, nullptr);
    return object;
}

json_object* ListJson(int index, const PathEntry* path) {
    const DSLock lock;
    const CDS_List* list = DS_Lists().Get(index);
    if (!list || OnPath(path, kDsList, index)) return nullptr;
    const PathEntry here{kDsList, index, path};
    json_object* array = json_object_new_array_ext(list->Size() > 0 ? list->Size() : 1);
    for (int i = 0; i < list->Size(); ++i)
        json_object_array_add(array, FromValue(*list->GetValue(i), &here));
    return array;
}

// Every element of every row, row by row, in one array.
json_object* ArrayJson(const RefArray* source, const PathEntry* path) {
    json_object* array = json_object_new_array_ext(1);
    for (int32_t row = 0; source && row < source->rowCount; ++row)
        for (int32_t i = 0; i < source->rows[row].length; ++i)
            json_object_array_add(array, FromValue(source->rows[row].items[i], path));
    return array;
}

json_object* FromValue(const ScriptValue& value, const PathEntry* path) {
    if (Ds_IsMarkedReal(value)) {
        const int index = Ds_MarkedIndex(value.real);
        return value.kind & kValueMarkMap ? MapJson(index, path) : ListJson(index, path);
    }
    switch (value.Kind()) {
    case VALUE_REAL:
        return RealJson(value.real);
    case VALUE_STRING:
        return StringJson(Value_GetStringText(value));
    case VALUE_ARRAY:
        return ArrayJson(value.arr, path);
    case VALUE_PTR: {
        char text[32];
        std::snprintf(text, sizeof text, "%p", value.ptr);
        return json_object_new_string(text);
    }
    case VALUE_OBJECT:
        return g_objectEncoder ? g_objectEncoder(value.obj) : json_object_new_object();
    case VALUE_INT32:
        return json_object_new_int(value.i32);
    case VALUE_INT64:
        return json_object_new_int64(value.i64);
    case VALUE_BOOL:
        return json_object_new_boolean(value.real != 0);
    default:
        return nullptr; // undefined and the kinds without a JSON form: null
    }
}
} // namespace

void Json_SetObjectEncoder(JsonObjectEncoder encoder) {
    g_objectEncoder = encoder;
}

json_object* Json_FromValue(const ScriptValue& value) {
    return FromValue(value, nullptr);
}

std::string Json_Print(json_object* json) {
    return json_object_to_json_string_ext(json, JSON_C_TO_STRING_SPACED);
}

bool DsMap_EncodeJson(int map, std::string& text) {
    const DSLock lock;
    if (!DS_Maps().Get(map)) return false;
    json_object* object = MapJson(map, nullptr);
    text = Json_Print(object);
    json_object_put(object);
    return true;
}
