// Writes a game data file in memory for a test: each call adds one chunk, in call order, from a
// plain description of its records; Build() returns the finished file. For example:
//
//     const std::vector<uint8_t> data = GameDataBuilder()
//         .Header({.name = "Demo", .roomOrder = {0, 1}})
//         .Paths({PathDef{.name = "pSquare", .points = {{0, 0, 100}, {100, 0, 100}}}})
//         .Rooms({RoomDef{.name = "rFirst"}, RoomDef{.name = "rSecond"}})
//         .Build();
//
// Every text goes into one string chunk (each distinct text once) appended at the end unless
// Strings() places it. Records whose layout depends on the format version or on layer mode take
// both from the header, so Header() comes first. Slots given as std::nullopt are empty (offset 0).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Builder/GameDataWriter.h"

// "GEN8": fields past the format version's room-count offset are not written.
struct Gen8Def {
    int version = 16;
    uint8_t debugOff = 1;
    std::string fileName = "game";
    std::string configName = "Default";
    int32_t lastInstanceId = 100000;
    int32_t lastTileId = 10000000;
    int32_t gameId = 1;
    uint64_t guid[2] = {0x0123456789ABCDEFull, 0xFEDCBA9876543210ull};
    std::string name = "Game";
    int32_t majorVersion = 1;
    int32_t windowWidth = 960;
    int32_t windowHeight = 540;
    uint32_t flags = 0;
    std::optional<std::string> displayName = {}; // absent writes offset 0
    uint64_t reserved104 = 0;
    uint64_t optionBits = 0;
    int32_t steamAppId = 0;
    int32_t kept124 = 0;
    std::vector<int32_t> roomOrder = {0};
    float gameSpeed = 60; // written for v >= 14 in layer mode (major version 2 or more)
};

// "OPTN", in the flag-word form (first word negative) or the one-word-per-option form.
struct OptionsDef {
    bool flagWordForm = true;
    int32_t formVersion = 2; // flag-word form only
    uint32_t flags = 0;      // the option bits, 0x1 full screen ... 0x8000000
    int32_t value16 = 100;
    uint32_t windowColour = 0xFFFFFF;
    int32_t colourDepthCode = 0;
    int32_t resolutionCode = 0;
    int32_t frequencyCode = 0;
    int32_t value36 = 0;
    int32_t value40 = 0;
    std::optional<std::string> text = {};
    uint8_t flag56 = 255;
    std::vector<std::pair<std::string, std::string>> constants = {};
};

// Eleven u16 fields; the last is the texture page index.
struct TexturePageEntryDef {
    uint16_t x = 0, y = 0, width = 1, height = 1;
    uint16_t xOffset = 0, yOffset = 0, cropWidth = 1, cropHeight = 1;
    uint16_t frameWidth = 1, frameHeight = 1;
    int16_t page = 0;
};

// "TXTR" record: the mip word is written in layer mode only.
struct TexturePageDef {
    uint32_t flags = 0;
    uint32_t mips = 0;
    std::vector<uint8_t> image = {};
};

// "EMBI" entry: a name and the index of its texture-page entry in TexturePageEntries() (none: 0).
struct EmbeddedImageDef {
    std::string name = {};
    std::optional<int> entry = {};
};

// A valid PNG of the size, every pixel the RGBA colour.
std::vector<uint8_t> TinyPng(uint32_t width = 1, uint32_t height = 1, uint32_t rgba = 0xFF0000FF);

// A RIFF WAVE file image of PCM samples: 8-bit unsigned or 16-bit little-endian signed, channels
// interleaved.
std::vector<uint8_t> WavImage(uint16_t channels, uint16_t bits, uint32_t rate, const std::vector<uint8_t>& samples);

// An audio-group file ("audiogroup%d.dat"): "FORM", the size of the rest, then one AUDO chunk whose
// entry offsets count from the start of the file; each entry a u32 length and one sound file.
std::vector<uint8_t> AudioGroupFile(const std::vector<std::vector<uint8_t>>& files);

struct PathPointDef {
    float x, y, speed;
};

struct PathDef {
    std::string name = {};
    uint32_t kind = 0;
    bool closed = false;
    uint32_t precision = 4;
    std::vector<PathPointDef> points = {};
};

struct ExtensionFunctionDef {
    std::string name = {};
    int32_t id = 1;
    int32_t callKind = 11;
    int32_t returnKind = 2;
    std::string externalName = {};
    std::vector<int32_t> argKinds = {};
};

struct ExtensionFileDef {
    std::string fileName = {};
    std::string finalFunction = {};
    std::string initFunction = {};
    int32_t kind = 4;
    std::vector<ExtensionFunctionDef> functions = {};
};

struct ExtensionPackageDef {
    std::string folder = {};
    std::string name = {};
    std::string className = {};
    std::vector<std::optional<ExtensionFileDef>> files = {};
};

struct LanguageDef {
    std::string name = {};
    std::string region = {};
    std::vector<std::string> texts = {};
};

struct LanguagesDef {
    int32_t first = 1; // not read by the runner
    std::vector<std::string> keys = {};
    std::vector<LanguageDef> languages = {};
    std::optional<int32_t> languageCount = {}; // overrides the counts written
    std::optional<int32_t> entryCount = {};
};

struct RoomBackgroundDef {
    int32_t visible = 0, foreground = 0, index = -1, x = 0, y = 0, tileX = 1, tileY = 1, speedX = 0,
            speedY = 0, stretch = 0;
};

struct RoomViewDef {
    int32_t visible = 0, x = 0, y = 0, width = 640, height = 480, portX = 0, portY = 0, portWidth = 640,
            portHeight = 480, borderX = 32, borderY = 32, speedX = -1, speedY = -1, follow = -1;
};

struct RoomInstanceDef {
    int32_t x = 0, y = 0, object = 0, id = 100001, creationCode = -1;
    float scaleX = 1, scaleY = 1;
    uint32_t colour = 0xFFFFFFFF;
    float rotation = 0;
    int32_t preCreateCode = -1;
};

struct RoomTileDef {
    int32_t x = 0, y = 0, background = 0, left = 0, top = 0, width = 16, height = 16, depth = 0,
            id = 10000001;
    float scaleX = 1, scaleY = 1;
    uint32_t colour = 0xFFFFFFFF;
};

// Layer records of a "ROOM" record (room format version 2 or more): the header, then by type 1
// background, 2 instance ids, 3 tile and sprite lists, 4 a tilemap of width x height cells.
struct RoomLayerTileDef {
    int32_t x = 0, y = 0, sprite = 0, left = 0, top = 0, width = 16, height = 16, depth = 0, id = 0;
    float scaleX = 1, scaleY = 1;
    uint32_t colour = 0xFFFFFFFF;
};
struct RoomLayerSpriteDef {
    std::string name = {};
    int32_t sprite = 0, x = 0, y = 0;
    float scaleX = 1, scaleY = 1;
    uint32_t colour = 0xFFFFFFFF;
    float speed = 1;
    int32_t speedType = 0;
    float frame = 0, angle = 0;
};
struct RoomLayerDef {
    std::string name = {}; // empty: no name
    int32_t id = 0, type = 2, depth = 0;
    float x = 0, y = 0, hspeed = 0, vspeed = 0;
    int32_t visible = 1;
    // Type 1.
    int32_t bgVisible = 1, bgForeground = 0, bgSprite = -1, bgHTiled = 0, bgVTiled = 0, bgStretch = 0;
    uint32_t bgColour = 0xFFFFFFFF;
    float bgFrame = 0, bgSpeed = 0;
    int32_t bgSpeedType = 0;
    // Type 2.
    std::vector<int32_t> instances = {};
    // Type 3.
    std::vector<RoomLayerTileDef> tiles = {};
    std::vector<RoomLayerSpriteDef> sprites = {};
    // Type 4.
    int32_t tileset = -1, width = 0, height = 0;
    std::vector<uint32_t> cells = {};
};

// "ROOM" record: eight backgrounds and eight views; physics fields from format version 6; the
// layer-list offset (0 when there are no layers) when the room format version (flags >> 16) is 2
// or more.
struct RoomDef {
    std::string name = {};
    std::string caption = {};
    int32_t width = 640, height = 480, speed = 30, persistent = 0;
    int32_t colour = 0xC0C0C0, showColour = 1, creationCode = -1;
    uint32_t flags = 0;
    RoomBackgroundDef backgrounds[8] = {};
    RoomViewDef views[8] = {};
    std::vector<RoomInstanceDef> instances = {};
    std::vector<RoomTileDef> tiles = {};
    std::vector<RoomLayerDef> layers = {};
    int32_t physics = 0;
    float gravityX = 0, gravityY = 10, pixelToMetre = 0.1f;
};

// An event handler: its (type, subtype) and the code index of its one action.
struct EventDef {
    int32_t type = 0;
    int32_t subtype = 0;
    int32_t code = 0;
};

// "OBJT" record with an event table of 13 event types (more when an event needs them); physics
// fields after format version 5, friction, awake and kinematic from version 9.
struct ObjectDef {
    std::string name = {};
    int32_t sprite = -1, visible = 1, solid = 0, depth = 0, persistent = 0, parent = -100, mask = -1;
    int32_t physics = 0, sensor = 0, shape = 1;
    float density = 0.5f, restitution = 0.1f;
    int32_t group = 0;
    float linearDamping = 0.1f, angularDamping = 0.1f;
    std::vector<PathPointDef> shapePoints = {}; // x and y only
    float friction = 0.2f;
    int32_t awake = 1, kinematic = 0;
    std::vector<EventDef> events = {};
};

// "SCPT" record: the code index, or in the older layout the source text.
struct ScriptDef {
    std::string name = {};
    int32_t code = 0;
    std::optional<std::string> source = {};
};

// A time-line moment: its time and the code index of its one action.
struct MomentDef {
    int32_t time = 0;
    int32_t code = 0;
};

struct TimeLineDef {
    std::string name = {};
    std::vector<MomentDef> moments = {};
};

// "CODE" entry: its bytecode words; the newer layout also writes the counts and the start offset.
struct CodeDef {
    std::string name = {};
    std::vector<uint32_t> words = {};
    uint16_t localsCount = 0;
    uint16_t argumentCount = 0; // 13 bits
    uint16_t argumentFlags = 0; // 3 bits
    uint32_t entryOffset = 0;
};

// An instruction of the code: entry `code` of Code(), word `word` of its bytecode; the word after
// it is the operand that the chain runs through.
struct Occurrence {
    int code = 0;
    int word = 0;
};

// "VARI" entry; scope and id are written in the newer layout only.
struct VariableDef {
    std::string name = {};
    int32_t scope = -1;
    int32_t id = 0;
    std::vector<Occurrence> occurrences = {};
};

// "VARI": the header is written in the newer layout only.
struct VariablesDef {
    int32_t globalCount = 0;
    int32_t instanceCount = 0;
    int32_t localCount = 0;
    std::vector<VariableDef> variables = {};
};

struct FunctionDef {
    std::string name = {};
    std::vector<Occurrence> occurrences = {};
};

// A script's local-variable table (newer layout): name i has local index i.
struct LocalsDef {
    std::string script = {};
    std::vector<std::string> names = {};
};

// One entry of a code's line information: a code offset and the character position of its line.
struct CodeLineDef {
    int32_t offset = 0;
    int32_t position = 0;
};

// A code's line information in a debug-symbols file: its debug text and the entries.
struct CodeLinesDef {
    std::string text = {};
    std::vector<CodeLineDef> lines = {};
};

// A "SOND" entry: 36 bytes. Kind 0 or 101 is a WAV image in AUDO, 1 to 100 streamed from an Ogg
// file beside the data, 102 Ogg bytes in AUDO decoded while playing, 103 decoded when prepared. The
// legacy sound system reads the pitch word as the pan and the group word as the preload flag.
struct SoundDef {
    std::string name = {};
    int32_t kind = 101;
    std::string type = ".wav";
    std::string fileName = {};
    int32_t effects = 0;
    float volume = 1;
    float pitch = 1;
    int32_t group = 0;
    int32_t audioIndex = -1;
};

// "SPRT" record. Frames and every other image name a texture-page entry by its index in
// TexturePageEntries(), -1 for none. The bounding box is held left, top, right, bottom here and
// stored left, right, bottom, top. A mask is height rows of ceil(width / 8) bytes, pixels from the
// most significant bit on, a set bit solid (PackMask writes one).
// The plain layout stores the frame count; the extended one stores -1, the version and the kind,
// in layer mode the playback speed and type, then the kind's data: for kind 0 the masks of the plain
// layout, in layer mode after the frame count and frames; for the other kinds `kindData`.
struct SpriteDef {
    std::string name = {};
    int32_t width = 1, height = 1;
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    int32_t transparent = 0, smooth = 0, preload = 1;
    int32_t boxMode = 0, precise = 1;
    int32_t originX = 0, originY = 0;
    std::vector<int32_t> frames = {};
    std::vector<std::vector<uint8_t>> masks = {};
    bool extended = false;
    int32_t version = 1;
    int32_t kind = 0;
    float playbackSpeed = 30;
    int32_t playbackType = 0;
    // What follows the kind. A vector sprite (kind 1) with frames gets the format word 8 and its
    // frame table written first; without, kindData starts with its own format word.
    std::vector<uint8_t> kindData = {};
};

// The kind data of a skeleton sprite (kind 2): an unread word, the JSON, atlas and image lengths, the
// page's width and height, then the JSON and atlas texts scrambled as the runner stores them and the
// page image. Lengths given replace the true ones in the block (for damaged records).
struct SkeletonBlockDef {
    std::string json = {}, atlas = {};
    std::vector<uint8_t> image = {};
    int32_t pageWidth = 0, pageHeight = 0;
    std::optional<uint32_t> jsonLength = {}, atlasLength = {}, imageLength = {};
};
std::vector<uint8_t> SkeletonBlock(const SkeletonBlockDef& def);

// One packed mask of a width x height frame: `solid` holds a byte per pixel, rows top first.
std::vector<uint8_t> PackMask(int32_t width, int32_t height, const std::vector<uint8_t>& solid);

// "BGND" record: the image is one texture-page entry. With a tile-set version of 2 or more the
// tile-set fields and the tile frames (tile count x frames per tile words) follow.
struct BackgroundDef {
    std::string name = {};
    int32_t transparent = 0, smooth = 0, preload = 1;
    int32_t entry = -1;
    int32_t tileVersion = 0;
    int32_t tileWidth = 0, tileHeight = 0, borderX = 0, borderY = 0, columns = 0;
    int32_t framesPerTile = 0, tileCount = 0;
    int64_t frameLength = 0;
    std::vector<uint32_t> tileFrames = {};
};

// A glyph of a texture font: its rectangle relative to the font's texture-page entry, the pen
// advance and the rectangle's offset from the pen.
struct GlyphDef {
    uint16_t character = 0;
    int16_t x = 0, y = 0, width = 0, height = 0;
    int16_t shift = 0, offset = 0;
    std::vector<std::pair<uint16_t, int16_t>> kerning = {};
};

// "FONT" record; glyphs must be given in ascending character order (the runner reads them in place).
struct FontDef {
    std::string name = {};
    std::string face = {};
    int32_t size = 12;
    int32_t bold = 0, italic = 0;
    uint16_t first = 32;
    uint8_t charset = 0;   // 0 keeps the runner's default
    uint8_t antialiasCode = 0; // antialias + 1; 0 keeps the runner's default
    int32_t last = 127;
    int32_t entry = -1;
    float scaleX = 1, scaleY = 1;
    std::vector<GlyphDef> glyphs = {};
};

// "SHDR" entry: the source pairs of each target and the vertex attribute names, without the
// extended part of precompiled programs.
struct ShaderDef {
    std::string name = {};
    int32_t type = 1;
    std::string glslEsVertex = {}, glslEsFragment = {};
    std::string glslVertex = {}, glslFragment = {};
    std::string hlslVertex = {}, hlslFragment = {};
    std::string otherVertex = {}, otherFragment = {};
    std::vector<std::string> attributes = {};
};

class GameDataBuilder {
public:
    GameDataBuilder& Header(const Gen8Def& header);
    GameDataBuilder& Options(const OptionsDef& options);
    GameDataBuilder& Languages(const LanguagesDef& languages);
    GameDataBuilder& Extensions(const std::vector<std::optional<ExtensionPackageDef>>& packages);
    // Default records under the names: sprites of 1 x 1 without frames and not precise, backgrounds
    // without an image.
    GameDataBuilder& Sprites(const std::vector<std::optional<std::string>>& names);
    GameDataBuilder& Backgrounds(const std::vector<std::optional<std::string>>& names);
    // Default font records (no glyphs, no entry) under the names. The font chunk ends with the
    // 256-entry character table; by default code i for i < 128 and 63 above.
    GameDataBuilder& Fonts(const std::vector<std::optional<std::string>>& names,
                           std::vector<uint16_t> characters = {});
    // Whole sprite, background and font records, and the shaders.
    GameDataBuilder& SpriteRecords(const std::vector<std::optional<SpriteDef>>& sprites);
    GameDataBuilder& BackgroundRecords(const std::vector<std::optional<BackgroundDef>>& backgrounds);
    GameDataBuilder& FontRecords(const std::vector<std::optional<FontDef>>& fonts,
                                 std::vector<uint16_t> characters = {});
    GameDataBuilder& Shaders(const std::vector<std::optional<ShaderDef>>& shaders);
    GameDataBuilder& Paths(const std::vector<std::optional<PathDef>>& paths);
    GameDataBuilder& Objects(const std::vector<std::optional<ObjectDef>>& objects);
    GameDataBuilder& Scripts(const std::vector<std::optional<ScriptDef>>& scripts);
    GameDataBuilder& TimeLines(const std::vector<std::optional<TimeLineDef>>& timeLines);
    // "GLOB": the code indices of the global initialisers.
    GameDataBuilder& GlobalInitialisers(const std::vector<int32_t>& codes);
    GameDataBuilder& Rooms(const std::vector<std::optional<RoomDef>>& rooms);
    GameDataBuilder& TexturePageEntries(const std::vector<std::optional<TexturePageEntryDef>>& entries);
    // Images may be PNG or JPEG files or "RAW " pages (tests/support/ImageFiles.h writes them all).
    GameDataBuilder& TexturePages(const std::vector<std::optional<TexturePageDef>>& pages);
    // "EMBI": named images on entries of TexturePageEntries().
    GameDataBuilder& EmbeddedImages(const std::vector<EmbeddedImageDef>& images, int32_t version = 1);
    GameDataBuilder& Sounds(const std::vector<std::optional<SoundDef>>& sounds);
    // "AGRP": the audio groups' names (group 0 first, the default group).
    GameDataBuilder& AudioGroups(const std::vector<std::optional<std::string>>& names);
    // "AUDO": each entry a u32 length and the bytes of one sound file (WavImage, or an Ogg file).
    GameDataBuilder& AudioData(const std::vector<std::optional<std::vector<uint8_t>>>& files);
    // Code, variables and functions of a data file that carries bytecode, in the layout of the
    // header's format version. Variables() and Functions() thread their occurrence chains through
    // the operands of the code written by Code(), which comes first: each operand but the last
    // takes the distance in bytes to the next occurrence (a variable's in its low 28 bits, or 29
    // before version 15, keeping the others; a function's whole).
    GameDataBuilder& Code(const std::vector<std::optional<CodeDef>>& codes);
    GameDataBuilder& Variables(const VariablesDef& variables);
    GameDataBuilder& Functions(const std::vector<FunctionDef>& functions,
                               const std::vector<LocalsDef>& locals = {});
    // Places the string chunk here.
    GameDataBuilder& Strings();
    // "DBGI", the line information of a debug-symbols file: a list by code index.
    GameDataBuilder& DebugInfo(const std::vector<std::optional<CodeLinesDef>>& codes);
    // A chunk with these exact bytes (an unknown tag, an empty chunk, a damaged one).
    GameDataBuilder& RawChunk(const char* tag, const std::vector<uint8_t>& bytes = {});
    // A chunk to write by hand through the writer.
    GameDataWriter::Chunk CustomChunk(const char* tag) { return writer_.AddChunk(tag); }
    GameDataWriter& Writer() { return writer_; }

    std::vector<uint8_t> Build();
    int FormatVersion() const { return version_; }
    bool LayerMode() const { return layerMode_; }

private:
    template <typename Def, typename Write>
    GameDataWriter::Chunk List(const char* tag, const std::vector<std::optional<Def>>& records, Write write);

    // The label of texture-page entry i, bound when TexturePageEntries() writes it; records that
    // come before that chunk point at it through this label.
    GameDataWriter::Label EntryLabel(int32_t index);

    // The FORM label of an occurrence; its chain distance goes into the operand (masked bits).
    GameDataWriter::Label Chain(const std::vector<Occurrence>& occurrences, uint32_t mask);

    GameDataWriter writer_;
    std::optional<size_t> codeChunk_;
    std::vector<size_t> codeStarts_; // chunk position of each code's first word
    std::vector<GameDataWriter::Label> entryLabels_;
    int version_ = 16;
    bool layerMode_ = false;
};
