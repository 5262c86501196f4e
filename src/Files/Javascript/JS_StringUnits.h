// UTF-16 copies shared by the String objects and methods that read one text. Texts never change,
// so the runtime keeps the copies of the texts it read most recently and hands them out again: a
// method called on a string primitive in a loop finds the copy made for the first call instead of
// decoding the whole text again.
#pragma once

#include <cstdint>

#include "Files/Code/Code_Value.h"
#include "Files/Javascript/JS_UTF16.h"

struct JSUnits {
    explicit JSUnits(const char* text) : copy(text) {}
    C_UTF16String copy;
    int32_t refCount = 1;
};

// The copy of a string value's text, holding a reference for the caller (null str: the empty text).
JSUnits* JS_AcquireUnits(const ScriptValue& text);
void JS_ReleaseUnits(JSUnits* units);
// Drops what the runtime keeps (its reset and shutdown).
void JS_ClearUnitsCache();

// A reference held for a scope.
class JSUnitsRef {
public:
    JSUnitsRef() = default;
    explicit JSUnitsRef(const ScriptValue& text) : units_(JS_AcquireUnits(text)) {}
    ~JSUnitsRef() { JS_ReleaseUnits(units_); }
    JSUnitsRef(const JSUnitsRef&) = delete;
    JSUnitsRef& operator=(const JSUnitsRef&) = delete;

    // Takes over the caller's reference.
    void Reset(JSUnits* units) {
        JS_ReleaseUnits(units_);
        units_ = units;
    }
    // Adds a reference of its own.
    void Hold(JSUnits* units) {
        if (units) ++units->refCount;
        Reset(units);
    }
    const C_UTF16String& operator*() const { return units_->copy; }
    const C_UTF16String* operator->() const { return &units_->copy; }

private:
    JSUnits* units_ = nullptr;
};

// What a String object's "[[PrimitiveValue_UTF16]]" owns (an owned ptr value): one reference.
class JSUnitsHandle final : public ScriptOwnedObject {
public:
    explicit JSUnitsHandle(JSUnits* units) : units(units) {}
    ~JSUnitsHandle() override { JS_ReleaseUnits(units); }
    JSUnitsHandle(const JSUnitsHandle&) = delete;
    JSUnitsHandle& operator=(const JSUnitsHandle&) = delete;

    JSUnits* const units;
};
