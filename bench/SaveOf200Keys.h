// "SaveGame.sav" of a game well under way, 200 keys, for the benchmarks of level play.
#pragma once

#include <string>

// Builds the save as INI text in one string, section by section, with a running key count that
// decides where the per-room part stops.
inline std::string SaveOf200Keys() {
    std::string text = "[preferencias]\r\nidioma=\"portugues\"\r\ndificuldade=\"normal\"\r\ntempo=\"true\"\r\n";
    text += "[equipado]\r\nhearts=\"3.000000\"\r\npowerup=\"power2\"\r\n";
    text += "[Pontuacao]\r\nHighScore=\"1200.000000\"\r\nTotalMoedas=\"640.000000\"\r\n";
    // Total is the other three in seconds: 2 x 3600 + 34 x 60 + 12 = 9252.
    text += "[Tempo]\r\nSegundos=\"12.000000\"\r\nMinutos=\"34.000000\"\r\nHoras=\"2.000000\"\r\nTotal=\"9252.000000\"\r\n";
    int keys = 13;
    text += "[Levels]\r\n";
    for (int level = 0; level <= 51; ++level, ++keys) text += "Level" + std::to_string(level) + "=\"2.000000\"\r\n";
    text += "[inventario]\r\n";
    for (int slot = 0; slot < 30; ++slot, ++keys) text += "slot" + std::to_string(slot) + "=\"3.000000\"\r\n";
    // A room adds up to four keys: the counter enters at 13 + 52 + 30 = 95, rooms 0 to 25 take it
    // to 199, and room 26 gets one coin.
    for (int room = 0; keys < 200; ++room) {
        text += "[room_level" + std::to_string(room) + "]\r\n";
        // The limit is tested before each key because it can be reached inside a room; the comma
        // keeps ++keys under the same if.
        for (const char* coin : {"PrimeiraMoedaEspecial", "SegundaMoedaEspecial", "TerceiraMoedaEspecial"})
            if (keys < 200) text += coin + std::string("=\"1.000000\"\r\n"), ++keys;
        if (keys < 200) text += "[Tempo]\r\nroom_level" + std::to_string(room) + "=\"95.000000\"\r\n", ++keys;
    }
    return text;
}
