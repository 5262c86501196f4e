/*
 * Starts a room change and follows its overlay one frame at a time, emptying the call log before
 * each frame so that every reading belongs to that frame alone.
 */
#include "Game/StoryAndLevelEnd/TransitionSupport.h"

#include "Game/StoryAndLevelEnd/RoomChange.h"

namespace tarn::test {
namespace {
// The overlay's own texts (the destination draws its own beneath, the map its information header).
std::vector<DrawRecord> OverlaysTexts(Play& play) {
    std::vector<DrawRecord> texts = play.DrawsOf("draw_text");
    std::erase_if(texts, [](const DrawRecord& d) { return d.call.object != game::obj::oTransicao.index; });
    return texts;
}
} // namespace

bool StartChange(Play& play, const game::Value& room) {
    bool started = false;
    play.As(game::Inst(), [&] { started = game::ChangeRoom(room); });
    return started;
}

Course Follow(Play& play, int maxEvents, const std::set<int>& textEvents) {
    Course course;
    // Events count from 1, so a 0 left in changeEvent or goneEvent means it was not seen within
    // maxEvents.
    for (int event = 1; event <= maxEvents && play.Running(); ++event) {
        play.ForgetCalls();
        play.Frames(1);
        if (course.changeEvent == 0 && !play.CallsOf("room_goto").empty()) course.changeEvent = event;
        if (textEvents.count(event)) course.texts[event] = OverlaysTexts(play);
        // Tested after the texts are read, so the overlay's last event can still be recorded.
        if (play.Count(game::obj::oTransicao) == 0) {
            course.goneEvent = event;
            break;
        }
    }
    play.ForgetCalls();
    return course;
}

} // namespace tarn::test
