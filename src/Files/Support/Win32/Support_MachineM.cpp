#include "Files/Support/Win32/Support_MachineM.h"

#include <fstream>

namespace {
std::string (*g_source)() = nullptr;

// The first line of the first identifier file that has one.
std::string ReadMachineId() {
    for (const char* path : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
        std::ifstream file(path);
        std::string id;
        if (file && std::getline(file, id) && !id.empty()) return id;
    }
    return "NOT SUPPORTED";
}
} // namespace

std::string GetMachineGuid() {
    return g_source ? g_source() : ReadMachineId();
}

void Machine_SetGuidSource(std::string (*source)()) {
    g_source = source;
}
