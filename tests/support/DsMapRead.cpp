/*
 * Looks up entries in the runner's maps by a text key and turns a miss into a value that a test
 * can tell apart. The lookups by key go through Entry.
 */
#include "support/DsMapRead.h"

#include <cmath>

#include "Files/Code/Code_Value.h"
#include "Files/Support/Support_Data_Structures.h"
#include "Files/Support/Support_DsMap.h"

namespace tarn::test {
namespace {
const DsMapEntry* Entry(int map, const char* key) {
    const CDS_Map* m = DS_GetMap(map);
    if (!m) return nullptr;
    ScriptValue k = MakeString(key);
    const DsMapEntry* entry = m->Find(k);
    // The key is a temporary for the search; the entry returned belongs to the map.
    FreeValue(k);
    return entry;
}
} // namespace

double MapReal(int map, const char* key) {
    const DsMapEntry* entry = Entry(map, key);
    // A value of another kind also gives NaN, which equals nothing, itself included.
    return entry && entry->value.Kind() == VALUE_REAL ? entry->value.real : std::nan("");
}

std::string MapText(int map, const char* key) {
    const DsMapEntry* entry = Entry(map, key);
    const char* text = entry ? Value_GetStringText(entry->value) : nullptr;
    return text ? text : "";
}

int MapSize(int map) {
    const CDS_Map* m = DS_GetMap(map);
    // -1 marks a missing map, 0 an empty one.
    return m ? m->Size() : -1;
}

std::vector<int> MapsWithKey(const char* key) {
    std::vector<int> maps;
    for (int i = 0; i < DS_Maps().Count(); ++i)
        if (Entry(i, key)) maps.push_back(i);
    return maps;
}

} // namespace tarn::test
