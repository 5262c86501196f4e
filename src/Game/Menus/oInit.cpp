// The start-up object of the first room: the run's start values, the Android services, and the
// first intro screen, which hands over to the second after four seconds or on a skip.
#include "Game/Face/Face.h"
#include "Game/Face/Constants.h"
#include "Game/Menus/Intro.h"
#include "Game/Menus/GamepadSetUp.h"
#include "Game/StoryAndLevelEnd/RoomChange.h"

namespace game {
namespace {
// The analytics account that the Android build starts the extension with: a placeholder of ours,
// no real account.
constexpr const char* kAnalyticsTrackingId = "tarn-no-account";

void HandOver(Inst) {
    ChangeRoom(rm::room_intro2);
}

void StartAndroidServices() {
    if (!(fn::achievement_login_status() > 0.5)) fn::achievement_login();
    fn::GoogleAnalytics_Init(kAnalyticsTrackingId, 0);
}
} // namespace

GAME_EVENT(oInit, Create_0) {
    if (global[os_type] == os_android) StartAndroidServices();
    global[checkpoint] = -4;
    global[checkpointR] = 0;
    global[checkpointX] = 0;
    global[checkpointY] = 0;
    global[roomAnterior] = fn::room_get_name(global[room]);
    global[comeca] = 1;
    global[auxiliarMusica] = 1;
    global[smoothCam] = 1;
    intro::StartWaiting(self);
    SetUpGamepad();
}

GAME_EVENT(oInit, Alarm_0) {
    intro::RequestHandOver(self);
}

GAME_EVENT(oInit, Mouse_53) {
    intro::RequestHandOver(self);
}

GAME_EVENT(oInit, Step_0) {
    intro::StepScreen(self, HandOver);
}

} // namespace game
