// Glyphs per second through Text_Draw at 960x540, presented every frame: 2,000 strings of 24
// characters a frame in DejaVu Sans 16 as a texture font laid out on a page (as the data file holds
// fonts) and as a run-time font through Font_Add; the layout of a 2,000-character paragraph wrapped
// at 300 pixels; and a cache-churn case (a 256-pixel cache page, 500 distinct glyphs a frame).
// bench/love_text/ draws and wraps the same in LOVE; bench/text_compare.sh runs both under xvfb-run.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <filesystem>
#include <string>
#include <vector>

#include "Builder/GameDataBuilder.h"
#include "Files/Base/Utf8.h"
#include "Files/Font/Font_Main.h"
#include "Files/Function/Function_Builtin.h"
#include "Files/Function/Function_Graphics.h"
#include "Files/Graphics/Graphics_DrawState.h"
#include "Files/Graphics/Graphics_Text.h"
#include "Files/Graphics_API/Graphics_Transform.h"
#include "WindowFrames.h"
#include "support/GameFolders.h"
#include "support/ImageFiles.h"
#include "support/LoadedGame.h"

namespace {

constexpr const char* kFace = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr int kWidth = 960, kHeight = 540, kSize = 16, kPage = 256;
constexpr int kStrings = 2000, kLength = 24;
constexpr const char* kSentence = "The quick brown fox jumps over the lazy dog, 0123456789 times! ";

int Ceil(long v) {
    return static_cast<int>((v + 63) >> 6);
}

// Characters 32 to 126 of the face rendered at the runner's size onto a page, with their records.
FontDef LayOutFace(std::vector<uint32_t>& page) {
    FT_Library library;
    FT_Face face;
    FontDef font{.name = "fDejaVu", .face = "DejaVu Sans", .size = kSize, .first = 32, .last = 127, .entry = 0};
    page.assign(kPage * kPage, 0x00FFFFFF);
    if (FT_Init_FreeType(&library) || FT_New_Face(library, kFace, 0, &face)) return font;
    FT_Set_Char_Size(face, 0, kSize * 64, 96, 96);
    const long ascender = face->size->metrics.ascender;
    const int line = Ceil(face->size->metrics.height);
    int x = 1, y = 1;
    for (uint16_t c = 32; c < 127; ++c) {
        FT_Load_Char(face, c, FT_LOAD_RENDER);
        const FT_GlyphSlot g = face->glyph;
        const int w = Ceil(g->metrics.width), h = Ceil(g->metrics.height + ascender - g->metrics.horiBearingY);
        const int top = Ceil(ascender - g->metrics.horiBearingY);
        if (x + w + 1 > kPage) x = 1, y += line + 2;
        for (int row = 0; row < static_cast<int>(g->bitmap.rows) && top + row < h; ++row)
            for (int column = 0; column < static_cast<int>(g->bitmap.width) && column < w; ++column)
                page[(y + top + row) * kPage + x + column] =
                    uint32_t{g->bitmap.buffer[row * g->bitmap.pitch + column]} << 24 | 0xFFFFFF;
        font.glyphs.push_back({c, static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<int16_t>(w),
                               static_cast<int16_t>(h), static_cast<int16_t>(Ceil(g->metrics.horiAdvance)),
                               static_cast<int16_t>(Ceil(g->metrics.horiBearingX))});
        x += w + 2;
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    return font;
}

// The game with the texture font (index 0), its page on the device.
std::vector<uint8_t> GameData() {
    Window_Open("text", kWidth, kHeight);
    std::vector<uint32_t> page;
    const FontDef font = LayOutFace(page);
    const TexturePageEntryDef entry{.width = kPage, .height = kPage, .cropWidth = kPage, .cropHeight = kPage,
                                    .frameWidth = kPage, .frameHeight = kPage};
    return GameDataBuilder()
        .Header({})
        .FontRecords({font})
        .TexturePageEntries({entry})
        .TexturePages({TexturePageDef{.image = tarn::test::WritePngPixels(kPage, kPage, page)}})
        .Build();
}

struct TextGame {
    TextGame() : game(GameData()) {
        game.MakePagesOnDevice();
        loaded = game.BothPasses();
    }
    LoadedGame game;
    bool loaded = false;
};

bool Game() {
    static TextGame game;
    return game.loaded;
}

// A run-time font of the face under a page size, read from a program folder of its own.
int AddFont(int pageSize) {
    static tarn::test::GameFolders folders;
    static const bool copied = std::filesystem::copy_file(kFace, folders.program.File("DejaVuSans.ttf"));
    (void)copied;
    F_FontSetDynamicTextureSize(pageSize);
    const int font = Font_Add("DejaVuSans.ttf", kSize, false, false, 32, 128);
    F_FontSetDynamicTextureSize(1024);
    return font;
}

std::vector<std::string> Strings() {
    const std::string text = std::string(kSentence) + kSentence;
    const size_t period = std::string(kSentence).size();
    std::vector<std::string> strings;
    for (size_t i = 0; i < period; ++i)
        strings.push_back(text.substr(i, kLength));
    return strings;
}

void DrawStrings(benchmark::State& state, int font) {
    const std::vector<std::string> strings = Strings();
    Text_SetFont(font);
    Draw_SetColour(0xFFFFFF);
    const bool drawn = Window_Frames(state, [&](int frame) {
        GR_D3D_SetView(0, 0, kWidth, kHeight, 0);
        for (int i = 0; i < kStrings; ++i)
            Text_Draw(static_cast<float>((i * 97 + frame * 3) % (kWidth - 200)), static_cast<float>((i * 31) % (kHeight - 20)),
                      strings[static_cast<size_t>(i) % strings.size()].c_str(), -1, -1);
    });
    if (drawn) state.SetItemsProcessed(state.iterations() * kStrings * kLength);
}

void TextureFontGlyphs(benchmark::State& state) {
    if (!Game()) return state.SkipWithError("the game did not load");
    DrawStrings(state, 0);
}

void RunTimeFontGlyphs(benchmark::State& state) {
    if (!Game()) return state.SkipWithError("the game did not load");
    DrawStrings(state, AddFont(1024));
}

// The same strings through "draw_text" as compiled code calls it (x, y and a string value), in the
// run-time font.
void DrawTextBuiltin(benchmark::State& state) {
    if (!Game()) return state.SkipWithError("the game did not load");
    Function_Free();
    InitGraphicsFunctions();
    int drawText = -1;
    if (!Function_Find("draw_text", &drawText)) return state.SkipWithError("no draw_text");
    std::vector<ScriptValue> texts;
    for (const std::string& text : Strings()) texts.push_back(MakeString(text.c_str()));
    Text_SetFont(AddFont(1024));
    Draw_SetColour(0xFFFFFF);
    ScriptValue args[3];
    ScriptValue* argv[3] = {&args[0], &args[1], &args[2]};
    ScriptValue result = MakeUndefined();
    const bool drawn = Window_Frames(state, [&](int frame) {
        GR_D3D_SetView(0, 0, kWidth, kHeight, 0);
        for (int i = 0; i < kStrings; ++i) {
            args[0] = MakeReal((i * 97 + frame * 3) % (kWidth - 200));
            args[1] = MakeReal((i * 31) % (kHeight - 20));
            args[2] = texts[static_cast<size_t>(i) % texts.size()];
            CallBuiltin(nullptr, nullptr, result, 3, drawText, argv);
        }
    });
    if (drawn) state.SetItemsProcessed(state.iterations() * kStrings * kLength);
    for (ScriptValue& text : texts) FreeValue(text);
}

// 500 distinct characters beyond ASCII a frame through a 256 x 256 cache.
void CacheChurn(benchmark::State& state) {
    if (!Game()) return state.SkipWithError("the game did not load");
    const int font = AddFont(kPage);
    const CFontCV& f = *Font_Get(font);
    std::vector<std::string> lines(20);
    int taken = 0;
    for (int i = 0; i < f.GlyphCount() && taken < 500; ++i) {
        const uint16_t c = f.Glyph(i).character;
        if (c < 0x100) continue;
        char bytes[3], *end = bytes;
        Utf8_EncodeChar(end, c);
        lines[static_cast<size_t>(taken++ / 25)].append(bytes, end);
    }
    Text_SetFont(font);
    Draw_SetColour(0xFFFFFF);
    const bool drawn = Window_Frames(state, [&](int) {
        GR_D3D_SetView(0, 0, kWidth, kHeight, 0);
        for (size_t i = 0; i < lines.size(); ++i)
            Text_Draw(10, static_cast<float>(i * 26), lines[i].c_str(), -1, -1);
    });
    if (drawn) state.SetItemsProcessed(state.iterations() * taken);
}

// Text_StringWidth of a 2,000-character paragraph wrapped at 300 pixels (the texture font).
void WrapParagraph(benchmark::State& state) {
    if (!Game()) return state.SkipWithError("the game did not load");
    std::string paragraph;
    while (paragraph.size() < 2000)
        paragraph += kSentence;
    paragraph.resize(2000);
    Text_SetFont(0);
    int width = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(width = Text_StringWidth(paragraph.c_str(), 0, 300));
    state.SetItemsProcessed(state.iterations());
    state.counters["width"] = width;
}

} // namespace

BENCHMARK(DrawTextBuiltin)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(TextureFontGlyphs)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(RunTimeFontGlyphs)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(CacheChurn)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(WrapParagraph)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
