/*
 * Keeps a fixed table of gamepad slots in step with the devices SDL reports and copies their
 * buttons, axes and hats into GamepadDevice objects. All state sits in g_pads, which the set-up,
 * enumeration, polling and shutdown functions share. Polling and enumeration do nothing until the
 * subsystem has started and the slots are set up; the raw devices have to be created before the
 * slot table that points to them. Enumeration opens and closes devices, while a poll works on
 * those already open and marks a vanished one as disconnected until the next enumeration releases
 * it.
 */
#include "Files/IO/Win32/GamepadM.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "Files/Base/Console.h"
#include "Files/Graphics_API/Graphics_Settings.h"
#include "Files/IO/Gamepad_Class.h"
#include "Files/IO/Gamepad_Mapping.h"
#include "Files/Runner/Runner_Game.h"

namespace {
constexpr int kStandardSlots = 4;
constexpr int kRawSlots = 8;
constexpr int kStandardButtons = 16, kStandardAxes = 4;
constexpr int kRawButtons = 128, kRawAxes = 40;
// Caps on what is read from one device, and so the sizes of the RawState arrays: of a joystick
// with 10 axes, axes 8 and 9 are left out.
constexpr int kMaxRawAxes = 8, kMaxHats = 4; // what the standard extended joystick state holds
constexpr int kMappedButtons = 17, kMappedAxes = 4;
// A mask, not a bit number: 4 selects bit 2 of the game's option bits.
constexpr uint64_t kFeatureStandardControllers = 4;
constexpr const char* kStandardDescription = "Xbox 360 Controller (XInput STANDARD GAMEPAD)";

// A standard controller's buttons as the standard layout's 16-bit word: its bit for each SDL button.
constexpr struct {
    SDL_GameControllerButton button;
    int bit;
} kButtonBits[] = {
    {SDL_CONTROLLER_BUTTON_DPAD_UP, 0},      {SDL_CONTROLLER_BUTTON_DPAD_DOWN, 1},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, 2},    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 3},
    {SDL_CONTROLLER_BUTTON_START, 4},        {SDL_CONTROLLER_BUTTON_BACK, 5},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, 6},    {SDL_CONTROLLER_BUTTON_RIGHTSTICK, 7},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, 8}, {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, 9},
    {SDL_CONTROLLER_BUTTON_A, 12},           {SDL_CONTROLLER_BUTTON_B, 13},
    {SDL_CONTROLLER_BUTTON_X, 14},           {SDL_CONTROLLER_BUTTON_Y, 15},
};
// kButtonBits has no entry for these two because SDL reports the triggers as axes; ReadStandard
// fills them from there.
constexpr int kLeftTriggerButton = 10, kRightTriggerButton = 11;

// A null controller marks the slot as free. The instance id is kept because SDL's device indexes
// shift when devices come and go, while the id stays the same for as long as the device is plugged
// in.
struct StandardSlot {
    SDL_GameController* controller = nullptr;
    SDL_JoystickID id = -1;
};

// A raw controller: its device, its counts as found, the mapping of its product and its slot.
struct RawPad {
    SDL_Joystick* joystick = nullptr;
    SDL_JoystickID id = -1;
    // Null when the database has no entry for the product; the controller is then read unmapped.
    const GamepadMapping* mapping = nullptr;
    // Borrowed from g_pads.raw. Null when the free stack was empty; such a pad stays listed but is
    // not polled.
    GamepadDevice* device = nullptr;
    int buttons = 0, axes = 0, hats = 0;
};

struct Gamepads {
    bool controllersStarted = false;
    bool slotsSetUp = false;
    // These two arrays own the devices. The slot table, freeStack and RawPad hold plain pointers
    // to them and must not be used after they are gone.
    MemPtr<GamepadDevice> standard[kStandardSlots];
    MemPtr<GamepadDevice> raw[kRawSlots];
    std::vector<GamepadDevice*> freeStack; // the next taken last
    StandardSlot slots[kStandardSlots];
    std::vector<RawPad> pads; // in the order found
} g_pads;

bool StandardEnabled() {
    return (Runner_Game().header.optionBits & kFeatureStandardControllers) != 0;
}

bool DirectInputOn() {
    return !GR_Settings().noDirectInput;
}

GamepadDevice* TakeDevice() {
    if (g_pads.freeStack.empty()) return nullptr;
    GamepadDevice* device = g_pads.freeStack.back();
    g_pads.freeStack.pop_back();
    return device;
}

// The GamepadDevice stays in the slot table, disconnected and without a description, and the next
// controller that gets this slot reuses it.
void LoseStandard(int slot) {
    StandardSlot& s = g_pads.slots[slot];
    SDL_GameControllerClose(s.controller);
    s = StandardSlot{};
    if (GamepadDevice* device = g_pads.standard[slot].get()) {
        device->SetDescription("");
        device->SetConnected(false);
    }
}

// The caller must drop the pad from g_pads.pads afterwards, since its joystick handle is closed
// here. The device goes on top of the stack, so the one lost last is the first to be reused.
void LoseRaw(RawPad& pad) {
    if (pad.device) {
        pad.device->SetConnected(false);
        pad.device->SetDescription("");
        g_pads.freeStack.push_back(pad.device);
    }
    SDL_JoystickClose(pad.joystick);
}

bool Present(SDL_JoystickID id, const std::vector<SDL_JoystickID>& present) {
    return std::find(present.begin(), present.end(), id) != present.end();
}

bool Known(SDL_JoystickID id) {
    for (const StandardSlot& s : g_pads.slots)
        if (s.controller && s.id == id) return true;
    for (const RawPad& pad : g_pads.pads)
        if (pad.id == id) return true;
    return false;
}

// Takes the lowest free slot. A controller that cannot be opened leaves the slot free and stays
// unknown, so the next enumeration tries it again.
void AddStandard(int index) {
    for (int slot = 0; slot < kStandardSlots; ++slot) {
        if (g_pads.slots[slot].controller) continue;
        SDL_GameController* controller = SDL_GameControllerOpen(index);
        if (!controller) return;
        g_pads.slots[slot] = {controller, SDL_JoystickGetDeviceInstanceID(index)};
        if (GamepadDevice* device = g_pads.standard[slot].get()) {
            device->SetConnected(true);
            device->SetDescription(kStandardDescription);
        }
        return;
    }
}

// A new raw controller takes a device from the free stack; a ninth finds none and is ignored.
void AddRaw(int index, bool connect) {
    if (g_pads.pads.size() >= static_cast<size_t>(kRawSlots)) return;
    SDL_Joystick* joystick = SDL_JoystickOpen(index);
    if (!joystick) return;
    RawPad pad;
    pad.joystick = joystick;
    pad.id = SDL_JoystickInstanceID(joystick);
    // The counts are capped once here, so that the loops filling RawState and the output arrays
    // can rely on them as bounds.
    pad.buttons = std::min(SDL_JoystickNumButtons(joystick), kRawButtons);
    pad.axes = std::min(SDL_JoystickNumAxes(joystick), kMaxRawAxes);
    pad.hats = std::min(SDL_JoystickNumHats(joystick), kMaxHats);
    unsigned char guid[16];
    Gamepad_ProductGuid(SDL_JoystickGetVendor(joystick), SDL_JoystickGetProduct(joystick), guid);
    // The lookup uses vendor and product alone, so two units of one product share a mapping.
    pad.mapping = GamepadMapping_Find(guid);
    pad.device = TakeDevice();
    if (pad.device) {
        pad.device->SetDescription(pad.mapping ? pad.mapping->name.c_str() : SDL_JoystickName(joystick));
        if (connect) pad.device->SetConnected(true);
    }
    // Listed even without a device, so that Known finds it and the next enumeration does not open
    // it a second time.
    g_pads.pads.push_back(pad);
}

// Every device SDL lists now that is not known yet becomes a standard or a raw controller.
void FindNew(bool directInput, bool connect) {
    const int count = SDL_NumJoysticks();
    for (int i = 0; i < count; ++i) {
        if (Known(SDL_JoystickGetDeviceInstanceID(i))) continue;
        // Worked out anew for each device, because AddStandard may just have filled the last slot.
        // With three slots taken and two new controllers, the first gets slot 3 and the second is
        // left to the raw side.
        const bool standardFree = std::any_of(std::begin(g_pads.slots), std::end(g_pads.slots),
                                              [](const StandardSlot& s) { return s.controller == nullptr; });
        // A game controller goes to the raw side only when standard support is off or its slots
        // are full, and then only with directInput set. Otherwise it stays unopened and is
        // considered again at the next enumeration.
        if (SDL_IsGameController(i) && StandardEnabled() && standardFree)
            AddStandard(i);
        else if (directInput && (!SDL_IsGameController(i) || !standardFree || !StandardEnabled()))
            AddRaw(i, connect);
    }
}

// With a rawCount of 0 the table ends after slot 3. Standard devices are made where they are
// missing, but the raw ones must exist already, since a slot simply gets the pointer that raw
// holds.
void SetupSlots(int rawCount) {
    Gamepad_SetCount(kStandardSlots + rawCount);
    for (int slot = 0; slot < kStandardSlots; ++slot) {
        if (!g_pads.standard[slot])
            g_pads.standard[slot] = MakeMem<GamepadDevice>(kStandardButtons, kStandardAxes);
        Gamepad_SetSlot(slot, g_pads.standard[slot].get());
    }
    for (int i = 0; i < rawCount; ++i)
        Gamepad_SetSlot(kStandardSlots + i, g_pads.raw[i].get());
    g_pads.slotsSetUp = true;
}

// The standard controller's state as the standard layout has it: the button word with the triggers
// as buttons 10 and 11, the sticks with y growing upwards (SDL's grows downwards).
void ReadStandard(SDL_GameController* c, float* buttons, float* axes) {
    for (int i = 0; i < kStandardButtons; ++i)
        buttons[i] = 0;
    for (const auto& b : kButtonBits)
        buttons[b.bit] = SDL_GameControllerGetButton(c, b.button) ? 1.0f : 0.0f;
    const auto trigger = [c](SDL_GameControllerAxis axis) {
        // The pull is scaled to a byte and then divided by 256, so a full 32767 gives 255 / 256 =
        // 0.996 rather than 1, and 16384 gives 127 / 256 = 0.496. Negative values count as
        // released.
        const int value = std::max<int>(SDL_GameControllerGetAxis(c, axis), 0);
        return static_cast<float>(value * 255 / 32767) / 256.0f;
    };
    buttons[kLeftTriggerButton] = trigger(SDL_CONTROLLER_AXIS_TRIGGERLEFT);
    buttons[kRightTriggerButton] = trigger(SDL_CONTROLLER_AXIS_TRIGGERRIGHT);
    const auto stick = [c](SDL_GameControllerAxis axis, bool upwards) {
        int value = SDL_GameControllerGetAxis(c, axis);
        // Negating -32768 gives 32768, one beyond the axis range, so it is held at 32767. Full up
        // then reads 0.99997 and full down -0.99997.
        if (upwards) value = std::min(-value, 32767);
        return static_cast<float>(value) / 32768.0f;
    };
    axes[0] = stick(SDL_CONTROLLER_AXIS_LEFTX, false);
    axes[1] = stick(SDL_CONTROLLER_AXIS_LEFTY, true);
    axes[2] = stick(SDL_CONTROLLER_AXIS_RIGHTX, false);
    axes[3] = stick(SDL_CONTROLLER_AXIS_RIGHTY, true);
}

void PollStandard(int slot) {
    StandardSlot& s = g_pads.slots[slot];
    GamepadDevice* device = g_pads.standard[slot].get();
    if (!s.controller || !device || !device->IsConnected()) return;
    // The slot keeps its controller here; LoseStandard closes it once enumeration finds the id
    // gone. Until then the IsConnected test above makes each poll skip it.
    if (!SDL_GameControllerGetAttached(s.controller)) {
        device->SetDescription("");
        device->SetConnected(false);
        return;
    }
    float buttons[kStandardButtons], axes[kStandardAxes];
    ReadStandard(s.controller, buttons, axes);
    // Update is passed no counts, so the device is given the matching sizes first.
    device->Resize(kStandardButtons, kStandardAxes);
    device->Update(buttons, axes);
    const auto speed = [](float v) { return static_cast<Uint16>(static_cast<uint32_t>(v * 65535.0f)); };
    // Each poll renews the vibration for another 250 ms, so it ends by itself soon after polling
    // stops. A strength of 0.5 is sent as 32767.
    SDL_GameControllerRumble(s.controller, speed(device->VibrationLeft()), speed(device->VibrationRight()),
                             250);
}

// The raw values of a controller: buttons, axes (SDL's +-32,768 read as the range -1,000 to 1,000,
// then / 1,000) and hat bits (1 up, 2 right, 4 down, 8 left, as SDL gives them).
struct RawState {
    // Only the first pad.buttons entries are filled, and likewise for axes and hats. The rest is
    // uninitialised and must not be read.
    float buttons[kRawButtons];
    float axes[kMaxRawAxes];
    int hats[kMaxHats];
};

void ReadRaw(const RawPad& pad, RawState& raw) {
    for (int i = 0; i < pad.buttons; ++i)
        raw.buttons[i] = SDL_JoystickGetButton(pad.joystick, i) ? 1.0f : 0.0f;
    for (int i = 0; i < pad.axes; ++i) {
        const int value = SDL_JoystickGetAxis(pad.joystick, i);
        // The integer division rounds towards zero: 32767 * 1000 / 32768 is 999, so an axis
        // reaches -1.0 on one side but 0.999 on the other.
        raw.axes[i] = static_cast<float>(static_cast<int16_t>(value * 1000 / 32768)) / 1000.0f;
    }
    for (int i = 0; i < pad.hats; ++i)
        raw.hats[i] = SDL_JoystickGetHat(pad.joystick, i) & 0x0F;
}

// Each hat becomes four more buttons after the real ones, in the order up, right, down, left. A
// pad with 10 buttons and one hat gets 14, and hat right is button 11 counted from 0.
void UpdateUnmapped(const RawPad& pad, const RawState& raw) {
    float buttons[kRawButtons + 4 * kMaxHats];
    int n = 0;
    for (int i = 0; i < pad.buttons; ++i)
        buttons[n++] = raw.buttons[i];
    for (int h = 0; h < pad.hats; ++h)
        for (const int bit : {1, 2, 4, 8})
            buttons[n++] = (raw.hats[h] & bit) ? 1.0f : 0.0f;
    pad.device->Resize(n, pad.axes);
    pad.device->Update(buttons, raw.axes);
}

// One mapping element's value; an index the controller does not have reads 0 (mapping lines come
// from files and game code).
float ElementValue(const RawPad& pad, const RawState& raw, const GamepadMappingInput& in, bool asButton,
                   bool takenButtons[], bool takenAxes[]) {
    switch (in.kind) {
    case GamepadMappingInput::kAxis:
        if (in.index < 0 || in.index >= pad.axes) return 0;
        // An axis is marked as taken only when it serves as an axis, so one that serves as a
        // button also stays among the extra axes. Buttons follow the mirrored rule: one that
        // serves as an axis stays among the extra buttons.
        if (!asButton) takenAxes[in.index] = true;
        // As a button the axis range -1 to 1 becomes 0 to 1, so an axis resting in the middle
        // reads 0.5 and one resting at -1 reads 0.
        return asButton ? (raw.axes[in.index] + 1) * 0.5f : raw.axes[in.index];
    case GamepadMappingInput::kButton:
        if (in.index < 0 || in.index >= pad.buttons) return 0;
        if (asButton) takenButtons[in.index] = true;
        return raw.buttons[in.index];
    case GamepadMappingInput::kHat:
        if (in.index < 0 || in.index >= pad.hats) return 0;
        // One shared bit is enough: a hat held up and right gives 3, which matches mask 1 as well
        // as mask 2.
        return (raw.hats[in.index] & in.hatMask) != 0 ? 1.0f : 0.0f;
    default:
        return 0;
    }
}

// Puts the mapped controls at fixed places, 17 buttons and 4 axes, then appends the raw controls
// that no element has taken, in device order. The elements have to be read first because that
// fills the taken flags. With 12 raw buttons of which 10 are taken, the device ends up with 17 + 2
// = 19.
void UpdateMapped(const RawPad& pad, const RawState& raw) {
    bool takenButtons[kRawButtons] = {}, takenAxes[kMaxRawAxes] = {};
    float buttons[kMappedButtons + kRawButtons], axes[kMappedAxes + kMaxRawAxes];
    const GamepadMappingInput* e = pad.mapping->elements;
    for (int i = 0; i <= kMappingDpRight; ++i)
        buttons[i] = ElementValue(pad, raw, e[i], true, takenButtons, takenAxes);
    buttons[16] = ElementValue(pad, raw, e[kMappingBack], true, takenButtons, takenAxes);
    for (int i = 0; i < kMappedAxes; ++i)
        axes[i] = ElementValue(pad, raw, e[kMappingLeftX + i], false, takenButtons, takenAxes);
    int nb = kMappedButtons, na = kMappedAxes;
    for (int i = 0; i < pad.buttons; ++i)
        if (!takenButtons[i]) buttons[nb++] = raw.buttons[i];
    for (int i = 0; i < pad.axes; ++i)
        if (!takenAxes[i]) axes[na++] = raw.axes[i];
    pad.device->Resize(nb, na);
    pad.device->Update(buttons, axes);
}

void PollRaw(RawPad& pad) {
    if (!pad.device) return;
    if (!SDL_JoystickGetAttached(pad.joystick)) {
        pad.device->SetConnected(false);
        return;
    }
    RawState raw;
    ReadRaw(pad, raw);
    if (pad.mapping)
        UpdateMapped(pad, raw);
    else
        UpdateUnmapped(pad, raw);
    // Set after the values are in, so that a pad found by Gamepad_InitDirectInput already shows
    // its current state when it first counts as connected.
    pad.device->SetConnected(true);
}
} // namespace

bool Gamepad_StartControllers() {
    // Controllers are read whichever window has the keyboard focus, as the controller library reads
    // them (SDL would drop their input while none of its windows has it).
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    // A failed start leaves the flag false, so a later call tries again.
    if (!g_pads.controllersStarted)
        g_pads.controllersStarted = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    return g_pads.controllersStarted;
}

bool Gamepad_ControllersStarted() {
    return g_pads.controllersStarted;
}

// Vendor 0x1234 and product 0xABCD give the bytes 34 12 CD AB, then six zeros, then the six
// letters without a terminating zero.
void Gamepad_ProductGuid(unsigned vendor, unsigned product, unsigned char guid[16]) {
    std::memset(guid, 0, 16);
    guid[0] = vendor & 0xFF;
    guid[1] = (vendor >> 8) & 0xFF;
    guid[2] = product & 0xFF;
    guid[3] = (product >> 8) & 0xFF;
    std::memcpy(guid + 10, "PIDVID", 6);
}

// Has to run before Gamepad_InitDirectInput, which puts these pointers into the slots. raw[0]
// doubles as the mark that the devices exist; Gamepad_Shutdown clears it.
void Gamepad_CreateDirectInputPads() {
    if (g_pads.raw[0]) return; // made once per run
    g_pads.freeStack.clear();
    for (int i = 0; i < kRawSlots; ++i)
        g_pads.raw[i] = MakeMem<GamepadDevice>(kRawButtons, kRawAxes);
    for (int i = kRawSlots - 1; i >= 0; --i)
        g_pads.freeStack.push_back(g_pads.raw[i].get()); // the first made is taken first
}

void Gamepad_InitDirectInput() {
    if (g_pads.slotsSetUp) return;
    SetupSlots(DirectInputOn() ? kRawSlots : 0);
    // Controllers there now are connected at once; other controllers at their first poll.
    if (g_pads.controllersStarted) FindNew(DirectInputOn(), false);
}

void Gamepad_Poll() {
    if (!g_pads.controllersStarted || !g_pads.slotsSetUp) return;
    SDL_JoystickUpdate();
    if (DirectInputOn())
        for (RawPad& pad : g_pads.pads)
            PollRaw(pad);
    if (StandardEnabled())
        for (int slot = 0; slot < kStandardSlots; ++slot)
            PollStandard(slot);
}

void Gamepad_EnumerateDevices(bool directInput) {
    if (!g_pads.controllersStarted || !g_pads.slotsSetUp) return;
    // Brings SDL's device list up to date, which the loop below and FindNew both go through.
    SDL_JoystickUpdate();
    std::vector<SDL_JoystickID> present;
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        present.push_back(SDL_JoystickGetDeviceInstanceID(i));
    // Lost devices are released before FindNew runs, so that a controller plugged in since the
    // last call can take a slot that has just become free.
    for (int slot = 0; slot < kStandardSlots; ++slot)
        if (g_pads.slots[slot].controller && !Present(g_pads.slots[slot].id, present)) LoseStandard(slot);
    std::erase_if(g_pads.pads, [&present](RawPad& pad) {
        if (Present(pad.id, present)) return false;
        LoseRaw(pad);
        return true;
    });
    FindNew(directInput && DirectInputOn(), true);
}

void Gamepad_PostDiscoveredAll() {
    for (int slot = 0; slot < Gamepad_GetCount(); ++slot)
        if (const GamepadDevice* device = Gamepad_Get(slot); device && device->IsConnected())
            Gamepad_PostConnection(slot, true);
}

void Gamepad_Shutdown() {
    for (int slot = 0; slot < kStandardSlots; ++slot)
        SDL_GameControllerClose(g_pads.slots[slot].controller);
    for (RawPad& pad : g_pads.pads)
        SDL_JoystickClose(pad.joystick);
    // The slot table points to devices that g_pads owns, so it is emptied before the reset below
    // destroys them.
    Gamepad_SetCount(0);
    // SDL's subsystem keeps running, so its flag is carried over the reset. All else starts anew,
    // and the slots can be set up again.
    const bool started = g_pads.controllersStarted;
    g_pads = Gamepads{};
    g_pads.controllersStarted = started;
}
