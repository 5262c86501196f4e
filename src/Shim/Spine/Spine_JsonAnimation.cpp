// The skeleton JSON reader's animations: bone, slot, constraint and deform timelines, draw order
// and event keys, each key's time checked and its curve read (3.x: one a key, 4.x: one a value).
#include <algorithm>
#include <cmath>
#include <cstring>

#include "Shim/Spine/Spine_JsonRead.h"

namespace spine::json {
namespace {
// The key's colour into values[0..3] (alpha 1 for "rrggbb").
void ColourInto(const std::string& hex, Key& key) {
    // ColourOf takes six or eight hex digits, so the same path serves keys with and without alpha.
    const Colour c = ColourOf(hex);
    // Only the four channels are used; the last two entries are zeroed to fill the key's value
    // list.
    key.values = {c.r, c.g, c.b, c.a, 0, 0};
}
} // namespace

// Keys with finite, ascending times; the animation's duration grows to the last.
float JsonReader::Time(json_object* key, float previous, bool first, Animation& a) {
    // A missing time reads as 0, which suits a first key; after a key at 0.5 it fails, since 0 is
    // less than 0.5. Two keys at the same time pass.
    const float t = Number(key, "time", 0);
    if (t < 0 || (!first && t < previous)) Fail("animation " + a.name + ": key times not ascending");
    // Every kind of key comes through here, draw order and events included, so the duration ends
    // at the latest key of the whole animation.
    a.duration = std::fmax(a.duration, t);
    return t;
}

// The caller sets the timeline's first and count before this call, because KeyCurve uses them to
// place and check the curves. The callback fills only the key's values, or a list of its own in
// the timeline.
template <typename Values>
void JsonReader::Keys(json_object* keys, Timeline& line, Animation& a, Values values) {
    if (!json_object_is_type(keys, json_type_array)) Fail("animation " + a.name + ": keys are not an array");
    float previous = 0;
    for (size_t i = 0; i < Length(keys); ++i) {
        json_object* k = At(keys, i);
        Key key;
        // The time read is kept as the bound for the next key.
        key.time = previous = Time(k, previous, i == 0, a);
        values(k, key);
        // This must come before the push below: KeyCurve takes the number of keys already stored
        // as this key's index.
        KeyCurve(k, line, key);
        line.keys.push_back(key);
    }
    // 4.x curves: the control points' times as fractions of their key's time to the next key.
    for (size_t k = 0; k + 1 < line.keys.size() && !line.curves.empty(); ++k) {
        // This needs a second pass because a key's curve spans to the next key's time, unknown
        // while the key itself is read. The last key has no next one, so its curve stays as read.
        // In 3.x the curves list is empty and the loop ends at once.
        const float from = line.keys[k].time, span = line.keys[k + 1].time - from;
        for (size_t v = 0; v < static_cast<size_t>(kKeyValues); ++v) {
            Curve& c = line.curves[k * kKeyValues + v];
            // Kind 3 marks a 4.x bezier; stepped and default curves have no control points to
            // convert.
            if (c.kind != 3) continue;
            // With keys at 0.5 and 1.5, a control time of 0.75 becomes (0.75 - 0.5) / 1 = 0.25.
            // Keys at equal times have no span to divide by, so the fraction is 0. Only the times
            // are scaled; cy1 and cy2 remain in the value's own units.
            c.cx1 = span > 0 ? std::clamp((c.cx1 - from) / span, 0.0f, 1.0f) : 0;
            c.cx2 = span > 0 ? std::clamp((c.cx2 - from) / span, 0.0f, 1.0f) : 0;
        }
    }
}

// 3.x: the key's curve for all its values. 4.x: "stepped", or four numbers (two control points'
// times and values) for each value the timeline's keys hold, in their order; values a key holds
// beyond the timeline's (the dark colour) are passed over.
void JsonReader::KeyCurve(json_object* key, Timeline& line, Key& out) {
    // From here on 3.x and 4.x differ in where the curve lives: in the key itself, or in the
    // timeline's curves list.
    if (d_.major < 4) {
        out.curve = CurveOf(key);
        return;
    }
    // Each key owns a row of kKeyValues curves, and value v of key k sits at k * kKeyValues + v.
    // The row is added even when the key names no curve, so that later rows keep their places.
    const size_t at = line.keys.size() * kKeyValues;
    line.curves.resize(at + kKeyValues);
    json_object* c = Member(key, "curve");
    if (!c) return;
    if (json_object_is_type(c, json_type_string)) {
        // Stepping applies to the whole row, whichever values the timeline drives. Another string
        // leaves the row at its default.
        if (std::strcmp(json_object_get_string(c), "stepped") == 0)
            for (size_t v = 0; v < static_cast<size_t>(kKeyValues); ++v)
                line.curves[at + v].kind = 1;
        return;
    }
    if (!json_object_is_type(c, json_type_array)) Fail("a curve that is neither \"stepped\" nor a list");
    const std::vector<float> points = Floats(c);
    // At least four numbers are needed for each driven value, and more are allowed in fours. An
    // "rgb2" timeline counts three values, so 12 numbers are enough; of 24, the last 12 go unread.
    if (points.size() % 4 || points.size() < 4u * line.count) Fail("a bezier curve without four numbers a value");
    // The numbers start at the first driven value but are stored at that value's own index: for
    // "scaley", with first 1 and count 1, points 0 to 3 go to entry 1 of the row.
    for (size_t v = 0; v < line.count; ++v)
        line.curves[at + line.first + v] = {3, points[4 * v], points[4 * v + 1], points[4 * v + 2], points[4 * v + 3]};
}

// Handles the 3.x forms of a curve: absent, "stepped", a list of four numbers, or loose members.
// The result's kind is 1 for stepped and 2 for a bezier, whose control points are fractions
// already and so need no conversion in Keys.
Curve JsonReader::CurveOf(json_object* key) {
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
        // In the loose form "curve" is itself the first number and the others have defaults:
        // "curve" 0.25 with "c3" 0.75 gives the points (0.25, 0) and (0.75, 1).
        points = {Number(key, "curve", 0), Number(key, "c2", 0), Number(key, "c3", 1), Number(key, "c4", 1)};
    }
    if (points.size() != 4) Fail("a bezier curve without four numbers");
    curve.kind = 2;
    // Held to 0..1, the control times keep the curve from running backwards in time. The value
    // parts are not held, so a curve may overshoot its keys.
    curve.cx1 = std::fmin(std::fmax(points[0], 0.0f), 1.0f);
    curve.cy1 = points[1];
    curve.cx2 = std::fmin(std::fmax(points[2], 0.0f), 1.0f);
    curve.cy2 = points[3];
    return curve;
}

void JsonReader::BoneTimelines(json_object* bones, Animation& a) {
    if (!bones) return;
    RequireObject(bones, "animation " + a.name + ": bones");
    // One row for each timeline name. The values driven are first to first + count - 1, and
    // fallback replaces a number missing from a key: 0 for turns, moves and shears, 1 for scales.
    struct Kind {
        const char* name;
        Timeline::Kind kind;
        uint8_t first, count;
        float fallback;
    };
    // The one-axis names share their kind with the two-axis one and differ only in first and
    // count, so "translatey" writes values[1] and leaves x undriven.
    static const Kind kKinds[] = {
        {"rotate", Timeline::Rotate, 0, 1, 0},       {"translate", Timeline::Translate, 0, 2, 0},
        {"translatex", Timeline::Translate, 0, 1, 0}, {"translatey", Timeline::Translate, 1, 1, 0},
        {"scale", Timeline::Scale, 0, 2, 1},          {"scalex", Timeline::Scale, 0, 1, 1},
        {"scaley", Timeline::Scale, 1, 1, 1},         {"shear", Timeline::Shear, 0, 2, 0},
        {"shearx", Timeline::Shear, 0, 1, 0},         {"sheary", Timeline::Shear, 1, 1, 0},
    };
    json_object_object_foreach(bones, boneName, timelines) {
        // An unknown bone fails the whole read, whereas an unknown timeline kind below is only
        // noted in the skipped list.
        const int bone = BoneNamed(boneName, "animation " + a.name);
        RequireObject(timelines, "animation " + a.name + ": bone " + boneName);
        json_object_object_foreach(timelines, kind, keys) {
            const Kind* k = std::find_if(std::begin(kKinds), std::end(kKinds),
                                         [&](const Kind& c) { return std::strcmp(c.name, kind) == 0; });
            if (k == std::end(kKinds)) {
                d_.skipped.push_back(std::string("bone timeline ") + kind);
                continue;
            }
            Timeline line{.kind = k->kind, .target = bone, .first = k->first, .count = k->count};
            // Set only for rotation keys of skeletons before 4.x; it must be in place before the
            // line is moved into the animation.
            line.shortestTurn = k->kind == Timeline::Rotate && d_.major < 4;
            Keys(keys, line, a, [&](json_object* key, Key& out) {
                if (k->kind == Timeline::Rotate) {
                    // The key may hold "angle" instead of "value"; "value" wins when both are
                    // there.
                    out.values[0] = Number(key, "value", Number(key, "angle", 0));
                } else if (k->count == 2) {
                    out.values[0] = Number(key, "x", k->fallback);
                    out.values[1] = Number(key, "y", k->fallback);
                } else {
                    // The single number goes to its axis's index, where KeyCurve also puts its
                    // curve: a "sheary" value of 10 becomes values[1].
                    out.values[k->first] = Number(key, "value", k->fallback);
                }
            });
            a.timelines.push_back(std::move(line));
        }
    }
}

void JsonReader::SlotTimelines(json_object* slots, Animation& a) {
    if (!slots) return;
    RequireObject(slots, "animation " + a.name + ": slots");
    json_object_object_foreach(slots, slotName, timelines) {
        const int slot = d_.FindSlot(slotName);
        if (slot < 0) Fail("animation " + a.name + ": no slot " + slotName);
        RequireObject(timelines, "animation " + a.name + ": slot " + slotName);
        json_object_object_foreach(timelines, kind, keys) {
            const std::string k = kind;
            // Checked before the kind is looked at, so even a kind that would be skipped must hold
            // an array.
            if (!json_object_is_type(keys, json_type_array)) Fail("animation " + a.name + ": keys are not an array");
            Timeline line{.kind = Timeline::Colour, .target = slot};
            if (k == "attachment") {
                line.kind = Timeline::Attachment;
                float previous = 0;
                // Attachment keys have neither values nor curves, so they bypass Keys, but their
                // times go through the same check. The name at index i belongs to the key at index
                // i, so both lists must grow together.
                for (size_t i = 0; i < Length(keys); ++i) {
                    previous = Time(At(keys, i), previous, i == 0, a);
                    line.keys.push_back(Key{.time = previous});
                    line.names.push_back(Text(At(keys, i), "name"));
                }
            } else if (k == "color" || k == "rgba" || k == "rgb" || k == "alpha" || k == "twoColor" || k == "rgba2" ||
                       k == "rgb2") {
                ColourTimeline(k, keys, line, a);
            } else {
                d_.skipped.push_back("slot timeline " + k);
                // The line built above is dropped here and never reaches the animation.
                continue;
            }
            a.timelines.push_back(std::move(line));
        }
    }
}

// Colour keys: all four channels, the colour alone or the alpha alone; of two-colour keys the
// light colour (the dark one is not drawn).
void JsonReader::ColourTimeline(const std::string& kind, json_object* keys, Timeline& line, Animation& a) {
    const bool two = kind == "twoColor" || kind == "rgba2" || kind == "rgb2";
    if (two) d_.skipped.push_back("the dark colour of " + kind + " keys");
    // Channels sit at 0 to 3 with alpha last. "alpha" drives only index 3, "rgb" and "rgb2" drive
    // 0 to 2, and the rest drive all four. Both fields must be set before Keys, which sizes the
    // curves by them.
    line.first = kind == "alpha" ? 3 : 0;
    line.count = kind == "alpha" ? 1 : kind == "rgb" || kind == "rgb2" ? 3 : 4;
    Keys(keys, line, a, [&](json_object* key, Key& out) {
        if (kind == "alpha") {
            out.values[3] = Number(key, "value", 0);
        } else {
            // For the kinds without alpha, ColourInto still writes an alpha of 1, but it lies
            // outside count. A missing colour reads as opaque white.
            ColourInto(Text(key, two ? "light" : "color", line.count == 4 ? "ffffffff" : "ffffff"), out);
        }
    });
}

void JsonReader::ConstraintTimelines(json_object* body, Animation& a) {
    // Walks one group of constraints: find turns a name into its index in the skeleton's list, and
    // read takes that index with the constraint's keys. An absent group is passed over; an unknown
    // name fails.
    const auto each = [&](const char* key, auto find, auto read) {
        json_object* constraints = Member(body, key);
        if (!constraints) return;
        RequireObject(constraints, "animation " + a.name + ": " + key);
        json_object_object_foreach(constraints, name, keys) {
            const int index = find(name);
            if (index < 0) Fail("animation " + a.name + ": no " + key + " constraint " + name);
            read(index, keys);
        }
    };
    each("ik", [this](const char* n) { return IndexByName(d_.ik, n); }, [&](int index, json_object* keys) {
        // Count covers mix and softness alone, so a 4.x curve needs eight numbers. The three flags
        // that follow them in the values have no curves.
        Timeline line{.kind = Timeline::Ik, .target = index, .count = 2};
        Keys(keys, line, a, [](json_object* key, Key& out) {
            // The bend is stored as 1 or -1, the same signs the constraint's own bendDirection
            // takes.
            out.values = {Number(key, "mix", 1), Number(key, "softness", 0), Flag(key, "bendPositive", true) ? 1.0f : -1.0f,
                          Flag(key, "compress", false) ? 1.0f : 0.0f, Flag(key, "stretch", false) ? 1.0f : 0.0f, 0};
        });
        a.timelines.push_back(std::move(line));
    });
    each("transform", [this](const char* n) { return IndexByName(d_.transform, n); }, [&](int index, json_object* keys) {
        Timeline line{.kind = Timeline::Transform, .target = index, .count = kTransformMixes};
        Keys(keys, line, a, [](json_object* key, Key& out) {
            // The 3.x names serve as fallbacks for the 4.x ones, and y falls back to x:
            // "translateMix" 0.5 alone gives 0.5 for both axes, while "mixX" 0.2 alone gives 0.2
            // for both.
            const float translate = Number(key, "translateMix", 1), scale = Number(key, "scaleMix", 1);
            const float x = Number(key, "mixX", translate), scaleX = Number(key, "mixScaleX", scale);
            out.values = {Number(key, "mixRotate", Number(key, "rotateMix", 1)), x, Number(key, "mixY", x), scaleX,
                          Number(key, "mixScaleY", scaleX), Number(key, "mixShearY", Number(key, "shearMix", 1))};
        });
        a.timelines.push_back(std::move(line));
    });
    // A path constraint holds an object of named timelines rather than one list of keys, so it
    // gets a walk of its own.
    each("path", [this](const char* n) { return IndexByName(d_.path, n); },
         [&](int index, json_object* timelines) { PathTimelines(timelines, index, a); });
}

// A path constraint's position, spacing and mix keys.
void JsonReader::PathTimelines(json_object* paths, int target, Animation& a) {
    RequireObject(paths, "animation " + a.name + ": path timelines");
    json_object_object_foreach(paths, kind, keys) {
        const std::string k = kind;
        // Starts as the mix timeline with its three values, rotate, x and y; position and spacing
        // narrow it to one.
        Timeline line{.kind = Timeline::PathMix, .target = target, .count = 3};
        if (k == "position" || k == "spacing") {
            line.kind = k == "position" ? Timeline::PathPosition : Timeline::PathSpacing;
            line.count = 1;
            // When "value" is absent, the number is looked for under the timeline's own name,
            // "position" or "spacing".
            Keys(keys, line, a, [&](json_object* key, Key& out) { out.values[0] = Number(key, "value", Number(key, kind, 0)); });
        } else if (k == "mix") {
            Keys(keys, line, a, [](json_object* key, Key& out) {
                const float x = Number(key, "mixX", Number(key, "translateMix", 1));
                out.values = {Number(key, "mixRotate", Number(key, "rotateMix", 1)), x, Number(key, "mixY", x), 0, 0, 0};
            });
        } else {
            d_.skipped.push_back("path timeline " + k);
            continue;
        }
        a.timelines.push_back(std::move(line));
    }
}

// skin -> slot -> attachment -> keys (3.x and 4.0 "deform"), or -> {"deform": keys} (4.1 "attachments").
void JsonReader::DeformTimelines(json_object* skins, bool perAttachment, Animation& a) {
    // The skeleton's skins and slots must be read already, since their names are looked up here.
    if (!skins) return;
    const std::string what = "animation " + a.name + ": deform";
    RequireObject(skins, what);
    json_object_object_foreach(skins, skinName, slots) {
        const int skin = d_.FindSkin(skinName);
        if (skin < 0) Fail(what + ": no skin " + skinName);
        RequireObject(slots, what + " of skin " + skinName);
        json_object_object_foreach(slots, slotName, attachments) {
            const int slot = d_.FindSlot(slotName);
            if (slot < 0) Fail(what + ": no slot " + slotName);
            RequireObject(attachments, what + " of slot " + slotName);
            json_object_object_foreach(attachments, attachmentName, keys) {
                const spine::Attachment* target = d_.skins[static_cast<size_t>(skin)].Find(slot, attachmentName);
                // A region is refused like a missing attachment, because deform keys move
                // vertices.
                if (!target || target->kind == AttachmentKind::Region)
                    Fail(what + ": no mesh, box or path " + attachmentName + " in slot " + slotName);
                if (!perAttachment) {
                    DeformKeys(keys, *target, slot, a);
                    continue;
                }
                RequireObject(keys, what + " of attachment " + attachmentName);
                // An attachment may have sequence keys without deform ones, so a missing "deform"
                // is no error here.
                if (json_object* deform = Member(keys, "deform")) DeformKeys(deform, *target, slot, a);
                if (Member(keys, "sequence")) d_.skipped.push_back("sequence keys of animation " + a.name);
            }
        }
    }
}

// Each key's vertices: the setup ones moved by the offsets given from "offset" on.
void JsonReader::DeformKeys(json_object* keys, const spine::Attachment& attachment, int slot, Animation& a) {
    Timeline line{.kind = Timeline::Deform, .target = slot};
    // The timeline keeps a pointer, not a copy, so the skin's attachment must stay at its address
    // for as long as the animation is used.
    line.attachment = &attachment;
    const VertexData& setup = attachment.vertices;
    const size_t length = setup.DeformLength();
    Keys(keys, line, a, [&](json_object* key, Key&) {
        // Weighted vertices start from zeros, so their keys hold bare offsets; unweighted ones
        // start from the setup positions, so their keys hold finished positions. Whoever applies
        // the timeline must tell the two apart.
        std::vector<float> vertices = setup.weighted ? std::vector<float>(length, 0) : setup.values;
        const std::vector<float> moved = Floats(Array(key, "vertices"));
        const int offset = Integer(key, "offset", 0);
        // The offset is compared with the length first, so the unsigned subtraction cannot wrap.
        // With a length of 8 and an offset of 6, at most two numbers fit.
        if (offset < 0 || static_cast<size_t>(offset) > length || moved.size() > length - static_cast<size_t>(offset))
            Fail("animation " + a.name + ": deform keys of " + attachment.name + " outside its vertices");
        for (size_t i = 0; i < moved.size(); ++i)
            vertices[static_cast<size_t>(offset) + i] += moved[i];
        // Stored in the timeline, not in the key: Keys calls this once for each key, so
        // vertices[i] goes with keys[i].
        line.vertices.push_back(std::move(vertices));
    });
    a.timelines.push_back(std::move(line));
}

void JsonReader::DrawOrder(json_object* keys, Animation& a) {
    float previous = 0;
    for (size_t i = 0; i < Length(keys); ++i) {
        json_object* k = At(keys, i);
        DrawOrderKey key{.time = previous = Time(k, previous, i == 0, a)};
        // Without offsets the key's order is left unset rather than listing the slots.
        if (json_object* offsets = Array(k, "offsets")) {
            key.order = Reorder(offsets, a);
        }
        a.drawOrder.push_back(std::move(key));
    }
}

// Slots moved by their offsets, the rest keeping their order in the gaps.
std::vector<int> JsonReader::Reorder(json_object* offsets, const Animation& a) {
    // With four slots and slot 0 moved by 2, order[2] becomes 0 and slots 1, 2 and 3 are
    // unchanged. Filling the gaps from the back gives 1, 2, 0, 3.
    const int n = static_cast<int>(d_.slots.size());
    std::vector<int> order(static_cast<size_t>(n), -1), unchanged;
    int original = 0;
    for (size_t i = 0; i < Length(offsets); ++i) {
        json_object* o = At(offsets, i);
        const int slot = d_.FindSlot(Text(o, "slot"));
        const int offset = Integer(o, "offset", 0);
        // Offsets must list their slots in setup order, each once. As original is already past the
        // last slot moved, this one test catches a repeated slot, one out of order and an unknown
        // one (negative).
        if (slot < original || offset < -n || offset > n) Fail("animation " + a.name + ": bad draw order offset");
        // Slots passed over on the way to the next moved one have no offset and wait for the gaps.
        while (original < slot)
            unchanged.push_back(original++);
        const long target = static_cast<long>(original) + offset;
        // The place must lie within the list and not be taken by another moved slot.
        if (target < 0 || target >= n || order[static_cast<size_t>(target)] != -1)
            Fail("animation " + a.name + ": bad draw order offset");
        order[static_cast<size_t>(target)] = original++;
    }
    while (original < n)
        unchanged.push_back(original++);
    // Each slot is either placed or unchanged, so there are exactly as many unchanged slots as
    // gaps and next cannot fall below 0.
    size_t next = unchanged.size();
    for (int i = n - 1; i >= 0; --i)
        if (order[static_cast<size_t>(i)] == -1) order[static_cast<size_t>(i)] = unchanged[--next];
    return order;
}

void JsonReader::EventKeys(json_object* keys, Animation& a) {
    float previous = 0;
    for (size_t i = 0; i < Length(keys); ++i) {
        json_object* k = At(keys, i);
        EventKey key{.time = previous = Time(k, previous, i == 0, a)};
        const std::string name = Text(k, "name");
        key.event = IndexByName(d_.events, name);
        if (key.event < 0) Fail("animation " + a.name + ": no event " + name);
        // The event's own data supplies what the key leaves out, so events must be read before
        // animations.
        const EventData& data = d_.events[static_cast<size_t>(key.event)];
        key.intValue = Integer(k, "int", data.intValue);
        key.floatValue = Number(k, "float", data.floatValue);
        key.stringValue = Text(k, "string", data.stringValue);
        a.events.push_back(std::move(key));
    }
}

void JsonReader::Animations(json_object* animations) {
    if (!animations) return;
    if (!json_object_is_type(animations, json_type_object)) Fail("\"animations\" is not an object");
    json_object_object_foreach(animations, name, body) {
        // The animation is built locally and added only after all its parts have been read, as
        // Fail does not return. Its timelines end up in the order of the calls: bones, slots,
        // constraints, deforms.
        Animation a{.name = name};
        BoneTimelines(Member(body, "bones"), a);
        SlotTimelines(Member(body, "slots"), a);
        // Takes the whole body, because "ik", "transform" and "path" are separate members of it.
        ConstraintTimelines(body, a);
        DeformTimelines(Member(body, "deform"), false, a);
        DeformTimelines(Member(body, "attachments"), true, a);
        // Both spellings of the member are accepted, "drawOrder" first.
        DrawOrder(Array(body, "drawOrder") ? Array(body, "drawOrder") : Array(body, "draworder"), a);
        EventKeys(Array(body, "events"), a);
        d_.animations.push_back(std::move(a));
    }
}

} // namespace spine::json
