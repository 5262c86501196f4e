// The room, alarm, time-line, message and game actions, and the three replace actions.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "Files/Background/Background_Class.h"
#include "Files/Background/Background_Main.h"
#include "Files/Code/Code_Arguments.h"
#include "Files/Code/Code_Error.h"
#include "Files/Debug/InputQuery.h"
#include "Files/Function/Function_ActionBuiltins.h"
#include "Files/Function/Function_InteractionBuiltins.h"
#include "Files/Graphics/Graphics_RoomDraw.h"
#include "Files/Graphics/Graphics_Window.h"
#include "Files/Graphics_API/Graphics_Frame.h"
#include "Files/IO/IO_Main.h"
#include "Files/IO/Win32/LoadSave.h"
#include "Files/Room/Room_Main.h"
#include "Files/Run/Run_Command.h"
#include "Files/Run/Run_Room.h"
#include "Files/Run/Run_SaveGame.h"
#include "Files/Sound/Sound_Main.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Files/Support/Support_Timing.h"
#include "Files/Support/Win32/Support_FileM.h"

namespace {
// Three seconds. The script gives milliseconds, so a sleep of 10000 becomes 10,000,000
// microseconds and is cut to this.
constexpr double kLongestSleep = 3'000'000; // microseconds

// Whether a replace action may go ahead: the resource exists and the file, as given, is a file.
bool MayReplace(bool exists, const char* file) {
    // The resource is tested first, so at most one message is shown and the file is not looked up
    // for a missing resource. Callers rely on this test before they follow their resource pointer.
    if (!exists) {
        ShowRuntimeError("Trying to replace non-existing resource.", false);
        return false;
    }
    // A null text counts as a missing file; the order of the two tests keeps null from reaching
    // File_Exists.
    if (!file || !File_Exists(file)) {
        ShowRuntimeError("File does not exist.", false);
        return false;
    }
    return true;
}
} // namespace

ACTION_BUILTIN(F_ActionPreviousRoom) {
    Command_RoomGotoPrevious();
}

ACTION_BUILTIN(F_ActionNextRoom) {
    Command_RoomGotoNext();
}

ACTION_BUILTIN(F_ActionCurrentRoom) {
    Command_RoomRestart();
}

ACTION_BUILTIN(F_ActionAnotherRoom) {
    Command_RoomGoto(GetArgInt32(args, 0));
}

ACTION_BUILTIN(F_ActionIfPreviousRoom) {
    // Answers yes in every room but the one Room_First names. The question only compares and does
    // not change the room.
    result = Action_Answer(Run_CurrentRoomIndex() != Room_First());
}

ACTION_BUILTIN(F_ActionIfNextRoom) {
    result = Action_Answer(Run_CurrentRoomIndex() != Room_Last());
}

ACTION_BUILTIN(F_ActionSetAlarm) {
    if (!self) return;
    const int alarm = GetArgInt32(args, 1);
    // Held in 64 bits so that the sum below cannot overflow before it is clamped.
    const int64_t steps = GetArgInt32(args, 0);
    const int current = self->GetAlarm(alarm);
    // A negative current value is not used as a base: with an alarm at -1, a relative 10 sets 10
    // and not 9. With the alarm at 5 it sets 15, and 0 still counts as a base.
    const int64_t value = Event_ArgumentRelative() && current >= 0 ? current + steps : steps;
    // Clamping before the cast keeps a large sum at the int32 limit: 2147483647 plus 1 stays
    // 2147483647 instead of wrapping to a negative number.
    self->SetAlarm(alarm, static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX)));
}

ACTION_BUILTIN(F_ActionSleep) {
    // Milliseconds to whole microseconds: 1.5 becomes 1500. The value stays a double until the cap
    // is applied below, so an infinite or huge time is cut down before the cast to int64, which
    // could not hold it.
    const double microseconds = std::round(GetArgReal(args, 0) * 1000);
    if (GetArgBool(args, 1)) {
        // Shows the room as it now stands before the wait. The order matters: the room is drawn
        // into the open frame, that frame is ended, and a new one is started so that drawing after
        // the sleep has a frame to go to.
        DrawRoom();
        End_Frame(true);
        Start_Frame();
    }
    // NaN and negative times wait nothing.
    if (microseconds > 0) Timing_Wait(static_cast<int64_t>(std::min(microseconds, kLongestSleep)));
}

ACTION_BUILTIN(F_ActionSetTimeline) {
    if (!self) return;
    // Starts the time line at once; its speed and loop setting keep their earlier values.
    self->timelineIndex = GetArgInt32(args, 0);
    self->timelinePosition = GetArgFloat(args, 1);
    self->timelineRunning = true;
}

ACTION_BUILTIN(F_ActionSetTimelinePosition) {
    // With the relative flag on, the argument is added to the current position; otherwise it
    // replaces it. Whether the time line runs is not changed.
    if (self) self->timelinePosition = Action_Relative(GetArgFloat(args, 0), self->timelinePosition);
}

ACTION_BUILTIN(F_ActionSetTimelineSpeed) {
    if (self) self->timelineSpeed = Action_Relative(GetArgFloat(args, 0), self->timelineSpeed);
}

ACTION_BUILTIN(F_ActionTimelineSet) {
    if (!self) return;
    self->timelineIndex = GetArgInt32(args, 0);
    self->timelinePosition = GetArgFloat(args, 1);
    // The two choices read differently: argument 2 starts the time line only when it is 0, and
    // argument 3 loops only when it is exactly 1.
    self->timelineRunning = GetArgInt32(args, 2) == 0;
    self->timelineLoop = GetArgInt32(args, 3) == 1;
}

ACTION_BUILTIN(F_ActionTimelineStart) {
    // Keeps the position, so after a pause the time line goes on from where it was and after a
    // stop it begins at 0.
    if (self) self->timelineRunning = true;
}

ACTION_BUILTIN(F_ActionTimelinePause) {
    if (self) self->timelineRunning = false;
}

ACTION_BUILTIN(F_ActionTimelineStop) {
    if (!self) return;
    // The rewind is what sets a stop apart from a pause, which leaves the position alone.
    self->timelinePosition = 0;
    self->timelineRunning = false;
}

ACTION_BUILTIN(F_ActionMessage) {
    // The temporary text lives until the end of the full statement, so the pointer from get()
    // stays valid while the box is open. Input is cleared after the box returns, so that input
    // from that time is not carried into the game.
    MessageBoxUTF8(Interaction_ShownText(args[0]).get());
    IO_Clear();
}

ACTION_BUILTIN(F_ActionIfQuestion) {
    // The window's caption serves as the dialog's title. The answer is stored before the input is
    // cleared.
    result = Action_Answer(QuestionDialog(GR_Window_GetCaption(), Interaction_ShownText(args[0]).get()));
    IO_Clear();
}

ACTION_BUILTIN(F_ActionShowInfo) {
    IO_Clear();
}

ACTION_BUILTIN(F_ActionShowVideo) {
    SplashSettings& splash = Interaction_Settings().splash;
    splash.fullscreen = GetArgBool(args, 1);
    // Kept as the opposite of fullscreen, so exactly one of the two is set.
    splash.main = !splash.fullscreen;
    IO_Clear();
}

ACTION_BUILTIN(F_ActionEndGame) {
    Command_GameEnd();
}

ACTION_BUILTIN(F_ActionRestartGame) {
    Command_GameRestart();
}

ACTION_BUILTIN(F_ActionSaveGame) {
    const ArgumentText file(args, 0);
    // A null text is turned into an empty name, so the save call gets a valid pointer. The
    // argument object stays alive until the call is done.
    Game_SaveToFile(file.Get() ? file.Get() : "");
}

ACTION_BUILTIN(F_ActionLoadGame) {
    const ArgumentText file(args, 0);
    Game_LoadFromFile(file.Get() ? file.Get() : "");
}

ACTION_BUILTIN(F_ActionReplaceSprite) {
    const int index = GetArgInt32(args, 0);
    const ArgumentText file(args, 1);
    const CSprite* sprite = Sprite_Get(index);
    // A null sprite converts to false and ends the action here, which is why the reads through the
    // pointer below need no test of their own.
    if (!MayReplace(sprite, file.Get())) return;
    // Only the frame count comes from the script. Collision, transparency, smoothing, preloading
    // and origin are copied from the present sprite, so the replacement keeps them; they must be
    // read before Sprite_Replace runs.
    SpriteFileOptions options;
    options.frames = GetArgInt32(args, 2);
    options.precise = sprite->preciseCollision;
    options.removeBackground = sprite->transparent;
    options.smooth = sprite->smooth;
    options.preload = sprite->preload;
    options.xOrigin = sprite->xOrigin;
    options.yOrigin = sprite->yOrigin;
    Sprite_Replace(index, file.Get(), options);
}

ACTION_BUILTIN(F_ActionReplaceSound) {
    const int index = GetArgInt32(args, 0);
    const ArgumentText file(args, 1);
    const CSound* sound = Sound_Get(index);
    // The sound's kind and preload setting are carried over. The pointer is followed only after
    // MayReplace has refused null.
    if (MayReplace(sound, file.Get())) Sound_Replace(index, file.Get(), sound->kind, sound->preload);
}

ACTION_BUILTIN(F_ActionReplaceBackground) {
    const int index = GetArgInt32(args, 0);
    const ArgumentText file(args, 1);
    const CBackground* background = Background_Get(index);
    if (!MayReplace(background, file.Get())) return;
    // Works as the sprite action does, with the three settings copied here and no frame count or
    // origin to pass.
    BackgroundFileOptions options;
    options.removeBackground = background->transparent;
    options.smooth = background->smooth;
    options.preload = background->preload;
    Background_Replace(index, file.Get(), options);
}
