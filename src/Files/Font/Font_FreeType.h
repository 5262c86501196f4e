// The FreeType library that every run-time font's face is opened from, and the run-time fonts'
// settings.
#pragma once

// Starts the library once ("Error while initialising FreeType %d" on the error console).
void Font_InitFreeType();
// A 26.6 fixed-point value rounded up to whole pixels.
int Font_Ceil26Dot6(long value);
// Fonts added later render grey levels (antialias 3) while on, the default, else monochrome.
void Font_SetAddAntialias(bool on);
bool Font_GetAddAntialias();
