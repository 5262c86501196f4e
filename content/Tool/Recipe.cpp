/*
 * Turns a recipe file into checked data and then into mono samples. Recipe_Read wants the sound
 * record first and gives each layer a patch and at least one frequency, so Recipe_Render needs no
 * separate case for a pitch or notes. Rendering adds one voice per frequency to a dry mix and, for
 * layers that send to the echo, to a second buffer that passes through Space_Echo and joins the
 * mix. Loudness is read here but not applied in rendering.
 */
#include "Tool/Recipe.h"

#include <algorithm>
#include <cmath>

#include "Tool/SynthSpace.h"

namespace {
RecipeLayer ReadLayer(const ManifestRecord& r, const Instruments& instruments) {
    RecipeLayer layer;
    layer.patch = Synth_Patch(r, r.Has("instrument") ? instruments.Find(r, r.Text("instrument")) : Patch{});
    layer.at = r.Real("at", 0);
    layer.held = r.Real("held", 0.1);
    layer.step = r.Real("step", 0);
    layer.echo = r.Real("echo", 0);
    for (const std::string& note : r.List("notes")) layer.frequencies.push_back(Synth_Frequency(Synth_Pitch(r, note)));
    if (layer.frequencies.empty()) {
        const bool tonal = layer.patch.osc[0].wave != Wave::None || layer.patch.osc[1].wave != Wave::None ||
                           layer.patch.sub > 0;
        if (tonal && layer.patch.pitch == 0) r.Fail("a layer needs its pitch or its notes");
        // A layer without a wave or sub may leave out its pitch. The 440 then gives it one entry,
        // without which rendering would make no voice for it.
        layer.frequencies.push_back(layer.patch.pitch > 0 ? layer.patch.pitch : 440);
    } else if (layer.patch.pitch > 0) {
        r.Fail("a layer has a pitch or notes, not both");
    }
    // The negated comparison also turns away a step that is not a number; the range checks on at,
    // held, length and echo are written the same way.
    if (layer.frequencies.size() > 1 && !(layer.step > 0)) r.Fail("notes need their step");
    if (!(layer.at >= 0 && layer.held > 0 && layer.echo >= 0 && layer.echo <= 2))
        r.Fail("at, held and echo must be positive");
    return layer;
}
} // namespace

Recipe Recipe_Read(const std::string& path, const std::string& shownName, const Instruments& instruments) {
    Recipe recipe;
    recipe.file = shownName;
    bool headed = false;
    for (const ManifestRecord& r : Manifest_Read(path, shownName)) {
        if (r.Name() == "sound") {
            if (headed) r.Fail("a second sound record");
            headed = true;
            recipe.length = r.Real("length", 0);
            if (!(recipe.length > 0 && recipe.length <= 10)) r.Fail("length lies outside 0 to 10 s");
            recipe.frames = static_cast<size_t>(std::llround(recipe.length * kSampleRate));
            recipe.loudness = r.Real("loudness", recipe.loudness);
            recipe.echoDelay = r.Real("echo", recipe.echoDelay);
            recipe.echoFeedback = r.Real("feedback", recipe.echoFeedback);
            if (!(recipe.echoDelay > 0.005 && recipe.echoFeedback >= 0 && recipe.echoFeedback < 0.9))
                r.Fail("echo is a delay in seconds, feedback 0 to 0.9");
        } else if (r.Name() == "layer") {
            if (!headed) r.Fail("a recipe starts with its sound record");
            recipe.layers.push_back(ReadLayer(r, instruments));
        } else {
            r.Fail("unknown record (sound or layer)");
        }
        r.CheckAllUsed();
    }
    if (recipe.layers.empty()) Manifest_Fail(shownName, 1, "a recipe needs a sound record and its layers");
    return recipe;
}

Pcm Recipe_Render(const Recipe& recipe, uint32_t seed) {
    std::vector<float> mix, echoSend;
    for (size_t l = 0; l < recipe.layers.size(); ++l) {
        const RecipeLayer& layer = recipe.layers[l];
        for (size_t n = 0; n < layer.frequencies.size(); ++n) {
            // Note n starts n steps after the layer does: at=0.06 and step=0.06 put the second
            // note at 0.12 s.
            const double start = layer.at + n * layer.step;
            // Each voice gets its own seed: layer 1, note 2 adds 7919 + 2 = 7921, so seeds stay
            // distinct while layers hold at most 7919 notes.
            const std::vector<float> voice =
                Synth_Voice(layer.patch, layer.frequencies[n], layer.held, seed + static_cast<uint32_t>(l * 7919 + n));
            const size_t at = static_cast<size_t>(std::llround(start * kSampleRate));
            Synth_MixInto(mix, voice, at, 1);
            if (layer.echo > 0) Synth_MixInto(echoSend, voice, at, static_cast<float>(layer.echo));
        }
    }
    if (!echoSend.empty()) {
        // Silence of the recipe's length is appended so that repeats after the last send have room
        // to sound.
        echoSend.resize(echoSend.size() + static_cast<size_t>(recipe.length * kSampleRate), 0.0f);
        const Stereo echo = Space_Echo(echoSend, recipe.echoDelay, recipe.echoFeedback);
        Synth_MixInto(mix, echo.left, 0, 1);
        Synth_MixInto(mix, echo.right, 0, 1);
    }
    Pcm pcm{1, std::vector<float>(recipe.frames, 0.0f)};
    // A mix shorter than the recipe leaves silence at the end. Samples past its frames are
    // dropped, and the largest magnitude among them is kept in cut.
    for (size_t i = 0; i < mix.size(); ++i) {
        if (i < recipe.frames) pcm.samples[i] = mix[i];
        else pcm.cut = std::max(pcm.cut, std::fabs(mix[i]));
    }
    return pcm;
}
