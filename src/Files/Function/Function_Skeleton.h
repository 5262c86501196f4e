// What the two files of skeleton builtins share.
#pragma once

#include <string>

#include "Files/Code/Code_Arguments.h"

class CInstance;
class CSkeletonInstance;

// A string argument as a name; none for a string without text.
class SkeletonName {
public:
    SkeletonName(const ScriptValue* args, int n) : text_(args, n) {
        if (text_.Get()) value_ = text_.Get();
    }
    const std::string* Get() const { return text_.Get() ? &value_ : nullptr; }
    const std::string& operator*() const { return value_; }

private:
    ArgumentText text_;
    std::string value_;
};

// Self's own pose; none without self or when its sprite is not a skeleton.
CSkeletonInstance* Skeleton_OfInstance(CInstance* self);
// The sprite-level part of the registration: the draws and the name and slot lists.
void Skeleton_AddSpriteFunctions();
