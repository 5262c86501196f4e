// Lists the names of an object's properties one at a time: a String object's indices, its named
// slots in the map's order, then its elements as decimal texts, and, when asked, the same for each
// object of the prototype chain. A string, number or boolean is listed as its wrapper object would
// be (a text's indices, then its wrapper prototype's chain) without making the wrapper.
// Internal names ("[[" and more) are left out unless asked for; a name is listed once, from the
// nearest object that holds it (a nearer property hides a farther one even when not enumerable).
// Iterators over the chain are children made on demand. Every live iterator keeps the objects it
// walks for the collector.
#pragma once

#include <cstdint>
#include <memory>

#include "Files/Code/Code_Object.h"

class GCMarker;

class CPropertyIterator {
public:
    enum State : int32_t { kStringIndices, kNamedSlots, kElements, kDone };

    // Lists the properties sharing a bit with mask (mask bit 0 clear: every present property).
    CPropertyIterator(TNObjectBase* object, uint32_t mask);
    // Lists a primitive's properties (a value JS_WrapperPrototype wraps), always up the chain.
    CPropertyIterator(const ScriptValue& primitive, uint32_t mask);
    // A child over a prototype of shadowRoot, the object the listing started from; for a listing
    // that started from a primitive, shadowRoot is the wrapper prototype and primitive the value.
    CPropertyIterator(TNObjectBase* object, uint32_t mask, TNObjectBase* shadowRoot,
                      const ScriptValue* shadowPrimitive = nullptr);
    ~CPropertyIterator();
    CPropertyIterator(const CPropertyIterator&) = delete;
    CPropertyIterator& operator=(const CPropertyIterator&) = delete;

    // The next own entry, unfiltered: its name as a new string (empty for the end of the elements)
    // and a copy of its value; false once the own properties are done.
    bool NextRaw(ScriptValue& name, ScriptValue& value);
    // The next name that qualifies, as a new string; false at the end.
    bool Next(ScriptValue& name);

    bool walkPrototypes = false;
    bool includeInternal = false;

    // Marks the objects of every live iterator.
    static void MarkAll(GCMarker& marker);

private:
    bool Qualifies(const char* name, const ScriptValue& value) const;
    bool Shadowed(const char* name) const;
    void Mark(GCMarker& marker) const;
    void Link();

    TNObjectBase* object_;
    State state_ = kStringIndices;
    int32_t position_ = 0;
    uint32_t attributeMask_;
    TNObjectBase* shadowRoot_ = nullptr;
    // A listing of a primitive: the root's own copy of it, and what its children read.
    ScriptValue primitive_ = MakeKind(VALUE_UNSET);
    const ScriptValue* shadowPrimitive_ = nullptr;
    bool chainDone_ = false;
    std::unique_ptr<CPropertyIterator> child_;
    // The live top-level iterators (children are reached through their parents).
    CPropertyIterator* previous_ = nullptr;
    CPropertyIterator* next_ = nullptr;
};
