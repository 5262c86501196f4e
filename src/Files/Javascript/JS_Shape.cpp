#include "Files/Javascript/JS_Shape.h"

#include <cassert>
#include <cstring>

#include "Files/Javascript/JS_Object.h"
#include "Files/Javascript/JS_Runtime.h"
#include "Files/Variable/Variable_Names.h"
#include "Platform/MemoryManager.h"

namespace {
constexpr int kMaxPairs = JSShape::kMaxSlots;

void FreePattern(JSShape& shape) {
    MemDelete(shape.pattern);
    shape = JSShape{};
}

// The cell of a distinct slot, added as the next cell when it is new.
int8_t CellFor(JSShape& shape, int32_t slot) {
    for (int8_t k = 0; k < shape.cellCount; ++k)
        if (shape.slotOfCell[k] == slot) return k;
    shape.slotOfCell[shape.cellCount] = slot;
    return static_cast<int8_t>(shape.cellCount++);
}

// The entry of the literal table a list of names goes to.
JSLiteralSite& SiteFor(const char* const* names, int pairs) {
    uint32_t hash = static_cast<uint32_t>(pairs);
    for (int p = 0; p < pairs; ++p)
        hash = (hash ^ (names[p] ? static_cast<unsigned char>(names[p][0]) + 1u : 0u)) * 0x9E3779B1u;
    return JS_Shapes().literals[(hash >> 16) % JSShapeTable::kLiteralSites];
}

// Whether the entry holds these names, in this order, and their slots still hold.
bool Holds(const JSLiteralSite& site, const char* const* names, int pairs) {
    if (site.pairCount != pairs || site.generation != Variable_NameGeneration()) return false;
    const char* stored = site.texts;
    for (int p = 0; p < pairs; ++p) {
        const bool named = (site.namedPairs >> p) & 1u;
        if (!names[p] || !named) {
            if (names[p] || named) return false;
            continue;
        }
        const char* name = names[p];
        while (*name && *name == *stored) {
            ++name;
            ++stored;
        }
        if (*name != *stored) return false;
        ++stored; // past the terminating zero
    }
    return true;
}

// A pair's value (copied) in the slot of its name, with every attribute.
void PlaceInSlot(TNObjectBase* object, int32_t slot, const ScriptValue& value) {
    JS_PlaceOver(*object->GetSlot(slot), value);
}

// The general fill: each named pair's slot found by its name in turn.
void FillByName(TNObjectBase* object, int argc, const ScriptValue* args) {
    for (int i = 0; i + 1 < argc; i += 2) {
        const char* name = Value_GetStringText(args[i]);
        if (!name) continue;
        PlaceInSlot(object, JS_LiteralNameSlot(object, name), args[i + 1]);
    }
}

// Appends a name and its terminating zero to the entry's texts from `bytes` on (moved past it);
// false when it does not fit.
bool AppendText(JSLiteralSite& site, int& bytes, const char* name) {
    for (int at = bytes; at < JSLiteralSite::kTextBytes; ++at) {
        site.texts[at] = *name;
        if (!*name++) {
            bytes = at + 1;
            return true;
        }
    }
    return false;
}

// The fill by name of a literal the entry does not hold. The entry takes its names and their
// slots on the way (it is left empty when they do not fit it) unless it holds a literal that
// has not been passed by since it last came: that one is kept this once. The shape waits for the
// names' next use, so that literals taking the same entry in turn cost little more than filling
// by name.
void FillAndRecord(JSLiteralSite& site, TNObjectBase* object, const char* const* names, const ScriptValue* args,
                   int pairs) {
    const bool record = site.pairCount == 0 || site.passedBy;
    site.passedBy = !record;
    if (record) {
        site.pairCount = 0;
        site.shapeMade = false;
    }
    bool fits = record;
    int bytes = 0;
    int count = 0;
    uint32_t named = 0;
    for (int p = 0; p < pairs; ++p) {
        const char* name = names[p];
        if (!name) continue;
        const int32_t slot = JS_LiteralNameSlot(object, name);
        PlaceInSlot(object, slot, args[2 * p + 1]);
        fits = fits && slot >= 0 && AppendText(site, bytes, name);
        if (!fits) continue;
        site.slots[count++] = slot;
        named |= 1u << p;
    }
    if (!fits) return;
    site.slotCount = count;
    site.namedPairs = named;
    site.generation = Variable_NameGeneration();
    site.pairCount = pairs;
}
} // namespace

void JSShape_Make(JSShape& shape, const int32_t* slots, int count) {
    assert(count <= JSShape::kMaxSlots);
    FreePattern(shape);
    shape.pattern = MemNew<VarMap>(static_cast<uint32_t>(TNObjectBase::kInitialMapCapacity));
    for (int i = 0; i < count; ++i) {
        assert(slots[i] >= 0);
        const int32_t cells = shape.cellCount;
        shape.cellOf[i] = CellFor(shape, slots[i]);
        if (shape.cellCount > cells) shape.pattern->Insert(slots[i], nullptr); // as AddMapSlot inserts
    }
    for (int k = 0; k < shape.cellCount; ++k)
        shape.entryOfCell[k] = static_cast<uint8_t>(shape.pattern->FindIndex(shape.slotOfCell[k]));
    shape.generation = Variable_NameGeneration();
}

const JSShape& JSShape_Of(JSShape& shape, TNObjectBase* object, std::initializer_list<const char*> names,
                          std::initializer_list<int32_t> fixedSlots) {
    if (JSShape_Current(shape)) [[likely]]
        return shape;
    assert(names.size() + fixedSlots.size() <= JSShape::kMaxSlots);
    int32_t slots[JSShape::kMaxSlots];
    int count = 0;
    for (const char* name : names)
        slots[count++] = JS_LiteralNameSlot(object, name);
    for (const int32_t slot : fixedSlots)
        slots[count++] = slot;
    JSShape_Make(shape, slots, count);
    return shape;
}

bool JSShape_Current(const JSShape& shape) {
    return shape.pattern && shape.generation == Variable_NameGeneration();
}

ScriptValue* JSShape_Give(const JSShape& shape, TNObjectBase* object) {
    assert(!object->map && !object->slots);
    if (shape.cellCount == 0) return nullptr;
    return object->TakeMapLayout(*shape.pattern, shape.entryOfCell, shape.cellCount);
}

JSShapeTable& JS_Shapes() {
    JSShapeTable*& table = JS_Runtime().shapes;
    if (!table) [[unlikely]]
        table = MemNew<JSShapeTable>();
    return *table;
}

void JS_FreeShapes() {
    JSShapeTable*& table = JS_Runtime().shapes;
    if (!table) return;
    for (JSLiteralSite& site : table->literals)
        FreePattern(site.shape);
    FreePattern(table->error);
    FreePattern(table->constructorLink);
    FreePattern(table->array);
    for (RefString* record : table->errorNames)
        ReleaseStringRef(record);
    ReleaseStringRef(table->emptyText);
    for (RefString* record : table->slotNames)
        ReleaseStringRef(record);
    MemDelete(table);
    table = nullptr;
}

ScriptValue JS_TextValue(RefString* record) {
    ScriptValue value = MakeKind(VALUE_STRING);
    value.str = record;
    ++record->refCount;
    return value;
}

ScriptValue JS_SharedText(RefString*& record, const char* text) {
    if (!record) record = RefString_New(text);
    return JS_TextValue(record);
}

ScriptValue JS_SlotNameText(int32_t slot, const char* text) {
    constexpr int32_t kMaxSharedSlot = 1 << 16; // past it, names are made each time
    if (slot < 0 || slot >= kMaxSharedSlot) return MakeString(text);
    std::vector<RefString*>& names = JS_Shapes().slotNames;
    if (static_cast<size_t>(slot) >= names.size()) names.resize(static_cast<size_t>(slot) + 1, nullptr);
    RefString*& record = names[static_cast<size_t>(slot)];
    if (record && std::strcmp(record->text, text) != 0) {
        ReleaseStringRef(record);
        record = nullptr;
    }
    return JS_SharedText(record, text);
}

void JS_FillLiteral(TNObjectBase* object, int argc, const ScriptValue* args) {
    const int pairs = argc / 2;
    if (pairs == 0 || pairs > kMaxPairs) return FillByName(object, argc, args);
    const char* names[kMaxPairs];
    for (int p = 0; p < pairs; ++p)
        names[p] = Value_GetStringText(args[2 * p]);
    JSLiteralSite& site = SiteFor(names, pairs);
    if (!Holds(site, names, pairs)) return FillAndRecord(site, object, names, args, pairs);
    site.passedBy = false;
    if (!site.shapeMade) [[unlikely]] {
        JSShape_Make(site.shape, site.slots, site.slotCount);
        site.shapeMade = true;
    }
    ScriptValue* cells = JSShape_Give(site.shape, object);
    for (int p = 0, i = 0; p < pairs; ++p) {
        if (!names[p]) continue;
        JS_PlaceOver(cells[site.shape.cellOf[i++]], args[2 * p + 1]);
    }
}
