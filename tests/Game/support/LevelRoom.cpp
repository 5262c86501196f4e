/*
 * Turns a text map into a room of the running game. The map is wrapped in a room source text, read
 * and built by the content tool against the game's model and legend, and the result is replayed
 * through the room builtins. Scales take a second path: they wait in PendingScales by instance id
 * until GiveMadeRoomsScales applies them to the instances that exist by then.
 */
#include "Game/support/LevelRoom.h"

#include <map>
#include <stdexcept>

#include "Files/Code/Code_Instance.h"
#include "Tool/Load.h"
#include "Tool/RoomBuild.h"
#include "Tool/RoomSource.h"
#include "support/BuiltinCall.h"
#include "support/TempFolder.h"

namespace tarn::test {
namespace {
// The game's model and legend, read once from content/.
struct Content {
    Game game = Load_Game(TARN_CONTENT_SOURCE);
    Legend legend = Legend_Read(TARN_CONTENT_SOURCE);
};
const Content& TheContent() {
    // Built on the first call and kept for the life of the process, so later rooms skip the load.
    static const Content content;
    return content;
}

struct Scale {
    float x, y;
};
// The scales of the made rooms' instances, by instance id: a room's records place instances
// unscaled, so their scales are given when the room starts.
std::map<int, Scale>& PendingScales() {
    static std::map<int, Scale> scales;
    return scales;
}

RoomSource Source(const std::vector<std::string>& rows, const std::string& tiles) {
    // The reader takes a file, so the text is written to a temporary folder that lasts until this
    // function returns.
    TempFolder folder;
    std::string text = "room colour=0xF2D79C show=1\n"
                       "view index=0 view=0,0,960,540 port=0,0,960,540 follow=oPlayer border=400,250 speed=-1,-1\n"
                       "level tiles=" + tiles + "\n" +
                       "grid kind=level rows=" + std::to_string(rows.size()) + "\n";
    for (const std::string& row : rows) text += row + "\n";
    return RoomSource_Read(folder.Write("made.txt", text), "made.txt");
}

double Real(const char* name, const std::vector<HeldValue>& args) {
    return CallNamed(name, args).Real();
}
} // namespace

game::RoomId MakeLevelRoom(const std::vector<std::string>& rows, const std::string& tiles) {
    if (rows.empty()) throw std::invalid_argument("a level map has rows");
    const Content& content = TheContent();
    RoomAsset asset;
    asset.name = "room_made";
    // The first row sets the width: 10 characters make 320 pixels.
    asset.width = static_cast<int>(rows.front().size()) * 32;
    asset.height = static_cast<int>(rows.size()) * 32;
    const BuiltRoom built = Room_Build(content.game, content.legend, asset, Source(rows, tiles));

    const int room = static_cast<int>(Real("room_add", {}));
    Real("room_set_width", {room, asset.width});
    Real("room_set_height", {room, asset.height});
    Real("room_set_background_colour", {room, built.colour, built.showColour ? 1 : 0});
    Real("room_set_view_enabled", {room, 1});
    const BuiltView& v = built.views[0];
    Real("room_set_view", {room, 0, 1, v.x, v.y, v.width, v.height, v.portX, v.portY, v.portWidth, v.portHeight,
                           v.borderX, v.borderY, v.speedX, v.speedY, v.follow});
    for (const BuiltInstance& i : built.instances) {
        const int id = static_cast<int>(Real("room_instance_add", {room, i.x, i.y, i.objectIndex}));
        // Unscaled instances need no entry, so the map holds only those that differ from 1 in x or
        // y.
        if (i.scaleX != 1 || i.scaleY != 1) PendingScales()[id] = {i.scaleX, i.scaleY};
    }
    return game::RoomId{room};
}

void ForgetMadeRooms() {
    PendingScales().clear();
}

void GiveMadeRoomsScales() {
    // Ids with no instance now are passed over. Entries stay until ForgetMadeRooms, so a room
    // entered again gets its scales again.
    for (const auto& [id, scale] : PendingScales())
        if (CInstance* instance = Instance_Find(id)) {
            instance->SetImageXScale(scale.x);
            instance->SetImageYScale(scale.y);
        }
}

} // namespace tarn::test
