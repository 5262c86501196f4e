// Script values: the 16-byte record that game code, builtins and the runtime pass around, its kinds,
// the reference-counted string and array payloads, release and copy, array access with copy-on-write
// through the owner, and the conversions of a value to plain numbers and to text.
#pragma once

#include <cstddef>
#include <cstdint>

class TNObjectBase; // the object base class (objects belong to their owner or the collector)
class CodeByteStream;
struct RefString;
struct RefArray;

enum ValueKind : uint32_t {
    VALUE_REAL = 0,
    VALUE_STRING = 1,
    VALUE_ARRAY = 2,
    VALUE_PTR = 3,
    VALUE_VEC3 = 4,
    VALUE_UNDEFINED = 5,
    VALUE_OBJECT = 6,
    VALUE_INT32 = 7,
    VALUE_VEC4 = 8,
    VALUE_VEC44 = 9,
    VALUE_INT64 = 10,
    VALUE_ACCESSOR = 11,
    VALUE_NULL = 12,
    VALUE_BOOL = 13,
    VALUE_ITERATOR = 14,
    VALUE_UNSET = 0xFFFFFF, // a variable slot that was never written
};

// The kind word: the kind in its low 24 bits, marks set by the JSON reader in the top bits.
constexpr uint32_t kValueKindMask = 0xFFFFFF;
constexpr uint32_t kValueMarkList = 0x40000000; // a real that is a list handle
constexpr uint32_t kValueMarkMap = 0x80000000;  // a real that is a map handle
// Flags bit of a ptr value that owns the object it points to.
constexpr uint32_t kValueFlagOwned = 8;

// The index that means "no index": the operation applies to the whole value.
constexpr int32_t kNoIndex = INT32_MIN;
// A single index n addresses row n / 32000, column n % 32000.
constexpr int32_t kArrayRowStride = 32000;

struct ScriptValue {
    union {
        double real; // real and bool
        int32_t i32;
        int64_t i64;
        void* ptr;
        RefString* str;
        RefArray* arr;
        TNObjectBase* obj;
    };
    uint32_t flags;
    uint32_t kind;

    ValueKind Kind() const { return static_cast<ValueKind>(kind & kValueKindMask); }

    // The saved form (saved games and the global-variable block): the kind word, then the payload by
    // kind. Deserialise releases what the value held; on damaged or short data it leaves the value
    // undefined and answers false. A saved pointer is not restored as an address: it reads as null.
    void Serialise(CodeByteStream& stream) const;
    bool Deserialise(CodeByteStream& stream);
};
static_assert(sizeof(ScriptValue) == 16, "a script value is 16 bytes");

// A shared text. The text may live in the record's own block: it is never freed or replaced on its
// own; a changed text is a new record.
struct RefString {
    char* text; // NUL-terminated, from the memory manager, or null
    int32_t refCount;
    int32_t length; // bytes, without the NUL
};

struct ArrayRow {
    int32_t length;
    int32_t capacity; // elements the block was asked to hold (it may hold more)
    ScriptValue* items;
};

struct RefArray {
    int32_t refCount;
    ArrayRow* rows;
    ScriptValue* owner; // the value the array was made for or first copied into, or null
    uint32_t printStamp;
    int32_t rowCount;
};

// An object that a ptr value may own (flags bit 3): made with MemNew (this base first) and deleted
// through its virtual destructor when the value is released.
class ScriptOwnedObject {
public:
    virtual ~ScriptOwnedObject() = default;
};

// What values ask of the script-object runtime, which installs these at start-up. Without it no
// object is callable, objects print nothing and read as NaN.
struct ScriptObjectServices {
    bool (*isCallable)(TNObjectBase* object) = nullptr;
    // Appends the object's "toString" text; it guards its own expansion with ValueTextExpansion.
    void (*appendText)(TNObjectBase* object, char*& cursor, char*& start, int& capacity) = nullptr;
    // The number conversion of a string or object value for the argument readers.
    double (*toNumber)(const ScriptValue& value) = nullptr;
};
void Value_SetObjectServices(const ScriptObjectServices& services);
const ScriptObjectServices& Value_ObjectServices();

// Plain values.
constexpr ScriptValue MakeReal(double d) {
    ScriptValue v{};
    v.real = d;
    v.kind = VALUE_REAL;
    return v;
}
constexpr ScriptValue MakeBool(bool b) {
    ScriptValue v = MakeReal(b ? 1.0 : 0.0);
    v.kind = VALUE_BOOL;
    return v;
}
constexpr ScriptValue MakeInt32(int32_t n) {
    ScriptValue v{};
    v.i64 = 0;
    v.i32 = n;
    v.kind = VALUE_INT32;
    return v;
}
constexpr ScriptValue MakeInt64(int64_t n) {
    ScriptValue v{};
    v.i64 = n;
    v.kind = VALUE_INT64;
    return v;
}
constexpr ScriptValue MakeKind(ValueKind kind) {
    ScriptValue v{};
    v.i64 = 0;
    v.kind = kind;
    return v;
}
constexpr ScriptValue MakeUndefined() {
    return MakeKind(VALUE_UNDEFINED);
}

// Release and copy.
// Releases the payload of a string, array or owned ptr (the kinds that hold one).
void FreeValuePayload(ScriptValue& value);
// Releases the payload by kind; kind and flags are left for the caller.
inline void FreeValue(ScriptValue& value) {
    if (((value.kind - 1) & 0xFFFFFC) == 0) FreeValuePayload(value); // kinds 1 to 4
}
// Releases the payload and leaves the value undefined (flags 0, payload 0).
inline void ClearValue(ScriptValue& value) {
    FreeValue(value);
    value = MakeUndefined();
}
// Copying in two steps, for writes whose source may move or be released in between: a bitwise copy
// holding one more reference to the string or array (no owner is set yet), then its placing, where
// an array without an owner gets the destination as its owner.
inline ScriptValue RetainValue(const ScriptValue& src) {
    // Field by field: a value just written in parts is read back the same way, without a stall.
    ScriptValue copy;
    copy.i64 = src.i64;
    copy.flags = src.flags;
    copy.kind = src.kind;
    if (copy.Kind() == VALUE_STRING && copy.str) ++copy.str->refCount;
    if (copy.Kind() == VALUE_ARRAY && copy.arr) ++copy.arr->refCount;
    return copy;
}
inline void PlaceRetained(ScriptValue& dest, const ScriptValue retained) {
    dest.i64 = retained.i64;
    dest.flags = retained.flags;
    dest.kind = retained.kind;
    if (retained.Kind() == VALUE_ARRAY && retained.arr && !retained.arr->owner) retained.arr->owner = &dest;
}
// Adds the references that a bitwise copy of a value holds, in place (an array without an owner
// gets the copy as its owner): for elements copied as a block.
inline void RetainCopied(ScriptValue& copy) {
    const ValueKind kind = copy.Kind();
    if (kind == VALUE_STRING) {
        if (copy.str) ++copy.str->refCount;
    } else if (kind == VALUE_ARRAY && copy.arr) {
        ++copy.arr->refCount;
        if (!copy.arr->owner) copy.arr->owner = &copy;
    }
}
// Copies kind word, flags and payload, adding a reference to a string or array (an array without an
// owner gets dest as its owner). The previous content of dest is not released.
inline void CopyValue(ScriptValue& dest, const ScriptValue& src) {
    PlaceRetained(dest, RetainValue(src));
}
// Releases dest's payload and copies src into it; src may live inside what dest releases.
inline void AssignValue(ScriptValue& dest, const ScriptValue& src) {
    if (&dest == &src) return;
    const ScriptValue retained = RetainValue(src);
    FreeValue(dest);
    PlaceRetained(dest, retained);
}

// Releases dest's payload and moves src's content into it (no reference is added; an array that src
// owned is owned by dest); src is left undefined.
inline void MoveValue(ScriptValue& dest, ScriptValue& src) {
    if (&dest == &src) return;
    const ScriptValue moved = src;
    src = MakeUndefined();
    FreeValue(dest);
    dest.i64 = moved.i64;
    dest.flags = moved.flags;
    dest.kind = moved.kind;
    if (moved.Kind() == VALUE_ARRAY && moved.arr && moved.arr->owner == &src) moved.arr->owner = &dest;
}

// Strings.
RefString* RefString_New(const char* text);
// Takes a memory-manager text of the given length (no copy is made).
RefString* RefString_Adopt(char* text, int32_t length);
// A record with room for a text of the given length in its own block, NUL-terminated at that
// length; the caller writes the text.
RefString* RefString_Allocate(size_t length);
void RefString_Release(RefString* record);
void ReleaseStringRef(RefString* record); // accepts null
// A new string record; the old payload is not released and the flags stay.
void CreateStringValue(ScriptValue& value, const char* text);
// Releases the old payload, sets flags 0 and makes the value a string holding a copy of text.
void SetStringValue(ScriptValue& value, const char* text);
// As SetStringValue, sharing the given record (its count grows by 1).
void SetRefStringValue(ScriptValue& value, RefString* record);
// As SetStringValue, taking a memory-manager text of the given length.
void SetAdoptedStringValue(ScriptValue& value, char* text, int32_t length);
// As SetStringValue, taking a new record.
void SetNewStringValue(ScriptValue& value, RefString* record);
// A string value holding a new record with a copy of text (the caller releases it).
ScriptValue MakeString(const char* text);
// The text of a string value; null for other kinds or a null record.
const char* Value_GetStringText(const ScriptValue& value);
const char* ValueKindName(const ScriptValue& value);

// Arrays. Element operations take one index n (row n / 32000, column n % 32000).
RefArray* RefArray_New(ScriptValue* owner);
// A private copy owned by newOwner; the source loses one reference.
RefArray* RefArray_Duplicate(RefArray* array, ScriptValue* newOwner);
// The element slot at n, ready to be overwritten (the array made private and grown first); null for
// a negative row or column.
ScriptValue* ArrayElementForWrite(ScriptValue& value, int32_t n);
// The element at n for reading; raises the runtime error for a non-array or a bad index.
ScriptValue* Value_IndexArray(ScriptValue& value, int32_t n);
// The element at n of an array argument, or null.
ScriptValue* Array_GetElementForRead(const ScriptValue& value, int32_t n);
// Reads a variable slot (whole or element) into dest; false with real 0 and the pending index error
// when the element does not exist.
bool Array_GetValue(ScriptValue& dest, ScriptValue& slot, int32_t n);
// Writes src into element n of the array that arrayValue holds (already private).
void Array_SetElement(ScriptValue& arrayValue, const ScriptValue& src, int32_t n);
// Writes a variable slot, whole (n = kNoIndex) or one element.
void Array_SetValue(ScriptValue& slot, const ScriptValue& src, int32_t n);
// The result becomes a new one-row array of the reals.
void Array_FromReals(ScriptValue& result, const double* values, int32_t count);
// As Array_FromReals, but an entry with a text becomes a string holding a copy of it.
struct RealOrText {
    double real = 0;
    const char* text = nullptr;
};
void Array_FromRealsOrStrings(ScriptValue& result, const RealOrText* values, int32_t count);
// The attribute bits of a value's flags word (the script-object runtime's enumerable, configurable
// and writable); a slot that was unset takes all three. The other bits travel with the value.
inline constexpr uint32_t kValueAttributeBits = 7;
inline constexpr uint32_t kValueWritableBit = 4;
inline uint32_t Value_SlotAttributes(const ScriptValue& slot) {
    return slot.Kind() == VALUE_UNSET ? kValueAttributeBits : slot.flags & kValueAttributeBits;
}
inline void Value_KeepAttributes(ScriptValue& slot, uint32_t attributes) {
    slot.flags = (slot.flags & ~kValueAttributeBits) | attributes;
}
// Array_SetValue that keeps the slot's attributes.
inline void Array_SetValueKeepingFlags(ScriptValue& slot, const ScriptValue& src, int32_t n) {
    const uint32_t attributes = Value_SlotAttributes(slot);
    Array_SetValue(slot, src, n);
    Value_KeepAttributes(slot, attributes);
}

// The index error recorded by Array_GetValue and Array_SetElement; its reporters clear the flag.
struct ArrayIndexError {
    bool pending = false;
    int32_t row = 0;
    int32_t column = 0;
    int32_t rowCount = 0;
    int32_t rowLength = 0;
};
ArrayIndexError& Array_PendingIndexError();

// Conversions. An array converts through its element 0 (created or unshared when needed).
double ValueToReal(ScriptValue& value);
int32_t ValueToInt32(ScriptValue& value);
int64_t ValueToInt64(ScriptValue& value);
intptr_t ValueToPtr(ScriptValue& value);
bool ValueToBool(ScriptValue& value);

// Appends the text of a value to a growable memory-manager block given as the caller's write
// position, block start and capacity (all three may start null / 0).
void ValueToString(char*& cursor, char*& start, int& capacity, const ScriptValue& value);
void ValueText_Append(char*& cursor, char*& start, int& capacity, const char* text);
// The text of a value in a new memory-manager block (at least initialCapacity bytes) that the
// caller frees.
char* Value_NewText(const ScriptValue& value, int initialCapacity = 16);

// Guards one expansion of an array or object inside ValueToString: an entry already being expanded
// on the current path, or stamped since the last element separator, is not expanded again.
class ValueTextExpansion {
public:
    ValueTextExpansion(const void* entry, uint32_t& printStamp);
    ~ValueTextExpansion();
    ValueTextExpansion(const ValueTextExpansion&) = delete;
    ValueTextExpansion& operator=(const ValueTextExpansion&) = delete;
    bool Allowed() const { return allowed_; }

private:
    const void* entry_;
    const ValueTextExpansion* outer_;
    bool allowed_;
};

// A value that releases what it holds at the end of its scope.
class ScopedValue {
public:
    ScopedValue() : value_(MakeUndefined()) {}
    // Takes over what the value holds (no reference is added).
    explicit ScopedValue(const ScriptValue& held) : value_(held) {}
    ~ScopedValue() { FreeValue(value_); }
    ScopedValue(const ScopedValue&) = delete;
    ScopedValue& operator=(const ScopedValue&) = delete;
    ScriptValue& operator*() { return value_; }
    ScriptValue* operator->() { return &value_; }
    ScriptValue& Get() { return value_; }

private:
    ScriptValue value_;
};
