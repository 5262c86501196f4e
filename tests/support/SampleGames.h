// Games that hold every chunk the loader reads, for tests that damage files on purpose and for the
// fuzzer's seeds.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

std::vector<uint8_t> EveryChunkGame(int version = 16, int majorVersion = 1);
// A game whose code is bytecode: code entries, variables of every scope and the builtin function
// "show_message" threaded through them, and (newer layout) a local-name table.
std::vector<uint8_t> BytecodeGame(int version = 16);

// One damage: a byte flipped, a word overwritten with a telling value, or the file cut short (with
// the FORM size fixed to the new length).
std::vector<uint8_t> DamagedCopy(const std::vector<uint8_t>& good, std::mt19937& random);
