// What the bear's tests share: the bear made on the floor of a boss arena, its paws, and the strikes
// the paws make while frames run.
#pragma once

#include <functional>
#include <vector>

#include "Game/Bosses/BossPlay.h"

namespace tarn::test {

// The bear made at (480, 544), its feet on the floor, with the room's other enemies gone; four
// hearts at most, three now (then: a test's own globals). With `speeds`: the player's speeds as its
// Step begins, in every frame.
struct BearArena {
    Play play;
    game::Inst bear;

    explicit BearArena(game::RoomId room = game::rm::room_level10, PlayerSpeeds* speeds = nullptr,
                       const std::function<void()>& then = {});

    game::Inst LeftPaw() const;
    game::Inst RightPaw() const;
};

// Where the bear's feet and the floor's top are, and where the player stands on that floor.
inline constexpr double kBearX = 480, kFloorTop = 544;
inline constexpr double kOnTheFloorY = kFloorTop - 32;
// The height the paws hang at (256 above the feet).
inline constexpr double kHangingY = kFloorTop - 256;

// A paw's strike: the frame its fall began (Play::FrameCount), and the frame and place it landed.
struct PawStrike {
    bool left = false;
    int fell = 0;
    int landed = 0;
    double x = 0, y = 0;
};

// Watches both paws over frames: call Seen after every frame.
class StrikeWatch {
public:
    explicit StrikeWatch(const BearArena& arena);
    void Seen(const Play& play);
    const std::vector<PawStrike>& Strikes() const { return strikes_; }

private:
    struct Paw {
        game::Inst paw;
        bool left;
        double lastY;
        bool falling = false;
        int strike = -1;
    };
    std::vector<Paw> paws_;
    std::vector<PawStrike> strikes_;
};

} // namespace tarn::test
