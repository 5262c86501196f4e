// The machine's identifier: the systemd or D-Bus machine id, else "NOT SUPPORTED".
#pragma once

#include <string>

std::string GetMachineGuid();
// Where the identifier comes from; null restores the machine's own (tests give their own).
void Machine_SetGuidSource(std::string (*source)());
