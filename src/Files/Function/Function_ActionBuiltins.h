// The drag-and-drop action builtins, for their registration table, and what the action groups
// share: the relative rule, the question answers and the action particle system with its slots.
#pragma once

#include <array>
#include <cstdint>

#include "Files/Code/Code_Instance.h"
#include "Files/Function/Function_Builtin.h"
#include "Files/Object/Object_Event.h"

// Gives every action the same signature, for the declarations here and for the definitions in the
// .cpp files. A body reads its arguments by fixed position and uses just the parameters it needs,
// so each one is marked maybe_unused to keep the compiler quiet.
#define ACTION_BUILTIN(name)                                                                                 \
    void name([[maybe_unused]] ScriptValue& result, [[maybe_unused]] CInstance* self,                        \
              [[maybe_unused]] CInstance* other, [[maybe_unused]] int argc,                                  \
              [[maybe_unused]] ScriptValue* args)

// With the relative flag set, the value is added to the current one.
inline float Action_Relative(float value, float current) {
    // The flag is looked up at each call rather than passed in, so a caller can't choose the rule
    // per value: it must leave out this helper for values that stay absolute. With a current 20, a
    // value of 5 gives 25 under the flag and 5 without it.
    return Event_ArgumentRelative() ? current + value : value;
}
// The same rule in double, for quantities that a float would round: above 16777216 a float can no
// longer hold every whole number.
inline double Action_RelativeReal(double value, double current) {
    return Event_ArgumentRelative() ? current + value : value;
}
// A point relative to self's position.
inline float Action_RelativeX(const CInstance& self, float x) {
    // Without the flag x comes back unchanged, as a room position, and self's place plays no part.
    return Action_Relative(x, self.x);
}
inline float Action_RelativeY(const CInstance& self, float y) {
    return Action_Relative(y, self.y);
}
// The answer of a question action.
inline ScriptValue Action_Answer(bool holds) {
    // Question actions answer with a real 1 or 0, not with a boolean kind.
    return MakeReal(holds ? 1 : 0);
}
// The question on a count or amount of the score, lives and health actions: 1 smaller, 2 larger,
// anything else equal.
inline bool Action_Compare(double current, double value, int operation) {
    // The current amount stands on the left: with 3 lives and a value of 5, operation 1 holds and
    // operation 2 does not. Equality is exact, with no tolerance for fractions.
    if (operation == 1) return current < value;
    if (operation == 2) return current > value;
    return current == value;
}

// The action particle system and its 16 type and 16 emitter slots (-1 for empty).
inline constexpr int kActionParticleSlots = 16;
// Only the system has a default here. The slot arrays have none, so they need
// Action_ResetParticles before a slot can be tested for -1.
struct ActionParticleState {
    int32_t system = -1;
    std::array<int32_t, kActionParticleSlots> types;
    std::array<int32_t, kActionParticleSlots> emitters;
};
ActionParticleState& Action_Particles();
// Every slot empty and no system.
void Action_ResetParticles();

// Movement.
ACTION_BUILTIN(F_ActionMove);
// Takes the direction first, then the speed.
ACTION_BUILTIN(F_ActionSetMotion);
ACTION_BUILTIN(F_ActionSetHSpeed);
ACTION_BUILTIN(F_ActionSetVSpeed);
// Takes the direction first, then the strength. The relative rule applies to each on its own.
ACTION_BUILTIN(F_ActionSetGravity);
ACTION_BUILTIN(F_ActionSetFriction);
ACTION_BUILTIN(F_ActionMovePoint);
ACTION_BUILTIN(F_ActionMoveTo);
ACTION_BUILTIN(F_ActionMoveStart);
ACTION_BUILTIN(F_ActionMoveRandom);
ACTION_BUILTIN(F_ActionSnap);
// Direction 0 sets the first wrap flag, 1 the second and 2 both; other values set neither.
ACTION_BUILTIN(F_ActionWrap);
ACTION_BUILTIN(F_ActionReverseXDir);
ACTION_BUILTIN(F_ActionReverseYDir);
ACTION_BUILTIN(F_ActionMoveContact);
ACTION_BUILTIN(F_ActionBounce);
// Takes the path, the speed, the end action and a flag that is handed on inverted.
ACTION_BUILTIN(F_ActionPath);
ACTION_BUILTIN(F_ActionPathEnd);
ACTION_BUILTIN(F_ActionPathPosition);
ACTION_BUILTIN(F_ActionPathSpeed);
ACTION_BUILTIN(F_ActionLinearStep);
ACTION_BUILTIN(F_ActionPotentialStep);

// Instances, sprites and sounds.
ACTION_BUILTIN(F_ActionCreateObject);
ACTION_BUILTIN(F_ActionCreateObjectMotion);
// Takes four object candidates, then x and y.
ACTION_BUILTIN(F_ActionCreateObjectRandom);
ACTION_BUILTIN(F_ActionChangeObject);
ACTION_BUILTIN(F_ActionKillObject);
ACTION_BUILTIN(F_ActionKillPosition);
ACTION_BUILTIN(F_ActionSetSprite);
ACTION_BUILTIN(F_ActionSpriteSet);
// Takes the x scale, the y scale, the angle and the mirror choice, none of them relative.
ACTION_BUILTIN(F_ActionSpriteTransform);
ACTION_BUILTIN(F_ActionSpriteColour);
ACTION_BUILTIN(F_ActionSound);
ACTION_BUILTIN(F_ActionEndSound);
// A legacy sound that does not exist answers no, without the message that playing or stopping it
// gives.
ACTION_BUILTIN(F_ActionIfSound);

// Rooms, time and game.
ACTION_BUILTIN(F_ActionPreviousRoom);
ACTION_BUILTIN(F_ActionNextRoom);
ACTION_BUILTIN(F_ActionCurrentRoom);
ACTION_BUILTIN(F_ActionAnotherRoom);
ACTION_BUILTIN(F_ActionIfPreviousRoom);
ACTION_BUILTIN(F_ActionIfNextRoom);
ACTION_BUILTIN(F_ActionSetAlarm);
ACTION_BUILTIN(F_ActionSleep);
ACTION_BUILTIN(F_ActionSetTimeline);
ACTION_BUILTIN(F_ActionSetTimelinePosition);
ACTION_BUILTIN(F_ActionSetTimelineSpeed);
ACTION_BUILTIN(F_ActionTimelineSet);
ACTION_BUILTIN(F_ActionTimelineStart);
ACTION_BUILTIN(F_ActionTimelinePause);
ACTION_BUILTIN(F_ActionTimelineStop);
ACTION_BUILTIN(F_ActionMessage);
ACTION_BUILTIN(F_ActionShowInfo);
ACTION_BUILTIN(F_ActionShowVideo);
ACTION_BUILTIN(F_ActionEndGame);
ACTION_BUILTIN(F_ActionRestartGame);
ACTION_BUILTIN(F_ActionSaveGame);
ACTION_BUILTIN(F_ActionLoadGame);
ACTION_BUILTIN(F_ActionReplaceSprite);
ACTION_BUILTIN(F_ActionReplaceSound);
ACTION_BUILTIN(F_ActionReplaceBackground);

// Control and questions.
ACTION_BUILTIN(F_ActionSetRelative);
ACTION_BUILTIN(F_ActionIf);
ACTION_BUILTIN(F_ActionIfEmpty);
ACTION_BUILTIN(F_ActionIfCollision);
ACTION_BUILTIN(F_ActionIfObject);
ACTION_BUILTIN(F_ActionIfNumber);
ACTION_BUILTIN(F_ActionIfQuestion);
ACTION_BUILTIN(F_ActionIfDice);
ACTION_BUILTIN(F_ActionIfMouse);
ACTION_BUILTIN(F_ActionIfAligned);
ACTION_BUILTIN(F_ActionIfVariable);
ACTION_BUILTIN(F_ActionExecuteScript);
// Defined beside the drawing actions, because it draws its value as text at a relative point.
ACTION_BUILTIN(F_ActionDrawVariable);

// Score, lives and health.
ACTION_BUILTIN(F_ActionSetScore);
ACTION_BUILTIN(F_ActionIfScore);
ACTION_BUILTIN(F_ActionDrawScore);
ACTION_BUILTIN(F_ActionHighscoreShow);
ACTION_BUILTIN(F_ActionHighscoreClear);
ACTION_BUILTIN(F_ActionSetLife);
ACTION_BUILTIN(F_ActionIfLife);
ACTION_BUILTIN(F_ActionDrawLife);
ACTION_BUILTIN(F_ActionDrawLifeImages);
ACTION_BUILTIN(F_ActionSetHealth);
ACTION_BUILTIN(F_ActionIfHealth);
ACTION_BUILTIN(F_ActionDrawHealth);
ACTION_BUILTIN(F_ActionSetCaption);

// Particles.
ACTION_BUILTIN(F_ActionPartSystCreate);
ACTION_BUILTIN(F_ActionPartSystDestroy);
ACTION_BUILTIN(F_ActionPartSystClear);
ACTION_BUILTIN(F_ActionPartTypeCreate);
ACTION_BUILTIN(F_ActionPartTypeCreateOld);
ACTION_BUILTIN(F_ActionPartTypeColour);
ACTION_BUILTIN(F_ActionPartTypeLife);
ACTION_BUILTIN(F_ActionPartTypeSpeed);
ACTION_BUILTIN(F_ActionPartTypeGravity);
ACTION_BUILTIN(F_ActionPartTypeSecondary);
ACTION_BUILTIN(F_ActionPartEmitCreate);
ACTION_BUILTIN(F_ActionPartEmitDestroy);
ACTION_BUILTIN(F_ActionPartEmitBurst);
ACTION_BUILTIN(F_ActionPartEmitStream);

// Other actions.
ACTION_BUILTIN(F_ActionCdPlay);
ACTION_BUILTIN(F_ActionCdStop);
ACTION_BUILTIN(F_ActionCdPause);
ACTION_BUILTIN(F_ActionCdResume);
ACTION_BUILTIN(F_ActionCdPresent);
ACTION_BUILTIN(F_ActionCdPlaying);
// Takes the cursor sprite, then whether the window's own cursor is shown too.
ACTION_BUILTIN(F_ActionSetCursor);
ACTION_BUILTIN(F_ActionWebpage);
// Takes 1 for windowed and 2 for full screen; any other value switches to the opposite mode.
ACTION_BUILTIN(F_ActionFullscreen);
ACTION_BUILTIN(F_ActionSnapshot);
ACTION_BUILTIN(F_ActionEffect);

// Drawing.
ACTION_BUILTIN(F_ActionDrawSprite);
ACTION_BUILTIN(F_ActionDrawBackground);
ACTION_BUILTIN(F_ActionDrawText);
ACTION_BUILTIN(F_ActionDrawTextTransformed);
ACTION_BUILTIN(F_ActionDrawRectangle);
ACTION_BUILTIN(F_ActionDrawGradientHor);
ACTION_BUILTIN(F_ActionDrawGradientVert);
ACTION_BUILTIN(F_ActionDrawEllipse);
ACTION_BUILTIN(F_ActionDrawEllipseGradient);
ACTION_BUILTIN(F_ActionDrawLine);
ACTION_BUILTIN(F_ActionDrawArrow);
// Sets drawing state rather than drawing, so it affects the draws that come after it. F_ActionFont
// works the same way.
ACTION_BUILTIN(F_ActionColour);
ACTION_BUILTIN(F_ActionFont);
ACTION_BUILTIN(F_ActionNothing);
