// The gamepad builtins, the translation of the gp_* constants into each kind of slot's raw indices,
// and the filling of the mapping database at registration.
#include "Files/Function/Function_Gamepad.h"

#include <SDL2/SDL.h>

#include "Files/Base/Console.h"
#include "Files/Code/Code_Arguments.h"
#include "Files/Code/Code_Error.h"
#include "Files/Function/Function_Builtin.h"
#include "Files/IO/Gamepad_Class.h"
#include "Files/IO/Gamepad_Mapping.h"
#include "Files/IO/Win32/GamepadM.h"
#include "Files/IO/Win32/LoadSave.h"
#include "Files/Support/Support_Various.h"
#include "Files/Variable/Variable_Accessors.h"
#include "Platform/MemoryManager.h"

namespace {
// The gp_* constants run on from here without gaps: sixteen buttons, 32769 to 32784, then four
// axes, 32785 to 32788. Both translations subtract this base to get a table index.
constexpr int kFirstConstant = 32769; // gp_face1
// 32768 lies above this limit and below the first constant, so it counts as neither: it becomes 0
// on a standard slot and passes through unchanged on another.
constexpr int kRawLimit = 0x7FFF;
constexpr int kStandardSlots = 4;
constexpr const char* kMappingFile = "gamecontrollerdb.txt";
constexpr const char* kControllerLibrary = "xinput1_3.dll";

// gp_face1 to gp_padr on a standard slot.
constexpr int kStandardButtons[16] = {12, 13, 14, 15, 8, 9, 10, 11, 5, 4, 6, 7, 0, 1, 2, 3};
// gp_axislh to gp_axisrv on a standard slot: y axes inverted.
constexpr int kStandardAxes[4] = {0, 1 | kGamepadInvertAxis, 2, 3 | kGamepadInvertAxis};

// Once, the first time a builtin that reads a pad finds the controllers off.
void ReportMissingControllers() {
    // Function-local and static, so the message appears at most once however many of the builtins
    // below call this.
    static bool reported = false;
    if (Gamepad_ControllersStarted() || reported) return;
    reported = true;
    DebugConsole->Output("!!!!! %s not found. Gamepad support disabled", kControllerLibrary);
}

// May be null, so each caller tests the result before using it.
GamepadDevice* Device(const ScriptValue* args) {
    return Gamepad_Get(GetArgInt32(args, 0));
}

// A pad read by the translated code of argument 1; 0 without the device.
template <float (*read)(const GamepadDevice&, int slot, int code)>
void ReadPad(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    // Reporting does not end the call: the read goes on and gives 0 if the slot has no device.
    ReportMissingControllers();
    const int slot = GetArgInt32(args, 0);
    // The slot goes to the reader along with the device, because the same gp_* code translates
    // differently on slots 0 to 3 than on later ones.
    const GamepadDevice* device = Gamepad_Get(slot);
    result = MakeReal(device ? read(*device, slot, GetArgInt32(args, 1)) : 0);
}

// This and the four readers after it share one signature, so each can be the template argument of
// ReadPad. Another kind of reading needs a function of this shape and a table row.
float Down(const GamepadDevice& d, int slot, int code) {
    return d.ButtonDown(Gamepad_ButtonCode(slot, code));
}
float Pressed(const GamepadDevice& d, int slot, int code) {
    return d.ButtonPressed(Gamepad_ButtonCode(slot, code));
}
float Released(const GamepadDevice& d, int slot, int code) {
    return d.ButtonReleased(Gamepad_ButtonCode(slot, code));
}
float Value(const GamepadDevice& d, int slot, int code) {
    return d.ButtonValue(Gamepad_ButtonCode(slot, code));
}
// The one reader that uses the axis translation. On a standard slot the code it passes on may
// carry kGamepadInvertAxis beside the axis number, so it is not a plain index.
float Axis(const GamepadDevice& d, int slot, int code) {
    return d.AxisValue(Gamepad_AxisCode(slot, code));
}

void F_IsSupported(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue*) {
    result = MakeReal(Gamepad_ControllersStarted());
}

void F_DeviceCount(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue*) {
    result = MakeReal(Gamepad_GetCount());
}

void F_IsConnected(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    const GamepadDevice* device = Device(args);
    result = MakeReal(device && device->IsConnected());
}

void F_Description(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    const GamepadDevice* device = Device(args);
    Result_String(&result, device ? device->Description() : "");
}

void F_GetThreshold(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    const GamepadDevice* device = Device(args);
    result = MakeReal(device ? device->threshold : 0);
}

// A setting of 0 to 1; outside, the non-fatal error and no change.
void SetSetting(const ScriptValue* args, float GamepadDevice::*setting, const char* error) {
    // The setting is a pointer to member, which lets the threshold and the dead zone share this
    // check. An empty slot returns before the range test, so a bad value for an absent pad raises
    // no error.
    GamepadDevice* device = Device(args);
    const double value = GetArgReal(args, 1);
    if (!device) return;
    // Both ends are accepted: 0 and 1 are stored, 1.01 is refused and the old setting stays.
    if (value < 0 || value > 1) {
        ShowRuntimeError(error, false);
        return;
    }
    device->*setting = static_cast<float>(value);
}

void F_SetThreshold(ScriptValue&, CInstance*, CInstance*, int, ScriptValue* args) {
    SetSetting(args, &GamepadDevice::threshold, "Button threshold is outside the accepted range");
}

void F_GetDeadZone(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    const GamepadDevice* device = Device(args);
    result = MakeReal(device ? device->deadZone : 0);
}

void F_SetDeadZone(ScriptValue&, CInstance*, CInstance*, int, ScriptValue* args) {
    SetSetting(args, &GamepadDevice::deadZone, "Axis dead zone is outside the accepted range");
}

void F_ButtonCount(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    const GamepadDevice* device = Device(args);
    result = MakeReal(device ? device->GetButtonCount() : 0);
}

void F_AxisCount(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    const GamepadDevice* device = Device(args);
    result = MakeReal(device ? device->GetAxisCount() : 0);
}

void F_SetVibration(ScriptValue&, CInstance*, CInstance*, int, ScriptValue* args) {
    ReportMissingControllers();
    if (GamepadDevice* device = Device(args))
        device->SetVibration(static_cast<float>(GetArgReal(args, 1)),
                             static_cast<float>(GetArgReal(args, 2)));
}

void F_SetColour(ScriptValue&, CInstance*, CInstance*, int, ScriptValue* args) {
    ReportMissingControllers();
    if (!Device(args)) return;
    const uint32_t bgr = GetArgUInt32(args, 1);
    // Swaps the outer bytes and keeps the middle one. For 0x332211 the low 0x11 moves to the top,
    // 0x22 stays and 0x33 moves to the bottom, giving 0x112233.
    const uint32_t rgb = (bgr & 0xFF) << 16 | (bgr & 0xFF00) | ((bgr >> 16) & 0xFF);
    DebugConsole->Output("setting pad color to 0x%x\n", 0x01000000u | rgb);
}

void F_AddMappingString(ScriptValue&, CInstance*, CInstance*, int, ScriptValue* args) {
    const ArgumentText text(args, 0);
    // The text can be null, and %s must not be given a null pointer, hence the empty string in the
    // message.
    if (!GamepadMapping_Parse(text.Get()))
        OutputConsole->Output("Unable to parse mapping string - %s\n", text.Get() ? text.Get() : "");
}

void F_AddMappingFile(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    const ArgumentText name(args, 0);
    // Without a name the answer is 0 and no file is tried.
    result = MakeReal(name.Get() ? GamepadMapping_AddFromFile(name.Get()) : 0);
}

void F_GetMappings(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue*) {
    // The dumped string is a temporary that lives to the end of this statement, so its characters
    // stay valid for the whole call.
    Result_String(&result, GamepadMapping_Dump().c_str());
}

// Each row gives the script name, the function, the argument count and the registration flag. Both
// spellings of colour lead to the same function.
constexpr BuiltinRow kGamepad[] = {
    {"gamepad_is_supported", F_IsSupported, 0, true},
    {"gamepad_get_device_count", F_DeviceCount, 0, true},
    {"gamepad_is_connected", F_IsConnected, 1, true},
    {"gamepad_get_description", F_Description, 1, true},
    {"gamepad_get_button_threshold", F_GetThreshold, 1, true},
    {"gamepad_set_button_threshold", F_SetThreshold, 2, true},
    {"gamepad_get_axis_deadzone", F_GetDeadZone, 1, true},
    {"gamepad_set_axis_deadzone", F_SetDeadZone, 2, true},
    {"gamepad_button_count", F_ButtonCount, 1, true},
    {"gamepad_button_check", ReadPad<Down>, 2, true},
    {"gamepad_button_check_pressed", ReadPad<Pressed>, 2, true},
    {"gamepad_button_check_released", ReadPad<Released>, 2, true},
    {"gamepad_button_value", ReadPad<Value>, 2, true},
    {"gamepad_axis_count", F_AxisCount, 1, true},
    {"gamepad_axis_value", ReadPad<Axis>, 2, true},
    {"gamepad_set_vibration", F_SetVibration, 3, true},
    {"gamepad_set_color", F_SetColour, 2, true},
    {"gamepad_set_colour", F_SetColour, 2, true},
    {"gamepad_add_hardware_mapping_from_string", F_AddMappingString, 1, true},
    {"gamepad_add_hardware_mapping_from_file", F_AddMappingFile, 1, true},
    {"gamepad_get_hardware_mappings", F_GetMappings, 0, true},
};

// The community file teaches SDL's own controllers too (its Linux lines).
void TeachControllerLayer() {
    // A copy in the save area wins over the bundled one. With neither, the path stays empty and
    // SDL is not called.
    const std::string path = FileExistsSave(kMappingFile)     ? MapSavePath(kMappingFile)
                             : FileExistsBundle(kMappingFile) ? MapBundlePath(kMappingFile)
                                                              : std::string();
    if (!path.empty()) SDL_GameControllerAddMappingsFromFile(path.c_str());
}
} // namespace

// For gp_face2, 32770, k is 1: slot 0 gives kStandardButtons[1], which is 13, while slot 4 gives
// 1. Slots below 0 are treated like those from 4 up.
int Gamepad_ButtonCode(int slot, int code) {
    if (code <= kRawLimit) return code;
    const int k = code - kFirstConstant;
    if (slot >= 0 && slot < kStandardSlots) return k >= 0 && k < 16 ? kStandardButtons[k] : 0;
    return k >= 0 && k < 16 ? k : code;
}

int Gamepad_AxisCode(int slot, int code) {
    if (code <= kRawLimit) return code;
    // The axes follow the sixteen buttons. 32786 gives k = 1: axis 1 with the invert flag on slots
    // 0 to 3, plain 1 elsewhere. A button constant makes k negative and so never reaches the
    // table.
    const int k = code - kFirstConstant - 16; // gp_axislh
    if (slot >= 0 && slot < kStandardSlots) return k >= 0 && k < 4 ? kStandardAxes[k] : 0;
    return k >= 0 && k < 4 ? k : code;
}

void Gamepad_InitFunctions() {
    Function_AddRows(kGamepad);
    const char* builtIn = GamepadMapping_BuiltInText();
    // The length leaves out the terminating zero.
    GamepadMapping_AddFromText(builtIn, std::char_traits<char>::length(builtIn));
    GamepadMapping_AddFromFile(kMappingFile);
    if (char* line = Env_GetVariable("SDL_GAMECONTROLLERCONFIG")) {
        GamepadMapping_Parse(line);
        // The variable's text belongs to this function once returned, so it is freed here after
        // parsing.
        MemFree(line);
    }
    // SDL gets the community file only when the controllers have started. The mapping database
    // above is filled either way.
    if (Gamepad_StartControllers()) TeachControllerLayer();
}
