// The skeleton JSON reader (the subset and the checks are listed in Spine_Data.h).
#include <json-c/json.h>

#include <cmath>
#include <cstring>

#include "Shim/Spine/Spine_Data.h"

namespace spine {
namespace {
struct ReadError {
    std::string what;
};
[[noreturn]] void Fail(const std::string& what) {
    throw ReadError{what};
}

json_object* Member(json_object* o, const char* key) {
    json_object* v = nullptr;
    return o && json_object_is_type(o, json_type_object) && json_object_object_get_ex(o, key, &v) ? v : nullptr;
}
float Number(json_object* o, const char* key, float fallback) {
    json_object* v = Member(o, key);
    if (!v) return fallback;
    if (!json_object_is_type(v, json_type_double) && !json_object_is_type(v, json_type_int))
        Fail(std::string("\"") + key + "\" is not a number");
    const double d = json_object_get_double(v);
    if (!std::isfinite(d)) Fail(std::string("\"") + key + "\" is not finite");
    return static_cast<float>(d);
}
// A whole number within the int range.
int Integer(json_object* o, const char* key, int fallback) {
    const float v = Number(o, key, static_cast<float>(fallback));
    if (v != std::floor(v) || std::fabs(v) > 2147483520.0f) Fail(std::string("\"") + key + "\" is not an integer");
    return static_cast<int>(v);
}
std::string Text(json_object* o, const char* key, const std::string& fallback = "") {
    json_object* v = Member(o, key);
    if (!v || json_object_is_type(v, json_type_null)) return fallback;
    if (!json_object_is_type(v, json_type_string)) Fail(std::string("\"") + key + "\" is not a string");
    return json_object_get_string(v);
}
json_object* Array(json_object* o, const char* key) {
    json_object* v = Member(o, key);
    if (v && !json_object_is_type(v, json_type_array)) Fail(std::string("\"") + key + "\" is not an array");
    return v;
}
// An object's members are walked only once it is known to be one (json-c has no table otherwise).
void RequireObject(json_object* o, const std::string& what) {
    if (!json_object_is_type(o, json_type_object)) Fail(what + " is not an object");
}
size_t Length(json_object* array) {
    return array ? json_object_array_length(array) : 0;
}
json_object* At(json_object* array, size_t i) {
    return json_object_array_get_idx(array, i);
}

// "rrggbbaa"
Colour ColourOf(const std::string& hex) {
    if (hex.size() != 8 && hex.size() != 6) Fail("colour \"" + hex + "\" is not rrggbbaa");
    float c[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < hex.size() / 2; ++i) {
        char* end = nullptr;
        const std::string byte = hex.substr(i * 2, 2);
        const long v = std::strtol(byte.c_str(), &end, 16);
        if (*end) Fail("colour \"" + hex + "\" is not rrggbbaa");
        c[i] = static_cast<float>(v) / 255.0f;
    }
    return {c[0], c[1], c[2], c[3]};
}

std::vector<float> Floats(json_object* array) {
    std::vector<float> out;
    for (size_t i = 0; i < Length(array); ++i) {
        json_object* v = At(array, i);
        if (!json_object_is_type(v, json_type_double) && !json_object_is_type(v, json_type_int)) Fail("a number list holds something else");
        const double d = json_object_get_double(v);
        if (!std::isfinite(d)) Fail("a number list holds a value that is not finite");
        out.push_back(static_cast<float>(d));
    }
    return out;
}

class JsonReader {
public:
    JsonReader(const Atlas& atlas, SkeletonData& data) : atlas_(atlas), d_(data) {}

    void Read(json_object* root) {
        if (!json_object_is_type(root, json_type_object)) Fail("the skeleton is not a JSON object");
        json_object* skeleton = Member(root, "skeleton");
        d_.hash = Text(skeleton, "hash");
        d_.version = Text(skeleton, "spine");
        d_.width = Number(skeleton, "width", 0);
        d_.height = Number(skeleton, "height", 0);
        if (!d_.version.empty() && d_.version[0] >= '4') d_.skipped.push_back("version " + d_.version + " fields");
        Bones(Array(root, "bones"));
        Slots(Array(root, "slots"));
        for (const char* key : {"ik", "transform", "path"})
            if (Length(Array(root, key)) > 0) d_.skipped.push_back(std::string(key) + " constraints");
        Skins(Member(root, "skins"));
        Events(Member(root, "events"));
        Animations(Member(root, "animations"));
    }

private:
    void Bones(json_object* bones) {
        if (Length(bones) == 0) Fail("no bones");
        for (size_t i = 0; i < Length(bones); ++i) {
            json_object* b = At(bones, i);
            BoneData bone;
            bone.name = Text(b, "name");
            if (bone.name.empty()) Fail("a bone without a name");
            const std::string parent = Text(b, "parent");
            if (!parent.empty()) {
                bone.parent = d_.FindBone(parent);
                if (bone.parent < 0) Fail("bone " + bone.name + ": parent " + parent + " is not an earlier bone");
            } else if (i > 0) {
                Fail("bone " + bone.name + " has no parent");
            }
            bone.length = Number(b, "length", 0);
            bone.x = Number(b, "x", 0);
            bone.y = Number(b, "y", 0);
            bone.rotation = Number(b, "rotation", 0);
            bone.scaleX = Number(b, "scaleX", 1);
            bone.scaleY = Number(b, "scaleY", 1);
            bone.shearX = Number(b, "shearX", 0);
            bone.shearY = Number(b, "shearY", 0);
            const std::string inherit = Text(b, "transform", "normal");
            if (inherit == "onlyTranslation") {
                bone.inherit = Inherit::OnlyTranslation;
            } else if (inherit != "normal") {
                d_.skipped.push_back("transform mode " + inherit + " of bone " + bone.name);
            }
            d_.bones.push_back(bone);
        }
    }
    void Slots(json_object* slots) {
        for (size_t i = 0; i < Length(slots); ++i) {
            json_object* s = At(slots, i);
            SlotData slot;
            slot.name = Text(s, "name");
            const std::string bone = Text(s, "bone");
            slot.bone = d_.FindBone(bone);
            if (slot.name.empty() || slot.bone < 0) Fail("slot " + slot.name + ": no bone " + bone);
            slot.colour = ColourOf(Text(s, "color", "ffffffff"));
            slot.attachment = Text(s, "attachment");
            slot.blend = Text(s, "blend", "normal");
            d_.slots.push_back(slot);
        }
    }
    void Skins(json_object* skins) {
        if (!skins) return;
        if (json_object_is_type(skins, json_type_array)) {
            for (size_t i = 0; i < Length(skins); ++i)
                Skin(Text(At(skins, i), "name"), Member(At(skins, i), "attachments"));
        } else if (json_object_is_type(skins, json_type_object)) {
            json_object_object_foreach(skins, name, attachments) Skin(name, attachments);
        } else {
            Fail("\"skins\" is neither an array nor an object");
        }
        d_.defaultSkin = d_.FindSkin("default");
        if (d_.defaultSkin > 0) std::swap(d_.skins[0], d_.skins[static_cast<size_t>(d_.defaultSkin)]);
        if (d_.defaultSkin >= 0) d_.defaultSkin = 0;
    }
    void Skin(const std::string& name, json_object* slots) {
        if (name.empty()) Fail("a skin without a name");
        spine::Skin skin{name, {}};
        if (slots) {
            if (!json_object_is_type(slots, json_type_object)) Fail("skin " + name + ": attachments are not an object");
            json_object_object_foreach(slots, slotName, entries) {
                const int slot = d_.FindSlot(slotName);
                if (slot < 0) Fail("skin " + name + ": no slot " + slotName);
                if (!json_object_is_type(entries, json_type_object)) Fail("skin " + name + ": bad slot " + slotName);
                json_object_object_foreach(entries, attachmentName, a) {
                    if (auto made = MakeAttachment(attachmentName, a)) skin.entries.push_back({slot, std::move(made)});
                }
            }
        }
        d_.skins.push_back(std::move(skin));
    }
    std::shared_ptr<Attachment> MakeAttachment(const std::string& name, json_object* a) {
        auto out = std::make_shared<Attachment>();
        out->name = name;
        out->path = Text(a, "path", Text(a, "name", name));
        const std::string type = Text(a, "type", "region");
        out->colour = ColourOf(Text(a, "color", "ffffffff"));
        if (type == "region") {
            out->kind = AttachmentKind::Region;
            out->region = FindRegion(out->path);
            out->x = Number(a, "x", 0);
            out->y = Number(a, "y", 0);
            out->rotation = Number(a, "rotation", 0);
            out->scaleX = Number(a, "scaleX", 1);
            out->scaleY = Number(a, "scaleY", 1);
            out->width = Number(a, "width", 32);
            out->height = Number(a, "height", 32);
            out->UpdateOffsets();
        } else if (type == "mesh") {
            out->kind = AttachmentKind::Mesh;
            out->region = FindRegion(out->path);
            const std::vector<float> uvs = Floats(Array(a, "uvs"));
            if (uvs.empty() || uvs.size() % 2) Fail("mesh " + name + ": bad uvs");
            const int count = static_cast<int>(uvs.size() / 2);
            Vertices(name, Floats(Array(a, "vertices")), count, out->vertices);
            for (const float t : Floats(Array(a, "triangles"))) {
                if (t < 0 || t >= static_cast<float>(count) || t != std::floor(t)) Fail("mesh " + name + ": triangle index out of range");
                out->triangles.push_back(static_cast<uint16_t>(t));
            }
            if (out->triangles.size() % 3) Fail("mesh " + name + ": triangles not in threes");
            // Region uvs to page uvs.
            const AtlasRegion& r = *out->region;
            for (int i = 0; i < count; ++i) {
                const float u = uvs[static_cast<size_t>(2 * i)], v = uvs[static_cast<size_t>(2 * i + 1)];
                if (r.rotate) {
                    out->meshUvs.push_back(r.u + v * (r.u2 - r.u));
                    out->meshUvs.push_back(r.v + (1 - u) * (r.v2 - r.v));
                } else {
                    out->meshUvs.push_back(r.u + u * (r.u2 - r.u));
                    out->meshUvs.push_back(r.v + v * (r.v2 - r.v));
                }
            }
            out->hull = Integer(a, "hull", 0);
        } else if (type == "boundingbox") {
            out->kind = AttachmentKind::BoundingBox;
            const float count = Number(a, "vertexCount", 0);
            if (count < 3 || count > 65536 || count != std::floor(count)) Fail("bounding box " + name + ": bad vertex count");
            Vertices(name, Floats(Array(a, "vertices")), static_cast<int>(count), out->vertices);
        } else {
            d_.skipped.push_back(type + " attachment " + name);
            return nullptr;
        }
        return out;
    }
    const AtlasRegion* FindRegion(const std::string& path) {
        const AtlasRegion* r = atlas_.FindRegion(path);
        if (!r) Fail("region " + path + " is not in the atlas");
        return r;
    }
    // Unweighted when there are exactly two values per vertex; else weighted runs, every bone index
    // checked.
    void Vertices(const std::string& name, std::vector<float> values, int count, VertexData& out) {
        out.count = count;
        if (values.size() == static_cast<size_t>(count) * 2) {
            out.values = std::move(values);
            return;
        }
        out.weighted = true;
        size_t at = 0;
        for (int v = 0; v < count; ++v) {
            if (at >= values.size()) Fail(name + ": fewer weighted vertices than its count");
            const float bones = values[at++];
            if (bones < 1 || bones != std::floor(bones) || bones > static_cast<float>(values.size()) ||
                at + static_cast<size_t>(bones) * 4 > values.size())
                Fail(name + ": bad weighted vertex");
            for (int b = 0; b < static_cast<int>(bones); ++b, at += 4) {
                const float bone = values[at];
                if (bone < 0 || bone >= static_cast<float>(d_.bones.size()) || bone != std::floor(bone))
                    Fail(name + ": weighted vertex names no bone");
            }
        }
        if (at != values.size()) Fail(name + ": more vertex values than its count");
        out.values = std::move(values);
    }
    void Events(json_object* events) {
        if (!events) return;
        if (!json_object_is_type(events, json_type_object)) Fail("\"events\" is not an object");
        json_object_object_foreach(events, name, e) {
            d_.events.push_back({name, Integer(e, "int", 0), Number(e, "float", 0), Text(e, "string")});
        }
    }

    Curve CurveOf(json_object* key) {
        json_object* c = Member(key, "curve");
        Curve curve;
        if (!c) return curve;
        if (json_object_is_type(c, json_type_string)) {
            if (std::strcmp(json_object_get_string(c), "stepped") == 0) curve.kind = 1;
            return curve;
        }
        std::vector<float> points;
        if (json_object_is_type(c, json_type_array)) {
            points = Floats(c);
        } else {
            points = {Number(key, "curve", 0), Number(key, "c2", 0), Number(key, "c3", 1), Number(key, "c4", 1)};
        }
        if (points.size() != 4) Fail("a bezier curve without four numbers");
        curve.kind = 2;
        curve.cx1 = std::fmin(std::fmax(points[0], 0.0f), 1.0f);
        curve.cy1 = points[1];
        curve.cx2 = std::fmin(std::fmax(points[2], 0.0f), 1.0f);
        curve.cy2 = points[3];
        return curve;
    }
    // Keys with finite, ascending times; the animation's duration grows to the last.
    float Time(json_object* key, float previous, bool first, Animation& a) {
        const float t = Number(key, "time", 0);
        if (t < 0 || (!first && t < previous)) Fail("animation " + a.name + ": key times not ascending");
        a.duration = std::fmax(a.duration, t);
        return t;
    }
    void Keys(json_object* keys, Timeline& line, Animation& a, const char* x, const char* y, float fallback) {
        float previous = 0;
        for (size_t i = 0; i < Length(keys); ++i) {
            json_object* k = At(keys, i);
            Key key;
            key.time = previous = Time(k, previous, i == 0, a);
            key.curve = CurveOf(k);
            if (line.kind == Timeline::Rotate) {
                key.values[0] = Number(k, "angle", Number(k, "value", 0));
            } else if (line.kind == Timeline::Colour) {
                const Colour c = ColourOf(Text(k, "color", "ffffffff"));
                key.values = {c.r, c.g, c.b, c.a};
            } else {
                key.values[0] = Number(k, x, fallback);
                key.values[1] = Number(k, y, fallback);
            }
            line.keys.push_back(key);
        }
    }
    void BoneTimelines(json_object* bones, Animation& a) {
        if (!bones) return;
        RequireObject(bones, "animation " + a.name + ": bones");
        json_object_object_foreach(bones, boneName, timelines) {
            const int bone = d_.FindBone(boneName);
            if (bone < 0) Fail("animation " + a.name + ": no bone " + boneName);
            RequireObject(timelines, "animation " + a.name + ": bone " + boneName);
            json_object_object_foreach(timelines, kind, keys) {
                Timeline line{.target = bone};
                const std::string k = kind;
                float fallback = 0;
                if (k == "rotate") line.kind = Timeline::Rotate;
                else if (k == "translate") line.kind = Timeline::Translate;
                else if (k == "scale") line.kind = Timeline::Scale, fallback = 1;
                else if (k == "shear") line.kind = Timeline::Shear;
                else {
                    d_.skipped.push_back("bone timeline " + k);
                    continue;
                }
                if (!json_object_is_type(keys, json_type_array)) Fail("animation " + a.name + ": keys are not an array");
                Keys(keys, line, a, "x", "y", fallback);
                a.timelines.push_back(std::move(line));
            }
        }
    }
    void SlotTimelines(json_object* slots, Animation& a) {
        if (!slots) return;
        RequireObject(slots, "animation " + a.name + ": slots");
        json_object_object_foreach(slots, slotName, timelines) {
            const int slot = d_.FindSlot(slotName);
            if (slot < 0) Fail("animation " + a.name + ": no slot " + slotName);
            RequireObject(timelines, "animation " + a.name + ": slot " + slotName);
            json_object_object_foreach(timelines, kind, keys) {
                const std::string k = kind;
                if (!json_object_is_type(keys, json_type_array)) Fail("animation " + a.name + ": keys are not an array");
                Timeline line{.target = slot};
                if (k == "attachment") {
                    line.kind = Timeline::Attachment;
                    float previous = 0;
                    for (size_t i = 0; i < Length(keys); ++i) {
                        previous = Time(At(keys, i), previous, i == 0, a);
                        line.keys.push_back(Key{.time = previous});
                        line.names.push_back(Text(At(keys, i), "name"));
                    }
                } else if (k == "color") {
                    line.kind = Timeline::Colour;
                    Keys(keys, line, a, "", "", 0);
                } else {
                    d_.skipped.push_back("slot timeline " + k);
                    continue;
                }
                a.timelines.push_back(std::move(line));
            }
        }
    }
    void DrawOrder(json_object* keys, Animation& a) {
        float previous = 0;
        for (size_t i = 0; i < Length(keys); ++i) {
            json_object* k = At(keys, i);
            DrawOrderKey key{.time = previous = Time(k, previous, i == 0, a)};
            if (json_object* offsets = Array(k, "offsets")) {
                key.order = Reorder(offsets, a);
            }
            a.drawOrder.push_back(std::move(key));
        }
    }
    // Slots moved by their offsets, the rest keeping their order in the gaps.
    std::vector<int> Reorder(json_object* offsets, const Animation& a) {
        const int n = static_cast<int>(d_.slots.size());
        std::vector<int> order(static_cast<size_t>(n), -1), unchanged;
        int original = 0;
        for (size_t i = 0; i < Length(offsets); ++i) {
            json_object* o = At(offsets, i);
            const int slot = d_.FindSlot(Text(o, "slot"));
            const int offset = Integer(o, "offset", 0);
            if (slot < original || offset < -n || offset > n) Fail("animation " + a.name + ": bad draw order offset");
            while (original < slot)
                unchanged.push_back(original++);
            const long target = static_cast<long>(original) + offset;
            if (target < 0 || target >= n || order[static_cast<size_t>(target)] != -1)
                Fail("animation " + a.name + ": bad draw order offset");
            order[static_cast<size_t>(target)] = original++;
        }
        while (original < n)
            unchanged.push_back(original++);
        size_t next = unchanged.size();
        for (int i = n - 1; i >= 0; --i)
            if (order[static_cast<size_t>(i)] == -1) order[static_cast<size_t>(i)] = unchanged[--next];
        return order;
    }
    void EventKeys(json_object* keys, Animation& a) {
        float previous = 0;
        for (size_t i = 0; i < Length(keys); ++i) {
            json_object* k = At(keys, i);
            EventKey key{.time = previous = Time(k, previous, i == 0, a)};
            const std::string name = Text(k, "name");
            key.event = -1;
            for (size_t e = 0; e < d_.events.size(); ++e)
                if (d_.events[e].name == name) key.event = static_cast<int>(e);
            if (key.event < 0) Fail("animation " + a.name + ": no event " + name);
            const EventData& data = d_.events[static_cast<size_t>(key.event)];
            key.intValue = Integer(k, "int", data.intValue);
            key.floatValue = Number(k, "float", data.floatValue);
            key.stringValue = Text(k, "string", data.stringValue);
            a.events.push_back(std::move(key));
        }
    }
    void Animations(json_object* animations) {
        if (!animations) return;
        if (!json_object_is_type(animations, json_type_object)) Fail("\"animations\" is not an object");
        json_object_object_foreach(animations, name, body) {
            Animation a{.name = name};
            BoneTimelines(Member(body, "bones"), a);
            SlotTimelines(Member(body, "slots"), a);
            DrawOrder(Array(body, "drawOrder") ? Array(body, "drawOrder") : Array(body, "draworder"), a);
            EventKeys(Array(body, "events"), a);
            for (const char* key : {"deform", "ik", "transform", "path"})
                if (Member(body, key)) d_.skipped.push_back(std::string(key) + " keys of animation " + a.name);
            d_.animations.push_back(std::move(a));
        }
    }

    const Atlas& atlas_;
    SkeletonData& d_;
};
} // namespace

std::unique_ptr<SkeletonData> SkeletonJson_Read(const char* text, size_t length, const Atlas& atlas,
                                                std::string& error) {
    if (length > 0x7FFFFFFF) {
        error = "the skeleton text is too long";
        return nullptr;
    }
    json_tokener* tokener = json_tokener_new();
    json_object* root = json_tokener_parse_ex(tokener, text, static_cast<int>(length));
    const bool complete = json_tokener_get_error(tokener) == json_tokener_success;
    json_tokener_free(tokener);
    if (!root || !complete) {
        json_object_put(root);
        error = "the skeleton is not valid JSON";
        return nullptr;
    }
    auto data = std::make_unique<SkeletonData>();
    try {
        JsonReader(atlas, *data).Read(root);
    } catch (const ReadError& e) {
        error = e.what;
        data.reset();
    }
    json_object_put(root);
    return data;
}

} // namespace spine
