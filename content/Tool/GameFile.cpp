/*
 * Translates the game model, the packed images and the built rooms into the builder's definitions
 * and returns the finished data file as bytes. The helpers each convert one kind of asset, and
 * GameFile_Build passes their results to the builder in the order the chunks take in the file.
 * Assets refer to one another by index, so the lists are filled in model order and the image and
 * room data are looked up by the asset's own index. The manifest records are checked for unused
 * entries once their values have been read.
 */
#include "Tool/GameFile.h"

#include <algorithm>
#include <tuple>

namespace {
// A u32 count of zero, which is a complete list without records.
std::vector<uint8_t> EmptyList() {
    return {0, 0, 0, 0};
}

// A name that finds no sprite gives -1 instead of an error, so objects can use the result directly
// for an absent sprite or mask.
int SpriteIndex(const Game& game, const std::string& name) {
    const SpriteAsset* sprite = Game_Named(game.sprites, name);
    return sprite ? sprite->index : -1;
}

int ObjectIndex(const Game& game, const std::string& name) {
    const ObjectAsset* object = Game_Named(game.objects, name);
    return object ? object->index : -100; // none, as the game's file stores it
}

// Needs the manifest's header record, which is dereferenced without a test, and the same rooms
// that are later written, since the last ids are taken from them.
Gen8Def Header(const Game& game, const std::vector<BuiltRoom>& rooms) {
    const ManifestRecord& r = *game.game.header;
    Gen8Def h;
    h.version = r.Int("version");
    h.debugOff = static_cast<uint8_t>(r.Int("debugOff"));
    h.fileName = game.game.name;
    h.configName = r.Text("config");
    // The highest ids the rooms place.
    h.lastInstanceId = 100000, h.lastTileId = 10000000;
    // The starting values act as floors: instances 100003 and 100010 give a last id of 100010,
    // while a game without instances keeps 100000.
    for (const BuiltRoom& room : rooms) {
        for (const BuiltInstance& i : room.instances) h.lastInstanceId = std::max(h.lastInstanceId, i.id);
        for (const BuiltTile& t : room.tiles) h.lastTileId = std::max(h.lastTileId, t.id);
    }
    h.gameId = r.Int("gameId");
    // The identifier is derived from the name: the same every build.
    uint64_t hash = 14695981039346656037ull;
    // This is the 64-bit FNV-1a hash. The cast matters for bytes above 127, which would otherwise
    // be sign-extended where char is signed and give a different identifier there.
    for (const char c : game.game.name) hash = (hash ^ static_cast<uint8_t>(c)) * 1099511628211ull;
    // The second half is one more multiplication of the first, so it too depends on the name
    // alone.
    h.guid[0] = hash, h.guid[1] = hash * 1099511628211ull;
    h.name = game.game.name;
    h.majorVersion = r.Int("major");
    std::tie(h.windowWidth, h.windowHeight) = r.Size("window");
    h.flags = static_cast<uint32_t>(r.Int("flags"));
    h.displayName = r.Text("displayName");
    h.optionBits = static_cast<uint64_t>(r.Int("optionBits"));
    // Replaces whatever order the definition starts with by the model's order: three rooms give 0,
    // 1, 2.
    h.roomOrder.clear();
    for (size_t i = 0; i < game.rooms.size(); ++i) h.roomOrder.push_back(static_cast<int32_t>(i));
    // Has to stay behind the last read of the record, so that every value taken above counts as
    // used.
    r.CheckAllUsed();
    return h;
}

OptionsDef Options(const Game& game) {
    const ManifestRecord& r = *game.game.options;
    OptionsDef o;
    o.flagWordForm = true;
    o.formVersion = 2;
    o.flags = static_cast<uint32_t>(r.Int("flags"));
    o.value16 = r.Int("value16");
    o.windowColour = static_cast<uint32_t>(r.Int("windowColour"));
    o.flag56 = static_cast<uint8_t>(r.Int("flag56"));
    o.constants = {{"@@SleepMargin", r.Text("sleepMargin")}, {"@@DrawColour", r.Text("drawColour")}};
    r.CheckAllUsed();
    return o;
}

// Builds a single package with a single file, which holds all the functions of the manifest in
// their order there.
ExtensionPackageDef Extension(const Game& game) {
    const ManifestRecord& r = *game.game.extension;
    ExtensionFileDef file;
    file.fileName = r.Text("file");
    file.kind = r.Int("kind");
    for (const ManifestRecord* f : game.game.functions) {
        ExtensionFunctionDef function;
        function.name = f->Text("name");
        // The definition keeps two names for a function; here they are the same.
        function.externalName = function.name;
        function.id = f->Int("id");
        function.callKind = f->Int("callKind");
        function.returnKind = f->Int("returnKind");
        function.argKinds = f->Ints("args");
        // Each function has a record of its own, so it is checked inside the loop, apart from the
        // package's record below.
        f->CheckAllUsed();
        file.functions.push_back(std::move(function));
    }
    ExtensionPackageDef package;
    package.name = r.Text("name");
    package.folder = r.Text("folder");
    package.className = r.Text("className");
    package.files.push_back(std::move(file));
    r.CheckAllUsed();
    return package;
}

// The builder's lists can have empty slots, hence the optionals, but here each sprite fills one.
// That keeps a sprite's position equal to its place in the model.
std::vector<std::optional<SpriteDef>> Sprites(const Game& game, const ContentImages& images) {
    std::vector<std::optional<SpriteDef>> sprites;
    for (const SpriteAsset& s : game.sprites) {
        SpriteDef d;
        d.name = s.name;
        d.width = s.width, d.height = s.height;
        d.left = s.left, d.top = s.top, d.right = s.right, d.bottom = s.bottom;
        d.transparent = 0, d.smooth = 0, d.preload = 1;
        // The two fields together describe the mask kind: Full gives 1 and 0, Precise gives 0 and
        // 1, Shared gives 2 and 1, and whatever remains gives 2 and 0.
        d.boxMode = s.mask == MaskKind::Full ? 1 : s.mask == MaskKind::Precise ? 0 : 2;
        d.precise = s.mask == MaskKind::Precise || s.mask == MaskKind::Shared ? 1 : 0;
        d.originX = s.originX, d.originY = s.originY;
        // Frames and masks are found by the sprite's index, so both image lists must have an entry
        // for each sprite, even one without masks.
        d.frames = images.spriteFrames[s.index];
        d.masks = images.spriteMasks[s.index];
        sprites.emplace_back(std::move(d));
    }
    return sprites;
}

std::vector<std::optional<ObjectDef>> Objects(const Game& game) {
    std::vector<std::optional<ObjectDef>> objects;
    for (const ObjectAsset& o : game.objects) {
        ObjectDef d;
        d.name = o.name;
        d.sprite = SpriteIndex(game, o.sprite);
        // The mask is itself a sprite and is looked up in the same list.
        d.mask = SpriteIndex(game, o.mask);
        d.visible = o.visible, d.solid = o.solid, d.persistent = o.persistent, d.depth = o.depth;
        d.parent = o.parent.empty() ? -100 : ObjectIndex(game, o.parent);
        // An event carries its code as a number, not as the code itself.
        for (const EventAsset& e : o.events) d.events.push_back({e.type, e.subtype, e.code});
        objects.emplace_back(std::move(d));
    }
    return objects;
}

// Every sound streams from its Ogg file beside the data file (kind 100), but the one whose WAV image
// is the only AUDO entry (kind 101); all are in the default group.
std::vector<std::optional<SoundDef>> Sounds(const Game& game) {
    std::vector<std::optional<SoundDef>> sounds;
    for (const SoundAsset& s : game.sounds)
        sounds.push_back(SoundDef{.name = s.name, .kind = s.wav ? 101 : 100, .type = s.wav ? ".wav" : ".ogg",
                                  .fileName = s.FileName(), .volume = s.volume, .group = 0,
                                  .audioIndex = s.wav ? 0 : -1});
    return sounds;
}

// Joins the asset's fixed properties with the contents built for the same room; the caller has to
// pair the two correctly.
RoomDef Room(const RoomAsset& asset, const BuiltRoom& built) {
    RoomDef d;
    d.name = asset.name;
    d.width = asset.width, d.height = asset.height, d.speed = asset.speed, d.creationCode = asset.code;
    d.colour = built.colour;
    d.showColour = built.showColour ? 1 : 0;
    // One visible view is enough to set bit 0, and the other bits keep the definition's default.
    for (const BuiltView& v : built.views) d.flags |= v.visible ? 1u : 0u; // views enabled
    // All eight slots are copied, hidden ones included, so a view or background keeps its slot
    // number.
    for (int i = 0; i < 8; ++i) {
        const BuiltView& v = built.views[i];
        RoomViewDef& w = d.views[i];
        w.visible = v.visible ? 1 : 0, w.x = v.x, w.y = v.y, w.width = v.width, w.height = v.height;
        w.portX = v.portX, w.portY = v.portY, w.portWidth = v.portWidth, w.portHeight = v.portHeight;
        w.borderX = v.borderX, w.borderY = v.borderY, w.speedX = v.speedX, w.speedY = v.speedY, w.follow = v.follow;
        const BuiltBackground& b = built.backgrounds[i];
        RoomBackgroundDef& g = d.backgrounds[i];
        g.visible = b.visible ? 1 : 0, g.foreground = b.foreground ? 1 : 0, g.index = b.index, g.x = b.x, g.y = b.y;
        g.tileX = b.tileX ? 1 : 0, g.tileY = b.tileY ? 1 : 0, g.speedX = b.speedX, g.speedY = b.speedY;
    }
    // The ids written here and for the tiles below are the ones Header searched for the highest.
    for (const BuiltInstance& i : built.instances) {
        RoomInstanceDef r;
        r.x = i.x, r.y = i.y, r.object = i.objectIndex, r.id = i.id, r.scaleX = i.scaleX, r.scaleY = i.scaleY;
        d.instances.push_back(r);
    }
    for (const BuiltTile& t : built.tiles) {
        RoomTileDef r;
        r.x = t.x, r.y = t.y, r.background = t.background, r.left = t.left, r.top = t.top;
        r.width = t.width, r.height = t.height, r.depth = t.depth, r.id = t.id;
        d.tiles.push_back(r);
    }
    return d;
}
} // namespace

// `images` and `rooms` are indexed without bounds checks, so they must cover every asset index of
// the model. `wav` may be empty, in which case the audio list has no entry.
std::vector<uint8_t> GameFile_Build(const Game& game, const ContentImages& images,
                                    const std::vector<ShaderDef>& shaders, const std::vector<uint8_t>& wav,
                                    const std::vector<BuiltRoom>& rooms) {
    GameDataBuilder b;
    b.Header(Header(game, rooms)).Options(Options(game)).Languages({.first = 1});
    b.Extensions({Extension(game)});
    // The group list is left empty, although each sound above names group 0.
    b.Sounds(Sounds(game)).RawChunk("AGRP", EmptyList());
    b.SpriteRecords(Sprites(game, images));
    std::vector<std::optional<BackgroundDef>> backgrounds;
    for (const BackgroundAsset& bg : game.backgrounds)
        backgrounds.push_back(BackgroundDef{.name = bg.name, .entry = images.backgroundEntries[bg.index]});
    b.BackgroundRecords(backgrounds);
    b.Paths({});
    std::vector<std::optional<ScriptDef>> scripts;
    // A script's code number is its own index, so script 3 refers to code 3.
    for (const ScriptAsset& s : game.scripts) scripts.push_back(ScriptDef{.name = s.name, .code = s.index});
    b.Scripts(scripts).GlobalInitialisers({});
    std::vector<std::optional<ShaderDef>> shaderRecords(shaders.begin(), shaders.end());
    b.Shaders(shaderRecords);
    std::vector<std::optional<FontDef>> fonts;
    for (const FontAsset& f : game.fonts) {
        FontDef d;
        d.name = f.name, d.face = f.faceName, d.size = f.size, d.bold = f.bold;
        d.first = static_cast<uint16_t>(f.first), d.last = f.last;
        d.antialiasCode = 2; // grey-level glyphs
        d.entry = images.fontEntries[f.index];
        d.glyphs = images.fontGlyphs[f.index];
        fonts.emplace_back(std::move(d));
    }
    // One entry for each possible byte value, telling the builder which character it stands for.
    std::vector<uint16_t> characters(256);
    for (uint16_t i = 0; i < 256; ++i) characters[i] = i; // Latin-1 codes are their characters
    b.FontRecords(fonts, characters);
    b.TimeLines({}).Objects(Objects(game));
    std::vector<std::optional<RoomDef>> roomDefs;
    // The room is found by the asset's index, so `rooms` has to be in index order, whatever the
    // order of this loop.
    for (const RoomAsset& r : game.rooms) roomDefs.push_back(Room(r, rooms[r.index]));
    b.Rooms(roomDefs);
    b.RawChunk("DAFL");
    std::vector<std::optional<TexturePageEntryDef>> entries(images.entries.begin(), images.entries.end());
    b.TexturePageEntries(entries);
    // The three code chunks are added without data, though scripts, objects and rooms carry code
    // numbers. The strings follow at this point, ahead of the pages and the audio.
    b.RawChunk("CODE").RawChunk("VARI").RawChunk("FUNC").Strings();
    std::vector<std::optional<TexturePageDef>> pages;
    for (const std::vector<uint8_t>& png : images.pages) pages.push_back(TexturePageDef{.image = png});
    b.TexturePages(pages);
    std::vector<std::optional<std::vector<uint8_t>>> audio;
    // Sounds gives the embedded sound audio index 0, so its image has to be the first entry here.
    if (!wav.empty()) audio.push_back(wav);
    b.AudioData(audio);
    return b.Build();
}
