/*
 * Turns a description of sprites, objects and rooms into the bytes of a game data file and stores
 * them in a folder. Each list is first converted to the builder's records; objects go into slots
 * by index, and their events are found by name in the linked code table. The builder then joins
 * these records with one small texture and the extension entries. A handler name with an unknown
 * event type ends the work with an exception before anything is written.
 */
#include "Game/support/SmallGame.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <optional>
#include <stdexcept>

#include "Builder/GameDataBuilder.h"
#include "Files/Runner/Runner_Link.h"
#include "support/ImageFiles.h"

namespace tarn::test {
namespace {
// The event types by the names the code table gives them (tsl_Object_oX_<Name>_<subtype>).
const std::map<std::string, int>& EventTypes() {
    static const std::map<std::string, int> types = {
        {"Create", 0}, {"Destroy", 1}, {"Alarm", 2}, {"Step", 3},     {"Collision", 4},  {"Keyboard", 5},
        {"Mouse", 6},  {"Other", 7},   {"Draw", 8},  {"KeyPress", 9}, {"KeyRelease", 10}};
    return types;
}

// Every handler of the object in the game's code table, as events of its record.
std::vector<EventDef> Handlers(const std::string& object) {
    // The record has to be filled by Game_LinkInit before its function table and count can be
    // read.
    GameLinkRecord game;
    Game_LinkInit(game);
    // The closing underscore keeps an object from matching one whose name merely starts the same:
    // "oA" does not take the handlers of "oAB".
    const std::string prefix = "tsl_Object_" + object + "_";
    std::vector<EventDef> events;
    for (int code = 0; code < game.functionCount; ++code) {
        const char* name = game.functions[code].name;
        if (!name || std::string(name).rfind(prefix, 0) != 0) continue;
        const std::string event = std::string(name).substr(prefix.size());
        // The last underscore parts type from subtype: "Step_2" is cut at 4, giving type 3 and
        // subtype 2. Without an underscore the whole text is looked up, and the check below
        // throws.
        const size_t cut = event.rfind('_');
        const auto type = EventTypes().find(event.substr(0, cut));
        if (cut == std::string::npos || type == EventTypes().end())
            throw std::invalid_argument("no event type for " + std::string(name));
        events.push_back({type->second, std::atoi(event.c_str() + cut + 1), code});
    }
    return events;
}

// The right and bottom edges are inclusive, so a width of 32 gives right 31. Each frame refers to
// texture page entry 0, the single one built below.
SpriteDef Sprite(const SmallGameSprite& s) {
    return SpriteDef{.name = s.name,
                     .width = s.width,
                     .height = s.height,
                     .right = s.width - 1,
                     .bottom = s.height - 1,
                     .precise = 0,
                     .originX = s.originX,
                     .originY = s.originY,
                     .frames = std::vector<int32_t>(static_cast<size_t>(s.frames), 0)};
}
} // namespace

std::string WriteSmallGame(const TempFolder& folder, const SmallGame& game) {
    std::vector<std::optional<SpriteDef>> sprites;
    for (const SmallGameSprite& s : game.sprites)
        sprites.push_back(Sprite(s));
    // The highest index plus one, not the number of objects: indices 3 and 7 need 8 slots.
    int objectCount = 0;
    for (const SmallGameObject& o : game.objects)
        objectCount = std::max(objectCount, o.object.index + 1);
    // Slots nobody fills stay nullopt, which keeps later objects at their own indices. Of two
    // objects with the same index the later one stays.
    std::vector<std::optional<ObjectDef>> objects(static_cast<size_t>(objectCount));
    for (const SmallGameObject& o : game.objects)
        objects[static_cast<size_t>(o.object.index)] = ObjectDef{.name = o.name,
                                                                 .sprite = o.sprite,
                                                                 .depth = o.depth,
                                                                 .persistent = o.persistent ? 1 : 0,
                                                                 .events = Handlers(o.name)};
    std::vector<std::optional<RoomDef>> rooms;
    std::vector<int32_t> order;
    for (const SmallGameRoom& r : game.rooms) {
        // Taken before the push, so the size is the index this room is about to get: 0, 1, 2 and
        // so on.
        order.push_back(static_cast<int32_t>(rooms.size()));
        rooms.push_back(RoomDef{.name = r.name, .width = r.width, .height = r.height, .speed = 60});
    }
    const std::vector<uint8_t> data =
        GameDataBuilder()
            .Header({.name = "SmallGame", .roomOrder = order})
            // The game's code calls the analytics extension's functions: they must be there to link.
            .Extensions({ExtensionPackageDef{
                .folder = "GoogleAnalyticsExt",
                .files = {ExtensionFileDef{
                    .fileName = "GoogleAnalyticsExt.ext",
                    .functions = {ExtensionFunctionDef{.name = "GoogleAnalytics_Init", .id = 1},
                                  ExtensionFunctionDef{.name = "GoogleAnalytics_SendEventExt", .id = 4}}}}}})
            .SpriteRecords(sprites)
            .TexturePageEntries({TexturePageEntryDef{
                .width = 8, .height = 8, .cropWidth = 8, .cropHeight = 8, .frameWidth = 8, .frameHeight = 8}})
            .TexturePages(
                {TexturePageDef{.image = WritePngPixels(8, 8, std::vector<uint32_t>(64, 0xFFFFFFFFu))}})
            .Objects(objects)
            .Rooms(rooms)
            .Build();
    // The iterator pair keeps zero bytes, where a C string would end at the first one.
    return folder.Write("small.win", std::string(data.begin(), data.end()));
}

} // namespace tarn::test
