#include "Tool/Packer.h"

#include <algorithm>
#include <map>
#include <numeric>
#include <stdexcept>

namespace {
// A bottom-left skyline over one page.
class Skyline {
public:
    explicit Skyline(int size) : size_(size), segments_{{0, size, 0}} {}

    // The lowest place for a w x h box, or false.
    bool Place(int w, int h, int& outX, int& outY) {
        int bestY = size_ + 1, bestX = 0, bestWaste = 0;
        for (size_t i = 0; i < segments_.size(); ++i) {
            const int x = segments_[i].x;
            if (x + w > size_) break;
            int y = 0, covered = 0;
            for (size_t j = i; j < segments_.size() && covered < w; ++j) {
                y = std::max(y, segments_[j].y);
                covered = segments_[j].x + segments_[j].width - x;
            }
            if (y + h > size_) continue;
            int waste = 0;
            for (size_t j = i; j < segments_.size() && segments_[j].x < x + w; ++j) {
                const int span = std::min(x + w, segments_[j].x + segments_[j].width) - std::max(x, segments_[j].x);
                waste += span * (y - segments_[j].y);
            }
            if (y < bestY || (y == bestY && waste < bestWaste)) bestY = y, bestX = x, bestWaste = waste;
        }
        if (bestY > size_) return false;
        Raise(bestX, w, bestY + h);
        outX = bestX, outY = bestY;
        return true;
    }

private:
    struct Segment {
        int x, width, y;
    };
    void Raise(int x, int w, int y) {
        std::vector<Segment> next;
        for (const Segment& s : segments_) {
            const int end = s.x + s.width;
            if (end <= x || s.x >= x + w) {
                next.push_back(s);
                continue;
            }
            if (s.x < x) next.push_back({s.x, x - s.x, s.y});
            if (end > x + w) next.push_back({x + w, end - x - w, s.y});
        }
        next.push_back({x, w, y});
        std::sort(next.begin(), next.end(), [](const Segment& a, const Segment& b) { return a.x < b.x; });
        segments_.clear();
        for (const Segment& s : next) {
            if (!segments_.empty() && segments_.back().y == s.y) segments_.back().width += s.width;
            else segments_.push_back(s);
        }
    }
    int size_;
    std::vector<Segment> segments_;
};

// A coordinate one pixel outside a picture's side of the given size: the opposite edge's (wrap) or
// its own edge's.
int Outside(int at, int size, bool wrap) {
    return wrap ? (at + size) % size : std::clamp(at, 0, size - 1);
}

// The picture with a one-pixel border: copies of the opposite edge where it wraps, of its own
// elsewhere. (A picture tiled across only must not take its bottom row above its top: drawn half a
// pixel off, that row shows as a line.)
Image Extruded(const Image& image, Extrude mode) {
    const bool wrapX = mode == Extrude::Wrap || mode == Extrude::WrapX;
    const bool wrapY = mode == Extrude::Wrap;
    Image out(image.width + 2, image.height + 2);
    for (int y = -1; y <= image.height; ++y)
        for (int x = -1; x <= image.width; ++x)
            std::copy_n(image.At(Outside(x, image.width, wrapX), Outside(y, image.height, wrapY)), 4,
                        out.At(x + 1, y + 1));
    return out;
}

struct Distinct {
    Image image;     // as it goes on the page (trimmed, maybe extruded)
    int border = 0;  // the extrusion around the kept rectangle
    int page = 0, x = 0, y = 0;
};
} // namespace

PackResult Pack_Pages(std::vector<PackInput> inputs, int pageSize, int padding) {
    PackResult result;
    result.places.resize(inputs.size());
    std::vector<Distinct> distinct;
    std::multimap<uint64_t, size_t> byDigest;
    std::vector<size_t> slotOf(inputs.size());
    for (size_t i = 0; i < inputs.size(); ++i) {
        PackInput& in = inputs[i];
        PackPlace& place = result.places[i];
        place.frameWidth = in.image.width, place.frameHeight = in.image.height;
        Rect kept{0, 0, in.image.width, in.image.height};
        if (in.trim) {
            kept = Image_OpaqueBounds(in.image);
            if (kept.width == 0) kept = {0, 0, 1, 1}; // an empty frame keeps one clear pixel
        }
        place.xOffset = kept.x, place.yOffset = kept.y, place.width = kept.width, place.height = kept.height;
        Image picture = in.trim ? Image_Crop(in.image, kept) : std::move(in.image);
        const int border = in.extrude == Extrude::None ? 0 : 1;
        if (border) picture = Extruded(picture, in.extrude);
        const uint64_t digest = Image_Digest(picture) ^ static_cast<uint64_t>(border);
        size_t slot = distinct.size();
        for (auto [it, end] = byDigest.equal_range(digest); it != end; ++it)
            if (distinct[it->second].border == border && distinct[it->second].image == picture) slot = it->second;
        if (slot == distinct.size()) {
            byDigest.emplace(digest, slot);
            distinct.push_back({std::move(picture), border});
        }
        slotOf[i] = slot;
    }
    // Tallest first, then widest; ties keep input order so the layout never depends on sorting.
    std::vector<size_t> order(distinct.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        const Image& ia = distinct[a].image;
        const Image& ib = distinct[b].image;
        return ia.height != ib.height ? ia.height > ib.height : ia.width > ib.width;
    });
    std::vector<Skyline> skylines;
    for (const size_t slot : order) {
        Distinct& d = distinct[slot];
        const int w = d.image.width + padding, h = d.image.height + padding;
        if (w > pageSize - padding || h > pageSize - padding)
            throw std::runtime_error("a picture of " + std::to_string(d.image.width) + "x" +
                                     std::to_string(d.image.height) + " does not fit a texture page");
        bool placed = false;
        for (size_t p = 0; p < skylines.size() && !placed; ++p)
            if (skylines[p].Place(w, h, d.x, d.y)) d.page = static_cast<int>(p), placed = true;
        if (!placed) {
            skylines.emplace_back(pageSize - padding);
            skylines.back().Place(w, h, d.x, d.y);
            d.page = static_cast<int>(skylines.size() - 1);
        }
        d.x += padding, d.y += padding; // the gap before the first column and row too
    }
    result.pages.assign(skylines.size(), Image(pageSize, pageSize));
    for (const Distinct& d : distinct)
        Image_Blit(result.pages[d.page], d.image, d.x, d.y);
    for (size_t i = 0; i < inputs.size(); ++i) {
        const Distinct& d = distinct[slotOf[i]];
        PackPlace& place = result.places[i];
        place.page = d.page, place.x = d.x + d.border, place.y = d.y + d.border;
    }
    result.distinct = static_cast<int>(distinct.size());
    return result;
}
