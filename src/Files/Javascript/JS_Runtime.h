// The script-object runtime's own state: the standard prototypes that new objects take, the
// accessor pairs every instance shares, the slots of names read on every call, and the exception
// state. JS_Init resets it; the collector marks what it refers to; shutdown forgets it. Main
// thread only.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "Files/Code/Code_Value.h"

class TNObjectBase;
class GCMarker;
struct JSUnits;
struct JSShapeTable;
struct TryHandler;

// The seven Error types, in the order they are made.
enum JSErrorType : int {
    kJSError,
    kJSEvalError,
    kJSRangeError,
    kJSReferenceError,
    kJSSyntaxError,
    kJSTypeError,
    kJSURIError,
    kJSErrorTypeCount
};

struct JSRuntime {
    // The standard prototypes; null until their set-up step has run.
    TNObjectBase* objectPrototype = nullptr;
    TNObjectBase* functionPrototype = nullptr;
    TNObjectBase* arrayPrototype = nullptr;
    // The "length" accessor pair that every Array shares.
    TNObjectBase* arrayLengthAccessor = nullptr;
    TNObjectBase* booleanPrototype = nullptr;
    TNObjectBase* numberPrototype = nullptr;
    TNObjectBase* stringPrototype = nullptr;
    TNObjectBase* regExpPrototype = nullptr;
    TNObjectBase* errorPrototypes[kJSErrorTypeCount] = {};
    TNObjectBase* datePrototype = nullptr;
    // One accessor pair per builtin instance variable, shared by every instance: (slot, pair).
    std::vector<std::pair<int32_t, TNObjectBase*>> instanceAccessors;
    bool instanceAccessorsMade = false;
    // An object outside the object table whose map holds the accessors as an instance's does.
    TNObjectBase* instanceAccessorPattern = nullptr;
    // Slots of names the calls read, found once (-1 until the name exists).
    int32_t lengthSlot = -1;
    int32_t cppBuiltinSlot = -1;
    int32_t callstackSlot = -1;
    int32_t primitiveValueSlot = -1;
    int32_t unitsSlot = -1;
    int32_t boundTargetSlot = -1;
    int32_t boundArgumentsSlot = -1;
    // The UTF-16 copies of the texts most recently read by position (JS_StringUnits.h): each entry
    // holds a reference to its text and to its copy.
    static constexpr int kUnitsCacheSize = 4;
    RefString* unitsTexts[kUnitsCacheSize] = {};
    JSUnits* units[kUnitsCacheSize] = {};
    int32_t unitsNext = 0;
    // The slots of the property names that object literals were made with lately, by their text,
    // with the name tables' generation they were found in (JS_LiteralNameSlot).
    struct LiteralName {
        char text[24];
        int32_t slot = -1;
        uint32_t generation = 0;
    };
    static constexpr int kLiteralNamesSize = 32;
    LiteralName literalNames[kLiteralNamesSize] = {};
    // Shapes and shared texts of new literals, Errors and Arrays (JS_Shape.h), made on first use.
    JSShapeTable* shapes = nullptr;
    // The exception state: the value most recently thrown (holding a reference) and whether it is
    // still in flight (thrown and not yet handled by a catch).
    ScriptValue thrown = MakeUndefined();
    bool inFlight = false;
    // Try handlers no frame holds any more, linked by next, for the try statements to come.
    TryHandler* spareTryHandlers = nullptr;
};
JSRuntime& JS_Runtime();

// Empties the state, releasing what it holds (the start of a game's runtime).
void JS_ResetRuntime();
// The collector's roots of the runtime: every object the state refers to.
void JS_MarkRuntimeObjects(GCMarker& marker);
// Shutdown: the collector freed every object, so the references are dropped unreleased.
void JS_ForgetRuntimeObjects();

// The slot of a name read often, looked up once it exists; -1 before.
int32_t JS_CachedSlot(int32_t& cache, const char* name);
// Variable_FindOrAddSlot for a new object (never the global object): a name met lately answers
// from the runtime's small table while the name tables' generation holds.
int32_t JS_LiteralNameSlot(TNObjectBase* object, const char* name);
