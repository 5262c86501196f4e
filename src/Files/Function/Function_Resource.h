// The resource group's registrar.
#pragma once

// Registers the sprite, background, sound, font, script, path, time-line, object and room builtins
// and the asset lookups, in that order.
void InitResourceFunctions();
