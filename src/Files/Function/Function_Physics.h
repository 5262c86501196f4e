// The physics group of builtins: the world, fixtures and bodies, forces, joints, particles and
// debug drawing.
#pragma once

// Registers the 98 builtins in their fixed order.
void InitPhysicsFunctions();
