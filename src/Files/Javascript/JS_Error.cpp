// The Error family: the seven types' constructors and prototypes, the Error objects they make and
// Error.prototype.toString.
#include <cstring>
#include <string>

#include "Files/Code/Code_Arguments.h"
#include "Files/Code/Code_GCRoots.h"
#include "Files/Code/Code_Instance.h"
#include "Files/Javascript/JS_Convert.h"
#include "Files/Javascript/JS_Exception.h"
#include "Files/Javascript/JS_Function.h"
#include "Files/Javascript/JS_Object.h"
#include "Files/Javascript/JS_Runtime.h"
#include "Files/Javascript/JS_Shape.h"
#include "Files/Variable/Variable_Global.h"
#include "Files/Variable/Variable_Names.h"

namespace {
// Indexed by JSErrorType, as are kConstructors and the runtime's errorPrototypes, so the order has
// to follow the enumeration.
constexpr const char* kTypeNames[kJSErrorTypeCount] = {
    "Error", "EvalError", "RangeError", "ReferenceError", "SyntaxError", "TypeError", "URIError"};

// The native constructor of each type: calling it and constructing with it both make an error.
template <JSErrorType type>
void MakeErrorOfType(ScriptValue& result, CInstance*, CInstance*, int argc, ScriptValue* args) {
    JS_MakeTypedError(type, result, argc, args);
}

// A TRoutine has no parameter for the error type, so each type gets its own instance of the
// template.
constexpr TRoutine kConstructors[kJSErrorTypeCount] = {
    MakeErrorOfType<kJSError>,          MakeErrorOfType<kJSEvalError>,   MakeErrorOfType<kJSRangeError>,
    MakeErrorOfType<kJSReferenceError>, MakeErrorOfType<kJSSyntaxError>, MakeErrorOfType<kJSTypeError>,
    MakeErrorOfType<kJSURIError>};

// A property's text by ES5 ToString; false when that threw.
bool PropertyText(TNObjectBase* object, const char* name, std::string& text) {
    ScopedValue value;
    JS_Get(object, &*value, name);
    ScopedValue converted;
    const int code = JS_ToString(*converted, *value);
    // Code 2 means the conversion threw and the caller must stop; another failure just reads as
    // empty text.
    if (code == 2) return false;
    const char* chars = code == 0 ? Value_GetStringText(*converted) : nullptr;
    text = chars ? chars : "";
    return true;
}

// The message of an Error made with these arguments: the first one's text. A text argument serves
// as it is unless it holds a zero byte, where the message ends.
ScriptValue MessageText(int argc, ScriptValue* args) {
    // Comparing strlen with the stored length finds an inner zero byte: "ab", a zero and "cd" have
    // length 5 but strlen 2, so the text is not shared and the path below makes a new "ab".
    if (argc > 0 && args[0].Kind() == VALUE_STRING && args[0].str && args[0].str->text &&
        std::strlen(args[0].str->text) == static_cast<size_t>(args[0].str->length))
        return JS_TextValue(args[0].str);
    std::string message;
    if (argc > 0) {
        const ArgumentText text(args, 0);
        message = text.Get() ? text.Get() : "";
    }
    return MakeString(message.c_str());
}

// An Error's name: a type's name is that type's shared text.
ScriptValue TypeNameText(JSShapeTable& shapes, int type) {
    return JS_SharedText(shapes.errorNames[type], kTypeNames[type]);
}
ScriptValue NameText(JSShapeTable& shapes, const char* name) {
    // The pointers are compared, not the characters, so this recognises names taken from
    // kTypeNames itself. An equal name stored elsewhere may miss the shared text and get a string
    // of its own, with the same content.
    for (int type = 0; type < kJSErrorTypeCount; ++type)
        if (name == kTypeNames[type]) return TypeNameText(shapes, type);
    return MakeString(name);
}

// An Error object: its own properties in the order they are made (the name given as its text);
// its prototype link holds the constructor.
void MakeErrorNamed(JSShapeTable& shapes, const ScriptValue& message, const ScriptValue& name,
                    TNObjectBase* prototype, ScriptValue& result) {
    TNObjectBase* error = JS_NewStandardObject(result);
    // More objects and texts are made before the error is complete, so it is rooted until the end.
    const GCRootScope root(error);
    error->prototype = prototype;
    error->className = "Error";
    // The cells follow the order of the names, with the prototype slot after them: 0 to 2 are
    // "message", "name" and "callstack", 3 is the link.
    ScriptValue* cells =
        JSShape_Give(JSShape_Of(shapes.error, error, {"message", "name", "callstack"}, {kPrototypeSlot}), error);
    JS_PlaceNew(cells[0], message, 0);
    JS_PlaceNew(cells[1], name, 0);
    JS_PlaceNew(cells[2], JS_SharedText(shapes.emptyText, ""), 0);
    // The link is a fresh object whose "constructor" is the error itself, so the two refer to each
    // other.
    ScriptValue link;
    TNObjectBase* back = JS_NewStandardObject(link);
    JS_PlaceNew(*JSShape_Give(JSShape_Of(shapes.constructorLink, back, {"constructor"}), back), MakeObjectValue(error),
          kJSHidden);
    JS_PlaceNew(cells[3], link, kJSHidden);
}

// The type's prototype and constructor.
CScriptRef* CreateErrorType(JSErrorType type, TNObjectBase* parent) {
    ScriptValue made;
    TNObjectBase* prototype = JS_NewStandardObject(made);
    const GCRootScope root(prototype);
    // Stored for JS_MakeTypedError, and for JS_InitErrors, which reads the Error entry as the
    // parent of the other types.
    JS_Runtime().errorPrototypes[type] = prototype;
    // This differs from the "Error" class of the objects made above, so JS_ErrorToString refuses
    // the prototype itself.
    prototype->className = "[[Error]]";
    prototype->prototype = parent;
    prototype->AddString("name", kTypeNames[type], kJSHidden);
    prototype->AddString("message", "", kJSHidden);
    prototype->AddObject("toString", JS_CreateBuiltinFunction(JS_ErrorToString, 0, false), kJSHidden);
    CScriptRef* constructor = JS_CreateBuiltinFunction(kConstructors[type], 0, false);
    // The function was created as not constructible, which leaves this hook alone; setting it here
    // makes new run the same routine as a plain call.
    constructor->constructHook = kConstructors[type];
    prototype->AddObject("constructor", constructor, 0);
    ScriptValue* slot = constructor->GetSlot(kPrototypeSlot);
    *slot = MakeObjectValue(prototype);
    // Set after the value, since the assignment above replaces the whole slot.
    slot->flags = kJSHidden;
    return constructor;
}
} // namespace

void JS_MakeError(const char* name, TNObjectBase* prototype, ScriptValue& result, int argc,
                  ScriptValue* args) {
    const ScriptValue message = MessageText(argc, args);
    JSShapeTable& shapes = JS_Shapes();
    MakeErrorNamed(shapes, message, NameText(shapes, name), prototype, result);
}

// Needs JS_InitErrors to have run, since the prototype comes from the table it fills.
void JS_MakeTypedError(JSErrorType type, ScriptValue& result, int argc, ScriptValue* args) {
    const ScriptValue message = MessageText(argc, args);
    JSShapeTable& shapes = JS_Shapes();
    MakeErrorNamed(shapes, message, TypeNameText(shapes, type), JS_Runtime().errorPrototypes[type], result);
}

void JS_ErrorToString(ScriptValue& result, CInstance* self, CInstance*, int, ScriptValue*) {
    TNObjectBase* error = Instance_SelfObject(self);
    // Objects of all seven types pass, as MakeErrorNamed gives them one class name and they differ
    // in "name" and prototype.
    if (!error || !error->className || std::string(error->className) != "Error") {
        JS_ThrowTypeError("NoMessage");
        return;
    }
    std::string name;
    std::string message;
    // A throw while reading the name stops here, before the message is converted, and leaves the
    // result as it was.
    if (!PropertyText(error, "name", name) || !PropertyText(error, "message", message)) return;
    // "TypeError" and "bad" give "TypeError: bad"; when one part is empty the other stands alone
    // without the colon, and two empty parts give empty text.
    const std::string text = name.empty() ? message : message.empty() ? name : name + ": " + message;
    SetStringValue(result, text.c_str());
}

void JS_InitErrors() {
    CScriptRef* constructors[kJSErrorTypeCount];
    // Error comes first because its prototype is the parent of the other six.
    constructors[kJSError] = CreateErrorType(kJSError, JS_Runtime().objectPrototype);
    const GCRootScope root(constructors[kJSError]);
    for (int type = kJSEvalError; type < kJSErrorTypeCount; ++type)
        constructors[type] =
            CreateErrorType(static_cast<JSErrorType>(type), JS_Runtime().errorPrototypes[kJSError]);
    TNObjectBase* global = Variable_GlobalObject();
    // Without a global object the types still exist for errors the runtime raises; just their
    // global names are not defined.
    if (!global) return;
    for (int type = 0; type < kJSErrorTypeCount; ++type)
        JS_DefineOwnProperty(global, kTypeNames[type], MakeObjectValue(constructors[type]), false);
}
