// Object shapes: a short list of property slots laid out once as a variable map, so that each new
// object of that shape takes its map in one copy and its cells in one block. What an object is
// given is exactly what adding the slots to it one by one makes: the same map capacity, the same
// entries in the same places, cells of the object's default kind. The block is freed with the map.
//
// The runtime keeps the shapes it uses: those of the object literals made lately, by their
// property names, and those of Errors and Arrays; and the texts new objects and listings share. A
// shape holds while the name tables' generation it was made in stays.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "Files/Code/Code_Object.h"
#include "Files/Javascript/JS_Object.h"
#include "Files/Javascript/JS_Runtime.h"

struct JSShape {
    static constexpr int kMaxSlots = 8;
    VarMap* pattern = nullptr; // null until made
    int32_t cellCount = 0;     // the distinct slots
    // For each slot given, in the order given: its cell (a slot given twice has one cell).
    int8_t cellOf[kMaxSlots] = {};
    int32_t slotOfCell[kMaxSlots] = {};
    // The map entry holding each cell.
    uint8_t entryOfCell[kMaxSlots] = {};
    uint32_t generation = 0;
};

// Makes the shape of up to kMaxSlots slots (each >= 0), replacing what it held.
void JSShape_Make(JSShape& shape, const int32_t* slots, int count);
// Whether the shape is made and its slots still hold.
bool JSShape_Current(const JSShape& shape);
// Gives an object that has neither a map nor a slot array the shape's map, with its cells unset
// (the object's default kind), and answers the cells: cell k is the shape's k-th distinct slot.
// A shape of no slots gives nothing and answers null.
ScriptValue* JSShape_Give(const JSShape& shape, TNObjectBase* object);

// The shape of a new object's named properties, then of the fixed slots given (at most kMaxSlots
// in all), made anew when the name tables changed.
const JSShape& JSShape_Of(JSShape& shape, TNObjectBase* object, std::initializer_list<const char*> names,
                          std::initializer_list<int32_t> fixedSlots = {});

// A new property's value (taken over) and attributes in its unset cell.
inline void JS_PlaceNew(ScriptValue& cell, const ScriptValue& value, uint32_t attributes) {
    cell = value;
    cell.flags = attributes;
}
// A property's value (copied over what the cell held) with every attribute.
inline void JS_PlaceOver(ScriptValue& cell, const ScriptValue& value) {
    AssignValue(cell, value);
    cell.flags = kJSAllAttributes;
}

// An object literal's property names, in order (null for a name that is not a text), with their
// slots and the shape the slots make. The literal that takes the entry is filled by name and only
// recorded; the shape is made when the same names come again. A literal is kept over the first
// other one that passes it by.
struct JSLiteralSite {
    static constexpr int kTextBytes = 64;
    char texts[kTextBytes] = {}; // the names one after another, each with its terminating zero
    int32_t pairCount = 0;       // 0: the entry is empty
    uint32_t namedPairs = 0;     // bit p: pair p has a name
    // The named pairs' slots in pair order, found in the name tables' generation given.
    int32_t slots[JSShape::kMaxSlots] = {};
    int32_t slotCount = 0;
    uint32_t generation = 0;
    bool shapeMade = false; // the shape is the slots'
    bool passedBy = false;  // another literal came since this one last did
    JSShape shape;
};

// The shapes the runtime keeps (JSRuntime::shapes), made on first use.
struct JSShapeTable {
    static constexpr int kLiteralSites = 16;
    JSLiteralSite literals[kLiteralSites];
    JSShape error;           // an Error object: message, name, callstack and its prototype link
    JSShape constructorLink; // the object the prototype link of an Error or Array holds: constructor
    JSShape array;           // an Array: length, its prototype link and its element store
    // The texts every Error shares (a text never changes, so one record serves every value of it):
    // each type's name, and the empty call stack. Null until first used.
    RefString* errorNames[kJSErrorTypeCount] = {};
    RefString* emptyText = nullptr;
    // The name of each slot as listings hand it out, by slot (null: none made yet).
    std::vector<RefString*> slotNames;
};
JSShapeTable& JS_Shapes();
// Frees the shapes and releases the texts (the runtime's reset and shutdown).
void JS_FreeShapes();
// A text value of a record, holding its own reference.
ScriptValue JS_TextValue(RefString* record);
// A text value of the record a table entry holds, made from the text on first use.
ScriptValue JS_SharedText(RefString*& record, const char* text);
// A text value of a slot's name (its text given), shared with every listing of that slot while
// the slot keeps that name.
ScriptValue JS_SlotNameText(int32_t slot, const char* text);

// Fills a new object literal (an object with neither a map nor a slot array) from its
// (name, value) pairs, as giving each named pair's slot its value in turn with every attribute
// does: a later pair with the same name overwrites an earlier one.
void JS_FillLiteral(TNObjectBase* object, int argc, const ScriptValue* args);
