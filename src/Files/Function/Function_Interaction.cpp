// The registration of the interaction group, and what its builtins share. The order is fixed: a
// builtin's function id is its place in the registry.
#include "Files/Function/Function_Interaction.h"

#include "Files/Function/Function_InteractionBuiltins.h"
#include "Files/Graphics/Graphics_Window.h"
#include "Files/Run/Run_State.h"
#include "Files/Runner/Runner_Game.h"
#include "Files/Support/Support_Timing.h"
#include "Win32/PumpMessages.h"

namespace {
// 50000 microseconds are 50 ms, so a wait looks at its condition about twenty times a second. A
// shorter sleep answers sooner but wakes the process more often; with none, the loop would keep a
// processor core busy.
constexpr int64_t kWaitSleep = 50000; // microseconds between two pumps of a wait

// These rows come first in the group, so inserting or removing one here shifts the ids of
// everything registered after it, in the later tables too. Renaming a row keeps the ids but
// changes the name that scripts must use.
constexpr BuiltinRow kKeyboard[] = {
    {"keyboard_check", F_KeyboardCheck, 1, false},
    {"keyboard_check_pressed", F_KeyboardCheckPressed, 1, false},
    {"keyboard_check_released", F_KeyboardCheckReleased, 1, false},
    {"keyboard_check_direct", F_KeyboardCheckDirect, 1, false},
    {"keyboard_key_press", F_KeyboardKeyPress, 1, false},
    {"keyboard_key_release", F_KeyboardKeyRelease, 1, false},
    {"keyboard_get_numlock", F_KeyboardGetNumlock, 0, false},
    {"keyboard_set_numlock", F_KeyboardSetNumlock, 1, false},
    {"keyboard_set_map", F_KeyboardSetMap, 2, false},
    {"keyboard_get_map", F_KeyboardGetMap, 1, false},
    {"keyboard_unset_map", F_KeyboardUnsetMap, 0, false},
    {"keyboard_clear", F_KeyboardClear, 1, false},
    {"keyboard_wait", F_KeyboardWait, 0, false},
};

constexpr BuiltinRow kMouse[] = {
    {"mouse_check_button", F_MouseCheckButton, 1, false},
    {"mouse_check_button_pressed", F_MouseCheckButtonPressed, 1, false},
    {"mouse_check_button_released", F_MouseCheckButtonReleased, 1, false},
    {"mouse_wheel_up", F_MouseWheelUp, 0, false},
    {"mouse_wheel_down", F_MouseWheelDown, 0, false},
    {"mouse_clear", F_MouseClear, 1, false},
    {"mouse_wait", F_MouseWait, 0, false},
    {"device_mouse_dbclick_enable", F_DeviceMouseDbclickEnable, 1, false},
};

constexpr BuiltinRow kInputHandling[] = {
    {"io_clear", F_IoClear, 0, false},
    {"io_handle", F_IoHandle, 0, false},
};

// The third column is the argument count. The routines index args without looking at argc, so the
// count must cover the highest index read: get_string reads args[0] and args[1] and has 2.
// get_integer_async has an id of its own but shares its routine with get_string_async, so a change
// to that routine alters both.
constexpr BuiltinRow kDialogs[] = {
    {"show_message", F_ShowMessage, 1, false},
    {"show_question", F_ShowQuestion, 1, false},
    {"show_message_async", F_ShowMessageAsync, 1, false},
    {"show_question_async", F_ShowQuestionAsync, 1, false},
    {"show_error", F_ShowError, 2, false},
    {"get_string", F_GetString, 2, false},
    {"get_integer", F_GetInteger, 2, false},
    {"get_string_async", F_GetStringAsync, 2, false},
    {"get_integer_async", F_GetStringAsync, 2, false},
    {"get_login_async", F_GetLoginAsync, 2, false},
    {"get_open_filename", F_GetOpenFilename, 2, false},
    {"get_save_filename", F_GetSaveFilename, 2, false},
    {"get_open_filename_ext", F_GetOpenFilenameExt, 4, false},
    {"get_save_filename_ext", F_GetSaveFilenameExt, 4, false},
};

// None of these routines reads its arguments; they differ only in the line printed, the answer
// given and whether input is cleared.
constexpr BuiltinRow kInert[] = {
    {"show_message_ext", F_ShowMessageExt, 4, false},
    {"message_background", F_MessageBackground, 1, false},
    {"message_button", F_MessageButton, 1, false},
    {"message_text_font", F_MessageTextFont, 4, false},
    {"message_button_font", F_MessageButtonFont, 4, false},
    {"message_input_font", F_MessageInputFont, 4, false},
    {"message_alpha", F_MessageAlpha, 1, false},
    {"message_mouse_color", F_MessageMouseColor, 1, false},
    {"message_input_color", F_MessageInputColor, 1, false},
    {"message_position", F_MessagePosition, 2, false},
    {"message_size", F_MessageSize, 2, false},
    {"message_caption", F_MessageCaption, 2, false},
    {"show_menu", F_ShowMenu, 2, false},
    {"show_menu_pos", F_ShowMenuPos, 4, false},
    {"get_color", F_GetColor, 1, false},
    {"get_directory", F_GetDirectory, 1, false},
    {"get_directory_alt", F_GetDirectoryAlt, 2, false},
    {"show_info", F_ShowInfo, 0, false},
    {"load_info", F_LoadInfo, 1, false},
};

// The last six rows share one empty routine. They still need their places, because dropping them
// would move the highscore ids down by six. gpio_get answers nothing: its result stays as the
// caller set it.
constexpr BuiltinRow kSplash[] = {
    {"splash_set_caption", F_SplashSetCaption, 1, true},
    {"splash_set_fullscreen", F_SplashSetFullscreen, 1, true},
    {"splash_set_border", F_SplashSetBorder, 1, true},
    {"splash_set_size", F_SplashSetSize, 2, true},
    {"splash_set_adapt", F_SplashSetAdapt, 1, true},
    {"splash_set_top", F_SplashSetTop, 1, true},
    {"splash_set_color", F_SplashSetColor, 1, true},
    {"splash_set_main", F_SplashSetMain, 1, true},
    {"splash_set_scale", F_SplashSetScale, 1, true},
    {"splash_set_cursor", F_SplashSetCursor, 1, true},
    {"splash_set_interrupt", F_SplashSetInterrupt, 1, true},
    {"splash_set_stop_key", F_SplashSetStopKey, 1, true},
    {"splash_set_stop_mouse", F_SplashSetStopMouse, 1, true},
    {"splash_show_video", F_SplashShowVideo, 2, true},
    {"splash_show_image", F_SplashShowImage, 2, true},
    {"splash_show_text", F_SplashShowText, 2, true},
    {"show_image", F_ShowImage, 3, true},
    {"show_video", F_ShowVideo, 3, true},
    {"show_text", F_ShowText, 4, true},
    {"browser_input_capture", F_InteractionNothing, 1, true},
    {"gpio_set", F_InteractionNothing, 2, true},
    {"gpio_clear", F_InteractionNothing, 1, true},
    {"gpio_get", F_InteractionNothing, 1, true},
    {"gpio_set_mode", F_InteractionNothing, 2, true},
    {"F_GPIO_Set_Function", F_InteractionNothing, 2, true},
};

constexpr BuiltinRow kHighscore[] = {
    {"highscore_clear", F_HighscoreClear, 0, false},
    {"highscore_add", F_HighscoreAdd, 2, false},
    {"highscore_add_current", F_HighscoreAddCurrent, 0, false},
    {"highscore_value", F_HighscoreValue, 1, false},
    {"highscore_name", F_HighscoreName, 1, false},
    {"draw_highscore", F_DrawHighscore, 4, false},
    {"highscore_show", F_HighscoreShow, 1, false},
    {"highscore_show_ext", F_HighscoreShowExt, 7, false},
    {"highscore_set_background", F_HighscoreSetBackground, 1, false},
    {"highscore_set_border", F_HighscoreSetBorder, 1, false},
    {"highscore_set_colors", F_HighscoreSetColors, 3, false},
    {"highscore_set_font", F_HighscoreSetFont, 3, false},
    {"highscore_set_strings", F_HighscoreSetStrings, 3, false},
};
} // namespace

// The dialogs' caption starts as the game title, as the window's does.
void InitInteractionFunctions() {
    // The game header must be loaded before this call, since both the title here and the layer
    // mode tested at the end come from it. The dialogs ask the window for its caption each time
    // they open, so this is only the starting value.
    GR_Window_SetCaption(Runner_Game().header.displayName.c_str());
    // This table can't be constexpr like the others: the axis entries are pointer variables
    // defined in another source file, so their values are no constant expressions here. As a local
    // static it is filled on the first call and stays in place after the function returns.
    static const BuiltinRow kJoystick[] = {
        {"joystick_exists", F_JoystickExists, 1, false},
        {"joystick_name", F_JoystickName, 1, false},
        {"joystick_axes", F_JoystickAxes, 1, false},
        {"joystick_buttons", F_JoystickButtons, 1, false},
        {"joystick_has_pov", F_JoystickHasPov, 1, false},
        {"joystick_check_button", F_JoystickCheckButton, 2, false},
        {"joystick_xpos", F_JoystickXPos, 1, false},
        {"joystick_ypos", F_JoystickYPos, 1, false},
        {"joystick_zpos", F_JoystickZPos, 1, false},
        {"joystick_rpos", F_JoystickRPos, 1, false},
        {"joystick_upos", F_JoystickUPos, 1, false},
        {"joystick_vpos", F_JoystickVPos, 1, false},
        {"joystick_pov", F_JoystickPov, 1, false},
        {"joystick_direction", F_JoystickDirection, 1, false},
    };
    // The order of these calls sets the ids, not the order in which the tables are declared.
    // Keyboard, mouse and input handling hold 13, 8 and 2 rows, so joystick_exists comes 23 places
    // after keyboard_check, and show_message, after 14 joystick rows, 37 places after it.
    Function_AddRows(kKeyboard);
    Function_AddRows(kMouse);
    Function_AddRows(kInputHandling);
    Function_AddRows(kJoystick);
    Function_AddRows(kDialogs);
    Function_AddRows(kInert);
    Function_AddRows(kSplash);
    Function_AddRows(kHighscore);
    // The optional builtins go last so that the ids of the tables above are the same with and
    // without layer mode.
    if (Runner_Game().header.layerMode) Gesture_InitFunctions();
}

// The one instance is built with its defaults on the first call and lives until the program ends.
// Callers get a reference, so what they write is kept for later calls.
InteractionSettings& Interaction_Settings() {
    static InteractionSettings settings;
    return settings;
}

// The condition is a plain function pointer, so it can't carry captured state and must look at
// state reachable from a free function. The caller is blocked until the wait ends, and nothing
// tells it which of the two reasons ended it.
void Interaction_WaitFor(bool (*done)()) {
    for (;;) {
        // Pumping comes before the test so that done() sees the input that has just arrived. One
        // pump therefore happens even when the condition already holds.
        PumpMessages();
        // Without the second test, a wait for a key would go on after the quit message, since the
        // condition might never come true.
        if (done() || Run_State().running == 0) return;
        // Sleeping only after a failed test lets a condition met by the first pump return without
        // delay.
        Timing_Sleep(kWaitSleep);
    }
}
