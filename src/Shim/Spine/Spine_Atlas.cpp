/*
 * Parses atlas text line by line as a small state machine, then turns the pixel rectangles into
 * texture coordinates. Atlas_Read hands each line to a Reader, which remembers the page and region
 * being filled: a blank line closes both, a line without a colon opens a page or a region, and a
 * line with one sets a field of the innermost open item. Regions are placed only after the last
 * line, when the page sizes are known. That step stands apart so that a caller which changes a
 * page's size can run it again.
 */
#include "Shim/Spine/Spine_Atlas.h"

#include <cstdlib>
#include <sstream>

namespace spine {
namespace {
// The "\r" in the set lets text with CRLF line ends read like text with LF ends, since
// std::getline cuts only at "\n".
std::string Trim(const std::string& s) {
    const size_t first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos) return "";
    return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

// "key: a, b" into key and its comma-separated values; false for a line without a colon.
bool KeyValues(const std::string& line, std::string& key, std::vector<std::string>& values) {
    // Only the first colon splits the line, so later colons stay in the values.
    const size_t colon = line.find(':');
    if (colon == std::string::npos) return false;
    key = Trim(line.substr(0, colon));
    values.clear();
    std::stringstream rest(line.substr(colon + 1));
    // An empty remainder gives no values at all, and a trailing comma adds none: "1," yields one
    // value, while "1,,2" yields three with an empty middle one.
    for (std::string item; std::getline(rest, item, ',');)
        values.push_back(Trim(item));
    return true;
}

// Accepts exactly two whole decimal numbers. The outputs are written only once both have passed,
// so a failure leaves the fields at their old values.
bool Ints(const std::vector<std::string>& values, int& a, int& b) {
    if (values.size() != 2) return false;
    char* end = nullptr;
    const long x = std::strtol(values[0].c_str(), &end, 10);
    // strtol stops at the first character it can't use, so "12px" leaves `end` on the "p" and
    // fails. An empty string also leaves `end` on a terminator, hence the separate test.
    if (*end || values[0].empty()) return false;
    const long y = std::strtol(values[1].c_str(), &end, 10);
    if (*end || values[1].empty()) return false;
    // The bound keeps sums such as x + w in Atlas_PlaceRegions far inside the range of int. It
    // also catches the clamped result strtol gives for a number too large for long.
    if (x < -65536 || x > 65536 || y < -65536 || y > 65536) return false;
    a = static_cast<int>(x);
    b = static_cast<int>(y);
    return true;
}

class Reader {
public:
    Reader(Atlas& atlas, std::string& error) : atlas_(atlas), error_(error) {}

    bool Line(const std::string& raw, int number) {
        number_ = number;
        const std::string line = Trim(raw);
        if (line.empty()) {
            // With both indices at -1, the next bare name starts a page instead of a region.
            page_ = region_ = -1;
            return true;
        }
        std::string key;
        std::vector<std::string> values;
        if (!KeyValues(line, key, values)) {
            if (page_ < 0) {
                atlas_.pages.push_back(AtlasPage{.name = line});
                page_ = static_cast<int>(atlas_.pages.size()) - 1;
            } else {
                // The region stores its page's index, not a pointer, because the page vector may
                // move its items as it grows.
                atlas_.regions.push_back(AtlasRegion{.name = line, .page = page_});
                region_ = static_cast<int>(atlas_.regions.size()) - 1;
            }
            return true;
        }
        // The region is tested first because page_ stays set while the page's regions are read.
        if (region_ >= 0) return RegionField(key, values);
        if (page_ >= 0) return PageField(key, values);
        return Fail("a field before any page");
    }
    // Runs after the last line, so a placement failure is reported with the last line's number.
    bool Finish() {
        const std::string reason = Atlas_PlaceRegions(atlas_);
        return reason.empty() || Fail(reason.c_str());
    }

private:
    // Returns false so that callers can write "check || Fail(reason)".
    bool Fail(const char* what) {
        error_ = "atlas line " + std::to_string(number_) + ": " + what;
        return false;
    }
    bool PageField(const std::string& key, const std::vector<std::string>& v) {
        AtlasPage& p = atlas_.pages[static_cast<size_t>(page_)];
        if (key == "size") return Ints(v, p.width, p.height) || Fail("bad page size");
        if (key == "format") return p.format = v.empty() ? "" : v[0], true;
        if (key == "filter") {
            if (v.size() != 2) return Fail("bad filter");
            p.minFilter = v[0], p.magFilter = v[1];
            return true;
        }
        if (key == "repeat") {
            const std::string r = v.empty() ? "" : v[0];
            p.repeatX = r == "x" || r == "xy";
            p.repeatY = r == "y" || r == "xy";
            return true;
        }
        return true; // fields of later formats are ignored
    }
    bool RegionField(const std::string& key, const std::vector<std::string>& v) {
        AtlasRegion& r = atlas_.regions[static_cast<size_t>(region_)];
        if (key == "rotate") return r.rotate = !v.empty() && (v[0] == "true" || v[0] == "90"), true;
        if (key == "xy") return Ints(v, r.x, r.y) || Fail("bad xy");
        if (key == "size") return Ints(v, r.width, r.height) || Fail("bad size");
        if (key == "orig") return Ints(v, r.originalWidth, r.originalHeight) || Fail("bad orig");
        if (key == "offset") return Ints(v, r.offsetX, r.offsetY) || Fail("bad offset");
        // The comma expression makes any present value succeed, an index of 0 included; only a
        // missing value fails.
        if (key == "index") return (!v.empty() && (r.index = std::atoi(v[0].c_str()), true)) || Fail("bad index");
        return true;
    }

    Atlas& atlas_;
    std::string& error_;
    int page_ = -1, region_ = -1; // the page and region being read, -1 for none
    int number_ = 0;
};
} // namespace

// Works only from the stored pixel rectangles, so it can be repeated after a page's size has
// changed. It stops at the first region that doesn't fit, with the earlier ones already updated.
std::string Atlas_PlaceRegions(Atlas& atlas) {
    for (AtlasRegion& r : atlas.regions) {
        const AtlasPage& p = atlas.pages[static_cast<size_t>(r.page)];
        if (p.width <= 0 || p.height <= 0) return "a page without a size";
        // The region keeps its upright size; a rotated one takes the swapped size on the page: 30
        // x 50 covers 50 across and 30 down.
        const int w = r.rotate ? r.height : r.width, h = r.rotate ? r.width : r.height;
        if (r.x < 0 || r.y < 0 || w < 0 || h < 0 || r.x + w > p.width || r.y + h > p.height)
            return "region " + r.name + " lies outside its page";
        // On a page 256 wide, x = 64 and w = 32 give u = 0.25 and u2 = 0.375.
        r.u = static_cast<float>(r.x) / p.width;
        r.v = static_cast<float>(r.y) / p.height;
        r.u2 = static_cast<float>(r.x + w) / p.width;
        r.v2 = static_cast<float>(r.y + h) / p.height;
        // Without an "orig" line both values are still 0, and the image counts as untrimmed: its
        // original size is its packed size.
        if (r.originalWidth == 0 && r.originalHeight == 0) r.originalWidth = r.width, r.originalHeight = r.height;
    }
    return "";
}

// The pointer leads into `regions` and holds only as long as that vector isn't changed.
const AtlasRegion* Atlas::FindRegion(const std::string& name) const {
    for (const AtlasRegion& r : regions)
        if (r.name == name) return &r;
    return nullptr;
}

bool Atlas_Read(const char* text, size_t length, Atlas& atlas, std::string& error) {
    // Starts from an empty atlas, so nothing of an earlier one survives; after a failure it holds
    // what was read up to then.
    atlas = Atlas{};
    std::stringstream in(std::string(text, length));
    Reader reader(atlas, error);
    int number = 0;
    for (std::string line; std::getline(in, line);)
        if (!reader.Line(line, ++number)) return false;
    return reader.Finish();
}

} // namespace spine
