// The data-structure lock "DsMutex", which guards the map table, every map and the asynchronous
// request list, and the least of the map table that the asynchronous events need: making a map
// from values and destroying one. The containers themselves plug in through the services.
#pragma once

#include "Files/Support/Support_Mutex.h"

// One process-wide lock, re-entrant for the thread that holds it, never destroyed.
Mutex& DsMutex();

// Holds DsMutex for the life of a scope.
class DSLock {
public:
    DSLock() { DsMutex().Lock(); }
    ~DSLock() { DsMutex().Unlock(); }
    DSLock(const DSLock&) = delete;
    DSLock& operator=(const DSLock&) = delete;
};

// One entry of a map made from values: a real, or a string when text is not null.
struct DsMapEntry {
    const char* key;
    double real;
    const char* text;
};

struct DsMapServices {
    int (*createWithValues)(const DsMapEntry* entries, int count) = nullptr;
    void (*destroy)(int index) = nullptr;
};
DsMapServices& DsMap_Services();

// A new map holding the entries; its index, or -1 when there are no maps.
int DsMap_CreateWithValues(const DsMapEntry* entries, int count);
// Destroys the map and empties its slot; nothing for a negative index.
void DsMap_Destroy(int index);
