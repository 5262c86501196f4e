/*
 * Reads a story screen's picture and page out of a running game, logs how they change, and plays
 * the presses that leave the screen. StateOf builds on PageShown, and StoryCourse calls StateOf
 * after each single frame. For leaving, the order is Press, then ExpectLeavingOnceTo while the
 * overlay still exists, then RoomAfterTheChange, which runs the game on.
 */
#include "Game/StoryAndLevelEnd/StorySupport.h"

#include <gtest/gtest.h>

#include <cstring>

#include "Game/StoryAndLevelEnd/TransitionSupport.h"
#include "Shim/Win32/Win32Types.h"

namespace tarn::test {

int PageShown(const Play& play, const game::story::Pages& pages, const std::string& language) {
    const std::vector<game::Inst> boxes = play.All(game::obj::oWriteText);
    if (boxes.empty()) return -1;
    if (boxes.size() > 1) return -2;
    const game::Value text = boxes[0][game::v::text];
    // Any language but "portugues" is looked up among the English pages.
    const char* const* texts = language == "portugues" ? pages.portugues : pages.ingles;
    for (int i = 0; i < pages.count; ++i)
        if (text.Text() && std::strcmp(text.Text(), texts[i]) == 0) return i;
    return -3;
}

StoryState StateOf(const Play& play, game::ObjectId screen, const game::story::Pages& pages,
                   const std::string& language) {
    const game::Inst self = play.First(screen);
    // The default state has sprite -1, by which StoryCourse knows that the screen is gone.
    if (!self) return {};
    // Narrowed to float so that a speed of 0.3 compares equal to the 0.3f in a test's expected
    // state.
    return {game::Trunc(self[game::b::sprite_index]), static_cast<float>(self[game::b::image_speed].AsReal().raw()),
            PageShown(play, pages, language)};
}

std::vector<std::pair<int, StoryState>> StoryCourse(Play& play, game::ObjectId screen, const game::story::Pages& pages,
                                               int frames, const std::string& language) {
    std::vector<std::pair<int, StoryState>> changes = {{0, StateOf(play, screen, pages, language)}};
    for (int frame = 1; frame <= frames; ++frame) {
        play.Frames(1);
        const StoryState state = StateOf(play, screen, pages, language);
        // Compared with the last state kept, not the last frame's, so a screen that goes and comes
        // back unchanged adds no entry.
        if (state.sprite >= 0 && !(state == changes.back().second)) changes.push_back({frame, state});
    }
    return changes;
}

const char* NameOf(Skip skip) {
    switch (skip) {
    case Skip::Space:
        return "Space";
    case Skip::Enter:
        return "Enter";
    case Skip::PadFace1:
        return "the pad's face 1";
    case Skip::PadStart:
        return "the pad's Start";
    case Skip::Click:
        return "a click";
    case Skip::SpaceAndClick:
        return "Space and a click";
    }
    return "?";
}

void Press(Play& play, Skip skip, int plugged) {
    constexpr int kPadA = 0, kPadStart = 6, kLeft = 1; // SDL's numbering
    const bool pad = skip == Skip::PadFace1 || skip == Skip::PadStart;
    // Holds Start for the ways without a pad too, but is used only where pad is true.
    const int button = skip == Skip::PadFace1 ? kPadA : kPadStart;
    if (skip == Skip::Space || skip == Skip::SpaceAndClick) play.Tap(VK_SPACE);
    if (skip == Skip::Enter) play.Tap(VK_RETURN);
    if (skip == Skip::Click || skip == Skip::SpaceAndClick) play.MouseButton(kLeft, true);
    if (pad) play.PadButton(plugged, button, true);
    // The frame has to run between press and release, or the game would not see the button held.
    play.Frames(1);
    if (skip == Skip::Click || skip == Skip::SpaceAndClick) play.MouseButton(kLeft, false);
    if (pad) play.PadButton(plugged, button, false);
}

void ExpectLeavingOnceTo(Play& play, game::RoomId room) {
    EXPECT_EQ(play.Count(game::obj::oTransicao), 1);
    EXPECT_EQ(Global(play, game::g::targetRoom), room.index);
    EXPECT_EQ(Global(play, game::g::options), 0);
}

int RoomAfterTheChange(Play& play) {
    // Enough for a titled change, which TransicaoTest times at 181 + 34 = 215 events.
    Follow(play, 300);
    return play.Room();
}

} // namespace tarn::test
