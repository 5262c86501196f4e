// The instance variables that read run-wide values (every instance sees the same), and the layer.
#include "Files/Code/Code_Instance.h"
#include "Files/Code/Code_Numeric.h"
#include "Files/Graphics_API/Win32/Graphics_DisplayM.h"
#include "Files/IO/LoadSaveFOpen.h"
#include "Files/Layer/Layer_Main.h"
#include "Files/Run/Run_Instances.h"
#include "Files/Run/Run_Step.h"
#include "Files/Run/Run_Values.h"
#include "Files/Variable/Variable_Accessors.h"

namespace {
bool GV_AsyncLoad(CInstance*, int, ScriptValue* out) {
    Result_Real(out, Async_LoadMap());
    return true;
}

bool GV_EventData(CInstance*, int, ScriptValue* out) {
    Result_Real(out, Run_Values().eventDataMap);
    return true;
}

bool GV_DisplayAA(CInstance*, int, ScriptValue* out) {
    Result_Real(out, GR_D3D_State().multisampleMask);
    return true;
}

bool GV_DeltaTime(CInstance*, int, ScriptValue* out) {
    Result_Real(out, static_cast<double>(Step_State().deltaTime));
    return true;
}

// -1 unless the instance is on a layer: only the layers put an instance on one, and they answer
// for their own (a dynamic layer is not reported).
// The layer's id while the instance is on a layer of the current room that is not dynamic.
bool GV_Layer(CInstance* self, int, ScriptValue* out) {
    if (!self) return false;
    const CLayer* layer = self->onLayer ? Layer_FindById(Run_CurrentRoom(), self->layerId) : nullptr;
    Result_Real(out, layer && !layer->dynamic ? layer->id : -1);
    return true;
}

// The instance leaves its layer and keeps the id; it joins a layer of that id when the room has one.
bool SV_Layer(CInstance* self, int, ScriptValue* value) {
    if (!self) return false;
    CRoom* room = Run_CurrentRoom();
    Layer_RemoveInstance(room, self);
    self->onLayer = 0;
    self->layerId = TruncToInt32(Setter_Number(value));
    if (CLayer* layer = Layer_FindById(room, self->layerId)) Layer_AddInstanceToLayer(room, layer, self);
    return true;
}

constexpr BuiltinVarRow kEventMapVariables[] = {
    {"async_load", GV_AsyncLoad, nullptr},
    {"event_data", GV_EventData, nullptr},
};

constexpr BuiltinVarRow kInstanceRunVariables[] = {
    {"display_aa", GV_DisplayAA, nullptr},
    {"delta_time", GV_DeltaTime, nullptr},
    {"webgl_enabled", Getter_Constant<1>, nullptr},
    {"layer", GV_Layer, SV_Layer},
};
} // namespace

void Variable_AddEventMapVariables() {
    Variable_BuiltIn_AddRows(kEventMapVariables);
}

void Variable_AddInstanceRunVariables() {
    Variable_BuiltIn_AddRows(kInstanceRunVariables);
}
