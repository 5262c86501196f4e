// The physics group of builtins: the world, fixtures and bodies, forces, and the joint, particle
// and debug-drawing builtins (which answer their defaults until those features exist).
#pragma once

// Registers the 98 builtins in their fixed order.
void InitPhysicsFunctions();
