#include "Game/WholeGame/Level1Route.h"

#include <algorithm>
#include <vector>

#include "Shim/Win32/Win32Types.h"

namespace tarn::test {
namespace {
using namespace game;

// Keys held together for a number of frames. A key held in two legs in a row stays down between
// them (a jump is pressed again only after a leg without it).
struct Leg {
    std::vector<int> keys;
    int frames;
};
const std::vector<int> kRight{VK_RIGHT}, kJump{VK_RIGHT, VK_SPACE}, kClimb{VK_UP, VK_RIGHT}, kStill{};

// Level 1 at the walking pace (3.75 pixels a frame), by the frame count from the first frame of
// control, which fixes the moving platform's place: the jumps clear the gaps with room to spare, the
// climbs start against the wall beside each ladder.
const std::vector<Leg> kRoute = {
    {kRight, 90},  {kStill, 42},  // to the edge of the moving platform's gap, and wait for it
    {kRight, 24},  {kStill, 76},  // on, as it turns at the near end; ridden to the far end
    {kRight, 48},  {kJump, 16},   // off it, and over the first pit
    {kRight, 300}, {kJump, 16},   // down into the ditch and out of it
    {kRight, 594}, {kJump, 16},   // the second pit
    {kRight, 535}, {kJump, 16},   // the third pit
    {kRight, 84},  {kClimb, 168}, // to the first ladder, up it and along the wall's top (the checkpoint)
    {kJump, 16},                  // off the wall over the pit behind it
    {kRight, 117}, {kJump, 16},   // the fourth pit
    {kRight, 63},  {kJump, 12},   // up the step
    {kRight, 372}, {kClimb, 152}, // the second ladder and its wall
    {kJump, 16},                  // off it over the pit behind it
    {kRight, 308}, {kJump, 12},   // up the long step
    {kRight, 466}, {kClimb, 228}, // the third ladder, its wall, and down onto the raised ground
    {kJump, 12},                  // up onto the last block
    {kRight, 300},                // on to the portal, which stops the player
};
} // namespace

void DriveLevel1(Play& play, const std::function<void(int)>& frames) {
    while (play.Count(obj::oTransicao) > 0)
        frames(1);
    std::vector<int> held;
    for (const Leg& leg : kRoute) {
        for (const int key : held)
            if (std::find(leg.keys.begin(), leg.keys.end(), key) == leg.keys.end()) play.Release(key);
        for (const int key : leg.keys)
            if (std::find(held.begin(), held.end(), key) == held.end()) play.Hold(key);
        held = leg.keys;
        frames(leg.frames);
    }
    for (const int key : held)
        play.Release(key);
}

} // namespace tarn::test
