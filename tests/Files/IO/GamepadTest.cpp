// Gamepads over SDL's virtual joysticks (real SDL, no hardware): controllers in slots 0 to 3, raw
// joysticks in slots 4 to 11 with the mapping database, the builtins, and the old-style joysticks.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/ErrorCapture.h"
#include "Files/Function/Function_Builtin.h"
#include "Files/Function/Function_Gamepad.h"
#include "Files/Function/Function_Interaction.h"
#include "Files/Graphics_API/Graphics_Settings.h"
#include "Files/IO/Gamepad_Class.h"
#include "Files/IO/Gamepad_Mapping.h"
#include "Files/IO/LoadSaveFOpen.h"
#include "Files/IO/Win32/GamepadM.h"
#include "Files/Runner/Runner_Game.h"
#include "Files/Support/Support_Data_Structures.h"
#include "support/BuiltinCall.h"
#include "support/CapturingConsole.h"
#include "support/DsMapRead.h"

namespace {
using tarn::test::CallBuiltinReals;

// Button and axis constants start above 0x8000, which keeps them apart from the raw indices that
// the same builtins also accept. They are doubles because builtins take reals.
constexpr double kFace1 = 32769, kPadU = 32781, kAxisLH = 32785, kAxisLV = 32786;

// The maps that connection events carried so far, as "event_type pad_index".
std::vector<std::string> Events() {
    std::vector<std::string> events;
    for (const int map : tarn::test::MapsWithKey("event_type"))
        events.push_back(tarn::test::MapText(map, "event_type") + " " +
                         std::to_string(static_cast<int>(tarn::test::MapReal(map, "pad_index"))));
    return events;
}
struct Rumble {
    // -1 cannot come from a rumble call, so it means that none has arrived.
    int low = -1, high = -1;
} g_rumble;

// A test attaches virtual devices, sets their state through the handles and then lets the gamepad
// code look: DeviceChange finds new devices, and Gamepad_Poll copies the current state into the
// slots that the builtins read. State set after the last poll is therefore not seen by the gamepad
// builtins. Slots 0 to 3 take controllers and slots 4 to 11 take raw joysticks.
class Gamepads : public ::testing::Test {
protected:
    Gamepads() {
        // Maps left from an earlier test would show up in Events, so they are freed first.
        DS_FreeAll();
        g_rumble = Rumble{};
        Runner_Game().header.optionBits = ~uint64_t{0};
        Function_Free();
        Gamepad_InitFunctions();
        InitInteractionFunctions();
        EXPECT_TRUE(Gamepad_ControllersStarted());
    }
    // The gamepad code shuts down before the test closes its own handles, and the devices are
    // detached last. The mappings, the builtins, the queued requests, the maps and the changed
    // settings are then cleared for the next test.
    ~Gamepads() override {
        Gamepad_Shutdown();
        for (SDL_Joystick* j : open_)
            SDL_JoystickClose(j);
        // Detaching a device moves the later ones down, so index 0 is removed again and again. The
        // loop stops at a device that is not virtual and leaves it alone.
        while (SDL_NumJoysticks() > 0 && SDL_JoystickIsVirtual(0))
            SDL_JoystickDetachVirtual(0);
        GamepadMapping_FreeAll();
        Function_Free();
        // Deleting the first request moves the list on, and the loop ends when the list is empty.
        while (HTTP_REQ_CONTEXT* request = AsyncRequestList())
            AsyncRequestList_Delete(request);
        DS_FreeAll();
        GR_Settings().noDirectInput = false;
        Runner_Game().header = GameHeader{};
    }
    // This is not part of the constructor, so a test can attach devices or change a setting before
    // the slots exist.
    void SetUpSlots() {
        Gamepad_CreateDirectInputPads();
        Gamepad_InitDirectInput();
    }
    // Attaches a virtual device; returns its handle for setting its state.
    SDL_Joystick* Attach(SDL_JoystickType type, int axes, int buttons, int hats, Uint16 vendor = 0x1234,
                         Uint16 product = 0x0001) {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = static_cast<Uint16>(type);
        desc.naxes = static_cast<Uint16>(axes);
        desc.nbuttons = static_cast<Uint16>(buttons);
        desc.nhats = static_cast<Uint16>(hats);
        desc.vendor_id = vendor;
        desc.product_id = product;
        desc.name = "Virtual";
        // Notes the motor strengths for the test to read; returning 0 tells SDL that the rumble
        // worked.
        desc.Rumble = [](void*, Uint16 low, Uint16 high) {
            g_rumble = {low, high};
            return 0;
        };
        const int index = SDL_JoystickAttachVirtualEx(&desc);
        EXPECT_GE(index, 0) << SDL_GetError();
        SDL_Joystick* j = SDL_JoystickOpen(index);
        // The handle is kept so that the destructor can close it.
        open_.push_back(j);
        return j;
    }
    // Six axes and fifteen buttons cover the SDL_CONTROLLER axis constants and the button
    // constants used here, so those can serve directly as indices on the virtual device.
    SDL_Joystick* AttachController() { return Attach(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, 15, 0); }
    static void DeviceChange() { Gamepad_EnumerateDevices(true); }
    static double Real(const char* name, std::initializer_list<double> args) {
        return CallBuiltinReals(name, args).real;
    }

    tarn::test::CapturedConsoles console;
    std::vector<SDL_Joystick*> open_;
};

std::string Description(int slot) {
    ScriptValue result = tarn::test::CallBuiltinNamed("gamepad_get_description", {MakeReal(slot)});
    const char* text = Value_GetStringText(result);
    // The text belongs to the result value, so it is copied before the value is freed. A result
    // without text gives an empty string.
    std::string copy = text ? text : "";
    FreeValue(result);
    return copy;
}

TEST_F(Gamepads, AControllerTakesSlotZeroAndReadsInTheStandardLayout) {
    SetUpSlots();
    // The count is the number of slots, 4 for controllers and 8 for raw joysticks, and not the
    // number of connected devices.
    EXPECT_EQ(Real("gamepad_get_device_count", {}), 12);
    SDL_Joystick* pad = AttachController();
    DeviceChange();
    EXPECT_EQ(Events(), (std::vector<std::string>{"gamepad discovered 0"}));
    EXPECT_EQ(Real("gamepad_is_connected", {0}), 1);
    EXPECT_EQ(Description(0), "Xbox 360 Controller (XInput STANDARD GAMEPAD)");
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, 1);
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, -32768); // stick up
    // A trigger pulled all the way reads 255 / 256, so it stays just below 1.
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767);
    Gamepad_Poll();
    EXPECT_EQ(Real("gamepad_button_check_pressed", {0, kFace1}), 1);
    EXPECT_EQ(Real("gamepad_button_check", {0, 12}), 1) << "gp_face1 is raw button 12";
    EXPECT_EQ(Real("gamepad_button_value", {0, 10}), 255.0 / 256) << "the left trigger is raw button 10";
    EXPECT_LT(Real("gamepad_axis_value", {0, kAxisLV}), 0) << "up is negative, as the game expects";
    // Nothing changes on the device before this second poll. Pressed compares one poll with the
    // last and goes back to 0, while the held state stays 1.
    Gamepad_Poll();
    EXPECT_EQ(Real("gamepad_button_check_pressed", {0, kFace1}), 0) << "pressed for one step";
    EXPECT_EQ(Real("gamepad_button_check", {0, kFace1}), 1);
}

// A value inside the dead zone reads 0, and the rest is stretched to fill the range up to 1, with
// its sign kept. With a zone of 0.25, 20480 / 32768 = 0.625 gives (0.625 - 0.25) / 0.75 = 0.5,
// while 6554 / 32768 = 0.2 lies inside and gives 0.
TEST_F(Gamepads, TheDeadZoneScalesWhatIsLeftOfTheAxis) {
    SetUpSlots();
    SDL_Joystick* pad = AttachController();
    DeviceChange();
    CallBuiltinReals("gamepad_set_axis_deadzone", {0, 0.25});
    const std::pair<int, double> cases[] = {{6554, 0}, {20480, 0.5}, {-20480, -0.5}, {32767, 1}};
    for (const auto& [raw, expected] : cases) {
        SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, static_cast<Sint16>(raw));
        Gamepad_Poll();
        EXPECT_NEAR(Real("gamepad_axis_value", {0, kAxisLH}), expected, 1e-4) << raw;
    }
}

TEST_F(Gamepads, VibrationReachesTheControllerAndLosingItClearsTheSlot) {
    SetUpSlots();
    SDL_Joystick* pad = AttachController();
    DeviceChange();
    CallBuiltinReals("gamepad_set_vibration", {0, 0.5, 1});
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_B, 1);
    Gamepad_Poll();
    // Strengths from 0 to 1 become 16-bit motor values: 0.5 * 65535 = 32767.5 is cut to 32767, and
    // 1 gives 65535. The first argument drives the low motor and the second the high one.
    EXPECT_EQ(g_rumble.low, 32767);
    EXPECT_EQ(g_rumble.high, 65535);
    SDL_JoystickDetachVirtual(0);
    Gamepad_Poll();
    EXPECT_EQ(Events().back(), "gamepad lost 0") << "lost at the next poll";
    // Raw button 13 is the B button pressed above. It reads 0 again because losing the device
    // clears the slot.
    EXPECT_EQ(Real("gamepad_button_check", {0, 13}), 0);
    EXPECT_EQ(Real("gamepad_button_count", {0}), 0);
    DeviceChange();
    EXPECT_EQ(Events().size(), 2u) << "the device change finds nothing new";
}

// Devices attached before the set-up need no device change to be found. The two kinds differ in
// timing: the controller is reported during the set-up, and the raw joystick only when it is first
// polled.
TEST_F(Gamepads, DevicesThereAtStartTakeTheirSlotsAtSetUp) {
    AttachController();
    Attach(SDL_JOYSTICK_TYPE_ARCADE_STICK, 2, 4, 0);
    SetUpSlots();
    EXPECT_EQ(Events(), (std::vector<std::string>{"gamepad discovered 0"}));
    Gamepad_Poll();
    EXPECT_EQ(Events().back(), "gamepad discovered 4") << "a raw controller at its first poll";
}

TEST_F(Gamepads, ARestartPostsDiscoveredForEveryConnectedSlot) {
    SetUpSlots();
    AttachController();
    AttachController();
    DeviceChange();
    // Attaching has already posted events, so only those added after this point are compared. The
    // devices do not change in between, and the new events come in slot order.
    const size_t before = Events().size();
    Gamepad_PostDiscoveredAll();
    const std::vector<std::string> events = Events();
    EXPECT_EQ(std::vector<std::string>(events.begin() + static_cast<long>(before), events.end()),
              (std::vector<std::string>{"gamepad discovered 0", "gamepad discovered 1"}));
}

// The first joystick has a vendor and product that a mapping record matches, and the second does
// not. They take slots 4 and 5 in the order they were attached. The mapped one has 12 buttons and
// 4 hat directions, all used by its record, so just the 17 standard buttons remain.
TEST_F(Gamepads, RawJoysticksUseTheMappingOfTheirProductOrTheirOwnLayout) {
    SetUpSlots();
    SDL_Joystick* mapped = Attach(SDL_JOYSTICK_TYPE_ARCADE_STICK, 4, 12, 1, 0x0E8F, 0x0012);
    SDL_Joystick* unknown = Attach(SDL_JOYSTICK_TYPE_ARCADE_STICK, 2, 6, 1);
    DeviceChange();
    SDL_JoystickSetVirtualHat(mapped, 0, SDL_HAT_UP);
    // A diagonal hat sets two directions at once. On the unmapped joystick the hat follows its 6
    // buttons, with up at 6 and right at 7.
    SDL_JoystickSetVirtualHat(unknown, 0, SDL_HAT_RIGHTUP);
    SDL_JoystickSetVirtualButton(mapped, 2, 1);
    Gamepad_Poll();
    EXPECT_EQ(Description(4), "Acme");
    EXPECT_EQ(Real("gamepad_button_count", {4}), 17) << "every raw button is taken by the mapping";
    EXPECT_EQ(Real("gamepad_button_check", {4, kPadU}), 1) << "the hat's up is the mapping's dpup";
    EXPECT_EQ(Real("gamepad_button_check", {4, 32771}), 1) << "gp_face3 is x: raw button 2";
    EXPECT_EQ(Real("gamepad_button_count", {5}), 6 + 4) << "its buttons, then four per hat";
    EXPECT_EQ(Real("gamepad_button_check", {5, 6}), 1) << "hat up";
    EXPECT_EQ(Real("gamepad_button_check", {5, 7}), 1) << "hat right";
    EXPECT_EQ(Real("gamepad_button_check", {5, 8}), 0);
}

// The mapping is added before the device is attached, so it is known when the slot is filled. Its
// id has to match the default vendor and product that Attach uses. Of the 4 raw buttons the record
// takes one, and the other 3 follow the 17 standard ones, which makes 20.
TEST_F(Gamepads, AMappingAddedByTheGameAppliesToControllersFoundLater) {
    SetUpSlots();
    tarn::test::CallBuiltinNamed("gamepad_add_hardware_mapping_from_string",
                                 {MakeString("34120100000000000000504944564944,Later,platform:Windows,a:b1,"
                                             "lefty:a7,")});
    Attach(SDL_JOYSTICK_TYPE_ARCADE_STICK, 2, 4, 0);
    DeviceChange();
    Gamepad_Poll();
    EXPECT_EQ(Description(4), "Later");
    EXPECT_EQ(Real("gamepad_button_count", {4}), 17 + 3) << "a:b1 takes one raw button";
    EXPECT_EQ(Real("gamepad_axis_value", {4, kAxisLV}), 0) << "a7 is past the device's axes: 0";
}

TEST_F(Gamepads, ANinthRawControllerIsIgnoredAndNoDirectInputLeavesFourSlots) {
    SetUpSlots();
    // Eight of the nine fill slots 4 to 11, and the last one gets no slot.
    for (int i = 0; i < 9; ++i)
        Attach(SDL_JOYSTICK_TYPE_ARCADE_STICK, 2, 2, 0);
    DeviceChange();
    Gamepad_Poll();
    for (int slot = 4; slot < 12; ++slot)
        EXPECT_EQ(Real("gamepad_is_connected", {double(slot)}), 1) << slot;
    // The slots have to be shut down before they are made again. With noDirectInput set, only the
    // four controller slots are created.
    Gamepad_Shutdown();
    GR_Settings().noDirectInput = true;
    SetUpSlots();
    EXPECT_EQ(Real("gamepad_get_device_count", {}), 4);
}

// A refused value raises an error and leaves the old one, so the threshold still reads its
// starting value of 0.5 after the attempt at 1.5. Asking for a slot that does not exist gives 0
// and needs no connected device.
TEST_F(Gamepads, SettingsOutsideTheirRangeAreRefused) {
    SetUpSlots();
    tarn::test::ErrorCapture errors;
    CallBuiltinReals("gamepad_set_button_threshold", {0, 1.5});
    EXPECT_EQ(errors.LastMessage(), "Button threshold is outside the accepted range");
    EXPECT_EQ(Real("gamepad_get_button_threshold", {0}), 0.5);
    CallBuiltinReals("gamepad_set_axis_deadzone", {0, -0.1});
    EXPECT_EQ(errors.LastMessage(), "Axis dead zone is outside the accepted range");
    CallBuiltinReals("gamepad_set_button_threshold", {0, 0.75});
    EXPECT_EQ(Real("gamepad_get_button_threshold", {0}), 0.75);
    EXPECT_EQ(Real("gamepad_get_button_threshold", {20}), 0) << "no such slot";
}

// The same constant means different raw indices for the two kinds of slot: 32769 is button 12 in
// slots 0 to 3 and button 0 from slot 4 on. Numbers below the constants pass through unchanged.
TEST(GamepadCodes, TheConstantsTranslatePerKindOfSlot) {
    EXPECT_EQ(Gamepad_ButtonCode(0, 32769), 12);
    EXPECT_EQ(Gamepad_ButtonCode(4, 32769), 0);
    EXPECT_EQ(Gamepad_ButtonCode(0, 32777), 5) << "gp_select";
    EXPECT_EQ(Gamepad_ButtonCode(0, 32785), 0) << "an axis constant is no standard button";
    EXPECT_EQ(Gamepad_ButtonCode(4, 32785), 32785);
    EXPECT_EQ(Gamepad_ButtonCode(2, 7), 7) << "raw indices pass";
    // Bit 0x8000 asks for the axis with its sign turned, and the low bits give axis 1. The raw
    // slot below gets the plain index 1. A button constant given as an axis falls back to axis 0.
    EXPECT_EQ(Gamepad_AxisCode(0, 32786), 0x8001);
    EXPECT_EQ(Gamepad_AxisCode(6, 32786), 1);
    EXPECT_EQ(Gamepad_AxisCode(0, 32769), 0);
}

TEST(GamepadDevices, ResizingZeroesAndAxesReadAsButtons) {
    GamepadDevice device(2, 2);
    const float buttons[] = {1, 0};
    const float axes[] = {-0.8f, 0.3f};
    device.Update(buttons, axes);
    device.Resize(4, 2);
    EXPECT_EQ(device.ButtonValue(3), 0) << "a grown part reads 0";
    // After the device has grown to four buttons, an update needs four values, so the array is
    // longer than the first one.
    const float grown[] = {0, 0, 0, 0};
    device.Update(grown, axes);
    // Bit 0x1000 reads an axis as a button, 0x2000 picks its negative half, and the low bits give
    // the axis number. Axis 0 is at -0.8, so its negative half has the value 0.8 and counts as
    // down.
    EXPECT_TRUE(device.ButtonDown(0x1000 | 0x2000 | 0)) << "axis 0's negative half as a button";
    EXPECT_FALSE(device.ButtonDown(0x1000 | 1)) << "0.3 is below the threshold";
    EXPECT_FLOAT_EQ(device.ButtonValue(0x1000 | 1), 0.3f);
    // A code of -1 and an index past the last button both answer false instead of reading outside
    // the arrays.
    EXPECT_FALSE(device.ButtonDown(-1));
    EXPECT_FALSE(device.ButtonReleased(9)) << "outside the buttons";
    EXPECT_FLOAT_EQ(device.AxisValue(0x8000 | 0), 0.8f) << "inverted";
}

struct ParseCase {
    const char* line;
    bool parsed;
    const char* dump;   // the record as the database writes it back
    const char* output; // what the output console received
};

// The dump shows what was kept from a line, in the database's own order and not the line's: dpup
// comes out before leftx. A missing platform is written as Windows. A value of unknown form is
// reported and skipped while the rest of the line is kept. An unknown key or an empty value is
// dropped silently, and so is text after a space in a value. A line with too few parts gives no
// record at all.
TEST(GamepadMappings, LinesParseByTheFormatsRules) {
    tarn::test::CapturedConsoles console;
    const ParseCase cases[] = {
        {"0300,Pad,platform:Linux,a:b0,leftx:a1,dpup:h0.4,", true,
         "0300,Pad,platform:linux,a:b0,dpup:h0.4,leftx:a1,\n", ""},
        {"onlyone,comma", false, "", ""},
        {"g,Pad,a:q3,b:b2", true, "g,Pad,platform:Windows,b:b2,\n",
         "Unable to parse gamepad mapping value - q3"},
        {"g,Pad,nokey:b1,x:,a:b1 trailing", true, "g,Pad,platform:Windows,a:b1,\n", ""},
    };
    for (const ParseCase& c : cases) {
        // The dump lists the whole database, so it is emptied for every case; the console is
        // cleared for the same reason.
        GamepadMapping_FreeAll();
        console.output.Clear();
        EXPECT_EQ(GamepadMapping_Parse(c.line) != nullptr, c.parsed) << c.line;
        EXPECT_EQ(GamepadMapping_Dump(), c.dump) << c.line;
        EXPECT_EQ(console.output.Text(), c.output) << c.line;
    }
    GamepadMapping_FreeAll();
    const char text[] = "# comment\r\na,A,platform:Windows,\r\n\r\nbad\nb,B,platform:Windows,\n";
    // The length leaves out the closing zero of the array. The result counts the records added:
    // comments and empty lines are passed over, a bad line is reported without stopping the rest,
    // and both kinds of line ending work.
    EXPECT_EQ(GamepadMapping_AddFromText(text, sizeof text - 1), 2);
    EXPECT_EQ(console.output.Text(), "Unable to parse mapping string - bad\n");
    EXPECT_EQ(GamepadMapping_Dump(), "b,B,platform:Windows,\na,A,platform:Windows,\n") << "newest first";
    const unsigned char guid[16] = {0x0a};
    // An id without a record gives a null pointer.
    EXPECT_EQ(GamepadMapping_Find(guid), nullptr);
    GamepadMapping_FreeAll();
}

// The old functions count joysticks and buttons from 1, so button 3 is SDL's button 2. They work
// without SetUpSlots and without a poll. A missing joystick gives neutral answers: direction 101,
// no existence and a hat value of -1.
TEST_F(Gamepads, OldJoysticksReadTheFirstSDLJoysticks) {
    EXPECT_EQ(Real("joystick_direction", {1}), 101) << "none";
    EXPECT_EQ(Real("joystick_exists", {1}), 0);
    EXPECT_EQ(Real("joystick_pov", {1}), -1);
    SDL_Joystick* stick = Attach(SDL_JOYSTICK_TYPE_ARCADE_STICK, 2, 3, 1);
    SDL_JoystickSetVirtualHat(stick, 0, SDL_HAT_RIGHT);
    // The lowest raw value gives exactly -1, as -32768 / 32768, and it also makes the direction
    // read left.
    SDL_JoystickSetVirtualAxis(stick, 0, -32768);
    SDL_JoystickSetVirtualButton(stick, 2, 1);
    EXPECT_EQ(Real("joystick_exists", {1}), 1);
    EXPECT_EQ(Real("joystick_pov", {1}), 90);
    EXPECT_EQ(Real("joystick_direction", {1}), 100) << "left";
    EXPECT_EQ(Real("joystick_xpos", {1}), -1);
    EXPECT_EQ(Real("joystick_check_button", {1, 3}), 1);
    // A button number past those the joystick has reads 0 and raises nothing here.
    EXPECT_EQ(Real("joystick_check_button", {1, 33}), 0);
    EXPECT_EQ(Real("joystick_buttons", {1}), 3);
    EXPECT_EQ(Real("joystick_has_pov", {1}), 1);
    EXPECT_EQ(Real("joystick_exists", {2}), 0) << "no second joystick";
}

} // namespace
