// The level-won screen oVenceu: the shared level-end menu with the rows next level, restart, map
// and, when this visit has just opened a bonus stage, the bonus stage with a line that says so. On
// creation it opens every bonus stage whose special coins the player holds and which is still
// locked (each saved at once; the last one opened is the one the bonus row enters) and posts the
// achievements of the first, fifth and tenth stage's coins, reached now or before.
#include <iterator>
#include <span>

#include "Game/Face/Constants.h"
#include "Game/PlayerAndLevel/Achievements.h"
#include "Game/PlayerAndLevel/SaveFile.h"
#include "Game/StoryAndLevelEnd/LevelEndMenu.h"
#include "Game/StoryAndLevelEnd/LevelWonMenu.h"
#include "Game/StoryAndLevelEnd/LevelWonScreen.h"

namespace game {
namespace {

struct BonusStage {
    double coins; // special coins that open it
    const char* achievement;
};
constexpr BonusStage kBonusStages[] = {
    {7, achievement::kFirstBonusStage},
    {16, nullptr},
    {34, nullptr},
    {43, nullptr},
    {61, achievement::kFifthBonusStage},
    {70, nullptr},
    {88, nullptr},
    {97, nullptr},
    {117, nullptr},
    {126, achievement::kTenthBonusStage},
};
constexpr int kStages = static_cast<int>(std::size(kBonusStages));

const level_end::Row kRows[] = {
    {spr::sBotaoNext, spr::sBotaoProximo, 'N', key_next},
    {spr::sBotaoRestart, spr::sBotaoRecomecar, 'R', key_restart},
    {spr::sBotaoMap, spr::sBotaoMapa, 'M', key_map},
    {spr::sBotaoBonusStage, spr::sBotaoEstagioBonus, 'B', key_bonus},
};
constexpr size_t kRowsWithoutBonus = 3;

const level_end::Menu kMenu{[] { return static_cast<bool>(global[ganhou]); }, [] { scr_menu_venceu(); }};

void ReadBonusStages(Inst self) {
    const save::Bracket file;
    self[totalMoedaEspecial] = file.Read(save::kTotalMoedaEspecial);
    for (int i = 0; i < kStages; ++i)
        self[levelBonus][i] = file.Read(save::BonusStageKey(i + 1));
}

void OpenStage(Inst self, int i) {
    self[liberaBonus] = 1;
    self[faseBonusLiberada] = self[nomeBonus][i];
    global[faseBonus] = i + 1;
    const save::Bracket file;
    file.Write(save::BonusStageKey(i + 1), save::kOpen);
}

void OpenReachedStages(Inst self) {
    for (int i = 0; i < kStages; ++i) {
        self[nomeBonus][i] = save::BonusStageKey(i + 1).key.c_str();
        self[bonus][i] = kBonusStages[i].coins;
    }
    self[liberaBonus] = 0;
    for (int i = 0; i < kStages; ++i) {
        if (!(self[totalMoedaEspecial] >= self[bonus][i])) continue;
        if (self[levelBonus][i] == save::kLocked) OpenStage(self, i);
        if (kBonusStages[i].achievement) achievement::Post(kBonusStages[i].achievement);
    }
}

void DrawBonusMessage() {
    constexpr double kShadowDrop = 3, kShadowAlpha = 0.3, kFromBottom = 100, kRight = 3;
    const Value text =
        level_end::Portuguese()
            ? Value("Parabéns! Você abriu um Estágio Bonus.#Você também pode acessá-lo pelo Mapa mais tarde.")
            : Value("Congratulations! You've unlocked a bonus stage.#You can access it from Map later too.");
    const Value across = global[view_wview][0] / 2 + kRight;
    const Value down = global[view_hview][0] - kFromBottom;
    fn::draw_set_font(fnt::fSmall);
    fn::draw_set_valign(fa_top);
    fn::draw_set_halign(fa_center);
    fn::draw_set_alpha(kShadowAlpha);
    fn::draw_set_colour(c_black);
    fn::draw_text(across, down + kShadowDrop, text);
    fn::draw_set_alpha(1);
    fn::draw_set_colour(c_yellow);
    fn::draw_text(across, down, text);
}

} // namespace

void ShowLevelWonScreen() {
    if (!fn::instance_exists(obj::oVenceu)) fn::instance_create(0, 0, obj::oVenceu);
}

GAME_EVENT(oVenceu, Create_0) {
    level_end::BeginCreate(self);
    ReadBonusStages(self);
    OpenReachedStages(self);
    const size_t rows = self[liberaBonus] ? std::size(kRows) : kRowsWithoutBonus;
    level_end::SetRows(self, std::span(kRows, rows));
}

GAME_EVENT(oVenceu, Step_0) {
    level_end::Step(self, kMenu);
}

GAME_EVENT(oVenceu, Draw_64) {
    if (!level_end::Draw(self, kMenu)) return;
    if (self[liberaBonus] && level_end::KnownLanguage()) DrawBonusMessage();
}

} // namespace game
