// Ready-made effects: twelve kinds of particle burst in two shared systems, one below everything
// and one above, with lives and speeds scaled so that an effect lasts as long at any room speed.
#pragma once

#include <cstdint>

enum EffectKind : int {
    kEffectExplosion = 0,
    kEffectRing,
    kEffectEllipse,
    kEffectFirework,
    kEffectSmoke,
    kEffectSmokeUp,
    kEffectStar,
    kEffectSpark,
    kEffectFlare,
    kEffectCloud,
    kEffectRain,
    kEffectSnow
};
inline constexpr int kEffectTypeCount = 35;

// Size 0 small, 2 large, anything else medium; an unknown kind makes the systems and types only.
void Effect_Create(bool below, int kind, float x, float y, int size, uint32_t colour);
// Removes the particles of both effect systems.
void Effect_ClearAll();
// The two systems (when missing) and the 35 types (unless made).
void Effect_EnsureSystems();
// 30 / room speed (or / the measured rate) above 30 steps per second, else 1.
double Effect_SpeedFactor();
// The systems' indices (-1 before the first effect) and the effect types' indices in their order.
int Effect_BelowSystem();
int Effect_AboveSystem();
int Effect_Type(int n);
// The types are gone (all types destroyed): they are made again at the next effect.
void Effect_ForgetTypes();
