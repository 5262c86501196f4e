// The skeleton JSON reader (the subset and the checks are listed in Spine_Data.h): the value
// readers, the skeleton's bones, slots, skins and attachments, and the entry point.
#include <cmath>

#include "Shim/Spine/Spine_JsonRead.h"

namespace spine::json {

// Never returns: the throw unwinds whatever reader is running, so callers use the value just
// tested without an else branch. SkeletonJson_Read catches the ReadError and hands its text out as
// the error.
void Fail(const std::string& what) {
    throw ReadError{what};
}

// Takes a null o, or one that is not an object, and gives null for it, so lookups can be chained
// without tests between them. json-c holds a JSON null as a null pointer, so a key set to null
// reads the same as a missing one. The result is borrowed from the tree and must not be released.
json_object* Member(json_object* o, const char* key) {
    json_object* v = nullptr;
    return o && json_object_is_type(o, json_type_object) && json_object_object_get_ex(o, key, &v) ? v : nullptr;
}
float Number(json_object* o, const char* key, float fallback) {
    json_object* v = Member(o, key);
    if (!v) return fallback;
    if (!json_object_is_type(v, json_type_double) && !json_object_is_type(v, json_type_int))
        Fail(std::string("\"") + key + "\" is not a number");
    // json-c reads the words NaN and Infinity as numbers, so the type test above does not keep
    // them out; this one does.
    const double d = json_object_get_double(v);
    if (!std::isfinite(d)) Fail(std::string("\"") + key + "\" is not finite");
    return static_cast<float>(d);
}
int Integer(json_object* o, const char* key, int fallback) {
    const float v = Number(o, key, static_cast<float>(fallback));
    // 2147483520 is the largest float below 2^31. The next one up would not fit an int, so the
    // bound has to be tested before the cast.
    if (v != std::floor(v) || std::fabs(v) > 2147483520.0f) Fail(std::string("\"") + key + "\" is not an integer");
    return static_cast<int>(v);
}
bool Flag(json_object* o, const char* key, bool fallback) {
    json_object* v = Member(o, key);
    if (!v) return fallback;
    if (!json_object_is_type(v, json_type_boolean)) Fail(std::string("\"") + key + "\" is not true or false");
    return json_object_get_boolean(v) != 0;
}
std::string Text(json_object* o, const char* key, const std::string& fallback) {
    json_object* v = Member(o, key);
    if (!v || json_object_is_type(v, json_type_null)) return fallback;
    if (!json_object_is_type(v, json_type_string)) Fail(std::string("\"") + key + "\" is not a string");
    return json_object_get_string(v);
}
// Null stands for a missing list and is not an error. Length counts it as 0, so loops over an
// optional list simply do not run.
json_object* Array(json_object* o, const char* key) {
    json_object* v = Member(o, key);
    if (v && !json_object_is_type(v, json_type_array)) Fail(std::string("\"") + key + "\" is not an array");
    return v;
}
void RequireObject(json_object* o, const std::string& what) {
    if (!json_object_is_type(o, json_type_object)) Fail(what + " is not an object");
}
size_t Length(json_object* array) {
    return array ? json_object_array_length(array) : 0;
}
json_object* At(json_object* array, size_t i) {
    return json_object_array_get_idx(array, i);
}

// Six digits leave alpha at 1. "ff8000" gives 1, 128/255 = 0.502, 0 and 1.
Colour ColourOf(const std::string& hex) {
    if (hex.size() != 8 && hex.size() != 6) Fail("colour \"" + hex + "\" is not rrggbbaa");
    float c[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < hex.size() / 2; ++i) {
        char* end = nullptr;
        const std::string byte = hex.substr(i * 2, 2);
        const long v = std::strtol(byte.c_str(), &end, 16);
        // strtol stops at the first character that is no hex digit, so anything left before the
        // terminator means a bad pair, as in "f" followed by "g".
        if (*end) Fail("colour \"" + hex + "\" is not rrggbbaa");
        c[i] = static_cast<float>(v) / 255.0f;
    }
    return {c[0], c[1], c[2], c[3]};
}

// Indices and counts mixed into a list come through as floats too, which is why the callers test
// them against floor before casting. A missing list gives an empty vector.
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

// The order matters: slots look up bones by name, skins look up slots, and weighted vertices are
// checked against the number of bones, so each list must be complete before the next step. Any
// failure leaves the data half filled, for the caller to throw away.
void JsonReader::Read(json_object* root) {
    if (!json_object_is_type(root, json_type_object)) Fail("the skeleton is not a JSON object");
    json_object* skeleton = Member(root, "skeleton");
    d_.hash = Text(skeleton, "hash");
    d_.version = Text(skeleton, "spine");
    // Only the first character counts: "4.2" gives 4, while "3.8" or a missing version gives 3.
    d_.major = !d_.version.empty() && d_.version[0] >= '4' && d_.version[0] <= '9' ? d_.version[0] - '0' : 3;
    d_.width = Number(skeleton, "width", 0);
    d_.height = Number(skeleton, "height", 0);
    Bones(Array(root, "bones"));
    Slots(Array(root, "slots"));
    Constraints(root);
    Skins(Member(root, "skins"));
    Events(Member(root, "events"));
    Animations(Member(root, "animations"));
}

int JsonReader::BoneNamed(const std::string& name, const std::string& what) const {
    const int bone = d_.FindBone(name);
    if (bone < 0) Fail(what + ": no bone " + name);
    return bone;
}

void JsonReader::Bones(json_object* bones) {
    if (Length(bones) == 0) Fail("no bones");
    for (size_t i = 0; i < Length(bones); ++i) {
        json_object* b = At(bones, i);
        BoneData bone;
        bone.name = Text(b, "name");
        if (bone.name.empty()) Fail("a bone without a name");
        const std::string parent = Text(b, "parent");
        if (!parent.empty()) {
            // The bone itself is pushed at the end of the pass, so the search sees only earlier
            // bones. A parent's index is therefore below its child's, and no bone can be its own
            // ancestor.
            bone.parent = d_.FindBone(parent);
            if (bone.parent < 0) Fail("bone " + bone.name + ": parent " + parent + " is not an earlier bone");
        } else if (i > 0) {
            // Only the first bone may go without a parent, so the skeleton has a single root, at
            // index 0.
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
        bone.skinRequired = Flag(b, "skin", false);
        static const char* const kModes[] = {"normal", "onlyTranslation", "noRotationOrReflection", "noScale",
                                             "noScaleOrReflection"};
        // "inherit" wins when both keys are present; "transform" is read as its fallback, and
        // "normal" stands when neither is there.
        bone.inherit = ModeOf<Inherit>(Text(b, "inherit", Text(b, "transform", "normal")), kModes,
                                       "bone " + bone.name + ": transform mode", d_.skipped);
        d_.bones.push_back(bone);
    }
}

void JsonReader::Slots(json_object* slots) {
    for (size_t i = 0; i < Length(slots); ++i) {
        json_object* s = At(slots, i);
        SlotData slot;
        slot.name = Text(s, "name");
        const std::string bone = Text(s, "bone");
        slot.bone = d_.FindBone(bone);
        if (slot.name.empty() || slot.bone < 0) Fail("slot " + slot.name + ": no bone " + bone);
        slot.colour = ColourOf(Text(s, "color", "ffffffff"));
        // Kept as a name and not checked here, since the skins that hold the attachments are read
        // later.
        slot.attachment = Text(s, "attachment");
        slot.blend = Text(s, "blend", "normal");
        d_.slots.push_back(slot);
    }
}

// Takes two layouts: an array of objects that carry their own name and attachments, or one object
// whose keys are the skin names. The second has no object for the skin itself, so Skin gets null
// there and reads no further lists.
void JsonReader::Skins(json_object* skins) {
    if (!skins) return;
    if (json_object_is_type(skins, json_type_array)) {
        for (size_t i = 0; i < Length(skins); ++i)
            Skin(Text(At(skins, i), "name"), At(skins, i), Member(At(skins, i), "attachments"));
    } else if (json_object_is_type(skins, json_type_object)) {
        json_object_object_foreach(skins, name, attachments) Skin(name, nullptr, attachments);
    } else {
        Fail("\"skins\" is neither an array nor an object");
    }
    d_.defaultSkin = d_.FindSkin("default");
    // Puts the default skin first: found at 2, it changes places with skin 0 and the index becomes
    // 0. Skin indices taken before this point would no longer hold. Without a default skin the
    // index stays negative and the order is unchanged.
    if (d_.defaultSkin > 0) std::swap(d_.skins[0], d_.skins[static_cast<size_t>(d_.defaultSkin)]);
    if (d_.defaultSkin >= 0) d_.defaultSkin = 0;
}

void JsonReader::Skin(const std::string& name, json_object* skin, json_object* slots) {
    if (name.empty()) Fail("a skin without a name");
    // Qualified because inside the class the plain name means this method, not the type.
    spine::Skin out{name, {}};
    if (skin) SkinLists(skin, out);
    if (slots) {
        if (!json_object_is_type(slots, json_type_object)) Fail("skin " + name + ": attachments are not an object");
        json_object_object_foreach(slots, slotName, entries) {
            const int slot = d_.FindSlot(slotName);
            if (slot < 0) Fail("skin " + name + ": no slot " + slotName);
            if (!json_object_is_type(entries, json_type_object)) Fail("skin " + name + ": bad slot " + slotName);
            json_object_object_foreach(entries, attachmentName, a) {
                // A null result is a kind that is not supported, already noted in the skipped
                // list; the rest of the skin is still read.
                if (auto made = MakeAttachment(attachmentName, a)) out.entries.push_back({slot, std::move(made)});
            }
        }
    }
    d_.skins.push_back(std::move(out));
}

std::shared_ptr<Attachment> JsonReader::MakeAttachment(const std::string& name, json_object* a) {
    auto out = std::make_shared<Attachment>();
    out->name = name;
    // The key in the skin stays the attachment's name, while the region is sought by "path", then
    // "name", then the key. An entry "head" with "name" set to "head2" and no path uses region
    // "head2".
    out->path = Text(a, "path", Text(a, "name", name));
    const std::string type = Text(a, "type", "region");
    // Read before the kind is known, so a malformed colour fails the whole read even on an
    // attachment that would be skipped.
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
        Mesh(name, a, *out);
    } else if (type == "boundingbox") {
        out->kind = AttachmentKind::BoundingBox;
        const float count = Number(a, "vertexCount", 0);
        // The range is tested while the count is still a float, so the cast below cannot overflow.
        if (count < 3 || count > 65536 || count != std::floor(count)) Fail("bounding box " + name + ": bad vertex count");
        Vertices(name, Floats(Array(a, "vertices")), static_cast<int>(count), out->vertices);
    } else if (type == "path") {
        PathAttachment(name, a, *out);
    } else {
        d_.skipped.push_back(type + " attachment " + name);
        return nullptr;
    }
    // The attachment is kept as a plain one; only its sequence is dropped and noted.
    if (Member(a, "sequence")) d_.skipped.push_back("sequence of attachment " + name);
    return out;
}

void JsonReader::Mesh(const std::string& name, json_object* a, Attachment& out) {
    out.kind = AttachmentKind::Mesh;
    out.region = FindRegion(out.path);
    const std::vector<float> uvs = Floats(Array(a, "uvs"));
    if (uvs.empty() || uvs.size() % 2) Fail("mesh " + name + ": bad uvs");
    // The uvs set the vertex count, two numbers each: 8 values make 4 vertices. Vertices needs
    // this count to tell weighted lists from unweighted ones, and the triangle indices are held
    // below it.
    const int count = static_cast<int>(uvs.size() / 2);
    Vertices(name, Floats(Array(a, "vertices")), count, out.vertices);
    for (const float t : Floats(Array(a, "triangles"))) {
        if (t < 0 || t >= static_cast<float>(count) || t != std::floor(t)) Fail("mesh " + name + ": triangle index out of range");
        out.triangles.push_back(static_cast<uint16_t>(t));
    }
    if (out.triangles.size() % 3) Fail("mesh " + name + ": triangles not in threes");
    // Region uvs to page uvs.
    const AtlasRegion& r = *out.region;
    for (int i = 0; i < count; ++i) {
        const float u = uvs[static_cast<size_t>(2 * i)], v = uvs[static_cast<size_t>(2 * i + 1)];
        // A rotated region lies on its side in the page: the mesh's v runs along the page's u, and
        // its u runs backwards along the page's v. With the region at u 0.5 to 0.75 and v 0 to
        // 0.5, the point (0.25, 0.5) lands at (0.625, 0.375). The pairs are pushed in vertex
        // order, which the triangle indices rely on.
        if (r.rotate) {
            out.meshUvs.push_back(r.u + v * (r.u2 - r.u));
            out.meshUvs.push_back(r.v + (1 - u) * (r.v2 - r.v));
        } else {
            out.meshUvs.push_back(r.u + u * (r.u2 - r.u));
            out.meshUvs.push_back(r.v + v * (r.v2 - r.v));
        }
    }
    out.hull = Integer(a, "hull", 0);
}

// Three vertices a point; a closed path has a curve a point, an open one a curve fewer, and a length
// for each.
void JsonReader::PathAttachment(const std::string& name, json_object* a, Attachment& out) {
    out.kind = AttachmentKind::Path;
    out.closed = Flag(a, "closed", false);
    out.constantSpeed = Flag(a, "constantSpeed", true);
    const float count = Number(a, "vertexCount", 0);
    if (count < 6 || count > 65535 || count != std::floor(count) || std::fmod(count, 3.0f) != 0)
        Fail("path " + name + ": bad vertex count");
    Vertices(name, Floats(Array(a, "vertices")), static_cast<int>(count), out.vertices);
    out.lengths = Floats(Array(a, "lengths"));
    // 12 vertices are 4 points: 4 curves when closed, 3 when open. The minimum of 6 vertices
    // leaves an open path at least one.
    const size_t curves = static_cast<size_t>(count) / 3 - (out.closed ? 0 : 1);
    if (out.lengths.size() < curves) Fail("path " + name + ": fewer lengths than curves");
    // Extra lengths are dropped before the order is checked, so the list ends up with exactly one
    // per curve.
    out.lengths.resize(curves);
    // The lengths are checked as running totals: 10, 25, 25 passes, 10, 8 fails, and the first may
    // not be negative.
    for (size_t i = 0; i < curves; ++i)
        if (out.lengths[i] < (i ? out.lengths[i - 1] : 0)) Fail("path " + name + ": lengths not ascending");
}

// Never gives null, so Mesh can dereference the result at once. Attachments keep the atlas's
// pointer rather than a copy of the region, so that region must stay in place while the skeleton
// data is in use.
const AtlasRegion* JsonReader::FindRegion(const std::string& path) {
    const AtlasRegion* r = atlas_.FindRegion(path);
    if (!r) Fail("region " + path + " is not in the atlas");
    return r;
}

// Unweighted when there are exactly two values per vertex; else weighted runs, every bone index
// checked.
void JsonReader::Vertices(const std::string& name, std::vector<float> values, int count, VertexData& out) {
    out.count = count;
    // A weighted vertex takes at least five values, a bone count and four for one bone, so a
    // well-formed weighted list can never have this size.
    if (values.size() == static_cast<size_t>(count) * 2) {
        out.values = std::move(values);
        return;
    }
    out.weighted = true;
    size_t at = 0;
    for (int v = 0; v < count; ++v) {
        if (at >= values.size()) Fail(name + ": fewer weighted vertices than its count");
        const float bones = values[at++];
        // The count is compared with the list's size before it is cast and multiplied, so a huge
        // value cannot overflow the sum that follows. A vertex with 2 bones takes 1 + 2 * 4 = 9
        // values.
        if (bones < 1 || bones != std::floor(bones) || bones > static_cast<float>(values.size()) ||
            at + static_cast<size_t>(bones) * 4 > values.size())
            Fail(name + ": bad weighted vertex");
        for (int b = 0; b < static_cast<int>(bones); ++b, at += 4) {
            const float bone = values[at];
            if (bone < 0 || bone >= static_cast<float>(d_.bones.size()) || bone != std::floor(bone))
                Fail(name + ": weighted vertex names no bone");
        }
    }
    // Leftover values mean the runs and the vertex count disagree, so the list is refused rather
    // than cut short.
    if (at != values.size()) Fail(name + ": more vertex values than its count");
    out.values = std::move(values);
}

void JsonReader::Events(json_object* events) {
    if (!events) return;
    if (!json_object_is_type(events, json_type_object)) Fail("\"events\" is not an object");
    json_object_object_foreach(events, name, e) {
        // These are the event's own values; whatever it leaves out becomes 0 or empty text.
        d_.events.push_back({name, Integer(e, "int", 0), Number(e, "float", 0), Text(e, "string")});
    }
}

} // namespace spine::json

namespace spine {

// Returns null and sets error on failure; on success error is left as it was. The parsed tree is
// owned here and released on every return after parsing, which works because the reader copies
// names and numbers out of it.
std::unique_ptr<SkeletonData> SkeletonJson_Read(const char* text, size_t length, const Atlas& atlas,
                                                std::string& error) {
    // The tokener takes its length as an int, so a longer text would be cut or turn negative in
    // the cast.
    if (length > 0x7FFFFFFF) {
        error = "the skeleton text is too long";
        return nullptr;
    }
    json_tokener* tokener = json_tokener_new();
    json_object* root = json_tokener_parse_ex(tokener, text, static_cast<int>(length));
    // Has to be read before the tokener is freed. Text that stops midway, such as an unclosed
    // bracket, reports that more is expected instead of success, and so is refused.
    const bool complete = json_tokener_get_error(tokener) == json_tokener_success;
    json_tokener_free(tokener);
    // The text "null" parses without error but gives a null root, so both tests are needed.
    // json_object_put accepts null.
    if (!root || !complete) {
        json_object_put(root);
        error = "the skeleton is not valid JSON";
        return nullptr;
    }
    auto data = std::make_unique<SkeletonData>();
    try {
        json::JsonReader(atlas, *data).Read(root);
    } catch (const json::ReadError& e) {
        error = e.what;
        // Drops what was read before the failure, so a caller never receives a partly filled
        // skeleton.
        data.reset();
    }
    json_object_put(root);
    return data;
}

} // namespace spine
