// The value of code run as game code, with an instance (none: the global object) as self:
// `EvalAs(play, controller, [] { return Self()[cur_width]; })`.
#pragma once

#include "Game/support/Play.h"

namespace tarn::test {

template <typename Code>
game::Value EvalAs(Play& play, game::Inst self, Code code) {
    game::Value value;
    play.As(self, [&] { value = code(); });
    return value;
}

} // namespace tarn::test
