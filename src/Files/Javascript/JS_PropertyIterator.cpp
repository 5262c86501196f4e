/*
 * Walks an object's properties as a small state machine and filters what it finds. NextRaw
 * advances the state and hands out raw entries; Next drops those that don't qualify and, once the
 * own entries are used up, goes on through a child iterator over the next prototype. A child
 * carries the object the listing started from, so that it can skip names a nearer object holds.
 * Top-level iterators link themselves into a global list, through which MarkAll reaches them and
 * their children.
 */
#include "Files/Javascript/JS_PropertyIterator.h"

#include <cstring>

#include "Files/Base/StringHelpers.h"
#include "Files/Code/Code_GC.h"
#include "Files/Javascript/JS_Object.h"
#include "Files/Javascript/JS_PrimitiveBase.h"
#include "Files/Javascript/JS_Shape.h"
#include "Files/Javascript/JS_String.h"
#include "Files/Variable/Variable_Names.h"

namespace {
// Added to a slot number before Variable_GetName is asked: slot 5 is looked up as 100005.
constexpr int32_t kNameBase = 100000;
CPropertyIterator* liveIterators = nullptr;

void SetIndexName(ScriptValue& name, int32_t index) {
    char text[kIntegerTextSize];
    FormatInteger(text, sizeof text, index);
    name = MakeString(text);
}

bool IsInternal(const char* name) {
    // Tested left to right, so a short name stops at its terminator. "[[" alone is an ordinary
    // name, "[[x" an internal one.
    return name[0] == '[' && name[1] == '[' && name[2] != '\0';
}

// A copy of a property's value to look at: an object that the slot owns (a String object's UTF-16
// copy) stays the slot's, so that freeing the copy leaves it alone.
void CopyToLookAt(ScriptValue& value, const ScriptValue& cell) {
    CopyValue(value, cell);
    if (value.Kind() == VALUE_PTR) value.flags &= ~kValueFlagOwned;
}
} // namespace

// Passes a null shadowRoot, which marks the iterator as top-level, and then links it. The
// constructor it delegates to doesn't link, because children use it directly.
CPropertyIterator::CPropertyIterator(TNObjectBase* object, uint32_t mask)
    : CPropertyIterator(object, mask, nullptr) {
    Link();
}

CPropertyIterator::CPropertyIterator(const ScriptValue& primitive, uint32_t mask)
    : object_(nullptr), attributeMask_(mask) {
    walkPrototypes = true;
    // The iterator's own copy, released in the destructor, keeps the text alive for the whole
    // listing, including the children that point to it.
    CopyValue(primitive_, primitive);
    primitive_.flags = 0;
    Link();
}

CPropertyIterator::CPropertyIterator(TNObjectBase* object, uint32_t mask, TNObjectBase* shadowRoot,
                                     const ScriptValue* shadowPrimitive)
    : object_(object), attributeMask_(mask), shadowRoot_(shadowRoot), shadowPrimitive_(shadowPrimitive) {
    // NextRaw uses the map without a check, so an object without one starts as done. Its
    // prototypes are still listed when walkPrototypes is set.
    if (!object || !object->map) state_ = kDone;
}

void CPropertyIterator::Link() {
    next_ = liveIterators;
    if (next_) next_->previous_ = this;
    liveIterators = this;
}

CPropertyIterator::~CPropertyIterator() {
    FreeValue(primitive_);
    if (shadowRoot_) return; // a child is on no list
    if (previous_) previous_->next_ = next_;
    if (next_) next_->previous_ = previous_;
    if (liveIterators == this) liveIterators = next_;
}

bool CPropertyIterator::NextRaw(ScriptValue& name, ScriptValue& value) {
    if (state_ == kStringIndices) {
        // A String object's indices are read from its text, not stored.
        const int32_t count = object_ ? JS_StringIndexCount(object_) : JS_PrimitiveIndexCount(primitive_);
        if (position_ < count) {
            SetIndexName(name, position_++);
            // The entry carries undefined instead of the character; the flags are what Qualifies
            // looks at.
            value = MakeUndefined();
            value.flags = kJSAllAttributes;
            return true;
        }
        state_ = object_ ? kNamedSlots : kDone; // a primitive has no stored properties
        position_ = 0;
    }
    if (state_ == kNamedSlots) {
        int32_t slot = 0;
        // In this state position_ is the map's cursor, not an index, which is why it is set to 0
        // before and after.
        ScriptValue** cell = object_->map->Next(position_, &slot);
        if (cell) {
            const char* text = Variable_GetName(nullptr, -1, slot + kNameBase);
            name = JS_SlotNameText(slot, text ? text : "");
            CopyToLookAt(value, **cell);
            return true;
        }
        state_ = kElements;
        position_ = 0;
    }
    if (state_ == kElements) {
        // The store is read afresh each time: the loop's body may shorten it.
        TNObjectBase* store = JS_ElementStore(object_);
        if (store && position_ < store->slotCount) {
            SetIndexName(name, position_);
            // An element whose value is unset is handed out as well; Next drops it through
            // Qualifies.
            CopyToLookAt(value, *store->GetSlot(position_++));
            return true;
        }
        state_ = kDone;
    }
    return false;
}

bool CPropertyIterator::Qualifies(const char* name, const ScriptValue& value) const {
    if (!includeInternal && IsInternal(name)) return false;
    if (value.Kind() == VALUE_UNSET) return false;
    // One shared bit is enough: with mask 3, flags 2 pass and flags 4 don't.
    if ((attributeMask_ & kJSEnumerable) && !(value.flags & attributeMask_)) return false;
    return !shadowRoot_ || !Shadowed(name);
}

// A property of a prototype is hidden by the same name on any object nearer the start.
bool CPropertyIterator::Shadowed(const char* name) const {
    if (shadowPrimitive_ && JS_PrimitiveOwns(*shadowPrimitive_, name)) return true;
    // Stops before object_ itself. In a chain A, B, C started at A, the child over C asks A and
    // then B.
    for (TNObjectBase* o = shadowRoot_; o && o != object_; o = o->prototype) {
        ScopedValue own;
        JS_GetOwnProperty(o, &*own, name);
        if (own->Kind() != VALUE_UNSET) return true;
    }
    return false;
}

bool CPropertyIterator::Next(ScriptValue& name) {
    while (state_ != kDone) {
        ScriptValue found = MakeUndefined();
        // Declared inside the loop so that the copy is released on each pass. The name needs its
        // own FreeValue unless it goes to the caller.
        ScopedValue value(MakeKind(VALUE_UNSET));
        if (!NextRaw(found, *value)) break;
        const char* text = Value_GetStringText(found);
        if (text && Qualifies(text, *value)) {
            name = found;
            return true;
        }
        FreeValue(found);
    }
    if (!walkPrototypes || chainDone_) return false;
    if (!child_) {
        // A null object also counts as a primitive here, but its primitive_ is unset, so no
        // prototype is found and the listing ends.
        const bool fromPrimitive = !object_ && !shadowRoot_;
        TNObjectBase* start = fromPrimitive ? JS_WrapperPrototype(primitive_) : object_ ? object_->prototype : nullptr;
        if (!start) return false;
        child_ = std::make_unique<CPropertyIterator>(start, attributeMask_,
                                                     shadowRoot_ ? shadowRoot_ : fromPrimitive ? start : object_,
                                                     fromPrimitive ? &primitive_ : shadowPrimitive_);
        child_->walkPrototypes = true;
    }
    // A child that runs out makes a child of its own, so the walk goes one level deeper for each
    // prototype.
    if (child_->Next(name)) return true;
    child_.reset();
    chainDone_ = true; // nothing is listed again
    return false;
}

void CPropertyIterator::Mark(GCMarker& marker) const {
    marker.MarkObject(object_);
    marker.MarkObject(shadowRoot_);
    if (child_) child_->Mark(marker);
}

// Belongs to the collector's marking: without it, an object whose last reference the loop's body
// drops could be freed while it is being listed.
void CPropertyIterator::MarkAll(GCMarker& marker) {
    for (const CPropertyIterator* iterator = liveIterators; iterator; iterator = iterator->next_)
        iterator->Mark(marker);
}
