// The text form of a value, with nested arrays and a guard against printing an array inside itself.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "Files/Base/StringHelpers.h"
#include "Files/Code/Code_Error.h"
#include "Files/Code/Code_Numeric.h"
#include "Files/Code/Code_Value.h"
#include "Platform/MemoryManager.h"

namespace {
// The expansion guard: a counter of calls, the nesting depth, and the generation below which a print
// stamp allows expansion; the entries being expanded on the current path.
uint32_t g_callCounter = 0;
int g_depth = 0;
uint32_t g_generation = 0;
// The innermost allowed expansion. The chain runs outward through outer_ over objects on the
// stack, so a link is valid only while its scope is open.
const ValueTextExpansion* g_expandPath = nullptr;

// One lives in each ValueToString call, nested ones included, so each value printed advances the
// counter.
class DepthScope {
public:
    DepthScope() {
        ++g_callCounter;
        // The outermost call opens a new generation. Stamps left by earlier prints are below it
        // and do not block this one.
        if (g_depth == 0) g_generation = g_callCounter;
        ++g_depth;
    }
    ~DepthScope() { --g_depth; }
    DepthScope(const DepthScope&) = delete;
    DepthScope& operator=(const DepthScope&) = delete;
};

void AppendInteger(char*& cursor, char*& start, int& capacity, int64_t n) {
    char text[kIntegerTextSize];
    FormatInteger(text, sizeof text, n);
    ValueText_Append(cursor, start, capacity, text);
}

// A real equal to its 64-bit truncation without decimals, any other with two.
void AppendReal(char*& cursor, char*& start, int& capacity, double d) {
    // NaN equals nothing, so the comparison below would send it to the decimal formatter.
    if (std::isnan(d)) {
        ValueText_Append(cursor, start, capacity, "NaN");
        return;
    }
    const int64_t whole = TruncToInt64(d);
    // 3.0 prints as 3 and -0.0 as 0, since -0.0 == 0.0; 2.5 truncates to 2, differs and keeps its
    // decimals.
    if (static_cast<double>(whole) == d) {
        AppendInteger(cursor, start, capacity, whole);
        return;
    }
    char text[kTwoDecimalsTextSize];
    FormatReal(text, sizeof text, d, RealFormat{.precision = 2});
    ValueText_Append(cursor, start, capacity, text);
}

void AppendPointer(char*& cursor, char*& start, int& capacity, const void* pointer) {
    char text[24];
    std::snprintf(text, sizeof text, "%p", pointer);
    ValueText_Append(cursor, start, capacity, text);
}

// One row holding 1 and 2 gives "{ { 1,2 },  }": the last row ends in a comma too. A null array,
// one without rows and one the guard refuses all give "{  }".
void AppendArray(char*& cursor, char*& start, int& capacity, RefArray* array) {
    ValueText_Append(cursor, start, capacity, "{ ");
    if (array) {
        // Must outlive the loop: it keeps the array on the expansion path while its elements
        // print.
        const ValueTextExpansion expansion(array, array->printStamp);
        if (expansion.Allowed()) {
            for (int32_t r = 0; r < array->rowCount; ++r) {
                const ArrayRow& row = array->rows[r];
                ValueText_Append(cursor, start, capacity, "{ ");
                for (int32_t c = 0; c < row.length; ++c) {
                    if (c > 0) {
                        ValueText_Append(cursor, start, capacity, ",");
                        // Lets a later element of the row expand an array that an earlier one
                        // already printed. With B = {5} in the row B,B: the outer call is 1, B is
                        // stamped 2, its 5 is call 3, and the comma raises the generation to 3, so
                        // the second B (2 < 3) expands again.
                        g_generation = g_callCounter;
                    }
                    ValueToString(cursor, start, capacity, row.items[c]);
                }
                ValueText_Append(cursor, start, capacity, " }, ");
            }
        }
    }
    ValueText_Append(cursor, start, capacity, " }");
}

void AppendObject(char*& cursor, char*& start, int& capacity, TNObjectBase* object) {
    if (!object) {
        ValueText_Append(cursor, start, capacity, "null");
        return;
    }
    // With no appendText service set, an object adds nothing.
    if (const auto appendText = Value_ObjectServices().appendText)
        appendText(object, cursor, start, capacity);
}
} // namespace

ValueTextExpansion::ValueTextExpansion(const void* entry, uint32_t& printStamp)
    : entry_(entry), outer_(g_expandPath), allowed_(false) {
    // The stamp alone cannot stop a cycle, because the generation may have moved past the stamp of
    // an array that is still open. The walk along the path catches that case.
    for (const ValueTextExpansion* e = g_expandPath; e; e = e->outer_)
        if (e->entry_ == entry) return;
    if (printStamp >= g_generation) return;
    // The counter is never below the generation here, so meeting the entry again in the same
    // generation is refused.
    printStamp = g_callCounter;
    allowed_ = true;
    g_expandPath = this;
}

ValueTextExpansion::~ValueTextExpansion() {
    // A refused expansion never joined the path and must leave it alone.
    if (allowed_) g_expandPath = outer_;
}

// A null start means no buffer yet, and cursor is then not read. The text must lie outside the
// buffer, since growing may move it.
void ValueText_Append(char*& cursor, char*& start, int& capacity, const char* text) {
    const size_t length = std::strlen(text);
    const size_t used = start ? static_cast<size_t>(cursor - start) : 0;
    const size_t needed = used + length + 1;
    if (!start || needed > static_cast<size_t>(capacity)) {
        // Doubles, or takes the exact need if larger: capacity 256 with 250 used and 10 to add
        // needs 261 and grows to 512.
        const size_t grown = std::max(2 * static_cast<size_t>(capacity), needed);
        start = static_cast<char*>(MEM_REALLOC(start, grown));
        if (!start) MemoryManager_OutOfMemory(grown);
        capacity = static_cast<int>(grown);
        cursor = start + used;
    }
    // Copies the terminator too, so the buffer is a complete string after each append; the cursor
    // stays on the terminator.
    std::memcpy(cursor, text, length + 1);
    cursor += length;
}

void ValueToString(char*& cursor, char*& start, int& capacity, const ScriptValue& value) {
    // Must come before the switch: the stamps taken below use the counter it advances.
    const DepthScope depth;
    switch (value.Kind()) {
    case VALUE_REAL:
        AppendReal(cursor, start, capacity, value.real);
        break;
    case VALUE_STRING:
        if (const char* text = Value_GetStringText(value)) ValueText_Append(cursor, start, capacity, text);
        break;
    case VALUE_ARRAY:
        AppendArray(cursor, start, capacity, value.arr);
        break;
    case VALUE_PTR:
        AppendPointer(cursor, start, capacity, value.ptr);
        break;
    case VALUE_INT32:
        AppendInteger(cursor, start, capacity, value.i32);
        break;
    case VALUE_INT64:
        AppendInteger(cursor, start, capacity, value.i64);
        break;
    case VALUE_BOOL:
        // A boolean is held in the real field; whatever is not 0 prints as 1.
        ValueText_Append(cursor, start, capacity, value.real == 0.0 ? "0" : "1");
        break;
    case VALUE_UNDEFINED:
        ValueText_Append(cursor, start, capacity, "undefined");
        break;
    case VALUE_OBJECT:
        AppendObject(cursor, start, capacity, value.obj);
        break;
    case VALUE_UNSET:
        RaiseError("STRING argument is unset");
        break;
    default:
        break; // vec3, vec4, vec44, accessor, null and iterator have no text
    }
}

// The caller frees the result with MemFree. The capacity must be at least 1 for the terminator.
char* Value_NewText(const ScriptValue& value, int initialCapacity) {
    char* start = static_cast<char*>(MEM_ALLOC(static_cast<size_t>(initialCapacity), false));
    if (!start) MemoryManager_OutOfMemory(static_cast<size_t>(initialCapacity));
    // A kind that appends nothing still yields a valid empty string.
    start[0] = '\0';
    char* cursor = start;
    int capacity = initialCapacity;
    ValueToString(cursor, start, capacity, value);
    return start;
}

void StringBuilder::AppendValue(const ScriptValue& value) {
    // 256 is only the starting size; longer texts grow the block.
    char* scratch = Value_NewText(value, 256);
    AppendText(scratch);
    MemFree(scratch);
}
