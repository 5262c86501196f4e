// Calls into the script-object runtime from C++ tests: property reads, method calls on objects and
// on string primitives (this becomes the String wrapper), and the texts of results.
//
//     ScriptValue answer = CallOnText("abc", "charAt", {MakeReal(1)});
//     EXPECT_EQ(TextOf(answer), "b");
#pragma once

#include <string>
#include <vector>

#include "Files/Javascript/JS_Convert.h"
#include "Files/Javascript/JS_Function.h"
#include "Files/Javascript/JS_Object.h"
#include "Files/Variable/Variable_Global.h"
#include "support/ScriptObjectWorld.h"

namespace tarn::test {

// [[Get]]; the caller releases the value.
inline ScriptValue GetProperty(TNObjectBase* object, const char* name) {
    ScriptValue out = MakeUndefined();
    JS_Get(object, &out, name);
    return out;
}
inline TNObjectBase* GlobalObjectNamed(const char* name) {
    return GetProperty(Variable_GlobalObject(), name).obj;
}
// The text of a property, released.
inline std::string TextProperty(TNObjectBase* object, const char* name) {
    ScriptValue value = GetProperty(object, name);
    std::string text = TextOf(value);
    FreeValue(value);
    return text;
}
// The String wrapper of a text.
inline TNObjectBase* WrapText(const std::string& text) {
    ScriptValue object = MakeUndefined();
    ScriptValue primitive = MakeString(text.c_str());
    F_JS_ToObject(object, primitive);
    FreeValue(primitive);
    return object.obj;
}
// self.method(args); the arguments are released afterwards (they belong to the call).
inline ScriptValue CallMethod(TNObjectBase* self, const char* method, std::vector<ScriptValue> args = {}) {
    ScriptValue result = MakeUndefined();
    JS_CallValue(self, result, GetProperty(self, method), static_cast<int>(args.size()), args.data());
    for (ScriptValue& arg : args)
        FreeValue(arg);
    return result;
}
inline ScriptValue CallOnText(const std::string& text, const char* method, std::vector<ScriptValue> args = {}) {
    return CallMethod(WrapText(text), method, std::move(args));
}
// new constructor(args), the arguments released.
inline ScriptValue Construct(const char* constructor, std::vector<ScriptValue> args = {}) {
    auto* function = static_cast<CScriptRef*>(GlobalObjectNamed(constructor));
    ScriptValue made = MakeUndefined();
    function->constructHook(made, reinterpret_cast<CInstance*>(function), nullptr, static_cast<int>(args.size()),
                            args.data());
    for (ScriptValue& arg : args)
        FreeValue(arg);
    return made;
}
// The elements of an Array value as texts ("undefined" for undefined), or {"null"} for null.
inline std::vector<std::string> ElementTexts(const ScriptValue& array) {
    if (array.Kind() == VALUE_NULL) return {"null"};
    std::vector<std::string> texts;
    if (array.Kind() != VALUE_OBJECT || !array.obj) return texts;
    const double length = GetProperty(array.obj, "length").real;
    for (int i = 0; i < length; ++i) {
        ScriptValue element = GetProperty(array.obj, std::to_string(i).c_str());
        texts.push_back(element.Kind() == VALUE_UNDEFINED ? "undefined" : TextOf(element));
        FreeValue(element);
    }
    return texts;
}

} // namespace tarn::test
