#include "Game/Bosses/BearPlay.h"

namespace tarn::test {

using namespace game;

BearArena::BearArena(RoomId room, PlayerSpeeds* speeds, const std::function<void()>& then)
    : play([&] {
          auto globals = [then] {
              global[lives] = 3;
              global[maxHearts] = 4;
              global[finishGame] = 0;
              global[comoJogar] = 0; // the help overlay's, read by the screen controller on Android
              if (then) then();
          };
          return speeds ? EnemyLevelTakingSpeeds(room, *speeds, globals) : EnemyLevel(room, globals);
      }()) {
    RemoveEnemies(play);
    play.Frames(1);
    bear = play.Create(obj::oInimigoBoss4, kBearX, kFloorTop);
}

Inst BearArena::LeftPaw() const {
    return play.First(obj::oPataEsquerda);
}

Inst BearArena::RightPaw() const {
    return play.First(obj::oPataDireita);
}

StrikeWatch::StrikeWatch(const BearArena& arena) {
    for (const bool left : {true, false}) {
        const Inst paw = left ? arena.LeftPaw() : arena.RightPaw();
        paws_.push_back({paw, left, paw[y].AsReal().raw()});
    }
}

// A fall begins when a paw leaves its hanging height downward, and has landed in the frame before
// the one in which it no longer moves; a paw that rises before that has not landed.
void StrikeWatch::Seen(const Play& play) {
    for (Paw& p : paws_) {
        const double now = p.paw[y].AsReal().raw();
        if (!p.falling && p.lastY == kHangingY && now > kHangingY) {
            p.falling = true;
            p.strike = static_cast<int>(strikes_.size());
            strikes_.push_back({.left = p.left, .fell = play.FrameCount()});
        } else if (p.falling && now < p.lastY) {
            p.falling = false;
        } else if (p.falling && now == p.lastY) {
            p.falling = false;
            PawStrike& strike = strikes_[static_cast<size_t>(p.strike)];
            strike.landed = play.FrameCount() - 1;
            strike.x = p.paw[x].AsReal().raw();
            strike.y = now;
        }
        p.lastY = now;
    }
}

} // namespace tarn::test
