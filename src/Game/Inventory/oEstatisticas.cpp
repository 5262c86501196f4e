// oEstatisticas: the player's statistics under the inventory's cells, read once from the save file
// and drawn as labelled lines in the player's language.
#include <array>
#include <string>

#include "Game/Common/ShadowedText.h"
#include "Game/Inventory/Items.h"
#include "Game/Menus/HeartsLimit.h"

namespace game {
namespace {
// Two columns of four lines under the cells.
constexpr double kLeft = 40, kColumn = 320, kTop = 320, kLine = 36;
constexpr size_t kLinesPerColumn = 4;

// A label in both languages. Its index in kLines is also the case number in ValueOfLine, so the
// two must be reordered together.
struct Line {
    const char* english;
    const char* portuguese;
};
constexpr std::array<Line, 8> kLines = {{
    {"Coins", "Moedas"},
    {"Special coins", "Moedas especiais"},
    {"Enemies defeated", "Inimigos derrotados"},
    {"Deaths", "Mortes"},
    {"High score", "Recorde"},
    {"Play time", "Tempo de jogo"},
    {"Most hearts", "Máximo de corações"},
    {"Double jump", "Pulo duplo"},
}};

// The floor drops a fraction before the number becomes text: 12.7 shows as 12.
std::string Whole(const Value& v) {
    return fn::string(fn::floor(v)).Text();
}

// Pads one digit to two, 7 to "07"; longer numbers pass unchanged.
std::string TwoDigits(const Value& v) {
    const std::string digits = Whole(v);
    return digits.size() < 2 ? "0" + digits : digits;
}

std::string ValueOfLine(Inst self, size_t line) {
    const bool portuguese = items::InPortuguese();
    switch (line) {
    case 0:
        return Whole(self[estMoedas]);
    case 1:
        return Whole(self[estMoedasEspeciais]);
    case 2:
        return Whole(self[estInimigos]);
    case 3:
        return Whole(self[estMortes]);
    case 4:
        return Whole(self[estRecorde]);
    case 5:
        // Hours stay unpadded: 3, 7 and 9 give "3:07:09".
        return Whole(self[estHoras]) + ":" + TwoDigits(self[estMinutos]) + ":" + TwoDigits(self[estSegundos]);
    case 6:
        return Whole(self[estCoracoes]);
    default:
        return self[estPuloDuplo] == 1 ? (portuguese ? "sim" : "yes") : (portuguese ? "não" : "no");
    }
}

} // namespace

// The values are copied into the instance under one bracket, so drawing needs no file access, and
// a later change in the file does not show until the object is created again.
GAME_EVENT(oEstatisticas, Create_0) {
    const save::Bracket file;
    self[estMoedas] = file.Read(save::kTotalMoedas);
    self[estMoedasEspeciais] = file.Read(save::kTotalMoedaEspecial);
    self[estInimigos] = file.Read(save::kInimigosEliminados);
    self[estMortes] = file.Read(save::kTotalMortes);
    self[estRecorde] = file.Read(save::kHighScore);
    self[estHoras] = file.Read(save::kHoras);
    self[estMinutos] = file.Read(save::kMinutos);
    self[estSegundos] = file.Read(save::kSegundos);
    // What is kept and drawn is the result of HeartsLimit, not the number as saved.
    self[estCoracoes] = HeartsLimit(Value(file.Read(save::kMaximoCoracoes)));
    self[estPuloDuplo] = file.Read(save::kPuloDuplo);
}

GAME_EVENT(oEstatisticas, Draw_64) {
    // Font and alignment are shared drawing state, and oInventory's Draw_64 sets centring for its
    // title, so they are set here again.
    fn::draw_set_font(fnt::fSmall);
    fn::draw_set_halign(fa_left);
    fn::draw_set_valign(fa_top);
    for (size_t line = 0; line < kLines.size(); ++line) {
        const Line& label = kLines[line];
        const std::string text = std::string(items::InPortuguese() ? label.portuguese : label.english) +
                                 ": " + ValueOfLine(self, line);
        const double column = static_cast<double>(line / kLinesPerColumn);
        const double row = static_cast<double>(line % kLinesPerColumn);
        DrawShadowedText(kLeft + kColumn * column, kTop + kLine * row, text.c_str(), 1);
    }
}

} // namespace game
