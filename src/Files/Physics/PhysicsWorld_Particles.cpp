// The world's particles as the game addresses them: particles by index, groups by a slot of the
// world's group table, the group definition being assembled, and the particle data written into
// buffers. Positions are in metres, angles in radians.
#include <cmath>

#include "Files/Buffer/IBuffer.h"
#include "Files/Graphics/Graphics_Colour.h"
#include "Files/Physics/ParticleSystem.h"
#include "Files/Physics/PhysicsWorld_Class.h"
#include "Files/Physics/Physics_Checks.h"

namespace {

// The colour's lowest byte goes in first and its third byte last: 0x102030 gives 48, 32, 16. Bits
// 24 to 31 are ignored, as alpha comes separately.
ParticleColour MakeColour(uint32_t colour, float alpha) {
    return {static_cast<uint8_t>(colour & 0xFF), static_cast<uint8_t>(colour >> 8 & 0xFF),
            static_cast<uint8_t>(colour >> 16 & 0xFF), Colour_AlphaToByte(alpha)};
}

// A polygon from the points, or the library's fallback box of half size 1 m when they make none.
b2PolygonShape MakePolygon(const b2Vec2* points, int count) {
    // b2PolygonShape::Set asserts on points it cannot turn into a hull, so they are tested first.
    // The caller gets a usable shape either way, and the check's message is the one sign of a
    // refusal.
    b2PolygonShape polygon;
    if (Physics_Check(Physics_PolygonIsSound(points, count),
                      L"Polygon shapes need 3 to 8 points that span an area (after welding)"))
        polygon.Set(points, count);
    else
        polygon.SetAsBox(1, 1);
    return polygon;
}

void Write(IBuffer& buffer, int type, double value) {
    buffer.Write(type, MakeReal(value));
}
} // namespace


// Has to run before the methods that use particles_ or groupShape_, which dereference them without
// a null test.
void CPhysicsWorld::InitParticles() {
    particles_ = MakeMem<PhysicsParticleSystem>(*world_);
    groupShape_ = MakeMem<PhysicsParticleShape>();
    // Clearing the slot of a destroyed group keeps GroupAt from returning a dangling pointer and
    // frees the number for reuse. The lambda holds this, so the world must stay at its address
    // while the particle system can still call it.
    particles_->onGroupDestroyed = [this](ParticleGroup* group) {
        for (ParticleGroup*& slot : groupSlots_)
            if (slot == group) slot = nullptr;
    };
}

PhysicsParticleSystem& CPhysicsWorld::Particles() {
    return *particles_;
}

int CPhysicsWorld::CreateParticle(uint32_t flags, float x, float y, float vx, float vy, uint32_t colour, float alpha,
                                  int32_t category) {
    // Returns -1 before anything is created; otherwise the particle system's own answer is passed
    // on.
    if (!Physics_CheckFinite({x, y, vx, vy}, L"A particle's position and velocity must be finite")) return -1;
    ParticleDef def;
    def.flags = flags;
    def.position.Set(x, y);
    def.velocity.Set(vx, vy);
    def.colour = MakeColour(colour, alpha);
    def.category = category;
    return particles_->CreateParticle(def);
}

void CPhysicsWorld::DeleteParticle(int index) {
    particles_->DestroyParticle(index);
}

void CPhysicsWorld::DeleteParticlesInCircle(float x, float y, float radius) {
    b2CircleShape circle;
    circle.m_radius = radius;
    particles_->DestroyParticlesInShape(circle, b2Transform(b2Vec2(x, y), b2Rot(0)));
}

void CPhysicsWorld::DeleteParticlesInBox(float x, float y, float halfWidth, float halfHeight) {
    // A non-finite size deletes nothing, whereas ParticleGroupEnd falls back to halves of 1 m.
    // With fabs, -2 by 3 covers the same area as 2 by 3; a single negative half would otherwise
    // wind the corners the wrong way.
    if (!Physics_CheckFinite({halfWidth, halfHeight}, L"A box must have a finite size")) return;
    b2PolygonShape box;
    box.SetAsBox(std::fabs(halfWidth), std::fabs(halfHeight));
    particles_->DestroyParticlesInShape(box, b2Transform(b2Vec2(x, y), b2Rot(0)));
}

void CPhysicsWorld::DeleteParticlesInPolygon(const PhysicsPoint* points, int count) {
    b2Vec2 vertices[PhysicsParticleShape::kMaxPoints];
    const int used = count < PhysicsParticleShape::kMaxPoints ? count : PhysicsParticleShape::kMaxPoints;
    for (int i = 0; i < used; ++i)
        vertices[i].Set(points[i].x, points[i].y);
    const b2PolygonShape polygon = MakePolygon(vertices, used);
    // The points are already world positions, so the shape is used unmoved.
    b2Transform identity;
    identity.SetIdentity();
    particles_->DestroyParticlesInShape(polygon, identity);
}

void CPhysicsWorld::SetParticleFlags(int index, uint32_t flags) {
    if (index >= 0 && index < particles_->Count()) particles_->flags[index] = flags;
    // The zombie bit stands for removal, so it also goes through DestroyParticle.
    if (flags & kParticleZombie) particles_->DestroyParticle(index);
}

// Category 0 matches every particle, so particles whose own category is 0 cannot be addressed
// alone.
void CPhysicsWorld::SetParticleCategoryFlags(int category, uint32_t flags) {
    for (int i = 0; i < particles_->Count(); ++i)
        if (category == 0 || particles_->category[i] == category) SetParticleFlags(i, flags);
}

// Leaves groupShape_ alone: a shape set earlier stays in force until a shape call replaces it.
void CPhysicsWorld::ParticleGroupBegin(const PhysicsParticleGroupSettings& settings) {
    groupSettings_ = settings;
}

void CPhysicsWorld::ParticleGroupCircle(float radius) {
    groupShape_->kind = PhysicsParticleShape::Kind::kCircle;
    groupShape_->radius = std::fabs(radius);
}

void CPhysicsWorld::ParticleGroupBox(float halfWidth, float halfHeight) {
    groupShape_->kind = PhysicsParticleShape::Kind::kBox;
    // Zero means one pixel, because scale is the metres in a pixel. With a scale of 0.1, a box of
    // 0 by 2 becomes 0.1 by 2, which still spans an area.
    groupShape_->halfWidth = halfWidth == 0 ? scale : halfWidth;
    groupShape_->halfHeight = halfHeight == 0 ? scale : halfHeight;
}

void CPhysicsWorld::ParticleGroupPolygon() {
    groupShape_->kind = PhysicsParticleShape::Kind::kPolygon;
    // Empties the point list; points of an earlier polygon would otherwise stay in front of the
    // new ones.
    groupShape_->count = 0;
}

void CPhysicsWorld::ParticleGroupAddPoint(float x, float y) {
    PhysicsParticleShape& shape = *groupShape_;
    if (shape.kind != PhysicsParticleShape::Kind::kPolygon || shape.count >= PhysicsParticleShape::kMaxPoints) return;
    shape.points[shape.count++].Set(x, y);
}

// Turns the stored settings and shape into a group and returns its slot. The finite check comes
// first, so a refused definition creates no group and uses no slot. Nothing stored is cleared, so
// a second call builds from the same definition.
int CPhysicsWorld::ParticleGroupEnd() {
    const PhysicsParticleShape& shape = *groupShape_;
    const PhysicsParticleGroupSettings& s = groupSettings_;
    if (!Physics_CheckFinite({s.x, s.y, s.angle, s.vx, s.vy, s.angularVelocity, s.strength},
                             L"A particle group's position, motion and strength must be finite"))
        return -1;
    ParticleGroupDef def;
    def.flags = s.flags;
    def.groupFlags = s.groupFlags;
    def.position.Set(s.x, s.y);
    def.angle = s.angle;
    def.linearVelocity.Set(s.vx, s.vy);
    def.angularVelocity = s.angularVelocity;
    def.colour = MakeColour(s.colour, s.alpha);
    def.strength = s.strength;
    def.category = s.category;
    // A definition without a shape makes an empty group, as does a full system.
    ParticleGroup* group = nullptr;
    if (shape.kind == PhysicsParticleShape::Kind::kCircle) {
        b2CircleShape circle;
        circle.m_radius = shape.radius;
        group = particles_->CreateGroup(def, &circle);
    } else if (shape.kind == PhysicsParticleShape::Kind::kBox) {
        b2PolygonShape box;
        if (Physics_CheckFinite({shape.halfWidth, shape.halfHeight}, L"A box must have a finite size"))
            box.SetAsBox(std::fabs(shape.halfWidth), std::fabs(shape.halfHeight));
        else
            box.SetAsBox(1, 1);
        group = particles_->CreateGroup(def, &box);
    } else if (shape.kind == PhysicsParticleShape::Kind::kPolygon) {
        const b2PolygonShape polygon = MakePolygon(shape.points, shape.count);
        group = particles_->CreateGroup(def, &polygon);
    } else {
        group = particles_->CreateGroup(def, nullptr);
    }
    return AllocGroupSlot(group);
}

// Reuses the lowest empty slot, so a number freed by a join or a deletion can soon name another
// group.
int CPhysicsWorld::AllocGroupSlot(ParticleGroup* group) {
    for (size_t i = 0; i < groupSlots_.size(); ++i)
        if (!groupSlots_[i]) {
            groupSlots_[i] = group;
            return static_cast<int>(i);
        }
    const size_t free = groupSlots_.size();
    // Reached only when the table is full. It grows by about half and by at least one: the sizes
    // run 0, 1, 3, 6, 10. The first of the new null slots takes the group.
    groupSlots_.resize((3 * free + 3) / 2, nullptr);
    groupSlots_[free] = group;
    return static_cast<int>(free);
}

// One null answer covers a negative slot, a slot past the table and an empty slot, so callers need
// a single test.
ParticleGroup* CPhysicsWorld::GroupAt(int slot) const {
    return slot >= 0 && static_cast<size_t>(slot) < groupSlots_.size() ? groupSlots_[slot] : nullptr;
}

int CPhysicsWorld::GroupSlotCapacity() const {
    return static_cast<int>(groupSlots_.size());
}

void CPhysicsWorld::JoinParticleGroups(int a, int b) {
    ParticleGroup* first = GroupAt(a);
    ParticleGroup* second = GroupAt(b);
    // The same group given twice is refused, or clearing slot b would lose the number of the group
    // that is meant to remain.
    if (!first || !second || first == second) return;
    groupSlots_[b] = nullptr;
    particles_->JoinGroups(first, second);
}

void CPhysicsWorld::DeleteParticleGroup(int slot) {
    ParticleGroup* group = GroupAt(slot);
    if (!group) return;
    // The slot is emptied before the particles go, so the number is free at once, whenever the
    // group itself is destroyed.
    groupSlots_[slot] = nullptr;
    particles_->DestroyGroupParticles(group);
}

void CPhysicsWorld::SetParticleGroupFlags(int slot, uint32_t flags) {
    if (ParticleGroup* group = GroupAt(slot)) group->groupFlags = flags;
}

uint32_t CPhysicsWorld::GetParticleGroupFlags(int slot) const {
    const ParticleGroup* group = GroupAt(slot);
    return group ? group->groupFlags : 0;
}

// Lengths are turned from metres into pixels and angles into degrees. An empty slot reads 0, just
// like a true zero.
float CPhysicsWorld::GetParticleGroupValue(int slot, PhysicsGroupValue value) const {
    const ParticleGroup* group = GroupAt(slot);
    if (!group) return 0;
    const float pixels = static_cast<float>(1.0 / scale);
    if (value == PhysicsGroupValue::kCount) return static_cast<float>(group->count);
    if (value == PhysicsGroupValue::kX) return group->transform.p.x * pixels;
    if (value == PhysicsGroupValue::kY) return group->transform.p.y * pixels;
    if (value == PhysicsGroupValue::kAngle) return Physics_RadToDeg(group->transform.q.GetAngle());
    // Asked for only when one of the values below is wanted; those above are read straight from
    // the group.
    const ParticleGroupMotion motion = particles_->Motion(*group);
    switch (value) {
    case PhysicsGroupValue::kMass: return motion.mass;
    case PhysicsGroupValue::kInertia: return motion.inertia;
    case PhysicsGroupValue::kCentreX: return motion.centre.x * pixels;
    case PhysicsGroupValue::kCentreY: return motion.centre.y * pixels;
    case PhysicsGroupValue::kVelocityX: return motion.linearVelocity.x * pixels;
    case PhysicsGroupValue::kVelocityY: return motion.linearVelocity.y * pixels;
    case PhysicsGroupValue::kAngularVelocity: return Physics_RadToDeg(motion.angularVelocity);
    default: return 0;
    }
}

// The range runs from first up to but not including first + count. On false neither output is
// written.
bool CPhysicsWorld::GroupRange(int slot, int& first, int& count) const {
    const ParticleGroup* group = GroupAt(slot);
    if (!group) return false;
    first = group->first;
    count = group->count;
    return true;
}

int CPhysicsWorld::ParticleCount() const {
    return particles_->Count();
}

float CPhysicsWorld::GetParticleSetting(PhysicsParticleSetting setting) const {
    const ParticleSettings& s = particles_->settings;
    switch (setting) {
    case PhysicsParticleSetting::kMaxCount: return static_cast<float>(s.maxCount);
    // Undoes the conversion in SetParticleSetting: with a scale of 0.1, a radius of 5 pixels is
    // kept as 0.5 m and read back as 5.
    case PhysicsParticleSetting::kRadius: return s.radius / scale;
    case PhysicsParticleSetting::kDensity: return s.density;
    case PhysicsParticleSetting::kDamping: return s.damping;
    case PhysicsParticleSetting::kGravityScale: return s.gravityScale;
    }
    return 0;
}

// Radius and density must stay positive (every force divides by them); the others finite.
void CPhysicsWorld::SetParticleSetting(PhysicsParticleSetting setting, float value) {
    ParticleSettings& s = particles_->settings;
    const bool positive = std::isfinite(value) && value > 0;
    switch (setting) {
    // NaN fails both comparisons and becomes 0, as do negatives and values too large for int32_t,
    // whose conversion would be undefined. The float literal rounds up to 2147483648, so what lies
    // below it fits. Fractions are cut: 99.9 gives 99.
    case PhysicsParticleSetting::kMaxCount: s.maxCount = value > 0 && value < 2147483647.0f ? static_cast<int32_t>(value) : 0; break;
    case PhysicsParticleSetting::kRadius:
        if (Physics_Check(positive, L"A particle radius must be positive")) s.radius = value * scale;
        break;
    case PhysicsParticleSetting::kDensity:
        if (Physics_Check(positive, L"A particle density must be positive")) s.density = value;
        break;
    case PhysicsParticleSetting::kDamping:
        if (Physics_CheckNotNegative(value, L"A particle damping must be finite and not negative")) s.damping = value;
        break;
    case PhysicsParticleSetting::kGravityScale:
        if (Physics_CheckFinite({value}, L"A particle gravity scale must be finite")) s.gravityScale = value;
        break;
    }
}

// Writes particles first to last - 1, one record each, with the fields in the order below and
// present only when their bit is set. With dataFlags 18 (2 + 16) a record is x, y, category. An
// invalid range writes nothing, nor does a first equal to the particle count.
void CPhysicsWorld::WriteParticleData(IBuffer& buffer, uint32_t dataFlags, int first, int last) const {
    const PhysicsParticleSystem& p = *particles_;
    if (first < 0 || first >= p.Count() || last < first || last > p.Count()) return;
    const int32_t start = buffer.Seek(1, 0);
    const double pixels = static_cast<float>(1.0 / scale);
    for (int i = first; i < last; ++i) {
        if (dataFlags & 1) Write(buffer, kBufferU32, p.flags[i]);
        if (dataFlags & 2) {
            Write(buffer, kBufferF32, p.position[i].x * pixels);
            Write(buffer, kBufferF32, p.position[i].y * pixels);
        }
        if (dataFlags & 4) {
            Write(buffer, kBufferF32, p.velocity[i].x * pixels);
            Write(buffer, kBufferF32, p.velocity[i].y * pixels);
        }
        if (dataFlags & 8) {
            const ParticleColour& c = p.colour[i];
            // An alpha of 255 with r 16, g 32, b 48 packs to 0xFF102030. The cast is needed
            // because a byte promotes to int, which an alpha of 128 or more shifted by 24 would
            // overflow.
            Write(buffer, kBufferU32, static_cast<uint32_t>(c.a) << 24 | c.r << 16 | c.g << 8 | c.b);
        }
        if (dataFlags & 16) Write(buffer, kBufferS32, p.category[i]);
    }
    // Returns to the position noted before the loop, so the caller finds the written data ahead of
    // it.
    buffer.Seek(0, start);
}
