// Array.prototype.sort: a quicksort on the element store with the middle slot as pivot (not
// stable). It recurses into the smaller part and loops over the larger, so the depth stays
// logarithmic; a comparison function may change the array, so the store is read afresh after every
// call and the sort stops when the length changed.
#include <cstring>

#include "Files/Code/Code_GCRoots.h"
#include "Files/Javascript/JS_Array.h"
#include "Files/Javascript/JS_Convert.h"
#include "Files/Javascript/JS_Exception.h"
#include "Files/Javascript/JS_Function.h"
#include "Files/Javascript/JS_Object.h"

namespace {
enum class Outcome { kOrdered, kException, kConversion, kChanged };

class Sorter {
public:
    Sorter(TNObjectBase* array, CScriptRef* compare)
        : array_(array), compare_(compare), store_(JS_ElementStore(array)), count_(store_->slotCount) {}

    Outcome Sort(int32_t lo, int32_t hi) {
        while (lo < hi) {
            int32_t b = 0;
            const Outcome outcome = Partition(lo, hi, b);
            if (outcome != Outcome::kOrdered) return outcome;
            if (b - lo < hi - b) {
                if (const Outcome inner = Sort(lo, b - 1); inner != Outcome::kOrdered) return inner;
                lo = b + 1;
            } else {
                if (const Outcome inner = Sort(b + 1, hi); inner != Outcome::kOrdered) return inner;
                hi = b - 1;
            }
        }
        return Outcome::kOrdered;
    }

private:
    void Swap(int32_t i, int32_t j) {
        if (i == j) return;
        const ScriptValue held = store_->slots[i];
        store_->slots[i] = store_->slots[j];
        store_->slots[j] = held;
    }

    Outcome Partition(int32_t lo, int32_t hi, int32_t& b) {
        Swap((lo + hi) / 2, lo);
        b = lo;
        for (int32_t i = lo + 1; i <= hi; ++i) {
            int order = 0;
            const Outcome outcome = Compare(i, lo, order);
            if (outcome != Outcome::kOrdered) return outcome;
            if (order < 0) Swap(++b, i);
        }
        Swap(lo, b);
        return Outcome::kOrdered;
    }

    // Both values are held while the comparison runs: script code it calls may move the store.
    Outcome Compare(int32_t i, int32_t pivot, int& order) {
        ScriptValue pair[2] = {RetainValue(store_->slots[i]), RetainValue(store_->slots[pivot])};
        const Outcome outcome = compare_ ? UserCompare(pair, order) : DefaultCompare(pair[0], pair[1], order);
        FreeValue(pair[0]);
        FreeValue(pair[1]);
        if (outcome != Outcome::kOrdered) return outcome;
        store_ = JS_ElementStore(array_);
        return store_ && store_->slotCount == count_ ? Outcome::kOrdered : Outcome::kChanged;
    }

    // The sign of the function's answer truncated toward zero.
    Outcome UserCompare(ScriptValue (&pair)[2], int& order) {
        ScopedValue answer;
        if (JS_Call(nullptr, *answer, compare_, 2, pair) != 0) return Outcome::kException;
        ScriptValue number = MakeReal(0);
        JS_ToNumber(number, *answer);
        const double n = number.Kind() == VALUE_REAL ? number.real : 0;
        order = n <= -1 ? -1 : n >= 1 ? 1 : 0;
        return Outcome::kOrdered;
    }

    // Undefined last, then the texts by their bytes.
    static Outcome DefaultCompare(const ScriptValue& x, const ScriptValue& y, int& order) {
        if (x.Kind() == VALUE_UNDEFINED) return (order = 1, Outcome::kOrdered);
        if (y.Kind() == VALUE_UNDEFINED) return (order = -1, Outcome::kOrdered);
        ScopedValue a;
        ScopedValue b;
        int code = JS_ToString(*a, x);
        if (code == 0) code = JS_ToString(*b, y);
        if (code != 0) return code == 1 ? Outcome::kConversion : Outcome::kException;
        const int difference = std::strcmp(Value_GetStringText(*a), Value_GetStringText(*b));
        order = difference < 0 ? -1 : difference > 0 ? 1 : 0;
        return Outcome::kOrdered;
    }

    TNObjectBase* array_;
    CScriptRef* compare_;
    TNObjectBase* store_;
    int32_t count_;
};
} // namespace

JS_BUILTIN(F_ArrayProto_sort) {
    TNObjectBase* array = JS_ThisArray(self);
    if (!array) return;
    CScriptRef* compare = nullptr;
    if (argc > 0) {
        compare = JS_IsCallable(args[0]) ? JS_FunctionOf(args[0]) : nullptr;
        if (!compare) {
            JS_ThrowTypeError("Could not call comparison function from Array.prototype.sort");
            return;
        }
    }
    const GCRootScope root(array);
    Sorter sorter(array, compare);
    const Outcome outcome = sorter.Sort(0, JS_ElementStore(array)->slotCount - 1);
    if (outcome == Outcome::kException) return;
    if (outcome == Outcome::kConversion) {
        JS_ThrowTypeError("Could not convert array entry to string in call to Array.prototype.sort.");
        return;
    }
    result = MakeObjectValue(array);
}
