#include "Files/Support/Support_Data_Structures.h"

namespace {
constinit Mutex g_dsMutex{"DsMutex"};
} // namespace

Mutex& DsMutex() {
    return g_dsMutex;
}

DsMapServices& DsMap_Services() {
    static DsMapServices services;
    return services;
}

int DsMap_CreateWithValues(const DsMapEntry* entries, int count) {
    const DsMapServices& services = DsMap_Services();
    return services.createWithValues ? services.createWithValues(entries, count) : -1;
}

void DsMap_Destroy(int index) {
    const DsMapServices& services = DsMap_Services();
    if (index >= 0 && services.destroy) services.destroy(index);
}
