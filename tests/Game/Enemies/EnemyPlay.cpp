#include "Game/Enemies/EnemyPlay.h"

#include "Game/support/StartUp.h"

namespace tarn::test {

using namespace game;

PlayOptions EnemyLevel(RoomId room, std::function<void()> then, std::vector<std::string> watch,
                       std::function<void(const std::string&, Inst)> onWatchedRun) {
    return PlayOptions{.room = room,
                       .setUp = StartUpGlobals({.then = std::move(then)}),
                       .watch = std::move(watch),
                       .onWatchedRun = std::move(onWatchedRun)};
}

void FramesHoldingPlayer(Play& play, int n, double x, double y, const std::function<void()>& each) {
    for (int i = 0; i < n; ++i) {
        PutPlayer(play, x, y);
        play.Frames(1);
        if (each) each();
    }
}

} // namespace tarn::test
