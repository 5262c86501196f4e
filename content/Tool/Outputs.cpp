#include "Tool/Outputs.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <stdexcept>

#include "Tool/Style.h"

namespace {
template <typename Asset>
void Kind(std::ostringstream& out, const char* kind, const std::vector<Asset>& assets) {
    out << "namespace " << kind << " {\n";
    for (const Asset& asset : assets) out << "inline constexpr int " << asset.name << " = " << asset.index << ";\n";
    out << "inline constexpr int kCount = " << assets.size() << ";\n";
    out << "inline constexpr const char* kNames[kCount] = {";
    for (size_t i = 0; i < assets.size(); ++i) out << (i % 4 ? " " : "\n    ") << '"' << assets[i].name << "\",";
    out << "\n};\n";
    out << "} // namespace " << kind << "\n\n";
}
} // namespace

std::string Outputs_AssetHeader(const Game& game) {
    std::ostringstream out;
    out << "// Made by tarn-content from content/manifests: the index of every asset of the game's data\n"
           "// file, by kind (and the names in index order). Do not edit; change the manifests.\n"
           "#pragma once\n\nnamespace game_assets {\n";
    Kind(out, "sprite", game.sprites);
    Kind(out, "background", game.backgrounds);
    Kind(out, "font", game.fonts);
    Kind(out, "shader", game.shaders);
    Kind(out, "script", game.scripts);
    Kind(out, "object", game.objects);
    Kind(out, "room", game.rooms);
    Kind(out, "sound", game.sounds);
    out << "// Tile sets: cells of kCell pixels lie kStride apart, the first at kFirst (each cell is\n"
           "// extruded by a pixel on its page).\nnamespace tileset {\n";
    for (const BackgroundAsset& b : game.backgrounds)
        if (b.tileSize)
            out << "struct " << b.name << " {\n    static constexpr int kCell = " << b.tileSize
                << ", kStride = " << b.tileSize + 2 << ", kFirst = 1;\n};\n";
    out << "} // namespace tileset\n} // namespace game_assets\n";
    return out.str();
}

namespace {
template <typename Asset>
void TypedKind(std::ostringstream& out, const char* ns, const char* type, const std::vector<Asset>& assets) {
    out << "namespace game::" << ns << " {\n";
    for (const Asset& asset : assets)
        out << "inline constexpr " << type << " " << asset.name << "{" << asset.index << "};\n";
    out << "} // namespace game::" << ns << "\n\n";
}
} // namespace

std::string Outputs_AssetIds(const Game& game) {
    std::ostringstream out;
    out << "// Made by tarn-content from content/manifests: every asset of the game's data file as a typed\n"
           "// constant of the game's code. Do not edit; change the manifests.\n"
           "#pragma once\n\n#include \"Game/Face/Assets.h\"\n\n";
    TypedKind(out, "obj", "ObjectId", game.objects);
    TypedKind(out, "spr", "SpriteId", game.sprites);
    TypedKind(out, "snd", "SoundId", game.sounds);
    TypedKind(out, "rm", "RoomId", game.rooms);
    TypedKind(out, "fnt", "FontId", game.fonts);
    TypedKind(out, "bg", "BackgroundId", game.backgrounds);
    TypedKind(out, "sh", "ShaderId", game.shaders);
    return out.str();
}

std::string Outputs_CodeIndex(const Game& game) {
    std::ostringstream out;
    out << "// Made by tarn-content from content/manifests: the game's compiled code by code index (the\n"
           "// scripts, the object events by object, type and subtype, the rooms' creation codes). The\n"
           "// game's code defines each function and builds its table with TARN_GAME_CODE(X), X(index, name).\n"
           "#pragma once\n\n";
    out << "#define TARN_GAME_CODE_COUNT " << game.codeNames.size() << "\n";
    out << "#define TARN_GAME_CODE_FIRST_EVENT " << game.scripts.size() << "\n";
    out << "#define TARN_GAME_CODE_FIRST_ROOM " << game.codeNames.size() - game.rooms.size() << "\n\n";
    out << "#define TARN_GAME_CODE(X)";
    for (size_t i = 0; i < game.codeNames.size(); ++i) out << " \\\n    X(" << i << ", " << game.codeNames[i] << ")";
    out << "\n";
    return out.str();
}

Image Outputs_ContactSheet(const Game& game, const std::vector<Image>& spriteFrames,
                           const std::vector<Image>& backgrounds, const std::vector<Image>& fontLines) {
    constexpr int kCell = 180, kLabel = 22, kColumns = 12;
    struct Item {
        const Image* image;
        std::string label;
        int span; // cells across
    };
    std::vector<Item> items;
    for (const SpriteAsset& s : game.sprites)
        items.push_back({&spriteFrames[s.index], s.name + " (" + std::to_string(s.frames) + ")", s.width > 400 ? 3 : s.width > 200 ? 2 : 1});
    for (const BackgroundAsset& b : game.backgrounds) items.push_back({&backgrounds[b.index], b.name, 3});
    for (const FontAsset& f : game.fonts) items.push_back({&fontLines[f.index], f.name, kColumns});
    // Rows of cells; an item spans one, two or three cells.
    std::vector<std::pair<int, int>> at;
    int column = 0, row = 0;
    for (const Item& item : items) {
        if (column + item.span > kColumns) column = 0, ++row;
        at.push_back({column, row});
        column += item.span;
    }
    const int width = kColumns * kCell, height = (row + 1) * (kCell + kLabel);
    CairoSurface surface = Image_NewSurface(width, height);
    CairoContext cr(cairo_create(surface.get()));
    Style_SetColour(cr.get(), 0x4A4458);
    cairo_paint(cr.get());
    for (size_t i = 0; i < items.size(); ++i) {
        const Item& item = items[i];
        const double x = at[i].first * kCell, y = at[i].second * (kCell + kLabel);
        const double boxW = item.span * kCell - 8, boxH = kCell - 8;
        // A checker under the picture shows its transparency.
        for (int cy = 0; cy < boxH; cy += 12)
            for (int cx = 0; cx < boxW; cx += 12) {
                cairo_rectangle(cr.get(), x + 4 + cx, y + 4 + cy, std::min(12.0, boxW - cx), std::min(12.0, boxH - cy));
                Style_SetColour(cr.get(), (cx / 12 + cy / 12) % 2 ? 0x6A6478 : 0x5E5870);
                cairo_fill(cr.get());
            }
        const Image& image = *item.image;
        const double scale = std::min({1.0, boxW / image.width, boxH / image.height});
        const CairoSurface picture = Image_ToSurface(image);
        cairo_save(cr.get());
        cairo_translate(cr.get(), x + 4 + (boxW - image.width * scale) / 2, y + 4 + (boxH - image.height * scale) / 2);
        cairo_scale(cr.get(), scale, scale);
        cairo_set_source_surface(cr.get(), picture.get(), 0, 0);
        cairo_paint(cr.get());
        cairo_restore(cr.get());
        cairo_save(cr.get());
        cairo_rectangle(cr.get(), x, y + kCell - 4, item.span * kCell - 4, kLabel + 4); // a long name stops at its cell
        cairo_clip(cr.get());
        Style_Font(cr.get(), Face::Text, 13);
        Style_TextAt(cr.get(), item.label, x + 6, y + kCell + 12, Palette::White, Palette::Outline, 0);
        cairo_restore(cr.get());
    }
    cr.reset();
    return Image_FromSurface(surface.get());
}

void Outputs_Write(const std::string& path, const std::vector<uint8_t>& bytes) {
    const std::string temporary = path + ".part";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) throw std::runtime_error("cannot write " + temporary + ": " + std::strerror(errno));
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            const int error = errno;
            ::close(fd);
            ::unlink(temporary.c_str());
            throw std::runtime_error("cannot write " + temporary + ": " + std::strerror(error));
        }
        done += static_cast<size_t>(n);
    }
    if (::close(fd) != 0 || std::rename(temporary.c_str(), path.c_str()) != 0) {
        ::unlink(temporary.c_str());
        throw std::runtime_error("cannot write " + path + ": " + std::strerror(errno));
    }
}

void Outputs_Write(const std::string& path, const std::string& text) {
    Outputs_Write(path, std::vector<uint8_t>(text.begin(), text.end()));
}
