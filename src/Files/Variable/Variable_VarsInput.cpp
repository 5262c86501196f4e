// The input variables: mouse device 0 and the keyboard, as the step's input update left them.
#include "Files/Base/Utf8.h"
#include "Files/Graphics/Graphics_ViewMapping.h"
#include "Files/IO/IO_Main.h"
#include "Files/Variable/Variable_Accessors.h"

namespace {
// The mouse position in room coordinates, through the views (the window position without a room).
bool GV_MouseX(CInstance*, int, ScriptValue* out) {
    Result_Real(out, GR_Window_DeviceMouseX(0));
    return true;
}

bool GV_MouseY(CInstance*, int, ScriptValue* out) {
    Result_Real(out, GR_Window_DeviceMouseY(0));
    return true;
}

template <int (*read)(int device)>
bool GetDeviceButton(CInstance*, int, ScriptValue* out) {
    Result_Real(out, read(0));
    return true;
}

template <void (*write)(int button, int device)>
bool SetDeviceButton(CInstance*, int, ScriptValue* value) {
    write(Setter_Round(Setter_Number(value)), 0);
    return true;
}

template <int (*read)()>
bool GetKey(CInstance*, int, ScriptValue* out) {
    Result_Real(out, read());
    return true;
}

template <void (*write)(int key)>
bool SetKey(CInstance*, int, ScriptValue* value) {
    write(Setter_Round(Setter_Number(value)));
    return true;
}

// The UTF-8 form of the 16-bit character; empty for character 0.
bool GV_KeyboardLastChar(CInstance*, int, ScriptValue* out) {
    char text[4] = {};
    char* end = text;
    Utf8_EncodeChar(end, IO_GetLastChar());
    Result_String(out, text);
    return true;
}

// A string sets its first character (0 for the empty string); other values change nothing.
bool SV_KeyboardLastChar(CInstance*, int, ScriptValue* value) {
    if (const char* text = Value_GetStringText(*value)) IO_SetLastChar(Utf8_DecodeChar(text));
    return true;
}

bool GV_KeyboardString(CInstance*, int, ScriptValue* out) {
    Result_String(out, IO_GetKeyboardString());
    return true;
}

// A string's text replaces the typed text; any other value clears it.
bool SV_KeyboardString(CInstance*, int, ScriptValue* value) {
    IO_SetKeyboardString(Value_GetStringText(*value));
    return true;
}

constexpr TGetVarRoutine GV_MouseButton = GetDeviceButton<IO_GetCurrentButton>;
constexpr TSetVarRoutine SV_MouseButton = SetDeviceButton<IO_SetCurrentButton>;
constexpr TGetVarRoutine GV_MouseLastButton = GetDeviceButton<IO_GetLastButton>;
constexpr TSetVarRoutine SV_MouseLastButton = SetDeviceButton<IO_SetLastButton>;
constexpr TGetVarRoutine GV_KeyboardKey = GetKey<IO_GetCurrentKey>;
constexpr TSetVarRoutine SV_KeyboardKey = SetKey<IO_SetCurrentKey>;
constexpr TGetVarRoutine GV_KeyboardLastKey = GetKey<IO_GetLastKey>;
constexpr TSetVarRoutine SV_KeyboardLastKey = SetKey<IO_SetLastKey>;

constexpr BuiltinVarRow kInputVariables[] = {
    {"mouse_x", GV_MouseX, nullptr},
    {"mouse_y", GV_MouseY, nullptr},
    {"mouse_button", GV_MouseButton, SV_MouseButton},
    {"mouse_lastbutton", GV_MouseLastButton, SV_MouseLastButton},
    {"keyboard_key", GV_KeyboardKey, SV_KeyboardKey},
    {"keyboard_lastkey", GV_KeyboardLastKey, SV_KeyboardLastKey},
    {"keyboard_lastchar", GV_KeyboardLastChar, SV_KeyboardLastChar},
    {"keyboard_string", GV_KeyboardString, SV_KeyboardString},
};
} // namespace

void Variable_AddInputVariables() {
    Variable_BuiltIn_AddRows(kInputVariables);
}
