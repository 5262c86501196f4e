// What the two files of skeleton builtins share.
#pragma once

class CInstance;
class CSkeletonInstance;

// Self's own pose; none without self or when its sprite is not a skeleton.
CSkeletonInstance* Skeleton_OfInstance(CInstance* self);
// The sprite-level part of the registration: the draws and the name and slot lists.
void Skeleton_AddSpriteFunctions();
