// Writes the game data file: every chunk in the game's order from the model, the texture-page
// entries the packer made and the encoded pages, the WAV image of the one sound kept inside, and the
// rooms' contents.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Builder/GameDataBuilder.h"
#include "Tool/Model.h"
#include "Tool/RoomBuild.h"

struct ContentImages {
    std::vector<TexturePageEntryDef> entries;    // in entry order
    std::vector<std::vector<int>> spriteFrames;  // per sprite, the entry of each frame
    std::vector<std::vector<std::vector<uint8_t>>> spriteMasks; // per sprite, packed masks
    std::vector<int> backgroundEntries;
    std::vector<int> fontEntries;
    std::vector<std::vector<GlyphDef>> fontGlyphs;
    std::vector<std::vector<uint8_t>> pages;     // PNG files
};

std::vector<uint8_t> GameFile_Build(const Game& game, const ContentImages& images,
                                    const std::vector<ShaderDef>& shaders, const std::vector<uint8_t>& wav,
                                    const std::vector<BuiltRoom>& rooms);
