// Script values, maps and lists to JSON. One walk over a value hands what it finds to a sink: the
// tree sink builds json-c values, the text sink writes json-c's spaced text straight from the
// containers and script objects (no tree in between: a map's text costs no allocation per value).
#include <json-c/json.h>
#include <json-c/printbuf.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Files/Base/StringHelpers.h"
#include "Files/Function/Function_Json.h"
#include "Files/Support/Support_Data_Structures.h"
#include "Platform/MemoryManager.h"

namespace {
JsonObjectLister g_objectLister = nullptr;

class JsonSink {
public:
    virtual void Null() = 0;
    virtual void Real(double real) = 0;
    virtual void Integer(int64_t integer) = 0;
    virtual void Boolean(bool value) = 0;
    virtual void String(std::string_view text) = 0;
    virtual void BeginObject() = 0;
    virtual void Name(std::string_view name) = 0;
    virtual void EndObject() = 0;
    virtual void BeginArray() = 0;
    virtual void EndArray() = 0;

protected:
    ~JsonSink() = default;
};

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

void Walk(const ScriptValue& value, JsonSink& sink, const PathEntry* path);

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

// A map's members by name. Keys that give one name (1, "1" and 1.5 all give "1") are one member,
// standing where the first of them stands and holding the value of the last, as a json-c object
// keeps a member added twice.
std::vector<std::pair<std::string, const ScriptValue*>> MapMembers(const CDS_Map& map) {
    std::vector<std::pair<std::string, const ScriptValue*>> members;
    std::unordered_map<std::string, size_t> places;
    map.ForEachEntry([&](const DsMapEntry& entry) {
        std::string name = MemberName(entry.key);
        const auto [place, added] = places.try_emplace(name, members.size());
        if (added)
            members.emplace_back(std::move(name), &entry.value);
        else
            members[place->second].second = &entry.value;
    });
    return members;
}

// A map that is gone, or already on the path, is null. The walk's caller holds DsMutex.
void WalkMap(int index, JsonSink& sink, const PathEntry* path) {
    const CDS_Map* map = DS_Maps().Get(index);
    if (!map || OnPath(path, kDsMap, index)) {
        sink.Null();
        return;
    }
    const PathEntry here{kDsMap, index, path};
    bool onlyStringKeys = true;
    map->ForEachEntry([&](const DsMapEntry& entry) { onlyStringKeys = onlyStringKeys && entry.key.Kind() == VALUE_STRING; });
    sink.BeginObject();
    if (onlyStringKeys) {
        map->ForEachEntry([&](const DsMapEntry& entry) {
            const char* text = Value_GetStringText(entry.key);
            sink.Name(text ? text : "");
            Walk(entry.value, sink, &here);
        });
    } else {
        for (const auto& [name, value] : MapMembers(*map)) {
            sink.Name(name);
            Walk(*value, sink, &here);
        }
    }
    sink.EndObject();
}

void WalkList(int index, JsonSink& sink, const PathEntry* path) {
    const CDS_List* list = DS_Lists().Get(index);
    if (!list || OnPath(path, kDsList, index)) {
        sink.Null();
        return;
    }
    const PathEntry here{kDsList, index, path};
    sink.BeginArray();
    for (int i = 0; i < list->Size(); ++i)
        Walk(*list->GetValue(i), sink, &here);
    sink.EndArray();
}

// A script object's members as the lister gives them: an object opened at the first member (or at
// the end), or null when the lister refuses the object.
class SinkMembers final : public JsonMembers {
public:
    SinkMembers(JsonSink& sink, const PathEntry* path) : sink_(sink), path_(path) {}
    void Member(const char* name, const ScriptValue& value) override {
        Open();
        sink_.Name(name);
        Walk(value, sink_, path_);
    }
    void Finish(bool listed) {
        if (!listed && !open_) return sink_.Null();
        Open();
        sink_.EndObject();
    }

private:
    void Open() {
        if (!open_) sink_.BeginObject();
        open_ = true;
    }
    JsonSink& sink_;
    const PathEntry* path_;
    bool open_ = false;
};

// Without a lister (no script-object runtime) an object has no members to list: "{ }".
void WalkObject(TNObjectBase* object, JsonSink& sink, const PathEntry* path) {
    SinkMembers members(sink, path);
    members.Finish(!g_objectLister || g_objectLister(object, members));
}

void Walk(const ScriptValue& value, JsonSink& sink, const PathEntry* path) {
    if (Ds_IsMarkedReal(value)) {
        const int index = Ds_MarkedIndex(value.real);
        value.kind & kValueMarkMap ? WalkMap(index, sink, path) : WalkList(index, sink, path);
        return;
    }
    switch (value.Kind()) {
    case VALUE_REAL:
        return sink.Real(value.real);
    case VALUE_STRING: {
        const char* text = Value_GetStringText(value);
        return sink.String(text ? text : "");
    }
    case VALUE_ARRAY: // every element of every row, row by row, in one array
        sink.BeginArray();
        for (int32_t row = 0; value.arr && row < value.arr->rowCount; ++row)
            for (int32_t i = 0; i < value.arr->rows[row].length; ++i)
                Walk(value.arr->rows[row].items[i], sink, path);
        return sink.EndArray();
    case VALUE_PTR: {
        char text[32];
        std::snprintf(text, sizeof text, "%p", value.ptr);
        return sink.String(text);
    }
    case VALUE_OBJECT:
        return WalkObject(value.obj, sink, path);
    case VALUE_INT32:
        return sink.Integer(value.i32);
    case VALUE_INT64:
        return sink.Integer(value.i64);
    case VALUE_BOOL:
        return sink.Boolean(value.real != 0);
    default:
        return sink.Null(); // undefined and the kinds without a JSON form
    }
}

// A string in double quotes with json-c's escapes, except a form feed: "\u000c" here, not json-c's
// "\f", which no JSON reader of the runner takes.
template <typename Append>
void Quote(std::string_view text, Append append) {
    static constexpr char kHex[] = "0123456789abcdef";
    append("\"", 1);
    size_t run = 0; // bytes waiting to be appended as they are
    for (size_t i = 0; i < text.size(); ++i) {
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
        default:
            if (c >= 0x20) continue;
        }
        append(text.data() + run, i - run);
        run = i + 1;
        if (escape) {
            append(escape, 2);
        } else {
            const char unicode[6] = {'\\', 'u', '0', '0', kHex[c >> 4], kHex[c & 15]};
            append(unicode, 6);
        }
    }
    append(text.data() + run, text.size() - run);
    append("\"", 1);
}

void AppendQuoted(printbuf* out, std::string_view text) {
    Quote(text, [out](const char* bytes, size_t count) { printbuf_memappend(out, bytes, static_cast<int>(count)); });
}

int PrintStringWithFormFeed(json_object* json, printbuf* out, int, int) {
    AppendQuoted(out, {json_object_get_string(json), static_cast<size_t>(json_object_get_string_len(json))});
    return 0;
}

// json-c's spaced object form with the names quoted as above.
int PrintObjectWithFormFeedNames(json_object* json, printbuf* out, int, int flags) {
    printbuf_strappend(out, "{");
    bool first = true;
    json_object_object_foreach(json, name, member) {
        printbuf_memappend(out, first ? " " : ", ", first ? 1 : 2);
        first = false;
        AppendQuoted(out, name);
        printbuf_strappend(out, ": ");
        const char* value = json_object_to_json_string_ext(member, flags);
        printbuf_memappend(out, value, static_cast<int>(std::strlen(value)));
    }
    printbuf_strappend(out, " }");
    return 0;
}

// Room for the "%lf" text of any double.
constexpr size_t kRealTextSize = 330;

// The real's text as json-c prints it: "%lf", and NaN and the infinities as json-c spells them.
std::string_view RealTextOf(double real, char (&text)[kRealTextSize]) {
    if (std::isnan(real)) return "NaN";
    if (std::isinf(real)) return real > 0 ? "Infinity" : "-Infinity";
    return {text, FormatReal(text, sizeof text, real, {RealStyle::Fixed, 6, 0})};
}

// Builds json-c values: each one goes into the innermost open container, or becomes the root.
class TreeSink final : public JsonSink {
public:
    json_object* Root() const { return root_; }

    void Null() override { Place(nullptr); }
    void Real(double real) override {
        char text[kRealTextSize];
        Place(std::isfinite(real) ? json_object_new_double_s(real, RealTextOf(real, text).data())
                                  : json_object_new_double(real));
    }
    void Integer(int64_t integer) override {
        Place(integer == static_cast<int32_t>(integer) ? json_object_new_int(static_cast<int32_t>(integer))
                                                       : json_object_new_int64(integer));
    }
    void Boolean(bool value) override { Place(json_object_new_boolean(value)); }
    void String(std::string_view text) override {
        json_object* json = json_object_new_string_len(text.data(), static_cast<int>(text.size()));
        if (text.find('\f') != std::string_view::npos)
            json_object_set_serializer(json, PrintStringWithFormFeed, nullptr, nullptr);
        Place(json);
    }
    void BeginObject() override { Open(json_object_new_object()); }
    void Name(std::string_view name) override {
        name_.assign(name);
        if (name.find('\f') != std::string_view::npos)
            json_object_set_serializer(open_.back().json, PrintObjectWithFormFeedNames, nullptr, nullptr);
    }
    void EndObject() override { open_.pop_back(); }
    void BeginArray() override { Open(json_object_new_array_ext(1)); }
    void EndArray() override { open_.pop_back(); }

private:
    struct OpenContainer {
        json_object* json;
        bool object;
    };
    void Place(json_object* json) {
        if (open_.empty())
            root_ = json;
        else if (open_.back().object)
            json_object_object_add(open_.back().json, name_.c_str(), json);
        else
            json_object_array_add(open_.back().json, json);
    }
    void Open(json_object* json) {
        const bool object = json_object_get_type(json) == json_type_object;
        Place(json);
        open_.push_back({json, object});
    }

    json_object* root_ = nullptr;
    std::vector<OpenContainer> open_;
    std::string name_;
};

// Writes json-c's spaced text: "{ "a": 1.000000 }", "{ }", "[ 1.000000, 2.000000 ]", "[ ]".
class TextSink final : public JsonSink {
public:
    explicit TextSink(std::string& out) : out_(out) {}

    void Null() override { Value("null"); }
    void Real(double real) override {
        char text[kRealTextSize];
        Value(RealTextOf(real, text));
    }
    void Integer(int64_t integer) override { Value(std::to_string(integer)); }
    void Boolean(bool value) override { Value(value ? "true" : "false"); }
    void String(std::string_view text) override {
        Separate();
        Quote(text, [this](const char* bytes, size_t count) { out_.append(bytes, count); });
    }
    void BeginObject() override { Begin('{'); }
    void Name(std::string_view name) override {
        out_.append(first_.back() ? " " : ", ");
        first_.back() = false;
        Quote(name, [this](const char* bytes, size_t count) { out_.append(bytes, count); });
        out_.append(": ");
        named_ = true;
    }
    void EndObject() override { End('}'); }
    void BeginArray() override { Begin('['); }
    void EndArray() override { End(']'); }

private:
    // Before a value: an array element's blank or comma (a member's came with its name).
    void Separate() {
        if (named_) {
            named_ = false;
        } else if (!first_.empty()) {
            out_.append(first_.back() ? " " : ", ");
            first_.back() = false;
        }
    }
    void Value(std::string_view text) {
        Separate();
        out_.append(text);
    }
    void Begin(char open) {
        Separate();
        out_.push_back(open);
        first_.push_back(true);
    }
    void End(char close) {
        first_.pop_back();
        out_.push_back(' ');
        out_.push_back(close);
    }

    std::string& out_;
    std::vector<bool> first_; // per open container: nothing written in it yet
    bool named_ = false;      // a member's name was written: its value needs no separator
};
} // namespace

void Json_SetObjectLister(JsonObjectLister lister) {
    g_objectLister = lister;
}

json_object* Json_FromValue(const ScriptValue& value) {
    const DSLock lock;
    TreeSink sink;
    Walk(value, sink, nullptr);
    return sink.Root();
}

std::string Json_Print(json_object* json) {
    return json_object_to_json_string_ext(json, JSON_C_TO_STRING_SPACED);
}

std::string Json_TextOf(const ScriptValue& value) {
    const DSLock lock;
    std::string text;
    TextSink sink(text);
    Walk(value, sink, nullptr);
    return text;
}

bool DsMap_EncodeJson(int map, std::string& text) {
    const DSLock lock;
    if (!DS_Maps().Get(map)) return false;
    text.clear();
    TextSink sink(text);
    WalkMap(map, sink, nullptr);
    return true;
}
