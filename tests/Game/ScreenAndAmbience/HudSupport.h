// What the HUD tests share: a level in play with the globals the HUD reads, control handed to the
// player, and what the screen controller drew in one frame.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Game/support/Play.h"

namespace tarn::test {

// A level at 1920 x 1080 (a GUI of 960 x 540; a display of that size for a handheld) as the start-up and the intro leave it (comoJogar
// 0), with `then` run after those globals (before the room starts).
PlayOptions LevelHud(game::RoomId room = game::rm::room_level1, int osType = 0, std::function<void()> then = {});

// The device follows the window's size some frames after it changes (and after the start).
inline constexpr int kFramesToSettle = 10;
void SettleTheWindow(Play& play);

// The player in control (as the transition overlay leaves it) or not, now.
void SetControl(Play& play, double control);

// The draws the level's (or the credits room's) controller made in one more frame.
std::vector<DrawRecord> ControllerDrawsOfAFrame(Play& play, game::ObjectId controller = game::obj::oScreenResize);
// The calls of one builtin that an object's code made.
std::vector<BuiltinCallRecord> CallsBy(Play& play, const std::string& name,
                                       game::ObjectId object = game::obj::oScreenResize);
// Of one builtin among them.
std::vector<DrawRecord> Only(const std::vector<DrawRecord>& draws, const std::string& name);
// A draw's argument as a number, and as a text.
double Arg(const DrawRecord& draw, size_t n);
std::string TextArg(const DrawRecord& draw, size_t n);

} // namespace tarn::test
