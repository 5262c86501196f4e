// The language tables ("LANG"): N entry keys and, per language, its name, its region and N texts.
// The texts point into the loaded game data. No other part of the runner reads them yet.
#pragma once

#include "Files/Runner/Runner_Form.h"

void Language_Load(const GameChunk& chunk);
void Language_Free();

int Language_Count();
int Language_EntryCount();
// -1 when the chunk held no language, else 0.
int Language_Current();
const char* Language_Key(int entry);
const char* Language_Name(int language);
const char* Language_Region(int language);
const char* Language_Text(int language, int entry);
