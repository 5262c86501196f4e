/*
 * Builds the title-room play that menu tests start from, drives its options menu by keys and
 * frames, and filters the recorded draws by the object that made them. Opening comes in two
 * depths: one only sets the global, the other also runs the frames, so a test can look at the menu
 * partway.
 */
#include "Game/Menus/OptionsPlay.h"

#include "Game/support/StartUp.h"

namespace tarn::test {

Play TitlePlay(Title title) {
    return Play({.room = game::rm::room_title,
                 .saveFile = std::move(title.saveFile),
                 .osType = title.osType,
                 .display = title.display,
                 .setUp = StartUpGlobals({.music = game::snd::xMusic,
                                          .musicPlaying = title.musicPlaying,
                                          .then = [then = std::move(title.then)] {
                                              using namespace game;
                                              // These are written before the caller's own step, so
                                              // a test can override any of them there.
                                              global[options] = 0;
                                              global[comoJogar] = 0;
                                              global[finishGame] = 0;
                                              global[controles] = 0;
                                              global[clicaSom] = 0;
                                              global[tocaSom] = 1;
                                              // An empty std::function throws when called, and a
                                              // default Title has one.
                                              if (then) then();
                                          }})});
}

game::Inst OpenOptions(Play& play) {
    using namespace game;
    // A menu already in the room is reused, so opening again adds no second one.
    if (play.Count(obj::oMenuOptions) == 0) play.Create(obj::oMenuOptions, 0, 0);
    play.As(Inst(), [] { global[options] = 1; });
    return play.First(obj::oMenuOptions);
}

game::Inst OpenOptionsFully(Play& play) {
    const game::Inst menu = OpenOptions(play);
    play.Frames(kFramesToOpen);
    return menu;
}

void TapTogether(Play& play, std::initializer_list<int> keys) {
    // Every key is tapped before the single frame runs; a frame inside the loop would spread them
    // over several.
    for (const int key : keys) play.Tap(key);
    play.Frames(1);
}

void TapAndRelease(Play& play, int key) {
    TapTogether(play, {key});
    play.Frames(1);
}

std::vector<DrawRecord> MenuDraws(const Play& play, const std::string& name) {
    std::vector<DrawRecord> draws;
    for (const DrawRecord& draw : play.DrawsOf(name))
        if (draw.call.object == game::obj::oMenuOptions.index) draws.push_back(draw);
    return draws;
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in DrawnSprite's namespace.
void PrintTo(const DrawnSprite& drawn, std::ostream* out) {
    *out << "{" << drawn.sprite << ", " << drawn.x << ", " << drawn.y << "}";
}

std::vector<DrawnSprite> SpritesDrawn(const Play& play, game::ObjectId object) {
    std::vector<DrawnSprite> drawn;
    // Argument 1, the animation frame, is dropped: a draw_sprite call with (5, 1, 20, 30) becomes
    // {5, 20, 30}.
    for (const DrawRecord& d : play.DrawsOf("draw_sprite"))
        if (d.call.object == object.index)
            drawn.push_back({game::Trunc(d.call.args.at(0)), d.call.args.at(2).AsReal().raw(),
                             d.call.args.at(3).AsReal().raw()});
    return drawn;
}

} // namespace tarn::test
