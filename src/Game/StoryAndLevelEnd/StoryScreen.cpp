/*
 * Holds the steps that the story screens share, working on the instance Self() gives at the call.
 * Two requests to leave meet in StepAsksToLeave: key_inicio, worked out anew in each step, and
 * clica, which AskToLeave sets and nothing here clears.
 */
#include "Game/StoryAndLevelEnd/StoryScreen.h"

#include "Game/StoryAndLevelEnd/RoomChange.h"
#include "Game/StoryAndLevelEnd/TypewriterText.h"

namespace game::story {
namespace {
constexpr int kVkSpace = 32, kVkEnter = 13;        // vk_space, vk_enter
constexpr int kGpFace1 = 0x8001, kGpStart = 0x800A; // gp_face1, gp_start
constexpr double kPageSpeed = 1, kPageHeight = 0.7, kPictureHeight = 2.8;

bool English() {
    return global[idioma] == "ingles";
}
bool Portuguese() {
    return global[idioma] == "portugues";
}
} // namespace

bool AdvancePressed() {
    const Inst self = Self();
    return fn::keyboard_check_pressed(kVkSpace) || fn::gamepad_button_check_pressed(self[pad], kGpFace1) ||
           fn::gamepad_button_check_pressed(self[pad], kGpStart) || fn::keyboard_check_pressed(kVkEnter);
}

void SkipTest() {
    Self()[key_inicio] = AdvancePressed() ? 1 : 0;
}

void LeaveTo(const Value& next) {
    // Cleared even when ChangeRoom refuses because a change is already under way.
    global[options] = 0;
    ChangeRoom(next);
}

void OpenPage(const Value& page) {
    scr_text(page, kPageSpeed, (global[view_wview][0] / 2).AsReal(), (global[view_hview][0] * kPageHeight).AsReal());
}

void CloseText() {
    if (!fn::instance_exists(obj::oWriteText)) return;
    for ([[maybe_unused]] Inst box : With(obj::oWriteText)) fn::instance_destroy();
}

const char* const* PagesOf(const Pages& pages) {
    return Portuguese() ? pages.portugues : pages.ingles;
}

// Unlike PagesOf this has no fallback to English, so the caller must test for null before opening
// the page.
const char* OnlyPageOf(const Pages& pages) {
    if (English()) return pages.ingles[0];
    if (Portuguese()) return pages.portugues[0];
    return nullptr;
}

void SetPages(const Pages& pages) {
    const char* const* texts = PagesOf(pages);
    for (int i = 0; i < pages.count; ++i) Self()[texto][i] = texts[i];
}

bool StepAsksToLeave() {
    const Inst self = Self();
    global[background_x][0] -= 1;
    global[background_y][0] -= 1;
    self[x] = global[view_wview][0] / 2;
    // Dividing by 2.8 puts the picture above the middle: in a view 560 high, y is 200 rather than
    // 280.
    self[y] = global[view_hview][0] / kPictureHeight;
    // Must come before the return, which reads the key_inicio written here; otherwise a key press
    // would count a step late.
    SkipTest();
    return Trunc(self[key_inicio]) >= 1 || Trunc(self[clica]) >= 1;
}

void AskToLeave() {
    Self()[clica] = 1;
}

void StandOnLastFrame(int which, int seconds) {
    const Inst self = Self();
    self[image_speed] = 0;
    self[image_index] = kLastFrame;
    // Alarms count steps: at a room speed of 60, 15 seconds arm the alarm with 900.
    self[alarm][which] = global[room_speed] * seconds;
}

} // namespace game::story
