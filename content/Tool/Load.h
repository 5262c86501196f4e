// Reads every manifest and text of the content folder into the game's model, checking names,
// indices, sizes and labels; the first fault ends the build with its file and line.
#pragma once

#include <string>

#include "Tool/Model.h"

Game Load_Game(const std::string& contentDir);
// The sounds alone (manifests/sounds.txt), for the tool's run that plays one of them.
std::vector<SoundAsset> Load_Sounds(const std::string& contentDir);

// The largest image a texture page holds, after the 2-pixel gaps around it.
inline constexpr int kPageSize = 2048;
inline constexpr int kPagePadding = 2;
