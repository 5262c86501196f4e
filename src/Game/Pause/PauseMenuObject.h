// oMenuPause, the pause menu as an object of its own: made by scr_pause for a pausing instance
// whose menuInsidePause is false (placed in no room; oPause draws its menu itself). Its own entry
// table (index 4 shows the credits button and runs the language entry, after which the refill
// shows the language button), a large column (0 to 3) and a small one, the keys, pad, stick and
// mouse, carried out by scr_menu_pause with it as the caller.
#pragma once

namespace game::pause {

// Every oMenuPause destroyed, with the hit boxes it made (the resume of its caller).
void DestroyMenuObjects();

} // namespace game::pause
