// The values one call hands on (a bound function's arguments ahead of the call's own, the elements
// of an apply list, a call padded to the declared argument count): a few live on the stack, a
// longer run on the heap, so the common call allocates nothing. The entries start unwritten: the
// caller writes every one it hands on.
#pragma once

#include <cstddef>
#include <memory>

#include "Files/Code/Code_Value.h"

class JSCallValues {
public:
    explicit JSCallValues(size_t count)
        : heap_(count > kOnStack ? std::make_unique_for_overwrite<ScriptValue[]>(count) : nullptr),
          values_(heap_ ? heap_.get() : local_), count_(count) {}
    JSCallValues(const JSCallValues&) = delete;
    JSCallValues& operator=(const JSCallValues&) = delete;

    ScriptValue* Data() { return values_; }
    int Count() const { return static_cast<int>(count_); }
    ScriptValue& operator[](size_t i) { return values_[i]; }
    // Entries from `from` to the end read as undefined.
    void FillUndefinedFrom(size_t from) {
        for (size_t i = from; i < count_; ++i)
            values_[i] = MakeUndefined();
    }

private:
    static constexpr size_t kOnStack = 16;
    ScriptValue local_[kOnStack];
    std::unique_ptr<ScriptValue[]> heap_;
    ScriptValue* values_;
    size_t count_;
};
