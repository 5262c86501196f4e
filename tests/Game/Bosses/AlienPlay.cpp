/*
 * Builds the arena the alien's tests play in, and moves player and alien by writing straight to
 * their instance variables between frames.
 */
#include "Game/Bosses/AlienPlay.h"

namespace tarn::test {

using namespace game;

AlienArena::AlienArena(const AlienArenaOptions& options)
    : play([&] {
          auto globals = [] {
              global[lives] = 3;
              global[maxHearts] = 4;
              global[finishGame] = 0;
              global[comoJogar] = 0;
          };
          PlayOptions level = options.speeds ? EnemyLevelTakingSpeeds(options.room, *options.speeds, globals)
                                             : EnemyLevel(options.room, globals);
          level.pixels = options.pixels;
          return level;
      }()) {
    RemoveEnemies(play);
    // One frame passes between the removal and the alien's making, so the alien has not stepped
    // yet when the holds below stop its alarms.
    play.Frames(1);
    alien = play.Create(obj::oInimigoBoss5, 480, kAlienTop);
    if (!options.attacks) HoldAttacks();
    if (!options.heightCycle) HoldHeight();
}

void AlienArena::HoldPlayerSafe(int n, double px, double py) {
    for (int i = 0; i < n; ++i) {
        // Set anew before each frame, so a frame that clears the flag leaves the next one still
        // protected.
        play.As(Inst(), [] { global[tocouInimigo] = 1; });
        HoldPlayer(1, px, py);
    }
}

void AlienArena::Low(double atX) {
    alien[x] = atX;
    alien[y] = kAlienLow;
    alien[sobe] = 0;
    HoldHeight();
}

// With the alien low at (300, 400), (-40, -49) puts the player at (260, 351), one pixel above the
// landing line at 352.
void AlienArena::Beside(double dx, double dy) {
    const Inst player = play.First(obj::oPlayer);
    player[hsp] = 0;
    player[vsp] = 0;
    FramesBesideBoss(play, alien, dx, dy);
}

} // namespace tarn::test
