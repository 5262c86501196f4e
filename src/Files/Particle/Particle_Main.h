// The particle manager: particle types, systems of live particles with their emitters, the update
// that the step runs after the End Step events, and the drawing that the room draw calls by depth
// (rooms without layers) or through a layer's particle-system element (layer mode). Index arguments
// that name no type, system or emitter are ignored unless a message is stated. Main thread only.
#pragma once

#include <cstdint>

#include "Files/Particle/Particle_Class.h"

// Types.
int ParticleType_Create();
void ParticleType_Destroy(int type);
bool ParticleType_Exists(int type);
void ParticleType_Clear(int type);
// Frees every type; the effect types are made again at the next effect.
void ParticleType_DestroyAll();
ParticleType* ParticleType_Get(int type);
void ParticleType_Shape(int type, int shape);
void ParticleType_Sprite(int type, int sprite, bool animate, bool stretch, bool random);
void ParticleType_Size(int type, float min, float max, float increment, float wiggle);
void ParticleType_Scale(int type, float xScale, float yScale);
void ParticleType_Life(int type, int min, int max);
void ParticleType_Step(int type, int number, int stepType);
void ParticleType_Death(int type, int number, int deathType);
void ParticleType_Speed(int type, float min, float max, float increment, float wiggle);
void ParticleType_Direction(int type, float min, float max, float increment, float wiggle);
void ParticleType_Orientation(int type, float min, float max, float increment, float wiggle, bool relative);
void ParticleType_Gravity(int type, float amount, float direction);
void ParticleType_Colour1(int type, uint32_t c1);
void ParticleType_Colour2(int type, uint32_t c1, uint32_t c2);
void ParticleType_Colour3(int type, uint32_t c1, uint32_t c2, uint32_t c3);
void ParticleType_ColourRGB(int type, int rMin, int rMax, int gMin, int gMax, int bMin, int bMax);
void ParticleType_ColourHSV(int type, int hMin, int hMax, int sMin, int sMax, int vMin, int vMax);
void ParticleType_ColourMix(int type, uint32_t c1, uint32_t c2);
void ParticleType_Alpha1(int type, float a);
void ParticleType_Alpha2(int type, float a1, float a3);
void ParticleType_Alpha3(int type, float a1, float a2, float a3);
void ParticleType_Blend(int type, bool additive);

// Systems. Create: the new index, or -1 when a layer is asked for and cannot take the system.
int ParticleSystem_Create(int layerId, bool persistent);
void ParticleSystem_Destroy(int system);
void ParticleSystem_DestroyAll();
bool ParticleSystem_Exists(int system);
ParticleSystem* ParticleSystem_Get(int system);
int ParticleSystem_Count();
void ParticleSystem_Clear(int system);
void ParticleSystem_DrawOrder(int system, bool oldToNew);
void ParticleSystem_Depth(int system, float depth);
void ParticleSystem_Position(int system, float x, float y);
void ParticleSystem_AutomaticUpdate(int system, bool on);
void ParticleSystem_AutomaticDraw(int system, bool on);
int ParticleSystem_GetLayer(int system);
void ParticleSystem_Layer(int system, int layerId);
void ParticleSystem_Update(int system);
void ParticleSystem_UpdateAll();
void ParticleSystem_DrawIt(int system);
void ParticleSystem_CreateParticles(int system, float x, float y, int type, int count);
void ParticleSystem_CreateParticlesColour(int system, float x, float y, int type, uint32_t colour, int count);
void ParticleSystem_ClearParticles(int system);
int ParticleSystem_ParticleCount(int system);

// Emitters.
int ParticleEmitter_Create(int system);
void ParticleEmitter_Destroy(int system, int emitter);
void ParticleEmitter_DestroyAll(int system);
bool ParticleEmitter_Exists(int system, int emitter);
void ParticleEmitter_Clear(int system, int emitter);
void ParticleEmitter_Region(int system, int emitter, float xMin, float xMax, float yMin, float yMax,
                            int shape, int distribution);
void ParticleEmitter_Stream(int system, int emitter, int type, int number);
void ParticleEmitter_Burst(int system, int emitter, int type, int number);

// A real in [min, max] by the distribution; min itself (without a draw) for an empty range.
float Particle_RandomInRange(float min, float max, int distribution);

// Run and room hooks.
void Particle_ResetAll();
void Particle_InitShapeTextures();
void Particle_BindShapeSprites();
void ParticleSystem_AttachToRoom();
void ParticleSystem_RoomEnd();
void Particle_Shutdown();

// For the room draw.
void ParticleSystem_DrawElement(int system);
inline constexpr float kNoParticleDepth = -1e9f;
float ParticleSystem_MaxDrawDepth();
float ParticleSystem_NextDrawDepth(float depth);
void ParticleSystem_DrawAtDepth(float depth);

// Layer mode: the layer operations the systems' elements use. Until rooms have layers every entry
// is null, lookups find nothing and no element is made.
struct ParticleLayerServices {
    // Whether the layer functions' target room exists, is the current room, and holds the layer.
    bool (*targetRoomExists)() = nullptr;
    bool (*targetRoomIsCurrent)() = nullptr;
    bool (*layerExists)(int layerId, bool inCurrentRoom) = nullptr;
    // The id of the target room's layer of that name (case-insensitive), -1 for none.
    int (*findLayerByName)(const char* name) = nullptr;
    float (*layerDepth)(int layerId) = nullptr;
    // A new particle-system element of the system on the layer (current room), or at the depth;
    // its id, -1 on failure.
    int (*addToLayer)(int layerId, int system) = nullptr;
    int (*addAtDepth)(float depth, int system) = nullptr;
    void (*removeElement)(int elementId) = nullptr;
};
ParticleLayerServices& Particle_LayerServices();
