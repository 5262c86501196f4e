// Writes the built-in image table that the engine links in: a count, a directory of {size, offset}
// pairs, then the images from offset 256, back to back. Images 0 to 14 are 64 x 64 DXT5 DDS files
// (the particle shapes, white with their coverage as alpha, are images 1 to 14), 15 is the 256 x 128
// DXT5 font sheet of the debug overlay, 16 and 17 are the splash pictures (a 1024 x 1024 palette PNG
// and a 1920 x 1080 RGB PNG). Image 0 is a plain placeholder of its format and size. The font sheet is
// rendered from a face; its glyph table ({x, y, w, h} bytes for characters 32 to 136) goes to a file
// of its own.
// Usage: tarn_make_builtin_images <image table file> <font glyph table file> <face file>
#include "FontSheet.h"
#include "ImageWriters.h"
#include "ParticleShapes.h"
#include "SplashPicture.h"

#include <cstdio>
#include <map>
#include <vector>

namespace {

constexpr uint32_t kDirectoryEnd = 256;

std::vector<uint8_t> PaletteSplash(int width, int height) {
    const std::vector<Rgb> pixels = SplashPicture(width, height, true);
    std::map<Rgb, uint8_t> index;
    std::vector<Rgb> palette;
    std::vector<uint8_t> indices;
    indices.reserve(pixels.size());
    for (const Rgb& p : pixels) {
        auto [it, added] = index.try_emplace(p, static_cast<uint8_t>(palette.size()));
        if (added) palette.push_back(p);
        indices.push_back(it->second);
    }
    return PngPalette(width, height, palette, indices);
}

std::vector<std::vector<uint8_t>> Images(const FontSheet& font) {
    std::vector<std::vector<uint8_t>> images;
    images.push_back(DdsDxt5Flat(64, 64, 0xFFFFFFFFu));
    for (int shape = 0; shape < 14; ++shape)
        images.push_back(DdsDxt5Alpha(kShapeSide, kShapeSide, ParticleShape(shape)));
    images.push_back(DdsDxt5(FontSheet::kWidth, FontSheet::kHeight, 0xFFFFFF, font.alpha));
    images.push_back(PaletteSplash(1024, 1024));
    images.push_back(PngRgb(1920, 1080, SplashPicture(1920, 1080, false)));
    return images;
}

void Put32(std::vector<uint8_t>& out, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

bool WriteFile(const char* path, const std::vector<uint8_t>& bytes) {
    std::FILE* out = std::fopen(path, "wb");
    const bool written = out && std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    if ((out && std::fclose(out) != 0) || !written) {
        std::fprintf(stderr, "tarn_make_builtin_images: cannot write %s\n", path);
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: tarn_make_builtin_images <image table file> <font glyph table file> "
                             "<face file>\n");
        return 2;
    }
    const FontSheet font = MakeFontSheet(argv[3]);
    std::vector<uint8_t> glyphs;
    for (const auto& glyph : font.glyphs)
        glyphs.insert(glyphs.end(), glyph.begin(), glyph.end());
    const std::vector<std::vector<uint8_t>> images = Images(font);
    std::vector<uint8_t> table(kDirectoryEnd, 0);
    Put32(table, 0, static_cast<uint32_t>(images.size()));
    for (size_t i = 0; i < images.size(); ++i) {
        Put32(table, 4 + 8 * i, static_cast<uint32_t>(images[i].size()));
        Put32(table, 8 + 8 * i, static_cast<uint32_t>(table.size()));
        table.insert(table.end(), images[i].begin(), images[i].end());
    }
    return WriteFile(argv[1], table) && WriteFile(argv[2], glyphs) ? 0 : 1;
}
