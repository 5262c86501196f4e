/*
 * Turns pointers that are down inside on-screen rectangles into key and mouse button input, and
 * draws those rectangles. The records live in one static table, filled from the options ini, by
 * single additions or from a saved game. Each update converts the pointers to GUI coordinates,
 * gathers the hits in a bit mask and compares it with the mask of the update before. The
 * differences become pressed, held and released flags, merged into the shared input state. Drawing
 * reads the same records and maps them from GUI units to back buffer pixels.
 */
#include "Files/IO/IO_VirtualKeys.h"

#include <strings.h>

#include <cmath>
#include <cstring>

#include "Files/Base/IniFile.h"
#include "Files/Code/Code_Constant.h"
#include "Files/Debug/Debug_Overlay.h"
#include "Files/Graphics/Graphics_Support.h"
#include "Files/Graphics/Graphics_ViewMapping.h"
#include "Files/Graphics/Graphics_Window.h"
#include "Files/Graphics_API/Graphics_Batch.h"
#include "Files/Graphics_API/Graphics_Transform.h"
#include "Files/Graphics_API/Win32/Graphics_DisplayM.h"
#include "Files/IO/IO_State.h"
#include "Files/Run/Run_SaveFormat.h"

namespace {
constexpr int kPressingKeys = 32; // one bit each in the step's hit mask
constexpr int kTriangleList = 4;
constexpr int kPositionColourUV = 24;
constexpr const char* kSection = "IO_VIRTUAL_BUTTONS";

// Bit i of previousMask belongs to records[i], so a record must keep its place for its presses and
// releases to be matched.
struct VirtualKeyTable {
    bool exists = false;
    VirtualKey records[kVirtualKeyCount];
    int32_t count = 0;
    uint32_t previousMask = 0; // not reset by IO_Clear
} g_keys;

// The vertex layout of format 24.
struct Vertex {
    float x, y, z;
    uint32_t colour;
    float u, v;
};

// A named constant's value as a code 0 to 255: its integer part modulo 256 (0 without it).
int ConstantCode(const char* name) {
    const ScriptValue* value = Code_Constant_Find(name);
    if (!value) return 0;
    // For example, 300.7 is cut to 300 and gives the code 44.
    ScriptValue copy = *value; // read as a number, not kept
    return static_cast<int>(static_cast<int64_t>(std::trunc(ValueToReal(copy))) % 256);
}

// Names with VK_ go through the constant table; other text gives the code of its first byte, so
// "A" gives 65. Mouse names, empty text and text with a leading blank give 0, which means no key.
int KeyOf(const char* text) {
    if (strncasecmp(text, "VK_", 3) == 0) return ConstantCode(text);
    if (strncasecmp(text, "MB_", 3) == 0 || text[0] == ' ' || text[0] == '\t' || text[0] == 0) return 0;
    // The cast keeps bytes above 127 positive where char is signed; a negative code would be
    // refused by IO_VirtualKey_Update.
    return static_cast<unsigned char>(text[0]);
}

// Sets the three flags of the step's input only (OR): real input of the same step stays visible.
void Drive(uint8_t& pressed, uint8_t& held, uint8_t& released, bool now, bool edge) {
    // At most one of the three conditions holds per call: the first step of a contact gives
    // pressed, later steps give held, and the step after it ends gives released.
    pressed |= now && edge;
    held |= now && !edge;
    released |= !now && edge;
}

// The records' draw state: the debug overlay's window pixels over the whole back buffer; the
// viewport is put back afterwards.
class ScreenSpace {
public:
    ScreenSpace(int width, int height) {
        const TransformState& t = GR_Transform_State();
        // The viewport is copied out before the next call replaces it.
        saved_ = {t.viewportX, t.viewportY, t.viewportWidth, t.viewportHeight};
        GR_D3D_SetViewport(0, 0, width, height);
        DebugOverlayBeginDraw();
    }
    ~ScreenSpace() {
        // Undone in the reverse order of the constructor: the overlay state ends first, then the
        // viewport returns.
        DebugOverlayEndDraw();
        GR_D3D_SetViewport(saved_.x, saved_.y, saved_.width, saved_.height);
    }
    ScreenSpace(const ScreenSpace&) = delete;
    ScreenSpace& operator=(const ScreenSpace&) = delete;

private:
    struct {
        int x, y, width, height;
    } saved_; // the viewport
};
} // namespace

void IO_VirtualKey_CreateTable() {
    // An existing table is kept, so loading buttons or a saved game can call this without losing
    // records.
    if (g_keys.exists) return;
    g_keys = VirtualKeyTable{};
    g_keys.exists = true;
    g_keys.count = kVirtualKeyCount;
    for (int i = 0; i < kVirtualKeyCount; ++i)
        g_keys.records[i].index = static_cast<int16_t>(i);
}

void IO_VirtualKey_FreeTable() {
    // The fresh value also clears previousMask, so a new table does not begin with releases left
    // from the old one.
    g_keys = VirtualKeyTable{};
}

// Takes the table index, which is the handle less 1. The pointer leads into the table itself, so
// writes through it change the live record.
VirtualKey* IO_VirtualKey_Get(int index) {
    return g_keys.exists && index >= 0 && index < g_keys.count ? &g_keys.records[index] : nullptr;
}

int IO_VirtualKey_Count() {
    return g_keys.exists ? g_keys.count : 0;
}

VirtualKey* IO_VirtualKey_FindFree() {
    for (int i = 0; i < IO_VirtualKey_Count(); ++i)
        if (g_keys.records[i].flags == 0) return &g_keys.records[i];
    return nullptr;
}

void IO_VirtualKey_Delete(int index) {
    // Only the flags are cleared. The index has to survive, because IO_VirtualKey_Add and the ini
    // loader read it back from the free record.
    if (VirtualKey* key = IO_VirtualKey_Get(index)) key->flags = 0;
}

void IO_VirtualKey_DeleteAll() {
    for (int i = 0; i < IO_VirtualKey_Count(); ++i)
        g_keys.records[i].flags = 0;
}

// With x 10 and width 50, right becomes 60 and the key covers columns 10 to 59.
int IO_VirtualKey_Add(int x, int y, int width, int height, int key) {
    VirtualKey* record = IO_VirtualKey_FindFree();
    if (!record) return -1;
    // Read first, because the assignment below replaces the whole record.
    const int16_t index = record->index;
    *record = VirtualKey{kVirtualKeyInUse, index, x, y, x + width, y + height, width, height, 0, 0, key, 0};
    return index + 1;
}

void IO_LoadVirtualButtons(const IniFile& ini) {
    IO_VirtualKey_CreateTable();
    const int n = ini.ReadInt(kSection, "NUM_BUTTONS", 0);
    ini.ReadString(kSection, "TEXTURE", ""); // read, and of no effect
    for (int i = 0; i < n; ++i) {
        char section[32];
        std::snprintf(section, sizeof section, "IO_BUTTON_%d", i);
        VirtualKey* record = IO_VirtualKey_FindFree();
        // A full table skips the remaining sections without an error.
        if (!record) continue;
        // The lambda copies the section name, so it must be made after the name is formatted.
        const auto value = [&ini, section](const char* key) { return ini.ReadInt(section, key, 0); };
        const int16_t index = record->index;
        *record = VirtualKey{kVirtualKeyInUse, index,      value("X"), value("Y"), 0, 0,
                             value("W"),       value("H"), value("U"), value("V"), 0, 0};
        // The ini gives a size, while the hit test and the drawing use edges, so both forms are
        // stored.
        record->right = record->left + record->width;
        record->bottom = record->top + record->height;
        // A nonzero key takes precedence: IO_VirtualKey_Update looks at the button only when the
        // key is 0.
        if (ini.FindKey(section, "KEY")) record->key = KeyOf(ini.ReadString(section, "KEY", ""));
        const char* button = ini.ReadString(section, "BUTTON", "");
        if (ini.FindKey(section, "BUTTON") && strncasecmp(button, "MB_", 3) == 0)
            record->button = ConstantCode(button);
    }
}

void IO_VirtualKey_Update() {
    if (!g_keys.exists) return;
    IOState& s = IO_InputState();
    uint32_t mask = 0;
    for (IOPointer& pointer : s.previousPointers) {
        if (!(pointer.flags & kPointerDown)) continue;
        float gx, gy;
        IO_WindowToGUI(static_cast<float>(pointer.x), static_cast<float>(pointer.y), gx, gy);
        // The fraction is dropped: 59.9 becomes 59 and still hits a key whose right edge is 60.
        const int x = static_cast<int>(gx), y = static_cast<int>(gy);
        for (int i = 0; i < kPressingKeys; ++i) {
            const VirtualKey& k = g_keys.records[i];
            // Right and bottom are excluded, so two keys that share an edge are not both hit. The
            // loop goes on after a hit, so one pointer can press several overlapping keys.
            if ((k.flags & kVirtualKeyInUse) && x >= k.left && x < k.right && y >= k.top && y < k.bottom)
                mask |= 1u << i;
        }
        pointer.flags = 0; // consumed by the test
    }
    // With the previous mask 0101 and the new mask 0110, changed is 0011: bit 0 was released, bit
    // 1 was pressed and bit 2 is held.
    const uint32_t changed = mask ^ g_keys.previousMask;
    for (int i = 0; i < kPressingKeys; ++i) {
        const VirtualKey& k = g_keys.records[i];
        if (!(k.flags & kVirtualKeyInUse)) continue;
        const bool now = (mask >> i) & 1, edge = (changed >> i) & 1;
        // Checked before indexing: a key outside 0 to 255, or no key with a button outside 1 to 3,
        // drives nothing.
        if (k.key != 0) {
            if (k.key < 0 || k.key > 255) continue;
            Drive(s.keys.pressed[k.key], s.keys.held[k.key], s.keys.released[k.key], now, edge);
        } else if (k.button >= 1 && k.button <= kMouseButtons) {
            IOMouseDevice& mouse = s.mouse[0];
            // Buttons count from 1, the device's arrays from 0.
            const int b = k.button - 1;
            Drive(mouse.pressed[b], mouse.held[b], mouse.released[b], now, edge);
        }
    }
    // Stored after the loop, as the basis for the next update's edges.
    g_keys.previousMask = mask;
}

void IO_VirtualKey_Draw() {
    // Counted first because the vertices are allocated in one piece, six for each visible record.
    int visible = 0;
    for (int i = 0; i < IO_VirtualKey_Count(); ++i)
        visible += (g_keys.records[i].flags & kVirtualKeyVisible) != 0;
    if (visible == 0) return;
    const D3DDeviceState& device = GR_D3D_State();
    const int bw = device.deviceWidth, bh = device.deviceHeight;
    const DisplayRect bars = GR_Window_GetDisplayRect();
    const int left = bars.left, top = bars.top;
    // Without a GUI size the back buffer's size stands in for the divisor.
    const float w = static_cast<float>(GR_Window_GetGUIWidth() > 0 ? GR_Window_GetGUIWidth() : bw);
    const float h = static_cast<float>(GR_Window_GetGUIHeight() > 0 ? GR_Window_GetGUIHeight() : bh);
    // The image is taken to be centred, with equal bars on both sides. With a back buffer 1920
    // wide, a left bar of 240 and a GUI 720 wide, sx is 1440 and a key edge at 90 lands on 90 /
    // 720 * 1440 + 240 = 420.
    const float sx = static_cast<float>(bw - 2 * left), sy = static_cast<float>(bh - 2 * top);
    // Lives to the end of the function, so the early return below also restores the viewport.
    const ScreenSpace screen(bw, bh);
    auto* v =
        static_cast<Vertex*>(GR_Batch_AllocVerts(kTriangleList, nullptr, kPositionColourUV, 6 * visible));
    if (!v) return;
    for (int i = 0; i < g_keys.count; ++i) {
        const VirtualKey& k = g_keys.records[i];
        // Must be the same test as in the count above, or the writes would not match the allocated
        // vertices.
        if (!(k.flags & kVirtualKeyVisible)) continue;
        const float x0 = k.left / w * sx + left, x1 = k.right / w * sx + left;
        const float y0 = k.top / h * sy + top, y1 = k.bottom / h * sy + top;
        // Two triangles that share the diagonal from (x0, y0) to (x1, y1).
        for (const auto& [x, y] : {std::pair{x0, y0}, {x1, y0}, {x1, y1}, {x1, y1}, {x0, y1}, {x0, y0}})
            *v++ = Vertex{x, y, 0.5f, 0xFFFFFFFFu, 0, 0};
    }
}

void IO_VirtualKey_Save(std::vector<SavedVirtualKey>& keys) {
    keys.clear();
    // Free records are saved too, so that each entry's position in the list equals its place in
    // the table.
    for (int i = 0; i < IO_VirtualKey_Count(); ++i) {
        const VirtualKey& k = g_keys.records[i];
        // IO_VirtualKey_Load reads the ten values back by position, so their order must change in
        // both places together.
        keys.push_back({k.flags,
                        k.index,
                        {k.left, k.top, k.right, k.bottom, k.width, k.height, k.u, k.v, k.key, k.button}});
    }
}

void IO_VirtualKey_Load(std::vector<SavedVirtualKey>& keys) {
    IO_VirtualKey_CreateTable();
    // The count follows the saved list: after an empty one it is 0, and IO_VirtualKey_FindFree
    // finds nothing.
    g_keys.count = static_cast<int32_t>(std::min<size_t>(keys.size(), kVirtualKeyCount));
    for (int i = 0; i < g_keys.count; ++i) {
        const SavedVirtualKey& saved = keys[i];
        const int32_t* v = saved.values;
        g_keys.records[i] =
            VirtualKey{saved.flags, saved.index, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9]};
    }
}

void IO_WindowToGUI(float x, float y, float& guiX, float& guiY) {
    // Points are row vectors, so the translation sits in row 3. With a scale of 0.5 and a
    // translation of -10, x 100 gives 40.
    const auto& m = GR_GUI().windowToGUI.m;
    const double dx = x, dy = y;
    guiX = static_cast<float>(m[0][0] * dx + m[1][0] * dy + m[3][0]);
    guiY = static_cast<float>(m[0][1] * dx + m[1][1] * dy + m[3][1]);
}
