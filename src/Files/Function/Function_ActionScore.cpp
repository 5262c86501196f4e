// The score, lives and health actions with their questions and draws, the caption and the
// highscore table.
#include <algorithm>
#include <cstdio>
#include <string>

#include "Files/Code/Code_Arguments.h"
#include "Files/Function/Function_ActionBuiltins.h"
#include "Files/Function/Function_InteractionBuiltins.h"
#include "Files/Graphics/Graphics_Shapes.h"
#include "Files/Graphics/Graphics_Text.h"
#include "Files/Object/Object_EventKinds.h"
#include "Files/Room/Room_Class.h"
#include "Files/Run/Run_Event.h"
#include "Files/Run/Run_Instances.h"
#include "Files/Run/Run_Score.h"
#include "Files/Run/Run_Values.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_Main.h"

namespace {
// An int32 count of the run set from the argument, relative; kept in range.
int32_t RelativeCount(const ScriptValue* args, int32_t current) {
    // The 64-bit value makes the sum below 64-bit too, so it cannot overflow before the clamp:
    // 2147483647 plus a relative 1 stays 2147483647. A relative -30 on 100 gives 70.
    const int64_t value = GetArgInt32(args, 0);
    const int64_t next = Event_ArgumentRelative() ? current + value : value;
    return static_cast<int32_t>(std::clamp<int64_t>(next, INT32_MIN, INT32_MAX));
}

// The caption (as shown text) followed by the number, at the relative point.
void DrawCaptioned(const CInstance& self, ScriptValue* args, long long number) {
    // Copied into a string of its own so that the digits can be appended.
    std::string text = Interaction_ShownText(args[2]).get();
    // Room enough: the longest 64-bit number takes 20 characters with its sign, plus the closing
    // zero.
    char digits[24];
    std::snprintf(digits, sizeof digits, "%lld", number);
    text += digits;
    Text_Draw(Action_RelativeX(self, GetArgFloat(args, 0)), Action_RelativeY(self, GetArgFloat(args, 1)),
              text.c_str(), -1, -1);
}

void ReplaceCaption(RefString*& caption, const ScriptValue* args, int n) {
    // The new text is read before the old caption is released, and the release comes before the
    // pointer is overwritten; the field, passed by reference, then holds the new string. A null
    // text becomes an empty caption.
    const ArgumentText text(args, n);
    ReleaseStringRef(caption);
    caption = RefString_New(text.Get() ? text.Get() : "");
}

// A game colour of the health bar's back-colour table.
constexpr uint32_t kBackColours[17] = {0,        0,        0x808080, 0xC0C0C0, 0xFFFFFF, 0x000080,
                                       0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0x0000FF,
                                       0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00};

uint32_t BackColour(int argument) {
    // The range test keeps the index inside the 17 entries; anything else gives 0. Argument 11
    // gives 0x0000FF.
    return argument >= 0 && argument <= 16 ? kBackColours[argument] : 0;
}

// The colours for an empty, a half-full and a full bar. Three equal ones give a bar whose colour
// does not change with the amount.
struct BarColours {
    uint32_t empty, middle, full;
};

BarColours BarColoursOf(int argument) {
    // Only 0 and 1 change colour along the bar; the other choices repeat one colour. Choice 2 has
    // no case of its own and ends at the zeros below.
    switch (argument) {
    case 0:
        return {0x0000FF, 0x00FFFF, 0x00FF00};
    case 1:
        return {0x000000, 0x808080, 0xFFFFFF};
    case 3:
        return {0x808080, 0x808080, 0x808080};
    case 4:
        return {0xC0C0C0, 0xC0C0C0, 0xC0C0C0};
    case 5:
        return {0xFFFFFF, 0xFFFFFF, 0xFFFFFF};
    default:
        break;
    }
    if (argument >= 6 && argument <= 17) {
        // These choices sit one above the back-colour table: 6 takes entry 5, 0x000080, and 17
        // takes entry 16, 0xFFFF00.
        const uint32_t colour = BackColour(argument - 1);
        return {colour, colour, colour};
    }
    return {0, 0, 0};
}
} // namespace

ACTION_BUILTIN(F_ActionSetScore) {
    RunValues& values = Run_Values();
    // Setting the score raises no event, unlike lives and health.
    values.score = RelativeCount(args, values.score);
}

ACTION_BUILTIN(F_ActionIfScore) {
    // Argument 0 is the value to compare with and argument 1 the operation; the lives and health
    // questions use the same order.
    result = Action_Answer(Action_Compare(Run_Values().score, GetArgInt32(args, 0), GetArgInt32(args, 1)));
}

ACTION_BUILTIN(F_ActionDrawScore) {
    // The point may be relative to the instance, so nothing is drawn without one.
    if (self) DrawCaptioned(*self, args, Run_Values().score);
}

ACTION_BUILTIN(F_ActionHighscoreShow) {
    const CRoom* room = Run_CurrentRoom();
    if (!room) return;
    // The table gets a box of 200 by 200 around the room's centre: a room of 640 by 480 gives
    // (220, 140) to (420, 340). Without a current room nothing is drawn.
    const int cx = room->width / 2;
    const int cy = room->height / 2;
    Highscore_Draw(cx - 100, cy - 100, cx + 100, cy + 100);
}

ACTION_BUILTIN(F_ActionHighscoreClear) {
    Highscore_Clear();
}

ACTION_BUILTIN(F_ActionSetLife) {
    RunValues& values = Run_Values();
    const int32_t before = values.lives;
    values.lives = RelativeCount(args, before);
    // The event is raised only on the step from above zero to zero or below: 1 to 0 raises it, 0
    // to -1 does not. The new count is stored first, so the event's code sees it.
    if (before > 0 && values.lives <= 0) PerformEventAll(kEventOther, kOtherNoMoreLives);
}

ACTION_BUILTIN(F_ActionIfLife) {
    result = Action_Answer(Action_Compare(Run_Values().lives, GetArgInt32(args, 0), GetArgInt32(args, 1)));
}

ACTION_BUILTIN(F_ActionDrawLife) {
    if (self) DrawCaptioned(*self, args, Run_Values().lives);
}

ACTION_BUILTIN(F_ActionDrawLifeImages) {
    const CSprite* sprite = Sprite_Get(GetArgInt32(args, 2));
    if (!self || !sprite) return;
    const float x = Action_RelativeX(*self, GetArgFloat(args, 0));
    const float y = Action_RelativeY(*self, GetArgFloat(args, 1));
    // Places the images side by side, one sprite width apart: with a width of 32 and x at 10,
    // three lives are drawn at 10, 42 and 74. A count of zero or less draws none.
    for (int32_t life = 0; life < Run_Values().lives; ++life)
        SpriteDraw(*sprite, 0, x + static_cast<float>(life) * sprite->width, y, 1, 1, 0, 0xFFFFFF, 1);
}

ACTION_BUILTIN(F_ActionSetHealth) {
    RunValues& values = Run_Values();
    const double before = values.health;
    // Health is a real and is not clamped here, so it can pass 100 or fall below 0. The event
    // below follows the same crossing rule as the lives.
    values.health = Action_RelativeReal(GetArgReal(args, 0), before);
    if (before > 0 && values.health <= 0) PerformEventAll(kEventOther, kOtherNoMoreHealth);
}

ACTION_BUILTIN(F_ActionIfHealth) {
    result = Action_Answer(Action_Compare(Run_Values().health, GetArgReal(args, 0), GetArgInt32(args, 1)));
}

ACTION_BUILTIN(F_ActionDrawHealth) {
    if (!self) return;
    // Argument 4 is read twice: here as the back-colour choice, and in the draw call as the flag
    // that shows the back. Both 0 and 1 name the colour 0, but only 1 shows it.
    const int back = GetArgInt32(args, 4);
    const BarColours bar = BarColoursOf(GetArgInt32(args, 5));
    const float x1 = Action_RelativeX(*self, GetArgFloat(args, 0));
    const float y1 = Action_RelativeY(*self, GetArgFloat(args, 1));
    // The second corner is relative to the instance too, not to the first corner, so both move
    // with it by the same amount.
    const float x2 = Action_RelativeX(*self, GetArgFloat(args, 2));
    const float y2 = Action_RelativeY(*self, GetArgFloat(args, 3));
    Draw_Healthbar(x1, y1, x2, y2, static_cast<float>(Run_Values().health), BackColour(back), bar.empty,
                   bar.middle, bar.full, 0, GetArgBool(args, 4), true);
}

ACTION_BUILTIN(F_ActionSetCaption) {
    RunValues& values = Run_Values();
    // The arguments come in pairs, a show flag and then its caption. Each caption is replaced even
    // when its flag is off.
    values.showScore = GetArgBool(args, 0);
    ReplaceCaption(values.scoreCaption, args, 1);
    values.showLives = GetArgBool(args, 2);
    ReplaceCaption(values.livesCaption, args, 3);
    values.showHealth = GetArgBool(args, 4);
    ReplaceCaption(values.healthCaption, args, 5);
    // Set on every call, even when all three show flags are off.
    values.captionDisplaySet = true;
}
