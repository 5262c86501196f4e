/*
 * Turns bytes into test programs and reports the first point where the script runtime and a simple
 * model disagree. For arrays, a reader decodes an operation and its operands, the runtime's method
 * and the model both carry it out, and then slots and capacity are compared. The model must
 * therefore copy the runtime's side effects on capacity as well as its results, because a later
 * length change depends on them. The second check needs no model: it turns two texts into numbers
 * and back and tests rules that must hold between comparisons.
 */
#include "support/ArrayModel.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Files/Base/StringHelpers.h"
#include "Files/Code/Code_GCRoots.h"
#include "Files/Code/Code_Instance.h"
#include "Files/Javascript/JS_Array.h"
#include "Files/Javascript/JS_Convert.h"
#include "Files/Javascript/JS_Object.h"

namespace tarn::test {
namespace {
// A model slot: -2 a hole, -1 undefined, else a small number.
constexpr int kHole = -2;
constexpr int kUndefined = -1;

// The slots never outnumber the capacity: Write grows the capacity first, and SetLength makes the
// two equal.
struct Model {
    std::vector<int> slots;
    // This must match the size given to JS_NewArray in ArrayModel_Check, or the first comparison
    // fails.
    size_t capacity = 8;

    // The store's growth for a write at index.
    void Write(size_t index, int value) {
        // From capacity 8, a write at index 8 gives max(12, 9) = 12, and one at index 20 gives
        // max(12, 21) = 21.
        if (index >= capacity) capacity = std::max(capacity * 3 / 2, index + 1);
        // A gap before the written index is filled with undefined, not with holes as in SetLength.
        if (index >= slots.size()) slots.resize(index + 1, kUndefined);
        slots[index] = value;
    }
    // Within the capacity the slots past the length are holes; slots added past it are undefined.
    void SetLength(size_t length) {
        // With 3 slots and capacity 8, length 10 makes slots 3 to 7 holes and slots 8 and 9
        // undefined. The two resizes must run in this order.
        if (length > capacity) {
            slots.resize(capacity, kHole);
            slots.resize(length, kUndefined);
        } else {
            slots.resize(length, kHole);
        }
        // Shrinking also cuts the capacity, so a push after length 4 grows it to max(6, 5) = 6.
        capacity = length;
    }
    // A deleted slot reads as undefined and not as a hole, and the length stays the same.
    void Delete(size_t index) {
        if (index < slots.size()) slots[index] = kUndefined;
    }
    // Moving a hole, or a slot past the end, deletes the target, so a hole turns into undefined
    // when it is moved.
    void Move(size_t from, size_t to) {
        if (from < slots.size() && slots[from] != kHole)
            Write(to, slots[from]);
        else
            Delete(to);
    }
};

class Reader {
public:
    Reader(const uint8_t* bytes, size_t size) : bytes_(bytes), size_(size) {}
    bool More() const { return at_ < size_; }
    // Once the bytes run out every operand is 0, so an operation cut short still decodes. A byte
    // of 37 with below 24 gives 13; below must not be 0.
    int Next(int below) { return at_ < size_ ? bytes_[at_++] % below : 0; }

private:
    const uint8_t* bytes_;
    size_t size_;
    size_t at_ = 0;
};

// The array is passed as both instances. The arguments are taken by value because the method needs
// a writable array of them.
ScriptValue Call(TRoutine method, TNObjectBase* array, std::vector<ScriptValue> args) {
    ScriptValue result = MakeUndefined();
    method(result, Instance_AsSelf(array), Instance_AsSelf(array), static_cast<int>(args.size()), args.data());
    return result;
}

void Drop(ScriptValue value) {
    FreeValue(value);
}

int SlotOf(const ScriptValue& value) {
    switch (value.Kind()) {
    case VALUE_UNSET:
        return kHole;
    case VALUE_UNDEFINED:
        return kUndefined;
    case VALUE_REAL:
        return static_cast<int>(value.real);
    default:
        // No model slot ever holds -100, so a value of an unexpected kind always shows up as a
        // difference.
        return -100;
    }
}

std::string Describe(const std::vector<int>& slots) {
    std::string out;
    for (const int slot : slots)
        out += (slot == kHole ? "~" : slot == kUndefined ? "u" : std::to_string(slot)) + ",";
    return out;
}

std::string Compare(TNObjectBase* array, const Model& model, int op) {
    const TNObjectBase* store = JS_ElementStore(array);
    std::vector<int> actual;
    for (int32_t i = 0; i < store->slotCount; ++i)
        actual.push_back(SlotOf(store->slots[i]));
    // Capacity is compared too, so a wrong growth step is caught at the operation that caused it
    // and not at a later length change.
    if (actual == model.slots && static_cast<size_t>(store->slotCapacity) == model.capacity) return "";
    return "after op " + std::to_string(op) + ": [" + Describe(actual) + "] capacity " +
           std::to_string(store->slotCapacity) + ", model [" + Describe(model.slots) + "] capacity " +
           std::to_string(model.capacity);
}

// The default sort's order: undefined last, then texts by bytes ("[[unknown]]" for a hole).
std::string SortText(int slot) {
    // "[" sorts above the digits, so holes come after all numbers. Undefined never needs a text
    // here, because the comparator settles it first.
    return slot == kHole ? "[[unknown]]" : std::to_string(slot);
}
} // namespace

std::string ArrayModel_Check(const uint8_t* bytes, size_t size) {
    ScriptValue made = MakeUndefined();
    TNObjectBase* array = JS_NewArray(made, 8);
    // The root keeps the array from being collected while the runtime's methods run; it lasts
    // until the function returns.
    const GCRootScope root(array);
    Model model;
    Reader in(bytes, size);
    while (in.More()) {
        const int op = in.Next(12);
        // Values are 0 to 9, so they can't be mistaken for the negative marks of holes and
        // undefined. Each call uses up a byte, so a case calls it once and gives both sides the
        // same value.
        const auto value = [&in] { return MakeReal(in.Next(10)); };
        switch (op) {
        case 0: { // push
            const ScriptValue v = value();
            Drop(Call(F_ArrayProto_push, array, {v}));
            model.Write(model.slots.size(), static_cast<int>(v.real));
            break;
        }
        case 1: { // pop
            const ScriptValue popped = Call(F_ArrayProto_pop, array, {});
            const int expected = model.slots.empty() ? kUndefined : model.slots.back();
            if (SlotOf(popped) != expected) return "pop gave " + std::to_string(SlotOf(popped));
            Drop(popped);
            // Popping an empty array leaves the capacity alone, while any other pop cuts it to the
            // new length.
            if (!model.slots.empty()) model.SetLength(model.slots.size() - 1);
            break;
        }
        case 2: { // a[i] = v
            // Indices reach 23, beyond the starting capacity of 8, so both gaps and growth occur.
            const size_t index = static_cast<size_t>(in.Next(24));
            const ScriptValue v = value();
            JS_Put(array, v, std::to_string(index).c_str(), false);
            model.Write(index, static_cast<int>(v.real));
            break;
        }
        case 3: { // length = n
            const size_t length = static_cast<size_t>(in.Next(24));
            JS_Put(array, MakeReal(static_cast<double>(length)), "length", false);
            model.SetLength(length);
            break;
        }
        case 4: { // shift
            const ScriptValue shifted = Call(F_ArrayProto_shift, array, {});
            const size_t n = model.slots.size();
            const int expected = n == 0 ? kUndefined : model.slots[0];
            if (SlotOf(shifted) != expected) return "shift gave " + std::to_string(SlotOf(shifted));
            Drop(shifted);
            // Going upwards reads each slot before it is overwritten. [5, hole, 7] becomes
            // [undefined, 7].
            for (size_t k = 1; k < n; ++k)
                model.Move(k, k - 1);
            if (n > 0) model.Delete(n - 1);
            // Unlike pop, shift sets the length even on an empty array, which brings the capacity
            // to 0.
            model.SetLength(n > 0 ? n - 1 : 0);
            break;
        }
        case 5: { // unshift
            const ScriptValue v = value();
            Drop(Call(F_ArrayProto_unshift, array, {v}));
            // Existing holes stay holes here, unlike in shift, and the capacity becomes exactly
            // the new length.
            model.slots.insert(model.slots.begin(), static_cast<int>(v.real));
            model.capacity = model.slots.size();
            break;
        }
        case 6: { // reverse
            Drop(Call(F_ArrayProto_reverse, array, {}));
            const size_t n = model.slots.size();
            // The middle slot of an odd length is not touched. A value facing a hole changes sides
            // and leaves undefined behind, so [4, hole] becomes [undefined, 4]; two facing holes
            // stay as they are.
            for (size_t low = 0; low < n / 2; ++low) {
                const size_t high = n - low - 1;
                const bool lower = model.slots[low] != kHole;
                const bool upper = model.slots[high] != kHole;
                const int l = model.slots[low];
                const int u = model.slots[high];
                if (lower && upper) {
                    model.slots[low] = u;
                    model.slots[high] = l;
                } else if (lower) {
                    model.slots[high] = l;
                    model.slots[low] = kUndefined;
                } else if (upper) {
                    model.slots[low] = u;
                    model.slots[high] = kUndefined;
                }
            }
            break;
        }
        case 7: { // indexOf
            const ScriptValue v = value();
            const ScriptValue found = Call(F_ArrayProto_indexOf, array, {v});
            // The sought value is 0 to 9, so holes and undefined never match.
            const auto at = std::find(model.slots.begin(), model.slots.end(), static_cast<int>(v.real));
            const double expected = at == model.slots.end() ? -1 : static_cast<double>(at - model.slots.begin());
            if (found.real != expected) return "indexOf gave " + std::to_string(found.real);
            break;
        }
        case 8: { // delete a[i]
            const size_t index = static_cast<size_t>(in.Next(24));
            ScriptValue deleted = MakeUndefined();
            JS_Delete(array, &deleted, std::to_string(index).c_str(), false);
            model.Delete(index);
            break;
        }
        case 9: { // sort
            Drop(Call(F_ArrayProto_sort, array, {}));
            // Two undefined slots compare as equal, which the sort needs for a consistent order.
            // [undefined, hole, 3, 1] becomes [1, 3, hole, undefined].
            std::stable_sort(model.slots.begin(), model.slots.end(), [](int x, int y) {
                if (x == kUndefined || y == kUndefined) return y == kUndefined && x != kUndefined;
                return SortText(x) < SortText(y);
            });
            break;
        }
        case 10: { // splice(start, 1, v)
            const int start = in.Next(8);
            const ScriptValue v = value();
            Drop(Call(F_ArrayProto_splice, array, {MakeReal(start), MakeReal(1), v}));
            const size_t n = model.slots.size();
            // A start past the end is clamped. With 3 slots, start 1 replaces slot 1 and the
            // length stays 3; start 7 becomes 3, removes nothing and the length grows to 4.
            const size_t at = std::min<size_t>(static_cast<size_t>(start), n);
            const size_t removed = at < n ? 1 : 0; // one element out, one in: nothing moves
            model.Write(at, static_cast<int>(v.real));
            // This also applies when the length does not change, because it cuts the capacity down
            // to the length.
            model.SetLength(n - removed + 1);
            break;
        }
        default: { // join, checked against the model's text
            const ScriptValue text = Call(F_ArrayProto_join, array, {});
            std::string expected;
            bool previousAbsent = false;
            for (size_t k = 0; k < model.slots.size(); ++k) {
                // No comma follows a hole, but one follows undefined: [1, hole, 2] gives "1,2" and
                // [1, undefined, 2] gives "1,,2".
                if (k > 0 && !previousAbsent) expected += ",";
                previousAbsent = model.slots[k] == kHole;
                if (model.slots[k] >= 0) expected += std::to_string(model.slots[k]);
            }
            const char* joined = Value_GetStringText(text);
            if (expected != (joined ? joined : "")) return "join gave " + std::string(joined ? joined : "");
            Drop(text);
            break;
        }
        }
        // Stopping at the first difference keeps the reported operation the one that caused it.
        if (std::string differs = Compare(array, model, op); !differs.empty()) return differs;
    }
    return "";
}

std::string ConversionModel_Check(const uint8_t* bytes, size_t size) {
    const char* text = size > 0 ? reinterpret_cast<const char*>(bytes) : "";
    const size_t split = BoundedLength(text, size);
    const std::string first(text, split);
    // The byte at split is skipped. With 5 bytes and split 2, the second text starts at byte 3 and
    // has at most 2 bytes.
    const std::string second = split < size ? std::string(text + split + 1, BoundedLength(text + split + 1, size - split - 1)) : "";
    ScriptValue x = MakeString(first.c_str());
    ScriptValue y = MakeString(second.c_str());
    std::string failure;
    for (const ScriptValue* value : {&x, &y}) {
        const double number = JS_StringToNumber(Value_GetStringText(*value));
        char digits[kJSNumberTextSize];
        JS_NumberToText(number, digits);
        const double back = JS_StringToNumber(digits);
        // NaN is unequal to itself, so it needs its own test: a number that is NaN must come back
        // as NaN.
        if (!(std::isnan(number) ? std::isnan(back) : back == number))
            failure = "round trip of " + std::string(digits);
    }
    ScriptValue xy = MakeUndefined();
    ScriptValue yx = MakeUndefined();
    JS_RelationalCompare(xy, x, y, true);
    JS_RelationalCompare(yx, y, x, true);
    // A result of 1 in both directions would mean x < y and y < x at once.
    if (xy.real == 1 && yx.real == 1) failure = "both texts are less than the other";
    // Comparing a text with a number makes the equality convert between kinds, and swapping the
    // sides must not change the answer.
    const ScriptValue number = MakeReal(JS_StringToNumber(second.c_str()));
    JS_AbstractEquals(xy, x, number);
    JS_AbstractEquals(yx, number, x);
    if (xy.real != yx.real) failure = "== is not symmetric";
    if (!JS_StrictEquals(x, x)) failure = "a text differs from itself";
    FreeValue(x);
    FreeValue(y);
    return failure;
}

} // namespace tarn::test
