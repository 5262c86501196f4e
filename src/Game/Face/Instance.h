// Instances as the game's code reaches them. Builtins act on the current self and other (the
// event's, or the `With` loop's); variables are reached through explicit handles: `self[hsp]`,
// `other[depth]`, `global[moedas]`, `Of(obj::oClock)[totalTime]` (the first instance read, every
// instance written), `for (Inst s : With(obj::oScreenResize)) s[pegouMoeda][0] = 1;`.
#pragma once

#include "Files/Code/Code_Error.h"
#include "Files/Code/Code_Instance.h"
#include "Files/Code/Code_With.h"
#include "Files/Variable/Variable_Global.h"
#include "Game/Face/BuiltinVars.h"

namespace game {

namespace face {
// The instances the builtins act on, and the frame of the innermost game code for the lines of its
// builtin calls. Main thread only.
struct Context {
    CInstance* self = nullptr;
    CInstance* other = nullptr;
    ScriptCallFrame* frame = nullptr;
};
inline Context& Current() {
    static constinit Context context;
    return context;
}
} // namespace face

// An instance (or the object that runs as self: the global object, a room's temporary instance),
// or none. Its variables through tags: `s[hsp]`, `s[x]`, `s[alarm][0]`.
class Inst {
public:
    constexpr Inst() = default;
    explicit constexpr Inst(CInstance* instance) : p_(instance) {}
    CInstance* Raw() const { return p_; }
    explicit operator bool() const { return p_ != nullptr; }
    // The instance's id; noone (-4) without an instance.
    int Id() const {
        const CInstance* instance = p_ ? Instance_OfSelf(p_) : nullptr;
        return instance ? instance->id : kTargetNoone;
    }
    friend bool operator==(Inst a, Inst b) { return a.p_ == b.p_; }

    template <VarKind K>
    SlotRef<K> operator[](InstanceVar<K> v) const {
        return SlotRef<K>(Cell(v.slot));
    }
    template <VarKind K>
    SlotRef<K> operator[](SharedVar<K> v) const {
        return SlotRef<K>(Cell(v.slot));
    }
    BuiltinRef operator[](InstanceBuiltin b) const { return BuiltinRef(p_, b.record); }
    BuiltinArrayRef operator[](InstanceBuiltinArray b) const { return BuiltinArrayRef(p_, b.record); }

private:
    ScriptValue* Cell(int slot) const { return p_ ? Instance_SelfObject(p_)->GetSlot(slot) : nullptr; }
    CInstance* p_ = nullptr;
};

// The current self and other (the event's, or the innermost `With` loop's instance and the one that
// runs the loop).
inline Inst Self() {
    return Inst(face::Current().self);
}
inline Inst Other() {
    return Inst(face::Current().other);
}

// The global object: the game's globals, and the builtin variables of the game as a whole.
struct GlobalHandle {
    template <VarKind K>
    SlotRef<K> operator[](GlobalVar<K> v) const {
        return SlotRef<K>(Cell(v.slot));
    }
    template <VarKind K>
    SlotRef<K> operator[](SharedVar<K> v) const {
        return SlotRef<K>(Cell(v.slot));
    }
    BuiltinRef operator[](GlobalBuiltin b) const { return BuiltinRef(face::Current().self, b.record); }
    BuiltinArrayRef operator[](GlobalBuiltinArray b) const { return BuiltinArrayRef(face::Current().self, b.record); }

private:
    static ScriptValue* Cell(int slot) {
        TNObjectBase* object = Variable_GlobalObject();
        return object ? object->GetSlot(slot) : nullptr;
    }
};
inline constexpr GlobalHandle global{};

// A variable of every instance a target designates: read from the first live one (undefined when
// there is none), written on all of them.
class TargetRef : public face::RefOps<TargetRef> {
public:
    TargetRef(int target, int slotOrId, bool builtin, int32_t index = kNoIndex)
        : target_(target), slotOrId_(slotOrId), builtin_(builtin), index_(index) {}
    void LoadInto(face::Operand& out) const;
    void Store(const ScriptValue& value) const;
    GAME_REF_ASSIGNMENTS(TargetRef)
    // An element of an array variable.
    TargetRef operator[](int32_t index) const { return TargetRef(target_, slotOrId_, builtin_, index); }

private:
    int target_;
    int slotOrId_;
    bool builtin_;
    int32_t index_;
};

// What a target names: -3 every instance, an object index its instances and its descendants', an
// instance id that instance.
class Target {
public:
    explicit constexpr Target(int target) : target_(target) {}
    int Raw() const { return target_; }
    template <VarKind K>
    TargetRef operator[](InstanceVar<K> v) const {
        return TargetRef(target_, v.slot, false);
    }
    template <VarKind K>
    TargetRef operator[](SharedVar<K> v) const {
        return TargetRef(target_, v.slot, false);
    }
    TargetRef operator[](InstanceBuiltin b) const { return TargetRef(target_, link::VariableId(b.record), true); }
    TargetRef operator[](InstanceBuiltinArray b) const { return TargetRef(target_, link::VariableId(b.record), true); }

private:
    int target_;
};

// A target from an object, an instance, or a value that holds an object index or an instance id.
inline constexpr int TargetOf(ObjectId object) {
    return object.index;
}
inline int TargetOf(Inst instance) {
    return instance.Id();
}
inline constexpr int TargetOf(int target) {
    return target;
}
template <typename T>
    requires face::kIsGameValue<T>
int TargetOf(const T& value) {
    face::Operand v(value);
    return face::IsNumberKind(v.get()) ? TruncToInt32(v.get().real) : ValueToInt32(v.get());
}
template <typename T>
Target Of(const T& target) {
    return Target(TargetOf(target));
}

// How many instances of the object (and of its descendants) the current room holds, the deactivated
// ones included: instance_number and instance_exists see only the active ones. Destroyed ones do
// not count.
int InstanceCountWithDeactivated(ObjectId object);

inline constexpr int all = kTargetAll;
inline constexpr int noone = kTargetNoone;

// `with (target)`: for (Inst s : With(target)) { ... } runs the body once for each live instance the
// target designates (gathered before the body runs), with that instance as the current self and the
// instance that runs the loop as the current other; both are restored however the loop ends.
class With {
public:
    template <typename T>
    explicit With(const T& target) {
        face::Context& c = face::Current();
        count_ = WithIteratorBegin(&iterator_, &c.self, &c.other, TargetOf(target));
    }
    ~With() {
        face::Context& c = face::Current();
        WithIteratorEnd(&iterator_, &c.self, &c.other);
    }
    With(const With&) = delete;
    With& operator=(const With&) = delete;

    class iterator {
    public:
        explicit iterator(With* with) : with_(with) {}
        Inst operator*() const { return Self(); }
        iterator& operator++() {
            if (!WithIteratorNext(&with_->iterator_, &face::Current().self)) with_ = nullptr;
            return *this;
        }
        bool operator!=(const iterator& o) const { return with_ != o.with_; }

    private:
        With* with_;
    };
    iterator begin() { return iterator(count_ > 0 ? this : nullptr); }
    iterator end() { return iterator(nullptr); }
    // How many instances the loop visits (0 or less: none).
    int Count() const { return count_; }

private:
    WithIterator iterator_{};
    int count_ = 0;
};

} // namespace game
