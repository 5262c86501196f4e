/*
 * Turns a content directory's manifests and text pages into one Game whose assets are
 * cross-checked and numbered. Each loader takes the records of one manifest in the order
 * Load_PlaceIndices gives, checks them and appends assets, so an asset's index is its position in
 * its list. Sprites come before labels and objects, which look sprites up by name, and code
 * numbering comes last because it walks the finished scripts, objects and rooms. The header and
 * some assets keep pointers into the records held by the Game, so those records must stay where
 * they are. Bad input ends the load through the record's Fail, Manifest_Fail or a thrown error.
 */
#include "Tool/Load.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <stdexcept>
#include <tuple>

#include "Tool/LoadIndices.h"

namespace {
// The words of the manifests' event lists: type, subtype and the word of the code's name.
struct EventWord {
    const char* word;
    // Also the index into kTypeNames when ParseEvent names the event, so a type used here needs an
    // entry there.
    int type;
    int subtype;
};

// Alarm and Collision events are missing here because their words carry a number or an object
// name; ParseEvent takes those apart before it searches this table.
constexpr EventWord kEventWords[] = {
    {"Create", 0, 0},         {"Destroy", 1, 0},           {"Step", 3, 0},
    {"BeginStep", 3, 1},      {"EndStep", 3, 2},           {"MouseLeftPressed", 6, 4},
    {"GlobalLeftDown", 6, 50}, {"GlobalLeftPressed", 6, 53}, {"GlobalLeftReleased", 6, 56},
    {"OutsideRoom", 7, 0},    {"RoomStart", 7, 4},         {"RoomEnd", 7, 5},
    {"AnimationEnd", 7, 7},   {"System", 7, 75},           {"Draw", 8, 0},
    {"DrawGUI", 8, 64},       {"PostDraw", 8, 77},
};

// The event word of each type in the compiled code's names.
constexpr const char* kTypeNames[] = {"Create",   "Destroy", "Alarm",    "Step",       "Collision",
                                      "Keyboard", "Mouse",   "Other",    "Draw",       "KeyPress",
                                      "KeyRelease", "Trigger", "CleanUp"};

std::vector<ManifestRecord>& Read(Game& game, const std::string& dir, const std::string& file) {
    // The caller holds the returned reference while its loader runs, and a push beyond the
    // capacity would invalidate such references. A Game with nothing reserved has size and
    // capacity both 0, so even the first read is refused; Load_Game reserves first.
    if (game.manifests.size() == game.manifests.capacity()) throw std::logic_error("records would move");
    game.manifests.push_back(Manifest_Read(dir + "/" + file, file));
    return game.manifests.back();
}

// Every record of a manifest whose name is the kind word ("game", "options", ...).
std::vector<const ManifestRecord*> OfKind(const std::vector<ManifestRecord>& records, const std::string& kind) {
    // The pointers lead into the vector passed in, so that vector must outlive them and must not
    // grow.
    std::vector<const ManifestRecord*> found;
    for (const ManifestRecord& record : records)
        if (record.Name() == kind) found.push_back(&record);
    return found;
}

void LoadHeader(Game& game, const std::vector<ManifestRecord>& records) {
    const std::vector<const ManifestRecord*> headers = OfKind(records, "game");
        const std::vector<const ManifestRecord*> options = OfKind(records, "options");
    const std::vector<const ManifestRecord*> extensions = OfKind(records, "extension");
    // Exactly one of each is needed before the [0] accesses below; function records may be missing
    // or many.
    if (headers.size() != 1 || options.size() != 1 || extensions.size() != 1)
        Manifest_Fail("manifests/game.txt", 1, "one game, one options and one extension record are needed");
    game.game.header = headers[0];
    game.game.options = options[0];
    game.game.extension = extensions[0];
    game.game.functions = OfKind(records, "function");
    game.game.name = headers[0]->Text("name");
    // Slashes, dots, spaces and colons are refused, so the name cannot climb out of a folder or
    // nest: "a/b" and ".." both fail.
    if (game.game.name.empty() || game.game.name.find_first_of("/\\. :") != std::string::npos)
        headers[0]->Fail("the game's name must be one plain folder name");
    // OfKind silently passes over names it does not know, so without this loop a misspelt function
    // record would simply vanish.
    for (const ManifestRecord& record : records)
        if (record.Name() != "game" && record.Name() != "options" && record.Name() != "extension" &&
            record.Name() != "function")
            record.Fail("unknown record");
}

// Reads the sprite's width and height, so both must be set before the call. The box edges are
// inclusive: a full mask on a 32x32 frame is 0,0,31,31.
void ParseMask(SpriteAsset& s, const ManifestRecord& r) {
    const std::string mask = r.Text("mask", "full");
    const auto box = [&](const std::string& text) {
        // Splits at every comma and keeps empty pieces, so "1,,3,4" yields four parts and is
        // caught by the empty test below, while "1,2,3" fails on the count.
        const std::vector<std::string> parts = [&] {
            std::vector<std::string> out;
            size_t start = 0;
            for (size_t comma; (comma = text.find(',', start)) != std::string::npos; start = comma + 1)
                out.push_back(text.substr(start, comma - start));
            out.push_back(text.substr(start));
            return out;
        }();
        if (parts.size() != 4) r.Fail("a mask box is L,T,R,B");
        int values[4];
        for (int i = 0; i < 4; ++i) {
            char* end = nullptr;
            values[i] = static_cast<int>(std::strtol(parts[i].c_str(), &end, 10));
            // strtol reads an empty string as 0 and leaves end on the terminator, so emptiness
            // needs its own test. For "12x" end stops at the x and the part is refused.
            if (parts[i].empty() || *end) r.Fail("a mask box is L,T,R,B");
        }
        s.left = values[0], s.top = values[1], s.right = values[2], s.bottom = values[3];
        // As right and bottom are inclusive, they must stay below the frame's size: on a 32x32
        // frame 0,0,31,31 passes and 0,0,32,31 fails. A box one pixel wide, with left equal to
        // right, is allowed.
        if (s.left < 0 || s.top < 0 || s.right >= s.width || s.bottom >= s.height || s.left > s.right ||
            s.top > s.bottom)
            r.Fail("the mask box lies outside the " + std::to_string(s.width) + "x" + std::to_string(s.height) +
                   " frame");
    };
    if (mask == "full") {
        s.mask = MaskKind::Full;
        s.left = s.top = 0, s.right = s.width - 1, s.bottom = s.height - 1;
    } else if (mask == "precise") {
        s.mask = MaskKind::Precise;
        s.left = s.top = 0, s.right = s.width - 1, s.bottom = s.height - 1;
    } else if (mask.rfind("box:", 0) == 0) {
        // rfind with position 0 tests only the start of the text, and the 4 passed to substr is
        // the length of "box:". The shared form below reads its box the same way and differs only
        // in the kind.
        s.mask = MaskKind::Manual;
        box(mask.substr(4));
    } else if (mask.rfind("shared:", 0) == 0) {
        s.mask = MaskKind::Shared;
        box(mask.substr(7));
    } else {
        r.Fail("unknown mask \"" + mask + "\"");
    }
}

void LoadLabels(Game& game, const std::vector<ManifestRecord>& records, const NameIndex& sprites) {
    for (const ManifestRecord& r : records) {
        // The index found is used directly as a position in game.sprites, which holds because
        // LoadSprites gives each sprite its position as index.
        SpriteAsset& sprite = game.sprites[sprites.Find(r, r.Name())];
        // A sprite has at least one frame, so its labels are never empty once assigned; finding
        // some here means a second record for the same sprite.
        if (!sprite.labels.empty()) r.Fail("labels given twice");
        sprite.labels.assign(sprite.frames, "");
        // Keys are frame numbers written as text, "0", "1" and so on. A frame without a label gets
        // an empty string, so labels always has one entry per frame.
        for (int frame = 0; frame < sprite.frames; ++frame)
            sprite.labels[frame] = r.Text(std::to_string(frame), "");
        r.CheckAllUsed(); // a label for a frame the sprite does not have
    }
    // Goes over the sprites rather than the records, so that a sprite with no label record at all
    // is caught too. The emptiness test must come first, since labels[0] does not exist for such a
    // sprite.
    for (const SpriteAsset& sprite : game.sprites)
        if ((sprite.painter == "button" || sprite.painter == "banner" || sprite.painter == "powerlabel") &&
            (sprite.labels.empty() || sprite.labels[0].empty()))
            sprite.record->Fail("no label for frame 0 in texts/labels.txt");
}

void LoadSprites(Game& game, const std::vector<ManifestRecord>& records) {
    for (const ManifestRecord* r : Load_PlaceIndices(records, "sprite")) {
        SpriteAsset s;
        s.name = r->Name();
        s.index = static_cast<int>(game.sprites.size());
        // The record stays reachable from the asset, and CheckAllUsed is not called in this
        // loader, so keys left unread here are not refused here. LoadBackgrounds does the same.
        s.record = r;
        std::tie(s.width, s.height) = r->Size("size");
        std::tie(s.originX, s.originY) = r->Point("origin", {0, 0});
        s.frames = r->Int("frames", 1);
        if (s.frames < 1) r->Fail("a sprite needs at least one frame");
        // The padding counts on both sides of the frame, hence twice in each direction.
        if (s.width > kPageSize - 2 * kPagePadding || s.height > kPageSize - 2 * kPagePadding)
            r->Fail("a frame larger than a texture page");
        // Has to follow the reading of the size, against which the mask is measured.
        ParseMask(s, *r);
        s.painter = r->Text("paint");
        game.sprites.push_back(std::move(s));
    }
}

void LoadBackgrounds(Game& game, const std::vector<ManifestRecord>& records) {
    for (const ManifestRecord* r : Load_PlaceIndices(records, "background")) {
        BackgroundAsset b;
        b.name = r->Name();
        b.index = static_cast<int>(game.backgrounds.size());
        b.record = r;
        std::tie(b.width, b.height) = r->Size("size");
        const std::string tile = r->Text("tile", "none");
        if (tile != "both" && tile != "x" && tile != "none") r->Fail("tile is both, x or none");
        // "x" sets only tiled, "both" sets tiled and tiledDown, so tiledDown never stands without
        // tiled.
        b.tiled = tile != "none";
        b.tiledDown = tile == "both";
        b.tileSize = r->Int("cells", 0);
        // 0 means no cells, and testing it first keeps the remainders from dividing by zero. For a
        // 128x64 image, cells of 32 pass and cells of 48 fail, as 128 leaves 32.
        if (b.tileSize < 0 || (b.tileSize && (b.width % b.tileSize || b.height % b.tileSize)))
            r->Fail("the cells do not divide the image");
        // Two pixels are added to each side length before the test, so the largest background is
        // two pixels smaller each way than the largest sprite frame.
        if (b.width + 2 > kPageSize - 2 * kPagePadding || b.height + 2 > kPageSize - 2 * kPagePadding)
            r->Fail("an image larger than a texture page");
        b.painter = r->Text("paint");
        game.backgrounds.push_back(std::move(b));
    }
}

void LoadFonts(Game& game, const std::vector<ManifestRecord>& records) {
    for (const ManifestRecord* r : Load_PlaceIndices(records, "font")) {
        FontAsset f;
        f.name = r->Name();
        f.index = static_cast<int>(game.fonts.size());
        f.face = r->Text("face");
        f.faceName = r->Text("name");
        f.size = r->Int("size");
        f.bold = r->Int("bold", 0) != 0;
        std::tie(f.first, f.last) = r->Point("range");
        // Both ends must lie within 32 to 255; equal ends are accepted as a range of one
        // character.
        if (f.size <= 0 || f.first < 32 || f.last > 255 || f.first > f.last) r->Fail("bad size or range");
        f.lineHeight = r->Int("lineHeight", 0);
        // Must come after the last key is read, because it refuses the keys that nothing has asked
        // for.
        r->CheckAllUsed();
        game.fonts.push_back(std::move(f));
    }
}

void LoadShaders(Game& game, const std::vector<ManifestRecord>& records) {
    for (const ManifestRecord* r : Load_PlaceIndices(records, "shader")) {
        ShaderAsset s;
        s.name = r->Name();
        s.index = static_cast<int>(game.shaders.size());
        s.type = r->Int("type", 1);
        s.attributes = r->List("attributes");
        r->CheckAllUsed();
        game.shaders.push_back(std::move(s));
    }
}

void LoadScripts(Game& game, const std::vector<ManifestRecord>& records) {
    for (const ManifestRecord* r : Load_PlaceIndices(records, "script")) {
        r->CheckAllUsed();
        game.scripts.push_back({r->Name(), static_cast<int>(game.scripts.size())});
    }
}

void LoadRooms(Game& game, const std::vector<ManifestRecord>& records) {
    for (const ManifestRecord* r : Load_PlaceIndices(records, "room")) {
        RoomAsset room;
        room.name = r->Name();
        room.index = static_cast<int>(game.rooms.size());
        room.file = r->Text("file", room.name);
        std::tie(room.width, room.height) = r->Size("size");
        room.speed = r->Int("speed", 60);
        r->CheckAllUsed();
        game.rooms.push_back(std::move(room));
    }
}

// Returns the list instead of filling a Game, so that Load_Sounds can use it alone. The assets
// copy what they need and keep no pointer to their records.
std::vector<SoundAsset> LoadSounds(const std::vector<ManifestRecord>& records, const std::string& dir) {
    std::vector<SoundAsset> sounds;
    for (const ManifestRecord* r : Load_PlaceIndices(records, "sound")) {
        SoundAsset sound;
        sound.name = r->Name();
        sound.index = static_cast<int>(sounds.size());
        const std::string store = r->Text("store", "ogg");
        if (store != "ogg" && store != "wav") r->Fail("store is ogg or wav");
        sound.wav = store == "wav";
        sound.volume = static_cast<float>(r->Real("volume", 1));
        const std::string stem = "sounds/" + r->Text("file", sound.name);
        const std::string recipe = stem + ".sfx", score = stem + ".score";
        const bool hasRecipe = std::ifstream(dir + "/" + recipe).good(), hasScore = std::ifstream(dir + "/" + score).good();
        // The two flags are equal when both files exist or neither does, so this one test refuses
        // a missing source as well as an ambiguous one.
        if (hasRecipe == hasScore) r->Fail("needs one source: " + recipe + " or " + score);
        sound.score = hasScore;
        sound.source = hasScore ? score : recipe;
        r->CheckAllUsed();
        sounds.push_back(std::move(sound));
    }
    // Needs the whole list, so it runs after the loop; having no WAV at all is fine.
    if (std::count_if(sounds.begin(), sounds.end(), [](const SoundAsset& s) { return s.wav; }) > 1)
        Manifest_Fail("manifests/sounds.txt", 1, "only one sound is kept as a WAV inside the file");
    return sounds;
}

EventAsset ParseEvent(const ManifestRecord& r, const std::string& word, const NameIndex& objects) {
    // A bare "Alarm" without a number falls through to the table, is not found there and fails as
    // unknown.
    if (word.rfind("Alarm", 0) == 0 && word.size() > 5) {
        const int n = std::atoi(word.c_str() + 5);
        // Turning the number back into text catches what atoi lets pass: "Alarm07" gives 7, and
        // "7" differs from "07"; "Alarmx" gives 0, and "0" differs from "x".
        if (n < 0 || n > 11 || std::to_string(n) != word.substr(5)) r.Fail("unknown event \"" + word + "\"");
        return {2, n, kTypeNames[2]};
    }
    // The subtype of a collision is the index of the other object, so the index of names must
    // already hold all objects.
    if (word.rfind("Collision:", 0) == 0) return {4, objects.Find(r, word.substr(10)), kTypeNames[4]};
    for (const EventWord& w : kEventWords)
        if (word == w.word) return {w.type, w.subtype, kTypeNames[w.type]};
    r.Fail("unknown event \"" + word + "\"");
}

void LoadObjects(Game& game, const std::vector<ManifestRecord>& records, const NameIndex& sprites) {
    const std::vector<const ManifestRecord*> placed = Load_PlaceIndices(records, "object");
    // All names are entered before any object is read, so that a parent or collision may name an
    // object that comes later. The position i equals the index the object gets below, since both
    // follow the order of placed.
    NameIndex objects("object");
    for (size_t i = 0; i < placed.size(); ++i)
        objects.Add(placed[i]->Name(), static_cast<int>(i));
    for (const ManifestRecord* r : placed) {
        ObjectAsset o;
        o.name = r->Name();
        o.index = static_cast<int>(game.objects.size());
        o.sprite = r->Text("sprite", "");
        o.mask = r->Text("mask", "");
        o.parent = r->Text("parent", "");
        // Called only for its check of the name; the index is dropped and the asset keeps the name
        // itself.
        if (!o.sprite.empty()) sprites.Find(*r, o.sprite);
        if (!o.mask.empty()) sprites.Find(*r, o.mask);
        if (!o.parent.empty()) objects.Find(*r, o.parent);
        o.visible = r->Int("visible", 1) != 0;
        o.solid = r->Int("solid", 0) != 0;
        o.persistent = r->Int("persistent", 0) != 0;
        o.depth = r->Int("depth", 0);
        for (const std::string& word : r->List("events"))
            o.events.push_back(ParseEvent(*r, word, objects));
        // NumberCode numbers events in this order, and the duplicate check below needs equal
        // events side by side. A list of Draw, Step, Alarm2 becomes Alarm2 (2,2), Step (3,0), Draw
        // (8,0).
        std::sort(o.events.begin(), o.events.end(), [](const EventAsset& a, const EventAsset& b) {
            return std::tie(a.type, a.subtype) < std::tie(b.type, b.subtype);
        });
        for (size_t e = 1; e < o.events.size(); ++e)
            if (o.events[e].type == o.events[e - 1].type && o.events[e].subtype == o.events[e - 1].subtype)
                r->Fail("an event given twice");
        r->CheckAllUsed();
        game.objects.push_back(std::move(o));
    }
    if (game.objects.size() >= 512) Manifest_Fail("manifests/objects.txt", 1, "512 objects or more break the event order");
}

// A text file of pages: "@N title" starts page N, the lines that follow are its body.
void LoadTextPages(Game& game, const std::string& dir, const std::string& file) {
    const std::string shown = "texts/" + file;
    std::ifstream in(dir + "/" + shown);
    if (!in) throw ManifestError(shown + ": cannot be read");
    std::map<int, std::vector<std::string>>& pages = game.texts[file];
    // The page being filled, null until the first @ line. It stays valid while further pages are
    // added because std::map does not move its elements.
    std::vector<std::string>* page = nullptr;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (!line.empty() && line[0] == '@') {
            const size_t space = line.find(' ');
            // For "@12 Title" the space is at 3, so two characters from position 1 give "12" and
            // the title starts at 4. Without a space the rest of the line is the number.
            const std::string digits = line.substr(1, space == std::string::npos ? std::string::npos : space - 1);
            if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos)
                Manifest_Fail(shown, number, "a page starts with @ and its number");
            page = &pages[std::stoi(digits)];
            // Starting a page stores its title at once, even an empty one, so a page with any line
            // in it has been started before.
            if (!page->empty()) Manifest_Fail(shown, number, "page @" + digits + " given twice");
            // The title is always element 0 and the body begins at element 1.
            page->push_back(space == std::string::npos ? "" : line.substr(space + 1));
        } else if (!page) {
            Manifest_Fail(shown, number, "text before the first @page");
        } else {
            page->push_back(line);
        }
    }
}

// Scripts, then the object events in object, type and subtype order, then the rooms' creation codes.
void NumberCode(Game& game) {
    // A code's number is its position in codeNames. Scripts come first, so a script's number
    // equals its index. With 3 scripts, two objects of 2 and 1 events and one room, the scripts
    // get 0 to 2, the events 3 to 5 and the room 6.
    for (const ScriptAsset& script : game.scripts)
        game.codeNames.push_back("tsl_Script_" + script.name);
    for (ObjectAsset& object : game.objects)
        for (EventAsset& event : object.events) {
            event.code = static_cast<int>(game.codeNames.size());
            // The name uses the type's word and not the manifest's: BeginStep is type 3, subtype
            // 1, and so ends in "_Step_1".
            game.codeNames.push_back("tsl_Object_" + object.name + "_" + event.name + "_" +
                                     std::to_string(event.subtype));
        }
    for (RoomAsset& room : game.rooms) {
        room.code = static_cast<int>(game.codeNames.size());
        game.codeNames.push_back("tsl_Room_" + room.name + "_Create");
    }
}
} // namespace

Game Load_Game(const std::string& dir) {
    Game game;
    game.manifests.reserve(16); // records are referred to by address
    LoadHeader(game, Read(game, dir, "manifests/game.txt"));
    LoadSprites(game, Read(game, dir, "manifests/sprites.txt"));
    // Built once the sprites are complete, then shared by the labels and the objects.
    NameIndex sprites("sprite");
    for (const SpriteAsset& sprite : game.sprites)
        sprites.Add(sprite.name, sprite.index);
    LoadLabels(game, Read(game, dir, "texts/labels.txt"), sprites);
    LoadBackgrounds(game, Read(game, dir, "manifests/backgrounds.txt"));
    LoadFonts(game, Read(game, dir, "manifests/fonts.txt"));
    LoadShaders(game, Read(game, dir, "manifests/shaders.txt"));
    LoadScripts(game, Read(game, dir, "manifests/scripts.txt"));
    LoadObjects(game, Read(game, dir, "manifests/objects.txt"), sprites);
    LoadRooms(game, Read(game, dir, "manifests/rooms.txt"));
    game.sounds = LoadSounds(Read(game, dir, "manifests/sounds.txt"), dir);
    LoadTextPages(game, dir, "credits.txt");
    LoadTextPages(game, dir, "help.txt");
    NumberCode(game);
    return game;
}

std::vector<SoundAsset> Load_Sounds(const std::string& dir) {
    // The records are a temporary that ends with this statement, which is fine because the sounds
    // hold no pointers to them.
    return LoadSounds(Manifest_Read(dir + "/manifests/sounds.txt", "manifests/sounds.txt"), dir);
}
