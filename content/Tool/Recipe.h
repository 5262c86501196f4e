// Effects. A recipe file holds one sound record and its layers, each a patch (an instrument of
// sounds/instruments.txt and fields of its own) played at a time for a held time:
//
//     sound  length=0.35 loudness=-16
//     layer  instrument=blip pitch=B5 at=0 held=0.05
//     layer  instrument=blip notes=E6,B6 step=0.06 at=0.06 echo=1
//
// A layer plays one pitch, or its notes one after another every `step` seconds. The sound may add
// an echo (delay and feedback) that layers send to with `echo`. Effects are mono, and everything
// must have died away by `length`.
#pragma once

#include <string>
#include <vector>

#include "Tool/SoundPcm.h"
#include "Tool/SynthVoice.h"

struct RecipeLayer {
    Patch patch;
    double at = 0, held = 0.1, step = 0;
    std::vector<double> frequencies;
    double echo = 0;
};

struct Recipe {
    std::string file;
    double length = 1;
    size_t frames = 0;
    double loudness = -16;
    double echoDelay = 0.1, echoFeedback = 0.3;
    std::vector<RecipeLayer> layers;
};

Recipe Recipe_Read(const std::string& path, const std::string& shownName, const Instruments& instruments);
Pcm Recipe_Render(const Recipe& recipe, uint32_t seed);
