// What the layer builtins share: each stores its preset result, checks its argument count, finds
// the target room, one layer or one element of the kind it expects, and then sets or returns one
// field. The field families are templates over the builtin's name and the field, so that a table
// row names a builtin once.
#pragma once

#include <algorithm>
#include <cstddef>
#include <type_traits>

#include "Files/Code/Code_Arguments.h"
#include "Files/Function/Function_Builtin.h"
#include "Files/Layer/Layer_Main.h"

// A builtin's name (or a whole message) as a template argument.
template <size_t N>
struct BuiltinText {
    char text[N];
    consteval BuiltinText(const char (&s)[N]) { std::copy_n(s, N, text); }
};

#define LAYER_BUILTIN(name)                                                                                  \
    void name([[maybe_unused]] ScriptValue& result, [[maybe_unused]] CInstance* self, CInstance*,            \
              [[maybe_unused]] int argc, [[maybe_unused]] ScriptValue* args)

// On a failed count: the message (when it has text), else "<name>() - wrong number of arguments",
// as a non-fatal runtime error. Returns ok.
bool LayerFn_Count(bool ok, const char* name, const char* message = "");
// The console lines of the family go to the error console.
void LayerFn_Report(const char* text);

// A layer argument: a string names the layer (ignoring case), anything else is its id.
CLayer* LayerFn_Layer(CRoom* room, const ScriptValue* args, int n);

// The element argument's record in the target room: the data of a background element, a sprite,
// tile or tilemap element; null when missing or of another kind.
template <typename Record>
Record* LayerFn_Record(CRoom* room, int32_t id);
template <>
inline CLayerBackground* LayerFn_Record<CLayerBackground>(CRoom* room, int32_t id) {
    auto* element = Layer_As<CLayerBackgroundElement>(Layer_FindElement(room, id));
    return element ? element->data.get() : nullptr;
}
template <>
inline CLayerTilemap* LayerFn_Record<CLayerTilemap>(CRoom* room, int32_t id) {
    auto* element = Layer_As<CLayerTilemapElement>(Layer_FindElement(room, id));
    return element ? &element->map : nullptr;
}
template <typename Record>
Record* LayerFn_Record(CRoom* room, int32_t id) {
    return Layer_As<Record>(Layer_FindElement(room, id));
}

// How a setter reads its value: by the field's type (real, integer, boolean above 0.5), or as a
// 64-bit integer of which the low 32 bits are kept, or as "not exactly 0".
enum class LayerRead { ByType, Int64Low, NonZero };

template <typename T, LayerRead How>
T LayerFn_Read(const ScriptValue* args, int n) {
    if constexpr (How == LayerRead::Int64Low) return static_cast<T>(GetArgInt64(args, n));
    else if constexpr (How == LayerRead::NonZero) return GetArgReal(args, n) != 0;
    else if constexpr (std::is_same_v<T, bool>) return GetArgBool(args, n);
    else if constexpr (std::is_same_v<T, float>) return GetArgFloat(args, n);
    else return static_cast<T>(GetArgInt32(args, n));
}

// Integer fields are returned as reals; unsigned ones as unsigned values.
template <typename T>
double LayerFn_Out(T value) {
    if constexpr (std::is_same_v<T, bool>) return value ? 1 : 0;
    else return static_cast<double>(value);
}

template <typename>
struct LayerFieldOf;
template <typename C, typename T>
struct LayerFieldOf<T C::*> {
    using Record = C;
    using Type = T;
};

// Element setters: (element, value), result -1.
template <BuiltinText Name, auto Field, LayerRead How, BuiltinText Message>
LAYER_BUILTIN(F_LayerElementSet) {
    using F = LayerFieldOf<decltype(Field)>;
    result = MakeReal(-1);
    if (!LayerFn_Count(argc == 2, Name.text, Message.text)) return;
    if (auto* record = LayerFn_Record<typename F::Record>(Layer_GetTargetRoom(), GetArgInt32(args, 0)))
        record->*Field = LayerFn_Read<typename F::Type, How>(args, 1);
}

// Element getters: (element), result -1 on a wrong count, else the field or the not-found value.
template <BuiltinText Name, auto Field, int NotFound, BuiltinText Message>
LAYER_BUILTIN(F_LayerElementGet) {
    using F = LayerFieldOf<decltype(Field)>;
    result = MakeReal(-1);
    if (!LayerFn_Count(argc == 1, Name.text, Message.text)) return;
    result = MakeReal(NotFound);
    if (auto* record = LayerFn_Record<typename F::Record>(Layer_GetTargetRoom(), GetArgInt32(args, 0)))
        result = MakeReal(LayerFn_Out(record->*Field));
}

template <BuiltinText Name, auto Field, LayerRead How = LayerRead::ByType, BuiltinText Message = "">
constexpr BuiltinRow LayerFn_SetRow() {
    return {Name.text, F_LayerElementSet<Name, Field, How, Message>, 2, true};
}
template <BuiltinText Name, auto Field, int NotFound = -1, BuiltinText Message = "">
constexpr BuiltinRow LayerFn_GetRow() {
    return {Name.text, F_LayerElementGet<Name, Field, NotFound, Message>, 1, true};
}

// The layer of the first argument in the target room; the line for a missing layer (when it has
// text and the room exists) goes to the error console.
CLayer* LayerFn_FoundLayer(const ScriptValue* args, const char* missing = "");
// Adds a made element to the layer, active when the target room is the current room; its id.
int32_t LayerFn_AddMade(CLayer* layer, CLayerElement* element);

// (layer): the id of the layer's first element named as the layer, when it has the kind.
template <typename Element, BuiltinText Name, BuiltinText Missing = "">
LAYER_BUILTIN(F_LayerElementGetId) {
    result = MakeReal(-1);
    if (!LayerFn_Count(argc == 1, Name.text)) return;
    CLayer* layer = LayerFn_FoundLayer(args, Missing.text);
    if (const auto* e = layer ? Layer_As<Element>(Layer_FindElementByName(layer, layer->name)) : nullptr)
        result = MakeReal(e->id);
}

// (layer, element id): 1 when the layer's first element of that id has the kind.
template <typename Element, BuiltinText Name, BuiltinText Missing = "">
LAYER_BUILTIN(F_LayerElementExists) {
    result = MakeReal(0);
    if (!LayerFn_Count(argc == 2, Name.text)) return;
    if (CLayer* layer = LayerFn_FoundLayer(args, Missing.text))
        result = MakeReal(Layer_As<Element>(Layer_FindElementInLayer(layer, GetArgInt32(args, 1))) ? 1 : 0);
}

// (element): releases an element of any kind (instances are not destroyed); an empty dynamic layer
// goes with it.
template <BuiltinText Name>
LAYER_BUILTIN(F_LayerElementDestroy) {
    result = MakeReal(-1);
    if (LayerFn_Count(argc == 1, Name.text)) Layer_DestroyElement(Layer_GetTargetRoom(), GetArgInt32(args, 0), true, false);
}

// Registrars of the groups, in registration order.
void LayerFn_AddLayerFunctions();
void LayerFn_AddBackgroundFunctions();
void LayerFn_AddSpriteFunctions();
void LayerFn_AddTilemapFunctions();
void LayerFn_AddTileFunctions();
