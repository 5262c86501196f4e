// The weather: with `particulas` the runtime's rain or snow over the whole room every frame, the
// kind drawn again every `intervaloClima` seconds; without it but with `detalhes`, snowflakes or
// raindrops dropped from the top edge in the rooms of certain names (none in this game's file), and
// the effects cleared everywhere else.
#include <initializer_list>

#include "Game/Face/Face.h"
#include "Game/StoryAndLevelEnd/Transition.h"

namespace game {

namespace {
// What the object weather drops each step in a room of its names.
enum class Fall { FlakesEverySecondLarge, Flakes, Drops };

struct WeatherRooms {
    Fall fall;
    std::initializer_list<const char*> names;
};
const WeatherRooms kWeatherRooms[] = {
    {Fall::FlakesEverySecondLarge, {"room_level12", "room_level15", "room_level17", "room_level19"}},
    {Fall::Flakes, {"room_level13", "room_level14", "room_level18"}},
    {Fall::Drops, {"room_level42", "room_level44", "room_level46", "room_level47"}},
};

void DrawWeather() {
    fn::randomize();
    global[clima] = fn::irandom(2);
}

void DropAtTop(ObjectId falling) {
    fn::instance_create(fn::irandom(global[room_width]), 0, falling);
}

void DropSmallFlakes(int count) {
    for (int i = 0; i < count; ++i) {
        fn::randomize();
        DropAtTop(obj::oFlocoNevePequeno);
    }
}

void Drop(Inst self, Fall fall) {
    switch (fall) {
    case Fall::FlakesEverySecondLarge:
        DropSmallFlakes(5);
        if (self[redutor] == 1) {
            DropAtTop(obj::oFlocoNeveGrande);
            self[redutor] = 0;
        } else {
            self[redutor] = 1;
        }
        return;
    case Fall::Flakes:
        DropSmallFlakes(8);
        DropAtTop(obj::oFlocoNeveGrande);
        return;
    case Fall::Drops:
        for (int i = 0; i < 8; ++i) {
            fn::randomize();
            DropAtTop(obj::oGotaChuvaPequena);
            DropAtTop(obj::oGotaChuvaGrande);
        }
        return;
    }
}

void EffectWeather() {
    if (transition::InRoomNamed({"room_intro", "room_title"})) return;
    fn::draw_set_alpha(1);
    fn::draw_set_colour(c_white);
    // The room's width as the size asks for the medium amount, every frame.
    switch (Trunc(global[clima])) {
    case 1:
        fn::effect_create_above(ef_rain, 0, 0, global[room_width], c_white);
        break;
    case 2:
        fn::effect_create_above(ef_snow, 0, 0, global[room_width], c_white);
        break;
    default:
        break;
    }
}

void ObjectWeather(Inst self) {
    const Value name = fn::room_get_name(global[room]);
    for (const WeatherRooms& rooms : kWeatherRooms)
        for (const char* weatherRoom : rooms.names)
            if (name == weatherRoom) return Drop(self, rooms.fall);
    fn::effect_clear();
}
} // namespace

GAME_EVENT(oClima, Create_0) {
    DrawWeather();
    self[intervaloClima] = 20;
    self[b::alarm][0] = global[room_speed] * self[intervaloClima];
    self[redutor] = 1;
}

GAME_EVENT(oClima, Alarm_0) {
    if (!global[particulas]) return;
    DrawWeather();
    self[b::alarm][0] = global[room_speed] * self[intervaloClima];
}

GAME_EVENT(oClima, Draw_0) {
    if (global[paused]) return;
    if (global[particulas])
        EffectWeather();
    else if (global[detalhes])
        ObjectWeather(self);
}

} // namespace game
