// The system table, the systems' settings and emitters, and their layer elements in layer mode.
#include "Files/Base/Console.h"
#include "Files/Particle/Particle_Main.h"
#include "Files/Particle/Particle_State.h"
#include "Files/Runner/Runner_Game.h"

// Keeps the particle systems and their emitters in one table and changes them by index. Setters
// find their target through WithSystem or EmitterOf, so an index without a system changes nothing.
// In layer mode a system also holds the id of an element made by the callbacks in
// Particle_LayerServices, with -1 for none, and a change of depth or layer removes the old element
// before it makes the next. ParticleSystem_RoomEnd takes the elements away and destroys the
// room-bound systems; ParticleSystem_AttachToRoom then places those that have no element.
ParticleTable<ParticleSystem>& Particle_SystemTable() {
    static ParticleTable<ParticleSystem> table;
    return table;
}

// The callbacks may be unset, so the functions here test each one before calling it. A new caller
// must do the same.
ParticleLayerServices& Particle_LayerServices() {
    static ParticleLayerServices services;
    return services;
}

namespace {

bool LayerMode() {
    return Runner_Game().header.layerMode;
}

template <typename Change>
void WithSystem(int index, Change change) {
    if (ParticleSystem* s = Particle_SystemTable().Get(index)) change(*s);
}

// The result points into the emitters vector, so it must not be kept across
// ParticleEmitter_Create, which may grow the vector, or across a clear. A destroyed emitter's slot
// is still returned; ParticleEmitter_Exists tests the active flag itself.
ParticleEmitter* EmitterOf(int system, int emitter) {
    ParticleSystem* s = Particle_SystemTable().Get(system);
    if (!s || emitter < 0 || static_cast<size_t>(emitter) >= s->emitters.size()) return nullptr;
    return &s->emitters[emitter];
}

// The id becomes -1 even when there is no callback, so a second call does nothing and
// ParticleSystem_AttachToRoom sees the system as unplaced.
void RemoveElement(ParticleSystem& s) {
    if (s.elementId >= 0 && Particle_LayerServices().removeElement)
        Particle_LayerServices().removeElement(s.elementId);
    s.elementId = -1;
}

int AddAtDepth(float depth, int system) {
    const auto add = Particle_LayerServices().addAtDepth;
    return add ? add(depth, system) : -1;
}

// On the layer when the target room is the current room and holds it, else at the depth.
int PlaceOnLayerOrDepth(int layerId, float depth, int system) {
    const ParticleLayerServices& layers = Particle_LayerServices();
    const bool onLayer = layers.targetRoomIsCurrent && layers.targetRoomIsCurrent() && layers.layerExists &&
                         layers.layerExists(layerId, true) && layers.addToLayer;
    return onLayer ? layers.addToLayer(layerId, system) : AddAtDepth(depth, system);
}

// Layer mode: the element of a new system; false when the layer cannot take it.
bool MakeElement(ParticleSystem& s, int system, int layerId) {
    const ParticleLayerServices& layers = Particle_LayerServices();
    // Without a layer the creation cannot fail: an id of -1 from AddAtDepth is accepted, and
    // ParticleSystem_AttachToRoom can place the system later.
    if (layerId < 0) {
        s.elementId = AddAtDepth(0, system);
        return true;
    }
    if (!layers.targetRoomExists || !layers.targetRoomExists() || !layers.layerExists ||
        !layers.layerExists(layerId, false))
        return false;
    const bool current = layers.targetRoomIsCurrent && layers.targetRoomIsCurrent();
    s.elementId = current && layers.addToLayer ? layers.addToLayer(layerId, system) : AddAtDepth(0, system);
    // Only a refusal in the current room counts as failure. For another target room the system is
    // kept and remembers its layer below.
    if (current && s.elementId < 0) return false;
    s.layerId = layerId;
    // The layer's depth is copied so that a later fallback to AddAtDepth, when the layer is gone,
    // uses that depth.
    if (layers.layerDepth) s.depth = layers.layerDepth(layerId);
    return true;
}

} // namespace

int ParticleSystem_Create(int layerId, bool persistent) {
    ParticleTable<ParticleSystem>& table = Particle_SystemTable();
    const int index = table.Create();
    ParticleSystem& s = *table.Get(index);
    if (LayerMode()) {
        if (!MakeElement(s, index, layerId)) {
            // The slot was taken before the element was tried, because the element needs the
            // index; a refused layer must therefore give the slot back.
            table.Destroy(index);
            return -1;
        }
        // Set in layer mode only, so elsewhere `persistent` has no effect and
        // ParticleSystem_RoomEnd destroys nothing.
        s.roomBound = !persistent;
    }
    return index;
}

// Clearing comes first because it removes the layer element, whose id is lost once the table entry
// is destroyed.
void ParticleSystem_Destroy(int system) {
    ParticleSystem_Clear(system);
    Particle_SystemTable().Destroy(system);
}

void ParticleSystem_DestroyAll() {
    for (int i = 0; i < Particle_SystemTable().Count(); ++i)
        ParticleSystem_Destroy(i);
    Particle_SystemTable().Clear();
}

bool ParticleSystem_Exists(int system) {
    return Particle_SystemTable().Get(system) != nullptr;
}

ParticleSystem* ParticleSystem_Get(int system) {
    return Particle_SystemTable().Get(system);
}

// An upper bound for loops over indexes, not a number of live systems: the loops below still test
// Get for each index.
int ParticleSystem_Count() {
    return Particle_SystemTable().Count();
}

// Resets the system but keeps its index valid. In layer mode it also loses its element and its tie
// to the room, so it outlives the next room end unless it is destroyed.
void ParticleSystem_Clear(int system) {
    WithSystem(system, [](ParticleSystem& s) {
        if (LayerMode()) {
            RemoveElement(s);
            s.layerId = -1;
            s.roomBound = false;
        }
        const ParticleSystem defaults;
        s.particles.clear();
        s.emitters.clear();
        s.oldToNew = defaults.oldToNew;
        s.depth = defaults.depth;
        s.x = s.y = 0;
        s.automaticUpdate = s.automaticDraw = true;
    });
}

void ParticleSystem_DrawOrder(int system, bool oldToNew) {
    WithSystem(system, [&](ParticleSystem& s) { s.oldToNew = oldToNew; });
}

void ParticleSystem_Depth(int system, float depth) {
    WithSystem(system, [&](ParticleSystem& s) {
        s.depth = depth;
        if (!LayerMode()) return;
        RemoveElement(s);
        // An explicit depth takes the system off its layer; with the old layerId kept,
        // ParticleSystem_AttachToRoom would put it back there.
        s.layerId = -1;
        s.elementId = AddAtDepth(depth, system);
    });
}

void ParticleSystem_Position(int system, float x, float y) {
    WithSystem(system, [&](ParticleSystem& s) {
        s.x = x;
        s.y = y;
    });
}

void ParticleSystem_AutomaticUpdate(int system, bool on) {
    WithSystem(system, [&](ParticleSystem& s) { s.automaticUpdate = on; });
}

void ParticleSystem_AutomaticDraw(int system, bool on) {
    WithSystem(system, [&](ParticleSystem& s) { s.automaticDraw = on; });
}

int ParticleSystem_GetLayer(int system) {
    const ParticleSystem* s = Particle_SystemTable().Get(system);
    return s ? s->layerId : -1;
}

void ParticleSystem_Layer(int system, int layerId) {
    if (!LayerMode()) return;
    WithSystem(system, [&](ParticleSystem& s) {
        RemoveElement(s);
        s.elementId = PlaceOnLayerOrDepth(layerId, s.depth, system);
        // The layer is remembered even when the element had to go to the depth, so the next
        // ParticleSystem_AttachToRoom that finds no element tries the layer again.
        s.layerId = layerId;
    });
}

void ParticleSystem_ClearParticles(int system) {
    WithSystem(system, [](ParticleSystem& s) { s.particles.clear(); });
}

int ParticleSystem_ParticleCount(int system) {
    const ParticleSystem* s = Particle_SystemTable().Get(system);
    return s ? static_cast<int>(s->particles.size()) : 0;
}

// Takes the lowest inactive slot before growing the vector. With emitters 0, 1 and 2 and 1
// destroyed, the next call returns 1 and the one after it 3. The assignment wipes the settings of
// the slot's former emitter.
int ParticleEmitter_Create(int system) {
    ParticleSystem* s = Particle_SystemTable().Get(system);
    if (!s) return -1;
    for (size_t i = 0; i < s->emitters.size(); ++i)
        if (!s->emitters[i].active) {
            s->emitters[i] = ParticleEmitter{};
            return static_cast<int>(i);
        }
    s->emitters.emplace_back();
    return static_cast<int>(s->emitters.size()) - 1;
}

// The slot is only marked, not erased, so the indexes of the emitters after it stay valid.
void ParticleEmitter_Destroy(int system, int emitter) {
    if (ParticleEmitter* e = EmitterOf(system, emitter)) e->active = false;
}

void ParticleEmitter_DestroyAll(int system) {
    WithSystem(system, [](ParticleSystem& s) { s.emitters.clear(); });
}

bool ParticleEmitter_Exists(int system, int emitter) {
    const ParticleEmitter* e = EmitterOf(system, emitter);
    return e && e->active;
}

// Everything but the active flag returns to its default, so clearing a destroyed emitter does not
// bring it back.
void ParticleEmitter_Clear(int system, int emitter) {
    if (ParticleEmitter* e = EmitterOf(system, emitter)) *e = ParticleEmitter{.active = e->active};
}

void ParticleEmitter_Region(int system, int emitter, float xMin, float xMax, float yMin, float yMax,
                            int shape, int distribution) {
    if (ParticleEmitter* e = EmitterOf(system, emitter)) {
        e->xMin = xMin;
        e->xMax = xMax;
        e->yMin = yMin;
        e->yMax = yMax;
        e->shape = shape;
        e->distribution = distribution;
    }
}

void ParticleEmitter_Stream(int system, int emitter, int type, int number) {
    if (!Particle_SystemTable().Get(system)) {
        ErrorConsole->Output("part_emitter_stream :: particle system does not exist!\n");
        return;
    }
    ParticleEmitter* e = EmitterOf(system, emitter);
    if (!e) {
        ErrorConsole->Output("part_emitter_stream :: specified emitter does not exist\n");
        return;
    }
    e->type = type;
    e->number = number;
}

// Skips systems that already have an element, so a repeated call adds no second one. The
// remembered layer is used if it still exists, else the remembered depth.
void ParticleSystem_AttachToRoom() {
    ParticleTable<ParticleSystem>& table = Particle_SystemTable();
    for (int i = 0; i < table.Count(); ++i)
        if (ParticleSystem* s = table.Get(i); s && s->elementId < 0) {
            const bool onLayer = s->layerId >= 0 && Particle_LayerServices().layerExists &&
                                 Particle_LayerServices().layerExists(s->layerId, true) &&
                                 Particle_LayerServices().addToLayer;
            s->elementId =
                onLayer ? Particle_LayerServices().addToLayer(s->layerId, i) : AddAtDepth(s->depth, i);
        }
}

void ParticleSystem_RoomEnd() {
    ParticleTable<ParticleSystem>& table = Particle_SystemTable();
    for (int i = 0; i < table.Count(); ++i)
        if (ParticleSystem* s = table.Get(i)) {
            // Systems that stay lose their element too; the id of -1 is what lets
            // ParticleSystem_AttachToRoom place them again.
            RemoveElement(*s);
            // The pointer must not be used after this call, which destroys the entry it points to.
            if (s->roomBound) ParticleSystem_Destroy(i);
        }
}
