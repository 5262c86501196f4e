// Virtual keys: rectangles of the GUI layer that act as a key or a mouse button while a pointer is
// down inside them. Records 0 to 31 respond to pointers (the hit state of a step is one 32-bit
// mask); all 128 can be made, shown, drawn, saved and deleted. Each step's input update tests the
// previous frame's pointers against them; each frame the visible ones are drawn as white
// rectangles over the finished image. Main thread only.
#pragma once

#include <cstdint>
#include <vector>

class IniFile;
struct SavedVirtualKey;

inline constexpr int kVirtualKeyCount = 128;
inline constexpr int16_t kVirtualKeyInUse = 1, kVirtualKeyVisible = 2;

struct VirtualKey {
    int16_t flags = 0;                                // in use, visible; 0 is free
    int16_t index = 0;                                // its own place in the table; handles are index + 1
    int32_t left = 0, top = 0, right = 0, bottom = 0; // GUI coordinates, right and bottom excluded
    int32_t width = 0, height = 0;
    int32_t u = 0, v = 0; // kept, not drawn
    int32_t key = 0;      // 0 to 255, 0 for none
    int32_t button = 0;   // 1 to 3 when key is 0
};

// The table exists from the first of these calls (the options' section is read before the input
// module starts) until IO_VirtualKey_FreeTable; the records are then zero, each with its index.
void IO_VirtualKey_CreateTable();
void IO_VirtualKey_FreeTable();
VirtualKey* IO_VirtualKey_Get(int index); // null outside the table
int IO_VirtualKey_Count();

// The first free record, or none (also without a table).
VirtualKey* IO_VirtualKey_FindFree();
void IO_VirtualKey_Delete(int index);
void IO_VirtualKey_DeleteAll();
// What virtual_key_add does: a free record in use and hidden over (x, y, w, h) driving the key;
// its handle, or -1 when none is free.
int IO_VirtualKey_Add(int x, int y, int width, int height, int key);
// The section "IO_VIRTUAL_BUTTONS" of the options ini.
void IO_LoadVirtualButtons(const IniFile& ini);
// Once a step, from the input update.
void IO_VirtualKey_Update();
// Once a frame, after the step and before the frame ends.
void IO_VirtualKey_Draw();
// The saved-game block: the records as they stand, and back (more than the table holds is refused
// by the reader).
void IO_VirtualKey_Save(std::vector<SavedVirtualKey>& keys);
void IO_VirtualKey_Load(std::vector<SavedVirtualKey>& keys);

// A window point in GUI coordinates through the window-to-GUI matrix (the identity until the room
// draw keeps one), evaluated in double precision and rounded to single.
void IO_WindowToGUI(float x, float y, float& guiX, float& guiY);
