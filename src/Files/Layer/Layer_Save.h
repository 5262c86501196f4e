// The saved game's layer hooks: a room's layers into their saved records and back.
#pragma once

#include <vector>

#include "Files/Layer/Layer_Main.h"
#include "Files/Run/Run_SaveFormat.h"

void Layer_SaveRoom(const CRoom& room, std::vector<SavedLayer>& layers);
// Replaces the room's layers; the current room's background, tilemap and sprite elements are active.
void Layer_LoadRoom(CRoom& room, std::vector<SavedLayer>& layers, bool current);
// Layer ids read from a saved game raise the counter of run-time ids, so that none is handed out twice.
void Layer_RaiseId(int32_t id);
// Puts an instance of the current room read from a saved game on its layer, or the one of its depth.
void Layer_AddSavedInstance(CInstance* instance);

// Installs the saved game's layer hooks, the particle systems' layer services and the collector's
// layer-script root.
void Layer_InstallServices();
