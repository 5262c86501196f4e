// What the tool writes beside the data file: the asset-index headers, the code-index table and the
// contact sheet; and the one way every output reaches the disk (a temporary file renamed into
// place, so a reader never meets a half-written or stale file).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Tool/Image.h"
#include "Tool/Model.h"

std::string Outputs_AssetHeader(const Game& game);
// GameAssetIds.h: the same indices as typed constants of the game's code (obj::, spr::, snd:: ...).
std::string Outputs_AssetIds(const Game& game);
std::string Outputs_CodeIndex(const Game& game);
// Frame 0 of every sprite, every background and a line of each font, labelled with their names.
Image Outputs_ContactSheet(const Game& game, const std::vector<Image>& spriteFrames,
                           const std::vector<Image>& backgrounds, const std::vector<Image>& fontLines);

void Outputs_Write(const std::string& path, const std::vector<uint8_t>& bytes);
void Outputs_Write(const std::string& path, const std::string& text);
