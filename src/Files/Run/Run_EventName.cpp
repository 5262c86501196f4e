/*
 * Turns an event type and number into readable text. Event_Name chooses by type and, where the
 * number matters, adds it as digits or as a name from the key, mouse, other or async lookup or
 * from the object's name. Fixed texts are literals, but composed ones sit in static buffers, so a
 * caller must use or copy the result before the next call, and two threads must not call these
 * functions at once.
 */
#include "Files/Run/Run_EventName.h"

#include <cstdio>

#include "Files/Object/Object_Main.h"

namespace {
// Returned in place of null, so results of FromTable and Event_KeyName can go straight into a %s.
constexpr const char* kUnknown = "<unknown>";

// A name from a table that starts at `first`; "<unknown>" outside it and for its gaps (null).
template <int N>
const char* FromTable(const char* const (&names)[N], int first, int subtype) {
    // With first 60, subtype 63 gives index 3 and 59 gives -1, which the range test turns away
    // before the table is read. N comes from the array itself, so a table can grow at its end
    // without a change here.
    const int at = subtype - first;
    return at >= 0 && at < N && names[at] ? names[at] : kUnknown;
}

// Keys whose names follow no pattern. Null means that the key is not listed, and Event_KeyName
// then tries its ranges. Apart from 0 and 1, the numbers match the Windows virtual-key codes.
const char* FixedKeyName(int key) {
    switch (key) {
    case 0:
        return "<no key>";
    case 1:
        return "<any key>";
    case 8:
        return "<Backspace>";
    case 9:
        return "<Tab>";
    case 13:
        return "<Enter>";
    case 16:
        return "<Shift>";
    case 17:
        return "<Ctrl>";
    case 18:
        return "<Alt>";
    case 27:
        return "<Escape>";
    case 32:
        return "<Space>";
    case 33:
        return "<Page Up>";
    case 34:
        return "<Page Down>";
    case 35:
        return "<End>";
    case 36:
        return "<Home>";
    case 37:
        return "<Left>";
    case 38:
        return "<Up>";
    case 39:
        return "<Right>";
    case 40:
        return "<Down>";
    case 45:
        return "<Insert>";
    case 46:
        return "<Delete>";
    // The keypad operators. 108 is not listed and lies in none of the ranges of Event_KeyName
    // either, so it ends as "<unknown>".
    case 106:
        return "Keypad *";
    case 107:
        return "Keypad +";
    case 109:
        return "Keypad -";
    case 110:
        return "Keypad .";
    case 111:
        return "Keypad /";
    default:
        return nullptr;
    }
}
} // namespace

const char* Event_KeyName(int key) {
    // One buffer for all composed key names: of two results held at the same time, both show the
    // later key. The longest text, such as "Keypad-9", is far below 64 bytes.
    static char buffer[64];
    // The listed keys and the ranges below do not overlap, so this order decides nothing but which
    // test runs first.
    if (const char* fixed = FixedKeyName(key)) return fixed;
    // Key codes, not typed characters: only digits and capital letters count here. 65 gives
    // "A-key", while 97, the character code of a small a, is "Keypad-1". Further on, 112 gives
    // "F1" and 123 "F12", and 124 is unknown.
    if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z'))
        std::snprintf(buffer, sizeof buffer, "%c-key", key);
    else if (key >= 96 && key <= 105)
        std::snprintf(buffer, sizeof buffer, "Keypad-%d", key - 96);
    else if (key >= 112 && key <= 123)
        std::snprintf(buffer, sizeof buffer, "F%d", key - 111);
    else
        return kUnknown;
    // Reached only after one of the ranges has filled the buffer.
    return buffer;
}

const char* Event_MouseName(int subtype) {
    // The position in the table is the event number, so the nulls must stay: taking one out would
    // shift all the names after it. Their places put "Joystick 1 Left" at 16, "Joystick 2 Left" at
    // 31, "Glob Left Button" at 50 and "Mouse Wheel Up" at 60.
    static constexpr const char* kNames[] = {"Left Button",
                                             "Right Button",
                                             "Middle Button",
                                             "No Button",
                                             "Left Pressed",
                                             "Right Pressed",
                                             "Middle Pressed",
                                             "Left Released",
                                             "Right Released",
                                             "Middle Released",
                                             "Mouse Enter",
                                             "Mouse Leave",
                                             nullptr,
                                             nullptr,
                                             nullptr,
                                             nullptr,
                                             "Joystick 1 Left",
                                             "Joystick 1 Right",
                                             "Joystick 1 Up",
                                             "Joystick 1 Down",
                                             nullptr,
                                             "Joystick 1 Button 1",
                                             "Joystick 1 Button 2",
                                             "Joystick 1 Button 3",
                                             "Joystick 1 Button 4",
                                             "Joystick 1 Button 5",
                                             "Joystick 1 Button 6",
                                             "Joystick 1 Button 7",
                                             "Joystick 1 Button 8",
                                             nullptr,
                                             nullptr,
                                             "Joystick 2 Left",
                                             "Joystick 2 Right",
                                             "Joystick 2 Up",
                                             "Joystick 2 Down",
                                             nullptr,
                                             "Joystick 2 Button 1",
                                             "Joystick 2 Button 2",
                                             "Joystick 2 Button 3",
                                             "Joystick 2 Button 4",
                                             "Joystick 2 Button 5",
                                             "Joystick 2 Button 6",
                                             "Joystick 2 Button 7",
                                             "Joystick 2 Button 8",
                                             nullptr,
                                             nullptr,
                                             nullptr,
                                             nullptr,
                                             nullptr,
                                             nullptr,
                                             "Glob Left Button",
                                             "Glob Right Button",
                                             "Glob Middle Button",
                                             "Glob Left Pressed",
                                             "Glob Right Pressed",
                                             "Glob Middle Pressed",
                                             "Glob Left Released",
                                             "Glob Right Released",
                                             "Glob Middle Released",
                                             nullptr,
                                             "Mouse Wheel Up",
                                             "Mouse Wheel Down"};
    // The table has 62 entries, so 61 is the last number with a name.
    return FromTable(kNames, 0, subtype);
}

const char* Event_OtherName(int subtype) {
    // Indexed by event number like the mouse table, with nulls for the gaps. "User Defined 0" is
    // at 10, "Close Button" at 30, "Outside View 0" at 40, "Boundary View 0" at 50 and "Animation
    // Update" at 58. Event_Name sends 60 and above to Event_AsyncName, so through it an entry
    // added here from 60 on would not be reached.
    static constexpr const char* kNames[] = {"Outside Room",    "Intersect Boundary",
                                             "Game Start",      "Game End",
                                             "Room Start",      "Room End",
                                             "No More Lives",   "Animation End",
                                             "End Of Path",     "No More Health",
                                             "User Defined 0",  "User Defined 1",
                                             "User Defined 2",  "User Defined 3",
                                             "User Defined 4",  "User Defined 5",
                                             "User Defined 6",  "User Defined 7",
                                             "User Defined 8",  "User Defined 9",
                                             "User Defined 10", "User Defined 11",
                                             "User Defined 12", "User Defined 13",
                                             "User Defined 14", "User Defined 15",
                                             nullptr,           nullptr,
                                             nullptr,           nullptr,
                                             "Close Button",    nullptr,
                                             nullptr,           nullptr,
                                             nullptr,           nullptr,
                                             nullptr,           nullptr,
                                             nullptr,           nullptr,
                                             "Outside View 0",  "Outside View 1",
                                             "Outside View 2",  "Outside View 3",
                                             "Outside View 4",  "Outside View 5",
                                             "Outside View 6",  "Outside View 7",
                                             nullptr,           nullptr,
                                             "Boundary View 0", "Boundary View 1",
                                             "Boundary View 2", "Boundary View 3",
                                             "Boundary View 4", "Boundary View 5",
                                             "Boundary View 6", "Boundary View 7",
                                             "Animation Update"};
    return FromTable(kNames, 0, subtype);
}

const char* Event_AsyncName(int subtype) {
    // Starts at number 60, not 0: "Image Loaded" is 60, "Dialog" 63, "Cloud" 67 and "System Event"
    // 75. The three nulls cover 64 to 66.
    static constexpr const char* kNames[] = {
        "Image Loaded", "Sound Loaded",    "HTTP",           "Dialog",      nullptr,  nullptr,
        nullptr,        "Cloud",           "Networking",     "Steam",       "Social", "Push",
        "Save-Load",    "Audio Recording", "Audio Playback", "System Event"};
    return FromTable(kNames, 60, subtype);
}

const char* Event_Name(int type, int subtype) {
    // Separate from the buffer of Event_KeyName, whose text is an input to the formatting below;
    // snprintf must not read from the buffer it writes to. A text too long for 512 bytes is cut
    // but still ends in a null.
    static char buffer[512];
    switch (type) {
    // Types without a use for the number return a literal at once, so these results are not
    // changed by later calls.
    case 0:
        return "Create Event";
    case 1:
        return "Destroy Event";
    case 2:
        std::snprintf(buffer, sizeof buffer, "Alarm Event for alarm %d", subtype);
        break;
    case 3:
        // The number follows without a space, so subtype 2 gives " Step Event2", with the leading
        // space included.
        std::snprintf(buffer, sizeof buffer, " Step Event%d", subtype);
        break;
    case 4: {
        // For this type the number is an object index. A null name is printed as nothing, since %s
        // needs a valid string.
        const char* name = Object_GetName(subtype);
        std::snprintf(buffer, sizeof buffer, " Step Event%s", name ? name : "");
        break;
    }
    case 5:
        // Subtype 13 gives "Keyboard Event for <Enter> Key". Types 9 and 10 use the same key names
        // and differ only in the words in front.
        std::snprintf(buffer, sizeof buffer, "%s%s%s", "Keyboard Event for ", Event_KeyName(subtype), " Key");
        break;
    case 6:
        std::snprintf(buffer, sizeof buffer, "%s%s", "Mouse Event for ", Event_MouseName(subtype));
        break;
    case 7:
        // One type covers both groups, and the number separates them: 63 gives "Async Event:
        // Dialog", while 10 gives "Other Event: User Defined 0".
        if (subtype >= 60)
            std::snprintf(buffer, sizeof buffer, "Async Event: %s", Event_AsyncName(subtype));
        else
            std::snprintf(buffer, sizeof buffer, "%s%s", "Other Event: ", Event_OtherName(subtype));
        break;
    case 8:
        return "Draw Event";
    case 9:
        std::snprintf(buffer, sizeof buffer, "%s%s%s", "Key Press Event for ", Event_KeyName(subtype),
                      " Key");
        break;
    case 10:
        std::snprintf(buffer, sizeof buffer, "%s%s%s", "Key Release Event for ", Event_KeyName(subtype),
                      " Key");
        break;
    case 14:
        return "PreCreate Event";
    // Also catches the numbers between the cases, 11 to 13, as well as negative ones.
    default:
        return "<Unknown Event>";
    }
    // Only the cases that end in break get here, and each of them has just written the buffer, so
    // no text from an earlier call is returned.
    return buffer;
}
