// The game's variables: the tags that GameVars.h gives every name (its slot, or for a builtin
// variable its place in the link record), and the references to a variable's cell that reading an
// instance or the global object with a tag gives (`self[hsp]`, `global[moedas]`). A cell is the
// runtime's own: saved games, `with`, other.var and the debugger see what the game's code sees.
#pragma once

#include "Files/Code/Code_Object.h"
#include "Game/Face/Operators.h"

namespace game {

// The kind a name holds by design: a hint for the code's types, never a change of meaning.
enum class VarKind { Real, Text, Any, Array };

template <VarKind K>
struct InstanceVar {
    int slot;
};
template <VarKind K>
struct GlobalVar {
    int slot;
};
// A global that instances also use as their own variable: the same slot either way.
template <VarKind K>
struct SharedVar {
    int slot;
};
// Builtin variables, by their record in the link record's variable-name table.
struct InstanceBuiltin {
    int record;
};
struct InstanceBuiltinArray {
    int record;
};
struct GlobalBuiltin {
    int record;
};
struct GlobalBuiltinArray {
    int record;
};

namespace face {
// Writes a value into a cell as the runtime writes a declared variable: the cell's attributes are
// kept (a cell that was unset takes all three).
inline void StoreCell(ScriptValue& cell, const ScriptValue& value) {
    const uint32_t attributes = Value_SlotAttributes(cell);
    AssignValue(cell, value);
    Value_KeepAttributes(cell, attributes);
}
inline void StoreCell(ScriptValue& cell, double d) {
    if (cell.Kind() == VALUE_REAL) {
        cell.real = d;
        return;
    }
    StoreCell(cell, MakeReal(d));
}

// What every reference offers over its LoadInto and Store: truth, the compound assignments, and
// the value read.
template <typename Ref>
class RefOps : public RefBase {
public:
    explicit operator bool() const {
        Operand v(Self());
        return Truth(v.get());
    }
    // The value now (a copy: a text or array is shared).
    Value Get() const {
        Operand v(Self());
        return Value(v.get());
    }
    operator Value() const { return Get(); }
    // The value used as a number (ValueToReal).
    Real AsReal() const { return Get().AsReal(); }

    template <typename R>
        requires kIsOperand<R>
    const Ref& operator+=(const R& r) const {
        return Self().template Modify<Arith::Add>(r);
    }
    template <typename R>
        requires kIsOperand<R>
    const Ref& operator-=(const R& r) const {
        return Self().template Modify<Arith::Sub>(r);
    }
    template <typename R>
        requires kIsOperand<R>
    const Ref& operator*=(const R& r) const {
        return Self().template Modify<Arith::Mul>(r);
    }
    template <typename R>
        requires kIsOperand<R>
    const Ref& operator/=(const R& r) const {
        return Self().template Modify<Arith::Div>(r);
    }

    // Read, change, write back: a variable without a cell of its own (a reference with a cell of its
    // own changes it in place instead, hiding this).
    template <Arith op, typename R>
    const Ref& Modify(const R& r) const {
        Value v = Get();
        AssignInPlace<op>(v.raw(), r);
        Self().Store(v.raw());
        return Self();
    }

protected:
    const Ref& Self() const { return static_cast<const Ref&>(*this); }
    // What every reference's assignments do: the value given, stored as a runtime value. A text
    // gets a record of its own, which the variable keeps (an operand only lends its text).
    template <typename T>
    const Ref& Assign(const T& v) const {
        if constexpr (kIsText<T>) {
            const Value text(v);
            Self().Store(text.raw());
        } else {
            Operand o(v);
            Self().Store(o.get());
        }
        return Self();
    }
};

// The two assignments of a reference: `ref = value` and `ref = other ref` (which stores the value,
// never rebinds the reference).
#define GAME_REF_ASSIGNMENTS(Ref)                                                                     \
    template <typename T>                                                                             \
        requires ::game::face::kIsOperand<T>                                                          \
    const Ref& operator=(const T& v) const {                                                          \
        return Assign(v);                                                                             \
    }                                                                                                 \
    const Ref& operator=(const Ref& v) const { return Assign(v); }
} // namespace face

// One element of an array variable: `a[i]` (a single index n is row n / 32000, column n % 32000).
// Reading a variable that holds no array, or past its end, is the runtime's error; writing makes the
// variable an array (its own copy when another value shares it) and grows it.
class ElementRef : public face::RefOps<ElementRef> {
public:
    ElementRef(ScriptValue* cell, int32_t index) : cell_(cell), index_(index) {}
    void LoadInto(face::Operand& out) const {
        if (!cell_) return out.See(nullptr);
        out.See(Value_IndexArray(*cell_, index_));
    }
    void Store(const ScriptValue& value) const {
        if (cell_) Array_SetValueKeepingFlags(*cell_, value, index_);
    }
    GAME_REF_ASSIGNMENTS(ElementRef)

private:
    ScriptValue* cell_;
    int32_t index_;
};

// A declared variable's cell in an object (an instance, the global object); none reads as
// undefined and takes no writes.
template <VarKind K>
class SlotRef : public face::RefOps<SlotRef<K>> {
public:
    explicit SlotRef(ScriptValue* cell) : cell_(cell) {}
    SlotRef(const SlotRef&) = default; // a copy names the same cell; assigning one stores through it
    ScriptValue* Cell() const { return cell_; }
    void LoadInto(face::Operand& out) const { out.See(cell_); }
    void Store(const ScriptValue& value) const {
        if (cell_) face::StoreCell(*cell_, value);
    }
    template <typename T>
        requires face::kIsOperand<T>
    const SlotRef& operator=(const T& v) const {
        if constexpr (face::kIsPlainNumber<T>) {
            if (cell_) face::StoreCell(*cell_, face::PlainNumber(v));
            return *this;
        } else {
            return this->Assign(v);
        }
    }
    const SlotRef& operator=(const SlotRef& v) const { return this->Assign(v); }
    // In place, as the runtime's compound assignments change a variable.
    template <face::Arith op, typename R>
    const SlotRef& Modify(const R& r) const {
        if (cell_) face::AssignInPlace<op>(*cell_, r);
        return *this;
    }
    // The text of a text value, null for any other kind.
    const char* Text() const { return cell_ ? Value_GetStringText(*cell_) : nullptr; }
    // `a[i]`, and `a[i, j]` as At(i, j).
    ElementRef operator[](int32_t index) const { return ElementRef(cell_, index); }
    ElementRef At(int32_t row, int32_t column) const { return ElementRef(cell_, row * kArrayRowStride + column); }

private:
    ScriptValue* cell_;
};

using RealRef = SlotRef<VarKind::Real>;
using TextRef = SlotRef<VarKind::Text>;
using ValueRef = SlotRef<VarKind::Any>;
using ArrayRef = SlotRef<VarKind::Array>;

} // namespace game
