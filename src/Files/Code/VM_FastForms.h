// Direct forms that a prepared buffer uses for the arithmetic and comparisons of numbers.
#pragma once

#include <cstdint>

#include "Files/Code/VM_Exec.h"

// The direct form for the instruction, or null when the general handler serves it.
VMHandler VM_FastForm(uint32_t word);
