// The builtins of the interaction group, for its registration table.
#pragma once

#include <cstdint>
#include <string>

#include "Files/Function/Function_Builtin.h"
#include "Files/Runner/Runner_Text.h"

// Followed by a semicolon this declares a builtin, followed by a body it defines one, so the
// signature is kept in one place. Bodies use the parameter names result, self, other, argc and
// args given here; maybe_unused spares them warnings for those they ignore. Definitions that write
// the parameters out by hand must match these types exactly, or they become separate overloads and
// the declared function stays undefined.
#define INTERACTION_BUILTIN(name)                                                                            \
    void name([[maybe_unused]] ScriptValue& result, [[maybe_unused]] CInstance* self,                        \
              [[maybe_unused]] CInstance* other, [[maybe_unused]] int argc,                                  \
              [[maybe_unused]] ScriptValue* args)

// Keyboard.
INTERACTION_BUILTIN(F_KeyboardCheck);
INTERACTION_BUILTIN(F_KeyboardCheckPressed);
INTERACTION_BUILTIN(F_KeyboardCheckReleased);
INTERACTION_BUILTIN(F_KeyboardCheckDirect);
INTERACTION_BUILTIN(F_KeyboardKeyPress);
INTERACTION_BUILTIN(F_KeyboardKeyRelease);
INTERACTION_BUILTIN(F_KeyboardGetNumlock);
INTERACTION_BUILTIN(F_KeyboardSetNumlock);
INTERACTION_BUILTIN(F_KeyboardSetMap);
INTERACTION_BUILTIN(F_KeyboardGetMap);
INTERACTION_BUILTIN(F_KeyboardUnsetMap);
INTERACTION_BUILTIN(F_KeyboardClear);
INTERACTION_BUILTIN(F_KeyboardWait);

// Mouse.
INTERACTION_BUILTIN(F_MouseCheckButton);
INTERACTION_BUILTIN(F_MouseCheckButtonPressed);
INTERACTION_BUILTIN(F_MouseCheckButtonReleased);
INTERACTION_BUILTIN(F_MouseWheelUp);
INTERACTION_BUILTIN(F_MouseWheelDown);
INTERACTION_BUILTIN(F_MouseClear);
INTERACTION_BUILTIN(F_MouseWait);
INTERACTION_BUILTIN(F_DeviceMouseDbclickEnable);

// Old-style joysticks.
INTERACTION_BUILTIN(F_JoystickExists);
INTERACTION_BUILTIN(F_JoystickName);
INTERACTION_BUILTIN(F_JoystickAxes);
INTERACTION_BUILTIN(F_JoystickButtons);
INTERACTION_BUILTIN(F_JoystickHasPov);
// Buttons count from 1 to 32; any other number, or a joystick that can't be read, answers 0.
INTERACTION_BUILTIN(F_JoystickCheckButton);
// Answers degrees, or -1 when there is no reading or it lies above 360.
INTERACTION_BUILTIN(F_JoystickPov);
INTERACTION_BUILTIN(F_JoystickDirection);
// These are pointers to instances of one template, not functions, so the macro can't declare them.
// The extern is needed because a const variable at namespace scope is otherwise private to its
// source file; the defining file must include this header for its definitions to be visible to the
// table.
extern TRoutine const F_JoystickXPos, F_JoystickYPos, F_JoystickZPos, F_JoystickRPos, F_JoystickUPos,
    F_JoystickVPos;

// Input handling.
INTERACTION_BUILTIN(F_IoClear);
INTERACTION_BUILTIN(F_IoHandle);

// Messages, questions and input.
INTERACTION_BUILTIN(F_ShowMessage);
INTERACTION_BUILTIN(F_ShowQuestion);
INTERACTION_BUILTIN(F_ShowMessageAsync);
INTERACTION_BUILTIN(F_ShowQuestionAsync);
INTERACTION_BUILTIN(F_ShowError);
// Cancel gives an empty text, so a script can't tell it from an empty entry.
INTERACTION_BUILTIN(F_GetString);
// The entered text is read by strtod, so fractions are kept and trailing text is ignored: "2.5"
// gives 2.5, "12abc" gives 12 and "abc" gives 0.
INTERACTION_BUILTIN(F_GetInteger);
INTERACTION_BUILTIN(F_GetStringAsync); // also get_integer_async
INTERACTION_BUILTIN(F_GetLoginAsync);

// File dialogs.
INTERACTION_BUILTIN(F_GetOpenFilename);
// A chosen name without a dot gets the extension of the filter's first pattern: with "Text|*.txt",
// "level" becomes "level.txt". The path goes on the write list, where the open dialogs use the
// read list.
INTERACTION_BUILTIN(F_GetSaveFilename);
INTERACTION_BUILTIN(F_GetOpenFilenameExt);
// The two longer forms take the starting folder and the title as arguments 2 and 3; the short
// forms leave both empty.
INTERACTION_BUILTIN(F_GetSaveFilenameExt);

// Accepted and doing nothing visible.
INTERACTION_BUILTIN(F_ShowMessageExt);
INTERACTION_BUILTIN(F_MessageBackground);
INTERACTION_BUILTIN(F_MessageButton);
INTERACTION_BUILTIN(F_MessageTextFont);
INTERACTION_BUILTIN(F_MessageButtonFont);
INTERACTION_BUILTIN(F_MessageInputFont);
INTERACTION_BUILTIN(F_MessageAlpha);
INTERACTION_BUILTIN(F_MessageMouseColor);
INTERACTION_BUILTIN(F_MessageInputColor);
INTERACTION_BUILTIN(F_MessagePosition);
INTERACTION_BUILTIN(F_MessageSize);
INTERACTION_BUILTIN(F_MessageCaption);
INTERACTION_BUILTIN(F_ShowMenu);
INTERACTION_BUILTIN(F_ShowMenuPos);
// Answers 0, not the default colour passed in.
INTERACTION_BUILTIN(F_GetColor);
INTERACTION_BUILTIN(F_GetDirectory);
INTERACTION_BUILTIN(F_GetDirectoryAlt);
INTERACTION_BUILTIN(F_ShowInfo);
INTERACTION_BUILTIN(F_LoadInfo);

// Splashes.
INTERACTION_BUILTIN(F_SplashSetCaption);
INTERACTION_BUILTIN(F_SplashSetFullscreen);
INTERACTION_BUILTIN(F_SplashSetBorder);
INTERACTION_BUILTIN(F_SplashSetSize);
INTERACTION_BUILTIN(F_SplashSetAdapt);
INTERACTION_BUILTIN(F_SplashSetTop);
INTERACTION_BUILTIN(F_SplashSetColor);
INTERACTION_BUILTIN(F_SplashSetMain);
INTERACTION_BUILTIN(F_SplashSetScale);
INTERACTION_BUILTIN(F_SplashSetCursor);
INTERACTION_BUILTIN(F_SplashSetInterrupt);
INTERACTION_BUILTIN(F_SplashSetStopKey);
INTERACTION_BUILTIN(F_SplashSetStopMouse);
INTERACTION_BUILTIN(F_SplashShowVideo);
INTERACTION_BUILTIN(F_SplashShowImage);
INTERACTION_BUILTIN(F_SplashShowText);
INTERACTION_BUILTIN(F_ShowImage);
INTERACTION_BUILTIN(F_ShowVideo);
INTERACTION_BUILTIN(F_ShowText);
// Its body is empty, so the result stays as the caller set it. Several script names share it.
INTERACTION_BUILTIN(F_InteractionNothing);

// The highscore table.
INTERACTION_BUILTIN(F_HighscoreClear);
INTERACTION_BUILTIN(F_HighscoreAdd);
INTERACTION_BUILTIN(F_HighscoreAddCurrent);
INTERACTION_BUILTIN(F_HighscoreValue);
INTERACTION_BUILTIN(F_HighscoreName);
INTERACTION_BUILTIN(F_DrawHighscore);
INTERACTION_BUILTIN(F_HighscoreShow);
INTERACTION_BUILTIN(F_HighscoreShowExt);
INTERACTION_BUILTIN(F_HighscoreSetBackground);
INTERACTION_BUILTIN(F_HighscoreSetBorder);
INTERACTION_BUILTIN(F_HighscoreSetColors);
INTERACTION_BUILTIN(F_HighscoreSetFont);
INTERACTION_BUILTIN(F_HighscoreSetStrings);

// The splash settings: stored, never read.
// A value as the text a dialog shows: value to text, then the legacy '#' line breaks.
MemText Interaction_ShownText(const ScriptValue& value);

// One block is shared by the splash_set builtins and by show_image, show_video and show_text,
// which overwrite the fullscreen flag, and in show_text the colour as well. The values last until
// the next write. The routines that show a splash are handed only the file and one further
// argument, so a setting changed here doesn't reach them that way.
struct SplashSettings {
    std::string caption;
    bool fullscreen = false, border = false, adapt = false, top = false, main = false, cursor = false;
    bool interrupt = false, stopKey = false, stopMouse = false;
    int32_t width = 0, height = 0, colour = 0;
    double scale = 0;
};

// What the group's builtins store and nothing reads.
struct InteractionSettings {
    bool doubleClickEnabled = false; // device_mouse_dbclick_enable
    SplashSettings splash;
};
// Returns the same object on each call; hold it by reference, since a copy would lose the writes.
InteractionSettings& Interaction_Settings();

// keyboard_wait and mouse_wait: pumps the messages until done() holds, sleeping 50 ms between
// pumps; the wait also ends once the quit message was taken (the run is ending).
void Interaction_WaitFor(bool (*done)());
