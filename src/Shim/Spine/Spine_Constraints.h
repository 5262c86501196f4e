// The constraints of a posed skeleton: each one's values that animations change (reset with the
// bones' setup pose), and how it moves its bones' world transforms. The skeleton runs them in its
// update order (Spine_Skeleton.h).
#pragma once

#include <array>
#include <vector>

#include "Shim/Spine/Spine_Data.h"

namespace spine {

class Skeleton;

struct IkConstraint {
    const IkConstraintData* data;
    float mix = 1, softness = 0;
    int bendDirection = 1;
    bool compress = false, stretch = false;
    bool active = true;
    void SetToSetupPose();
};

struct TransformConstraint {
    const TransformConstraintData* data;
    std::array<float, kTransformMixes> mix{};
    bool active = true;
    void SetToSetupPose();
};

struct PathConstraint {
    const PathConstraintData* data;
    float position = 0, spacing = 0;
    std::array<float, 3> mix{}; // rotate, x, y
    bool active = true;
    void SetToSetupPose();
    // Work space kept from pose to pose: the spaces between the bones, their lengths, the positions
    // (x, y, angle) along the path, the path's world vertices and its curves' lengths.
    std::vector<float> spaces = {}, lengths = {}, positions = {}, world = {}, curves = {};
};

// A single bone turned towards the target (stretched or compressed when the constraint says so),
// or a parent and child bent to reach it.
void IkConstraint_Apply(Skeleton& skeleton, IkConstraint& constraint);
// The bones moved towards the target's rotation, position, scales and shear by the mixes.
void TransformConstraint_Apply(Skeleton& skeleton, TransformConstraint& constraint);
// The bones placed along the target slot's path attachment and turned along it.
void PathConstraint_Apply(Skeleton& skeleton, PathConstraint& constraint);

} // namespace spine
