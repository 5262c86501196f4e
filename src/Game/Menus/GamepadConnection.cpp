#include "Game/Menus/GamepadConnection.h"

#include <string>

#include "Game/Face/Face.h"

namespace game {
namespace {
Value EventEntry(const char* key) {
    return fn::ds_map_find_value(global[async_load], key);
}
} // namespace

void OnGamepadConnection() {
    // A carrier whose Create has not set the switch (none written yet) has it unset: off, as 0.
    const Value on = Self()[ligaDetectaControle];
    if (on.Kind() == VALUE_UNSET || !on) return;
    const Value type = EventEntry("event_type");
    fn::show_debug_message(std::string("Event = ") + (type.Text() ? type.Text() : ""));
    fn::show_debug_message(Value("Pad = ") + fn::string(EventEntry("pad_index")));
    const Value again = EventEntry("event_type");
    if (!again.IsText()) return;
    if (again == "gamepad discovered") {
        const Value slot = EventEntry("pad_index");
        fn::gamepad_set_axis_deadzone(slot, kGamepadDeadZone);
        fn::gamepad_set_button_threshold(slot, kGamepadButtonThreshold);
    } else if (again == "gamepad lost") {
        EventEntry("pad_index"); // the slot is read; nothing follows
    }
}

} // namespace game
