// Save files of the level-play tests as the ini layer reads them, and a mid-game file with what a
// reset of it keeps.
#pragma once

#include <map>
#include <string>

#include "Files/Base/IniFile.h"
#include "Game/PlayerAndLevel/LevelPlay.h"

namespace tarn::test {

// The file as the ini layer reads it: section → key → value.
using Parsed = std::map<std::string, std::map<std::string, std::string>>;
inline Parsed Parse(const std::string& text) {
    IniFile ini;
    ini.LoadFromString(text);
    Parsed parsed;
    for (const IniSection& section : ini.Sections())
        for (const IniKey& key : section.keys)
            parsed[section.name][key.key] = key.value;
    return parsed;
}

// A mid-game save with the day-and-night cycle on, progress in every section and a key no one knows.
inline const std::string kOldSave =
    kMidGameSave + "[preferencias]\r\ntempo=\"true\"\r\nidioma=\"portugues\"\r\nsons=\"0.000000\"\r\n"
                   "dificuldade=\"hard\"\r\n"
                   "[Levels]\r\nLevel0=\"2.000000\"\r\nLevel1=\"1.000000\"\r\n"
                   "[room_level1]\r\nPrimeiraMoedaEspecial=\"1.000000\"\r\n"
                   "[inventario]\r\nslot3=\"7.000000\"\r\n[Outra]\r\nchave=\"x\"\r\n";

inline const Parsed kAfterReset = {
    {"preferencias",
     {{"tempo", "true"},
      {"clima", "false"},
      {"idioma", "portugues"},
      {"idiomaSelecionado", "false"},
      {"filtros", "1.000000"},
      {"detalhes", "1.000000"},
      {"sons", "0.000000"},
      {"tutorial", "false"}}},
    {"Pontuacao", {{"TotalMoedas", "250.000000"}, {"HighScore", "0.000000"}}},
    {"desbloqueaveis", {{"Menina", "0.000000"}}},
    {"Tempo",
     {{"Segundos", "40.000000"}, {"Minutos", "6.000000"}, {"Horas", "1.000000"}, {"Total", "4000.000000"}}},
};

} // namespace tarn::test
