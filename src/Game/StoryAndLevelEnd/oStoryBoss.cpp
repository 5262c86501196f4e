// The four screens that follow the first four bosses, `oStoryBoss1` to `oStoryBoss4`: the freed
// boss's looping picture with its one page, back to the world map after 20 seconds, a skip key or
// a click. They differ only in their page; their events are the same step for step.
#include "Game/Face/Face.h"
#include "Game/Menus/GamepadSetUp.h"
#include "Game/StoryAndLevelEnd/StoryScreen.h"

namespace game {
using namespace story;

namespace {
constexpr double kLoopSpeed = 0.3;

// No page in another language than the two: the picture alone.
void BossScreenCreate(const Pages& pages) {
    const Inst self = Self();
    self[alarm][0] = global[room_speed] * 20;
    self[image_speed] = kLoopSpeed;
    self[clica] = 0;
    if (const char* page = OnlyPageOf(pages)) OpenPage(page);
    SetUpGamepad();
}

void BossScreenStep() {
    if (StepAsksToLeave()) {
        LeaveTo(rm::room_map1);
        Self()[clica] = 0;
    }
}
} // namespace

#define STORY_BOSS_SCREEN(object)                       \
    GAME_EVENT(object, Create_0) {                      \
        BossScreenCreate(story::object);                \
    }                                                   \
    GAME_EVENT(object, Step_0) {                        \
        BossScreenStep();                               \
    }                                                   \
    STORY_SCREEN_LEAVE_REQUESTS(object)

STORY_BOSS_SCREEN(oStoryBoss1)
STORY_BOSS_SCREEN(oStoryBoss2)
STORY_BOSS_SCREEN(oStoryBoss3)
STORY_BOSS_SCREEN(oStoryBoss4)

#undef STORY_BOSS_SCREEN

} // namespace game
