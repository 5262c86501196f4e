// tarn-content: builds the game's data file from the readable sources under content/.
//
//     tarn-content <content folder> <output folder> [--jobs N]
//     tarn-content <content folder> <output folder> --sound NAME
//     tarn-content <content folder> <output folder> --variables
//     tarn-content <content folder> <output folder> --story
//
// The first writes game.win, GameAssets.h, GameAssetIds.h, GameCodeIndex.h, contact.png and a preview of every room
// (rooms/<room>.png) into the output folder, once every level has passed its check.
// Painting and encoding run on N threads (all cores by default); their results are merged in a
// fixed order, so every build of the same sources gives the same bytes. The second plays one sound
// from its source and writes its Ogg file; the build runs one for each sound, side by side. The third
// writes GameVars.h from the variables' manifest alone, which changes far more often than the rest;
// the fourth GameStory.h from the story's pages alone (texts/story.txt), which the data file does
// not hold.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "Encode/OggEncode.h"
#include "Tool/FontBake.h"
#include "Tool/GameFile.h"
#include "Tool/Load.h"
#include "Tool/Outputs.h"
#include "Tool/Packer.h"
#include "Tool/Paint.h"
#include "Tool/LevelCheck.h"
#include "Tool/LevelRoute.h"
#include "Tool/Png.h"
#include "Tool/RoomPreview.h"
#include "Tool/SoundRender.h"
#include "Tool/Story.h"
#include "Tool/Variables.h"

namespace {
constexpr size_t kMaxFileSize = 64u << 20;
constexpr size_t kMaxPages = 16;

// Runs work(i) for i in 0..count-1 on `jobs` threads; the first failure (by index) is rethrown.
template <typename Work>
void ParallelFor(size_t count, unsigned jobs, Work work) {
    std::atomic<size_t> next{0};
    std::mutex lock;
    size_t failedAt = count;
    std::exception_ptr failure;
    const auto run = [&] {
        for (size_t i; (i = next++) < count;) {
            try {
                work(i);
            } catch (...) {
                const std::lock_guard<std::mutex> guard(lock);
                if (i < failedAt) failedAt = i, failure = std::current_exception();
            }
        }
    };
    std::vector<std::thread> threads;
    for (unsigned t = 1; t < jobs; ++t) threads.emplace_back(run);
    run();
    for (std::thread& thread : threads) thread.join();
    if (failure) std::rethrow_exception(failure);
}

// Packed collision masks: rows of ceil(width / 8) bytes, the most significant bit first.
std::vector<uint8_t> PackMask(const SpriteAsset& s, const std::vector<const Image*>& frames) {
    const int rowBytes = (s.width + 7) / 8;
    std::vector<uint8_t> mask(static_cast<size_t>(rowBytes) * s.height, 0);
    for (int y = s.top; y <= s.bottom; ++y)
        for (int x = s.left; x <= s.right; ++x)
            for (const Image* frame : frames)
                if (frame->At(x, y)[3]) {
                    mask[static_cast<size_t>(y) * rowBytes + x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
                    break;
                }
    return mask;
}

// A tile set's cells, each with a one-pixel border of its own edge.
Image SpacedCells(const Image& image, int cell) {
    const int columns = image.width / cell, rows = image.height / cell, stride = cell + 2;
    Image out(columns * stride, rows * stride);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            for (int y = -1; y <= cell; ++y)
                for (int x = -1; x <= cell; ++x) {
                    const int sx = c * cell + std::clamp(x, 0, cell - 1), sy = r * cell + std::clamp(y, 0, cell - 1);
                    std::copy_n(image.At(sx, sy), 4, out.At(c * stride + x + 1, r * stride + y + 1));
                }
    return out;
}

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ManifestError(path + ": cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<ShaderDef> LoadShaderSources(const Game& game, const std::string& dir) {
    const std::string shaders = dir + "/shaders/";
    const std::string vertex = ReadText(shaders + "common.vsh.body");
    const std::string desktop = "#version 330 core\n", es = "#version 300 es\nprecision highp float;\n";
    std::vector<ShaderDef> defs;
    for (const ShaderAsset& s : game.shaders) {
        ShaderDef d;
        d.name = s.name;
        d.type = s.type;
        const std::string fragment = ReadText(shaders + s.name + ".fsh.body");
        d.glslVertex = desktop + vertex, d.glslFragment = desktop + fragment;
        d.glslEsVertex = es + vertex, d.glslEsFragment = es + fragment;
        d.hlslVertex = ReadText(shaders + "common.vsh.hlsl");
        d.hlslFragment = ReadText(shaders + s.name + ".fsh.hlsl");
        d.attributes = s.attributes;
        defs.push_back(std::move(d));
    }
    return defs;
}

// A sample line in a baked font, for the contact sheet.
Image FontLine(const BakedFont& font, const std::string& text) {
    std::vector<uint16_t> characters;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<uint8_t>(text[i]);
        if (c >= 0xC0 && i + 1 < text.size()) // two-byte UTF-8 covers Latin-1
            characters.push_back(static_cast<uint16_t>((c & 0x1F) << 6 | (static_cast<uint8_t>(text[++i]) & 0x3F)));
        else
            characters.push_back(c);
    }
    int width = 8;
    for (const uint16_t c : characters)
        for (const GlyphDef& g : font.glyphs)
            if (g.character == c) width += g.shift;
    Image line(width + 8, font.lineHeight);
    int pen = 4;
    for (const uint16_t c : characters)
        for (const GlyphDef& g : font.glyphs) {
            if (g.character != c) continue;
            for (int y = 0; y < g.height; ++y)
                for (int x = 0; x < g.width; ++x) {
                    const int tx = pen + g.offset + x;
                    if (tx < 0 || tx >= line.width) continue;
                    const uint8_t* p = font.sheet.At(g.x + x, g.y + y);
                    uint8_t* out = line.At(tx, y);
                    out[0] = out[1] = out[2] = 255;
                    out[3] = std::max(out[3], p[3]);
                }
            pen += g.shift;
        }
    return line;
}

// Every picture of the game, painted in parallel into fixed slots.
struct Pictures {
    std::vector<std::vector<Image>> frames; // per sprite
    std::vector<Image> backgrounds;
    std::vector<BakedFont> fonts;
};

Pictures PaintAll(const Game& game, unsigned jobs) {
    Pictures pictures;
    std::vector<std::pair<int, int>> work;
    pictures.frames.resize(game.sprites.size());
    for (const SpriteAsset& s : game.sprites) {
        pictures.frames[s.index].resize(s.frames);
        for (int f = 0; f < s.frames; ++f) work.push_back({s.index, f});
    }
    ParallelFor(work.size(), jobs, [&](size_t i) {
        const auto [sprite, frame] = work[i];
        pictures.frames[sprite][frame] = Paint_Sprite(game, game.sprites[sprite], frame);
    });
    pictures.backgrounds.resize(game.backgrounds.size());
    ParallelFor(game.backgrounds.size(), jobs,
                [&](size_t i) { pictures.backgrounds[i] = Paint_Background(game, game.backgrounds[i]); });
    pictures.fonts.resize(game.fonts.size());
    ParallelFor(game.fonts.size(), jobs, [&](size_t i) { pictures.fonts[i] = Font_Bake(game.fonts[i]); });
    // A painter argument that no painter asked for is a misspelling.
    for (const SpriteAsset& s : game.sprites) s.record->CheckAllUsed();
    for (const BackgroundAsset& b : game.backgrounds) b.record->CheckAllUsed();
    return pictures;
}

// How a background's picture is extruded on its page: as it tiles.
Extrude BackgroundExtrusion(const BackgroundAsset& b) {
    if (!b.tiled) return Extrude::None;
    return b.tiledDown ? Extrude::Wrap : Extrude::WrapX;
}

// The pages and the entries of every picture: sprite frames trimmed, backgrounds extruded when they
// tile, font sheets as they are; the collision masks beside them.
ContentImages PackAll(const Game& game, const Pictures& pictures, unsigned jobs, int& distinct) {
    std::vector<PackInput> inputs;
    ContentImages images;
    images.spriteFrames.resize(game.sprites.size());
    images.spriteMasks.resize(game.sprites.size());
    for (const SpriteAsset& s : game.sprites) {
        std::vector<const Image*> all;
        for (const Image& frame : pictures.frames[s.index]) {
            images.spriteFrames[s.index].push_back(static_cast<int>(inputs.size()));
            inputs.push_back({frame, true, Extrude::None});
            all.push_back(&frame);
        }
        if (s.mask == MaskKind::Shared) images.spriteMasks[s.index].push_back(PackMask(s, all));
        if (s.mask == MaskKind::Precise)
            for (const Image* frame : all) images.spriteMasks[s.index].push_back(PackMask(s, {frame}));
    }
    for (const BackgroundAsset& b : game.backgrounds) {
        images.backgroundEntries.push_back(static_cast<int>(inputs.size()));
        if (b.tileSize)
            inputs.push_back({SpacedCells(pictures.backgrounds[b.index], b.tileSize), false, Extrude::None});
        else
            inputs.push_back({pictures.backgrounds[b.index], false, BackgroundExtrusion(b)});
    }
    for (const FontAsset& f : game.fonts) {
        images.fontEntries.push_back(static_cast<int>(inputs.size()));
        images.fontGlyphs.push_back(pictures.fonts[f.index].glyphs);
        inputs.push_back({pictures.fonts[f.index].sheet, false, Extrude::None});
    }
    const PackResult packed = Pack_Pages(std::move(inputs), kPageSize, kPagePadding);
    if (packed.pages.size() > kMaxPages)
        throw std::runtime_error(std::to_string(packed.pages.size()) + " texture pages: more than " +
                                 std::to_string(kMaxPages));
    for (const PackPlace& p : packed.places) {
        TexturePageEntryDef e;
        e.x = static_cast<uint16_t>(p.x), e.y = static_cast<uint16_t>(p.y);
        e.width = static_cast<uint16_t>(p.width), e.height = static_cast<uint16_t>(p.height);
        e.xOffset = static_cast<uint16_t>(p.xOffset), e.yOffset = static_cast<uint16_t>(p.yOffset);
        e.cropWidth = e.width, e.cropHeight = e.height;
        e.frameWidth = static_cast<uint16_t>(p.frameWidth), e.frameHeight = static_cast<uint16_t>(p.frameHeight);
        e.page = static_cast<int16_t>(p.page);
        images.entries.push_back(e);
    }
    images.pages.resize(packed.pages.size());
    ParallelFor(packed.pages.size(), jobs, [&](size_t i) { images.pages[i] = Png_Encode(packed.pages[i]); });
    distinct = packed.distinct;
    return images;
}

Image ContactSheet(const Game& game, const Pictures& pictures) {
    std::vector<Image> firstFrames;
    for (const SpriteAsset& s : game.sprites) firstFrames.push_back(pictures.frames[s.index][0]);
    std::vector<Image> fontLines;
    for (const FontAsset& f : game.fonts)
        fontLines.push_back(FontLine(pictures.fonts[f.index],
                                     f.name + " " + std::to_string(f.size) +
                                         ": Opções · Próximo · Parabéns! · Estágio Bônus · Fim de Jogo · Créditos"));
    return Outputs_ContactSheet(game, firstFrames, pictures.backgrounds, fontLines);
}

double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

const SoundAsset& FindSound(const std::vector<SoundAsset>& sounds, const std::string& name) {
    for (const SoundAsset& sound : sounds)
        if (sound.name == name) return sound;
    throw ManifestError("manifests/sounds.txt: no sound is named \"" + name + "\"");
}

// The WAV image of the sound kept inside the data file, if there is one.
std::vector<uint8_t> WavSound(const Game& game, const std::string& contentDir) {
    for (const SoundAsset& sound : game.sounds)
        if (sound.wav) {
            const Pcm pcm = Sound_Render(Sound_Plan(contentDir, sound, Synth_Instruments(contentDir)));
            return WavImage(static_cast<uint16_t>(pcm.channels), 16, kSampleRate, Sound_Pcm16(pcm));
        }
    return {};
}

// What the encoder made, decoded by libvorbis's own decoder: the length the source gives, peaks
// still below full scale, and a loop point that steps no further than the loop's last 10 ms do
// (with a margin, as other decoders round a little differently).
void CheckEncoded(const SoundPlan& plan, const Pcm& pcm, const std::vector<uint8_t>& ogg) {
    const std::vector<float> decoded = Ogg_Decode(ogg, pcm.channels);
    const auto fail = [&](const std::string& message) { throw std::runtime_error(plan.source + ": " + message); };
    if (decoded.size() != pcm.samples.size()) fail("decodes to another length than it was made");
    if (Sound_Measure(decoded).peak >= 1) fail("reaches full scale once encoded");
    if (plan.loop && !Sound_LoopIsSmooth(decoded, pcm.channels, 0.75))
        fail("its loop point steps further than its last 10 ms once encoded: let something ring through its "
             "last beat (an open hat, a held bright note)");
}

void BuildSound(const std::string& contentDir, const std::string& outDir, const std::string& name) {
    const std::vector<SoundAsset> sounds = Load_Sounds(contentDir);
    const SoundAsset& sound = FindSound(sounds, name);
    if (sound.wav) throw std::runtime_error(name + " is kept inside the data file, not in an Ogg file");
    const auto start = std::chrono::steady_clock::now();
    const SoundPlan plan = Sound_Plan(contentDir, sound, Synth_Instruments(contentDir));
    const Pcm pcm = Sound_Render(plan);
    const double played = SecondsSince(start);
    const auto encodeStart = std::chrono::steady_clock::now();
    // VBR at about 128 kbit/s for stereo music; the stream's serial from the sound's name.
    const std::vector<uint8_t> ogg =
        Ogg_Encode(pcm.samples, {.channels = pcm.channels, .rate = kSampleRate, .quality = 0.4f,
                                 .serial = Synth_Seed(name), .comment = "tarn-content"});
    const double encoded = SecondsSince(encodeStart);
    CheckEncoded(plan, pcm, ogg);
    Outputs_Write(outDir + "/" + sound.FileName(), ogg);
    const double length = static_cast<double>(pcm.Frames()) / kSampleRate;
    std::printf("tarn-content: %s, %.2f s %s, synthesis %.0fx and encoding %.0fx real time, %zu bytes\n",
                name.c_str(), length, pcm.channels == 2 ? "stereo" : "mono", length / played, length / encoded,
                ogg.size());
}

// Every level is proved finishable before anything is written; all the problems are told at once.
void CheckRooms(const Game& game, const Legend& legend, const std::vector<BuiltRoom>& rooms, unsigned jobs) {
    std::vector<std::vector<std::string>> problems(rooms.size());
    ParallelFor(rooms.size(), jobs,
                [&](size_t i) { problems[i] = Level_Check(game, legend, game.rooms[i], rooms[i]); });
    std::string text;
    for (const std::vector<std::string>& room : problems)
        for (const std::string& p : room) text += (text.empty() ? "" : "\n") + p;
    if (!text.empty()) throw std::runtime_error("the rooms fail their check:\n" + text);
}

// The route of every level that ends at a portal (none for the other rooms); a level without one
// fails the build.
std::vector<std::optional<Route>> FindRoutes(const Game& game, const Legend& legend, const std::vector<BuiltRoom>& rooms,
                                             unsigned jobs) {
    std::vector<std::optional<Route>> routes(rooms.size());
    ParallelFor(rooms.size(), jobs, [&](size_t i) { routes[i] = Level_Route(game, legend, game.rooms[i], rooms[i]); });
    std::string missing;
    for (size_t i = 0; i < rooms.size(); ++i)
        if (Level_EndsAtPortal(legend, rooms[i]) && !routes[i]) missing += " " + rooms[i].name;
    if (!missing.empty())
        throw std::runtime_error("no route with the moving platforms as they travel reaches the portal of" + missing);
    return routes;
}

// The routes beside the data file, routes/<room>.txt, in place of the ones there before.
void WriteRoutes(const std::vector<BuiltRoom>& rooms, const std::vector<std::optional<Route>>& routes,
                 const std::string& outDir) {
    std::filesystem::remove_all(outDir + "/routes");
    std::filesystem::create_directories(outDir + "/routes");
    for (size_t i = 0; i < rooms.size(); ++i)
        if (routes[i]) Outputs_Write(outDir + "/routes/" + rooms[i].name + ".txt", Route_Text(rooms[i].name, *routes[i]));
}

void Build(const std::string& contentDir, const std::string& outDir, unsigned jobs) {
    const auto start = std::chrono::steady_clock::now();
    const Game game = Load_Game(contentDir);
    const Legend legend = Legend_Read(contentDir);
    const auto roomsStart = std::chrono::steady_clock::now();
    const std::vector<BuiltRoom> rooms = Rooms_Build(game, legend, contentDir);
    CheckRooms(game, legend, rooms, jobs);
    const double roomSeconds = SecondsSince(roomsStart);
    const auto routesStart = std::chrono::steady_clock::now();
    const std::vector<std::optional<Route>> routes = FindRoutes(game, legend, rooms, jobs);
    const double routeSeconds = SecondsSince(routesStart);
    const Pictures pictures = PaintAll(game, jobs);
    int distinct = 0;
    const ContentImages images = PackAll(game, pictures, jobs, distinct);
    const std::vector<uint8_t> file =
        GameFile_Build(game, images, LoadShaderSources(game, contentDir), WavSound(game, contentDir), rooms);
    if (file.size() > kMaxFileSize)
        throw std::runtime_error("the data file has " + std::to_string(file.size()) + " bytes: more than 64 MB");
    Outputs_Write(outDir + "/GameAssets.h", Outputs_AssetHeader(game));
    Outputs_Write(outDir + "/GameAssetIds.h", Outputs_AssetIds(game));
    Outputs_Write(outDir + "/GameCodeIndex.h", Outputs_CodeIndex(game));
    Outputs_Write(outDir + "/contact.png", Png_Encode(ContactSheet(game, pictures)));
    std::filesystem::create_directories(outDir + "/rooms");
    ParallelFor(rooms.size(), jobs, [&](size_t i) {
        const Image preview = Room_Preview(game, rooms[i], pictures.frames, pictures.backgrounds);
        Outputs_Write(outDir + "/rooms/" + rooms[i].name + ".png", Png_Encode(preview));
    });
    WriteRoutes(rooms, routes, outDir);
    Outputs_Write(outDir + "/game.win", file); // last: the build's rule names this file
    const double seconds = SecondsSince(start);
    std::printf("tarn-content: %zu rooms built and checked in %.1f s, their routes found in %.1f s\n", rooms.size(),
                roomSeconds, routeSeconds);
    std::printf("tarn-content: %zu sprites, %zu pictures (%d distinct) on %zu pages, %zu bytes, %.1f s\n",
                game.sprites.size(), images.entries.size(), distinct, images.pages.size(), file.size(), seconds);
}
} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: tarn-content <content folder> <output folder> [--jobs N | --sound NAME | --variables | --story]\n");
        return 2;
    }
    // --jobs, else TARN_JOBS (the build's own cap), else every core.
    unsigned jobs = std::max(1u, std::thread::hardware_concurrency());
    if (const char* cap = std::getenv("TARN_JOBS"); cap && std::atoi(cap) > 0) jobs = static_cast<unsigned>(std::atoi(cap));
    std::string sound;
    bool variables = false, story = false;
    for (int i = 3; i < argc; ++i) {
        if (std::string(argv[i]) == "--variables") variables = true;
        if (std::string(argv[i]) == "--story") story = true;
    }
    for (int i = 3; i + 1 < argc; ++i) {
        if (std::string(argv[i]) == "--jobs") jobs = static_cast<unsigned>(std::max(1, std::atoi(argv[i + 1])));
        if (std::string(argv[i]) == "--sound") sound = argv[i + 1];
    }
    try {
        if (variables)
            Outputs_Write(std::string(argv[2]) + "/GameVars.h", Variables_Header(Variables_Load(argv[1])));
        else if (story)
            Outputs_Write(std::string(argv[2]) + "/GameStory.h", Story_Header(Story_Load(argv[1])));
        else if (sound.empty())
            Build(argv[1], argv[2], jobs);
        else
            BuildSound(argv[1], argv[2], sound);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tarn-content: %s\n", e.what());
        return 1;
    }
    return 0;
}
