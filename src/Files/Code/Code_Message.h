// A message box with the game's title as its caption, through the runner's message service; on
// the error console when there is none (headless runs and tests).
#pragma once

void Code_MessageBox(const char* text);
