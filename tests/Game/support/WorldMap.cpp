#include "Game/support/WorldMap.h"

#include <algorithm>
#include <string>
#include <utility>

#include "Game/Link/Game_Link.h"
#include "GameCodeIndex.h"

namespace tarn::test {
namespace {
using namespace game;

constexpr const char* kMenuCreate = "tsl_Object_oMenuFases_Create_0";

bool MenuCreateWritten() {
    int index = -1;
#define TARN_FIND_CODE(i, name) \
    if (std::string(#name) == kMenuCreate) index = i;
    TARN_GAME_CODE(TARN_FIND_CODE)
#undef TARN_FIND_CODE
    const std::vector<int> unwritten = Game_UnwrittenCode();
    return !std::binary_search(unwritten.begin(), unwritten.end(), index);
}

void MakeTheCursor(Inst menu) {
    const face::CodeScope scope(kMenuCreate, menu.Raw(), menu.Raw());
    if (!fn::instance_exists(obj::oSelecionaFase)) fn::instance_create(kFirstNodeX, kFirstNodeY, obj::oSelecionaFase);
}

} // namespace

PlayOptions OnTheWorldMap(PlayOptions options) {
    if (!options.room) options.room = rm::room_map1;
    if (MenuCreateWritten()) return options;
    options.watch.push_back(kMenuCreate);
    options.onWatchedRun = [more = std::move(options.onWatchedRun)](const std::string& name, Inst self) {
        if (name == kMenuCreate) MakeTheCursor(self);
        if (more) more(name, self);
    };
    return options;
}

} // namespace tarn::test
