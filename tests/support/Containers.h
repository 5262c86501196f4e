// What the container tests share: fresh tables and precision for each test, the text forms as
// strings, values to fill containers with, and a visitor that records what a Mark hands it.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "Files/Code/Code_Value.h"
#include "Files/Support/Support_Data_Structures.h"

namespace tarn::test {

// Frees every container and puts the DS precision back to 1e-8 at the end of the scope.
class FreshContainers {
public:
    FreshContainers() = default;
    ~FreshContainers();
    FreshContainers(const FreshContainers&) = delete;
    FreshContainers& operator=(const FreshContainers&) = delete;
};

// A memory-manager text as a string (freed); "(null)" for null.
std::string TakeText(char* text);
// A short description of a value: "3" for reals, "'a'" for strings, "i7" for int32, "u" for
// undefined, and "kind N" for the rest.
std::string Describe(const ScriptValue& value);

// The entries of a live map as "key=value" texts, sorted (a map walks by bucket, not by
// insertion): reals by "%g", 64-bit integers in decimal, strings as their text. Empty for no map.
std::vector<std::string> MapEntries(int index);

// Values that release what they hold at the end of the test.
class Values {
public:
    Values() = default;
    ~Values();
    Values(const Values&) = delete;
    Values& operator=(const Values&) = delete;
    const ScriptValue& Text(const char* text);
    // A real carrying the list or the map mark, naming the container of that index.
    static ScriptValue MarkedList(int index);
    static ScriptValue MarkedMap(int index);

private:
    std::deque<ScriptValue> held_; // references to its values stay valid
};

class RecordingVisitor final : public IDsValueVisitor {
public:
    void Visit(const ScriptValue& value) override { seen.push_back(Describe(value)); }
    std::vector<std::string> seen;
};

} // namespace tarn::test

namespace tarn::test {
// Describe of the value under a string key of a live map; "missing" when there is none.
std::string MapValue(int map, const char* key);
} // namespace tarn::test
