// The touch-style view of input: on-screen virtual keys, the ten mouse devices in room, window and
// GUI coordinates, and the tilt and keypad readings (never changed on this platform).
#include <cmath>

#include "Files/Code/Code_Arguments.h"
#include "Files/Code/Code_Error.h"
#include "Files/Function/Function_Interaction.h"
#include "Files/Function/Tarn_Functions.h"
#include "Files/Function/Tarn_FunctionsBuiltins.h"
#include "Files/Graphics/Graphics_ViewMapping.h"
#include "Files/IO/IO_Main.h"
#include "Files/IO/IO_VirtualKeys.h"

namespace {
// Devices are numbered 0 to 9. Only MouseToGUI tests this range here; the other mouse builtins
// pass the device number on as given.
constexpr int kMouseDevices = 10;

// The record of a handle (index + 1); none, after the error, for a handle outside the table.
VirtualKey* KeyOfHandle(const ScriptValue* args) {
    // Handle 1 is index 0, so handle 0 becomes -1 and is refused by the test below.
    const int32_t index = GetArgInt32(args, 0) - 1;
    // Both bounds are tested before the lookup. With three records, handles 1 to 3 pass and handle
    // 4, index 3, does not. A null record from the lookup is reported in the same way.
    VirtualKey* key = index >= 0 && index < IO_VirtualKey_Count() ? IO_VirtualKey_Get(index) : nullptr;
    if (!key) ShowRuntimeError("Illegal virtual key handle", false);
    return key;
}

// The device's window position through the window-to-GUI matrix, floored; a device outside 0 to 9
// leaves the result as it was.
void MouseToGUI(ScriptValue& result, const ScriptValue* args, bool vertical) {
    const int32_t device = GetArgInt32(args, 0);
    if (device < 0 || device >= kMouseDevices) return;
    float x = 0, y = 0;
    // Both coordinates go in and both come out, even though one is kept, because the mapping takes
    // a point.
    IO_WindowToGUI(static_cast<float>(IO_GetMouseX(device)), static_cast<float>(IO_GetMouseY(device)), x, y);
    // floor rounds towards minus infinity: 12.7 gives 12 and -0.5 gives -1, where a cast to int
    // would give 0 and blur the edge of the GUI.
    result = MakeReal(std::floor(vertical ? y : x));
}
} // namespace

// One record for the whole run, made on the first call. It is returned by reference, so a value
// written through it is what the tilt and keypad builtins read next.
DeviceReadings& DeviceServices_Readings() {
    static DeviceReadings readings;
    return readings;
}

TARN_BUILTIN(F_VirtualKeyAdd) {
    const int32_t x = GetArgInt32(args, 0), y = GetArgInt32(args, 1);
    const int32_t width = GetArgInt32(args, 2), height = GetArgInt32(args, 3);
    result = MakeReal(IO_VirtualKey_Add(x, y, width, height, GetArgInt32(args, 4)));
}

TARN_BUILTIN(F_VirtualKeyDelete) {
    // The handle is checked first, and the deletion then goes by the index stored in the record. A
    // bad handle has already raised its error and deletes nothing.
    if (const VirtualKey* key = KeyOfHandle(args)) IO_VirtualKey_Delete(key->index);
}

TARN_BUILTIN(F_VirtualKeyShow) {
    // Sets the one bit and leaves the other flags of the key as they are.
    if (VirtualKey* key = KeyOfHandle(args)) key->flags |= kVirtualKeyVisible;
}

// Clears the bit that F_VirtualKeyShow sets. The mask is computed as an int, hence the cast back
// to the 16-bit field.
TARN_BUILTIN(F_VirtualKeyHide) {
    if (VirtualKey* key = KeyOfHandle(args))
        key->flags = static_cast<int16_t>(key->flags & ~kVirtualKeyVisible);
}

TARN_BUILTIN(F_DeviceMouseCheckButton) {
    // Scripts pass the device first and the button second, while the helper takes the button
    // first, so the two are swapped here and in the two builtins that follow.
    Mouse_CheckButton(result, GetArgInt32(args, 1), GetArgInt32(args, 0));
}

TARN_BUILTIN(F_DeviceMouseCheckButtonPressed) {
    Mouse_CheckButtonPressed(result, GetArgInt32(args, 1), GetArgInt32(args, 0));
}

TARN_BUILTIN(F_DeviceMouseCheckButtonReleased) {
    Mouse_CheckButtonReleased(result, GetArgInt32(args, 1), GetArgInt32(args, 0));
}

TARN_BUILTIN(F_DeviceMouseX) {
    // Goes through the graphics window's mapping; the raw variant below reads the input layer's
    // position directly.
    result = MakeReal(GR_Window_DeviceMouseX(GetArgInt32(args, 0)));
}

TARN_BUILTIN(F_DeviceMouseY) {
    result = MakeReal(GR_Window_DeviceMouseY(GetArgInt32(args, 0)));
}

TARN_BUILTIN(F_DeviceMouseRawX) {
    result = MakeReal(IO_GetMouseX(GetArgInt32(args, 0)));
}

TARN_BUILTIN(F_DeviceMouseRawY) {
    result = MakeReal(IO_GetMouseY(GetArgInt32(args, 0)));
}

TARN_BUILTIN(F_DeviceMouseXToGUI) {
    // false picks the x coordinate and true, in the next builtin, picks y.
    MouseToGUI(result, args, false);
}

TARN_BUILTIN(F_DeviceMouseYToGUI) {
    MouseToGUI(result, args, true);
}

TARN_BUILTIN(F_DeviceTiltX) {
    result = MakeReal(DeviceServices_Readings().tiltX);
}

TARN_BUILTIN(F_DeviceTiltY) {
    result = MakeReal(DeviceServices_Readings().tiltY);
}

TARN_BUILTIN(F_DeviceTiltZ) {
    result = MakeReal(DeviceServices_Readings().tiltZ);
}

TARN_BUILTIN(F_DeviceKeypadOpen) {
    result = MakeReal(DeviceServices_Readings().keypadOpen ? 1 : 0);
}

namespace {
// Each Tarn_ name shares its function with a plain name, so a change to one of these builtins
// reaches scripts that use either spelling.
constexpr BuiltinRow kVirtualKeys[] = {
    {"Tarn_AddVirtualKey", F_VirtualKeyAdd, 5, false},
    {"Tarn_DeleteVirtualKey", F_VirtualKeyDelete, 1, false},
    {"Tarn_ShowVirtualKey", F_VirtualKeyShow, 1, false},
    {"Tarn_HideVirtualKey", F_VirtualKeyHide, 1, false},
    {"virtual_key_add", F_VirtualKeyAdd, 5, false},
    {"virtual_key_delete", F_VirtualKeyDelete, 1, false},
    {"virtual_key_show", F_VirtualKeyShow, 1, false},
    {"virtual_key_hide", F_VirtualKeyHide, 1, false},
};

// The argument counts must fit what the functions read: two for the button checks, one for
// positions, none for the readings. The two GUI conversions have a plain name only.
constexpr BuiltinRow kDeviceInput[] = {
    {"Tarn_MouseCheckButton", F_DeviceMouseCheckButton, 2, false},
    {"Tarn_MouseCheckButtonPressed", F_DeviceMouseCheckButtonPressed, 2, false},
    {"Tarn_MouseCheckButtonReleased", F_DeviceMouseCheckButtonReleased, 2, false},
    {"Tarn_MouseX", F_DeviceMouseX, 1, false},
    {"Tarn_MouseY", F_DeviceMouseY, 1, false},
    {"Tarn_MouseXRaw", F_DeviceMouseRawX, 1, false},
    {"Tarn_MouseYRaw", F_DeviceMouseRawY, 1, false},
    {"Tarn_GetTiltX", F_DeviceTiltX, 0, false},
    {"Tarn_GetTiltY", F_DeviceTiltY, 0, false},
    {"Tarn_GetTiltZ", F_DeviceTiltZ, 0, false},
    {"Tarn_IsKeypadOpen", F_DeviceKeypadOpen, 0, false},
    {"device_mouse_check_button", F_DeviceMouseCheckButton, 2, false},
    {"device_mouse_check_button_pressed", F_DeviceMouseCheckButtonPressed, 2, false},
    {"device_mouse_check_button_released", F_DeviceMouseCheckButtonReleased, 2, false},
    {"device_mouse_x", F_DeviceMouseX, 1, false},
    {"device_mouse_y", F_DeviceMouseY, 1, false},
    {"device_mouse_raw_x", F_DeviceMouseRawX, 1, false},
    {"device_mouse_raw_y", F_DeviceMouseRawY, 1, false},
    {"device_mouse_x_to_gui", F_DeviceMouseXToGUI, 1, false},
    {"device_mouse_y_to_gui", F_DeviceMouseYToGUI, 1, false},
    {"device_get_tilt_x", F_DeviceTiltX, 0, false},
    {"device_get_tilt_y", F_DeviceTiltY, 0, false},
    {"device_get_tilt_z", F_DeviceTiltZ, 0, false},
    {"device_is_keypad_open", F_DeviceKeypadOpen, 0, false},
};
} // namespace

const DeviceFamily kVirtualKeyFamily = Family("virtual keys", kVirtualKeys);
const DeviceFamily kDeviceInputFamily = Family("device mouse, tilt and keypad", kDeviceInput);
