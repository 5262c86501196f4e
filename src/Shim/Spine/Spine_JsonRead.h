// The skeleton JSON reader's own parts (Spine_Json*.cpp): the checked readers of json-c values and
// the reader, whose skeleton, constraint and animation parts each have a file.
#pragma once

#include <json-c/json.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Shim/Spine/Spine_Data.h"

namespace spine::json {

struct ReadError {
    std::string what;
};
[[noreturn]] void Fail(const std::string& what);

json_object* Member(json_object* o, const char* key);
// A finite number, or the fallback when the key is absent.
float Number(json_object* o, const char* key, float fallback);
// A whole number within the int range.
int Integer(json_object* o, const char* key, int fallback);
bool Flag(json_object* o, const char* key, bool fallback);
std::string Text(json_object* o, const char* key, const std::string& fallback = "");
json_object* Array(json_object* o, const char* key);
// An object's members are walked only once it is known to be one (json-c has no table otherwise).
void RequireObject(json_object* o, const std::string& what);
size_t Length(json_object* array);
json_object* At(json_object* array, size_t i);
std::vector<float> Floats(json_object* array);
// "rrggbbaa" or "rrggbb".
Colour ColourOf(const std::string& hex);

// The mode's index in the list of names; the first, and the mode named in `skipped`, for another.
template <typename Mode, size_t N>
Mode ModeOf(const std::string& name, const char* const (&names)[N], const std::string& what,
            std::vector<std::string>& skipped) {
    const auto found = std::find(std::begin(names), std::end(names), name);
    if (found != std::end(names)) return static_cast<Mode>(found - std::begin(names));
    skipped.push_back(what + " " + name);
    return static_cast<Mode>(0);
}

class JsonReader {
public:
    JsonReader(const Atlas& atlas, SkeletonData& data) : atlas_(atlas), d_(data) {}
    void Read(json_object* root);

private:
    // Spine_Json.cpp: the skeleton.
    void Bones(json_object* bones);
    void Slots(json_object* slots);
    void Skins(json_object* skins);
    void Skin(const std::string& name, json_object* skin, json_object* slots);
    std::shared_ptr<Attachment> MakeAttachment(const std::string& name, json_object* a);
    void Mesh(const std::string& name, json_object* a, Attachment& out);
    void PathAttachment(const std::string& name, json_object* a, Attachment& out);
    const AtlasRegion* FindRegion(const std::string& path);
    void Vertices(const std::string& name, std::vector<float> values, int count, VertexData& out);
    void Events(json_object* events);
    // The bone by name; fails naming `what` for an unknown one.
    int BoneNamed(const std::string& name, const std::string& what) const;

    // Spine_JsonConstraints.cpp: the constraints, and the skins' lists of them.
    void Constraints(json_object* root);
    void ConstraintBase(json_object* c, const char* kind, ConstraintData& out);
    void Ik(json_object* c);
    void Transform(json_object* c);
    void Path(json_object* c);
    void SkinLists(json_object* skin, spine::Skin& out);

    // Spine_JsonAnimation.cpp: the animations.
    void Animations(json_object* animations);
    float Time(json_object* key, float previous, bool first, Animation& a);
    // Reads each key's time, values (by `values`) and curve; 4.x curves become fractions of their keys' times.
    template <typename Values>
    void Keys(json_object* keys, Timeline& line, Animation& a, Values values);
    void KeyCurve(json_object* key, Timeline& line, Key& out);
    Curve CurveOf(json_object* key);
    void BoneTimelines(json_object* bones, Animation& a);
    void SlotTimelines(json_object* slots, Animation& a);
    void ColourTimeline(const std::string& kind, json_object* keys, Timeline& line, Animation& a);
    void ConstraintTimelines(json_object* body, Animation& a);
    void PathTimelines(json_object* paths, int target, Animation& a);
    void DeformTimelines(json_object* skins, bool perAttachment, Animation& a);
    void DeformKeys(json_object* keys, const spine::Attachment& attachment, int slot, Animation& a);
    void DrawOrder(json_object* keys, Animation& a);
    std::vector<int> Reorder(json_object* offsets, const Animation& a);
    void EventKeys(json_object* keys, Animation& a);

    const Atlas& atlas_;
    SkeletonData& d_;
};

} // namespace spine::json
