// Slot attachments of a pose: those of the skins, and region attachments made from sprite frames,
// each over a one-page atlas that borrows the sprite's texture.
#include "Files/Animation/Animation_Skeleton.h"
#include "Files/Base/Console.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Sprite/Sprite_Class.h"

// Several extras may share a name: the list is searched in the order they were added and the first
// match wins. Slots keep the returned pointer, which stays valid as the list grows, because each
// Extra has its own heap block and the vector moves just the unique_ptrs.
const spine::Attachment* CSkeletonInstance::FindExtra(const std::string& name) const {
    for (const std::unique_ptr<Extra>& extra : extras_)
        if (extra->attachment.name == name) return &extra->attachment;
    return nullptr;
}

// A null name empties the slot, while an unknown slot or a name found nowhere leaves everything as
// it was. With extrasOnly the skins are passed over, so the name of a skin attachment counts as
// not found; CSkeletonSprite::DrawInstance relies on that.
void CSkeletonInstance::SetAttachment(const std::string& slotName, const std::string* name, bool extrasOnly) {
    const spine::SkeletonData& data = *sprite_->data;
    const int slot = data.FindSlot(slotName);
    if (slot < 0) return;
    spine::Slot& s = skeleton_->slots[static_cast<size_t>(slot)];
    const spine::Attachment* found = nullptr;
    if (name && !extrasOnly) {
        found = skeleton_->FindAttachment(slot, *name);
        // The skeleton's own lookup goes first, so what it finds wins over an attachment of the
        // same name in another skin; after it the first skin in data order does.
        for (size_t i = 0; !found && i < data.skins.size(); ++i)
            found = data.skins[i].Find(slot, *name);
    }
    if (name && !found) found = FindExtra(*name);
    if (name && !found) return;
    s.SetAttachment(found);
    // The polygons follow a bounding box put in or taken out.
    bounds_.Update(*skeleton_, true);
}

std::string CSkeletonInstance::GetAttachment(const std::string& slotName) const {
    const int slot = sprite_->data->FindSlot(slotName);
    if (slot < 0) return "";
    const spine::Attachment* a = skeleton_->slots[static_cast<size_t>(slot)].attachment;
    return a ? a->name : "";
}

bool CSkeletonInstance::FindAttachment(const std::string& slotName, const std::string& name) const {
    const spine::SkeletonData& data = *sprite_->data;
    const int slot = data.FindSlot(slotName);
    if (slot >= 0)
        for (const spine::Skin& skin : data.skins)
            if (skin.Find(slot, name)) return true;
    return FindExtra(name) != nullptr;
}

bool CSkeletonInstance::AttachSprite(const std::string& name, const CSprite& sprite, int frame, float xOrigin,
                                     float yOrigin, float xScale, float yScale, float rotation) {
    // The frame count is checked first: the entry lookup takes the frame modulo it.
    const TexturePageEntry* e =
        sprite.kind == CSprite::kKindBitmap && sprite.frameCount > 0 ? sprite.FrameEntry(frame) : nullptr;
    const TextureRecord* texture = e ? GR_Texture_Record(e->page) : nullptr;
    if (!texture) {
        OutputConsole->Output("ERROR: Sprite '%s' is not valid for use as an attachment\n",
                              sprite.name ? sprite.name : "");
        return false;
    }
    // The page and region references point into vectors that get one element each, so nothing
    // moves them. Moving the unique_ptr into the list leaves the Extra in place too, which keeps
    // the attachment's region pointer valid.
    auto extra = std::make_unique<Extra>();
    extra->frames = sprite.FramesLife();
    spine::AtlasPage& page = extra->atlas.pages.emplace_back();
    page.name = sprite.name ? sprite.name : "";
    page.texture = e->page;
    page.width = texture->width;
    page.height = texture->height;
    spine::AtlasRegion& region = extra->atlas.regions.emplace_back();
    region.name = name;
    region.x = e->x, region.y = e->y;
    region.width = region.originalWidth = e->width;
    region.height = region.originalHeight = e->height;
    // Pixels become texture coordinates: with a texelWidth of 1/256, an x of 64 and a width of 32
    // give u 0.25 and u2 0.375.
    region.u = e->x * texture->texelWidth, region.u2 = (e->x + e->width) * texture->texelWidth;
    region.v = e->y * texture->texelHeight, region.v2 = (e->y + e->height) * texture->texelHeight;
    spine::Attachment& a = extra->attachment;
    a.name = a.path = name;
    a.region = &region;
    a.width = e->width, a.height = e->height;
    a.x = xOrigin - e->xOffset, a.y = yOrigin - e->yOffset;
    a.scaleX = xScale, a.scaleY = yScale, a.rotation = rotation;
    // Comes last because it works from the region, size, position, scale and rotation set above.
    a.UpdateOffsets();
    extras_.push_back(std::move(extra));
    return true;
}

// An extra's region is known by its address and is looked for first: it belongs to the extra's own
// atlas, so indexing the sprite's pages with it would give the wrong texture.
int CSkeletonInstance::PageTexture(const spine::AtlasRegion& region) const {
    for (const std::unique_ptr<Extra>& extra : extras_)
        if (&extra->atlas.regions.front() == &region)
            return extra->frames.expired() ? -1 : extra->atlas.pages.front().texture;
    return sprite_->atlas->pages[static_cast<size_t>(region.page)].texture;
}

void CSkeletonInstance::DropGoneSprites() {
    for (const std::unique_ptr<Extra>& extra : extras_) {
        spine::AtlasPage& page = extra->atlas.pages.front();
        // A texture of -1 also marks the loss as reported, so the message comes once per
        // attachment. The Extra stays in the list, since slots may still point to its attachment.
        if (page.texture < 0 || !extra->frames.expired()) continue;
        page.texture = -1;
        OutputConsole->Output("ERROR: The sprite of skeleton attachment '%s' is gone; the attachment draws nothing\n",
                              extra->attachment.name.c_str());
    }
}
