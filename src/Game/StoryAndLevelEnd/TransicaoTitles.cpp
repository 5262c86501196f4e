#include "Game/StoryAndLevelEnd/TransicaoTitles.h"

#include "Game/StoryAndLevelEnd/Transition.h"

namespace game::transition {
namespace {

// A text in the game's two languages; none when both are null.
struct Words {
    const char* english = nullptr;
    const char* portuguese = nullptr;
};

enum class FirstLine { None, Words, WorldName };

// A destination with a title (or, with no lines, only the hold): the first line in its colour,
// the second in cor2.
struct Title {
    RoomId room;
    FirstLine first;
    Words firstWords;
    InstanceVar<VarKind::Real> colour;
    Words second;
};

constexpr Title kTitles[] = {
    {rm::room_credits, FirstLine::Words, {"Credits", "Créditos"}, cor3, {}},
    {rm::room_memory, FirstLine::Words, {"Bonus Stage!", "Estágio Bônus!"}, cor1, {}},
    {rm::room_casino, FirstLine::Words, {"Bonus Stage!", "Estágio Bônus!"}, cor1, {}},
    {rm::room_level0, FirstLine::WorldName, {}, cor1, {"Tutorial", "Tutorial"}},
    {rm::room_level1, FirstLine::WorldName, {}, cor1, {"Level 1", "Fase 1"}},
    {rm::room_level2, FirstLine::WorldName, {}, cor1, {"Level 2", "Fase 2"}},
    {rm::room_level3, FirstLine::WorldName, {}, cor1, {"Level 3", "Fase 3"}},
    {rm::room_level4, FirstLine::WorldName, {}, cor1, {"Level 4", "Fase 4"}},
    {rm::room_level5, FirstLine::WorldName, {}, cor1, {"Level 5", "Fase 5"}},
    {rm::room_level6, FirstLine::WorldName, {}, cor1, {"Level 6", "Fase 6"}},
    {rm::room_level7, FirstLine::WorldName, {}, cor1, {"Level 7", "Fase 7"}},
    {rm::room_level8, FirstLine::WorldName, {}, cor1, {"Level 8", "Fase 8"}},
    {rm::room_level9, FirstLine::WorldName, {}, cor1, {"Level 9", "Fase 9"}},
    {rm::room_level10, FirstLine::WorldName, {}, cor1, {"Boss", "Chefe"}},
    {rm::room_story, FirstLine::None, {}, cor1, {}},
    {rm::room_story_final_special, FirstLine::None, {}, cor1, {}},
};

// The row of the destination; a real (what the game stores) is compared as a Real, any other kind
// by the runtime's general comparison.
const Title* TitleOf(const Value& destination) {
    const bool real = destination.IsReal();
    const Real number = real ? destination.AsReal() : Real();
    for (const Title& title : kTitles)
        if (real ? number == Real(title.room.index) : destination == title.room) return &title;
    return nullptr;
}

// The words in the language of `idioma`; null for any other value.
const char* InLanguage(const Words& words) {
    if (global[idioma] == "ingles") return words.english;
    if (global[idioma] == "portugues") return words.portuguese;
    return nullptr;
}

void DrawLine(const Value& colour, const Value& x, const Value& y, const Value& text) {
    fn::draw_set_colour(colour);
    fn::draw_text(x, y, text);
}

void DrawLines(Inst self, const Title& title) {
    if (title.first == FirstLine::WorldName) {
        DrawLine(self[title.colour], self[xTexto1], self[yTexto1], fn::string(self[mundo1]));
    } else if (title.first == FirstLine::Words) {
        if (const char* text = InLanguage(title.firstWords))
            DrawLine(self[title.colour], self[xTexto1], self[yTexto1], text);
    }
    if (title.second.english)
        if (const char* text = InLanguage(title.second)) DrawLine(self[cor2], self[xTexto2], self[yTexto2], text);
}

} // namespace

void DrawTitle(Inst self) {
    fn::draw_set_alpha(self[fadeAlpha]);
    fn::draw_set_font(fnt::fMedium);
    fn::draw_set_valign(kAlignMiddle);
    fn::draw_set_halign(kAlignCenter);
    if (const Title* title = TitleOf(global[targetRoom])) {
        DrawLines(self, *title);
        if (self[io] == 1) {
            self[alarm][0] = self[tempoEspera] * global[room_speed];
            self[io] = 0;
        }
    } else {
        self[alarm][0] = 1;
    }
    fn::draw_set_alpha(1);
}

} // namespace game::transition
