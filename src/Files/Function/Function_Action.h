// The drag-and-drop action builtins: the 136 action_* names that a game's actions compile to, each
// working on self.
#pragma once

// Empties the action particle system and its slots, then registers the group in its fixed order.
void InitActionFunctions();
