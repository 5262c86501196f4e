// The layer-mode room draw: layers from the deepest, each at its depth (or the forced one) between
// its begin and end scripts and its shader, its elements in list order.
#include "Files/Graphics/Graphics_LayerDraw.h"

#include <cmath>

#include "Files/Background/Background_Class.h"
#include "Files/Background/Background_Main.h"
#include "Files/Code/Code_Instance.h"
#include "Files/Code/Code_Numeric.h"
#include "Files/Graphics/Graphics_Colour.h"
#include "Files/Graphics_API/Graphics_Batch.h"
#include "Files/Graphics_API/Graphics_RenderState.h"
#include "Files/Graphics_API/Graphics_Settings.h"
#include "Files/Graphics_API/Graphics_Transform.h"
#include "Files/Layer/Layer_Main.h"
#include "Files/Particle/Particle_Main.h"
#include "Files/Room/Room_Class.h"
#include "Files/Run/Run_Event.h"
#include "Files/Run/Run_EventSeries.h"
#include "Files/Run/Run_Instances.h"
#include "Files/Runner/Runner_Game.h"
#include "Files/Script/Script_Main.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Files/Variable/Variable_Global.h"

namespace {

constexpr int kTriangleStrip = 5, kColourFormat = 16;
constexpr int kCullMode = 22, kCullNone = 1;
constexpr int kViewSlot = 0, kProjectionSlot = 1, kWorldSlot = 2;

// Written straight into the batch's memory, so the field order and the 16-byte size must keep
// matching kColourFormat.
struct ColourVertex {
    float x, y, z;
    uint32_t colour;
};

// The whole target in one colour: a clip-space strip under identity matrices, culling off.
void DrawSolid(uint32_t blend, float alpha) {
    Matrix4 projection, view, world;
    GR_D3D_GetTransform(kProjectionSlot, projection);
    GR_D3D_GetTransform(kViewSlot, view);
    GR_D3D_GetTransform(kWorldSlot, world);
    const Matrix4 identity = Matrix_Identity();
    for (const int slot : {kProjectionSlot, kViewSlot, kWorldSlot})
        GR_D3D_SetTransform(slot, identity);
    RenderStateManager& states = GR_RenderStates();
    states.Push();
    states.SetRenderState(kCullMode, kCullNone);
    const uint32_t colour = Colour_ToARGBWithAlpha(blend, alpha);
    // Without vertices nothing is drawn, but the code below still runs and puts the transforms and
    // render states back.
    if (auto* v = static_cast<ColourVertex*>(GR_Batch_AllocVerts(kTriangleStrip, nullptr, kColourFormat, 4))) {
        // Left and right edges in strip order: the two triangles share the diagonal and cover clip
        // space from -1 to 1 on both axes.
        v[0] = {-1, -1, 1, colour};
        v[1] = {-1, 1, 1, colour};
        v[2] = {1, -1, 1, colour};
        v[3] = {1, 1, 1, colour};
    }
    // The strip is flushed while the identity transforms and the cull mode are still set, so it
    // cannot end up drawn under the restored ones.
    GraphicsFlush();
    GR_D3D_SetTransform(kWorldSlot, world);
    GR_D3D_SetTransform(kViewSlot, view);
    // The saved projection already carries the half-pixel shift.
    TransformState& t = GR_Transform_State();
    // The flag is off for the projection call alone and then returns to its former value; left on,
    // it would shift the saved matrix a second time.
    const bool halfPixel = t.halfPixel;
    t.halfPixel = false;
    GR_D3D_SetTransform(kProjectionSlot, projection);
    t.halfPixel = halfPixel;
    states.Pop();
}

// A background without a sprite fills the whole target with its blend colour and alpha, whatever
// the view rectangle and the layer's position.
void DrawBackground(const ViewRect& rect, const CRoom& room, const CLayer& layer, const CLayerBackground& b) {
    if (!b.visible) return;
    CSprite* sprite = Sprite_Get(b.sprite);
    if (!sprite) {
        DrawSolid(b.blend, b.alpha);
        return;
    }
    // Stretching replaces the background's own scale: a 256-wide sprite in a 1024-wide room gets
    // 4. The casts keep the fraction that an integer division would drop.
    const float xScale = b.stretch ? static_cast<float>(room.width) / static_cast<float>(sprite->width) : b.xScale;
    const float yScale = b.stretch ? static_cast<float>(room.height) / static_cast<float>(sprite->height) : b.yScale;
    // The tiling has to start at the layer's position, not at the sprite's origin. The sprite is
    // shared with its other users, so the origin is zeroed just for this draw and must be put
    // back; keep early returns out of the lines between.
    const int32_t xOrigin = sprite->xOrigin, yOrigin = sprite->yOrigin;
    sprite->xOrigin = sprite->yOrigin = 0;
    sprite->DrawTiled(TruncToInt32(b.frame), layer.x, layer.y, xScale, yScale, b.htiled, b.vtiled,
                      static_cast<float>(rect.left), static_cast<float>(rect.top),
                      static_cast<float>(rect.right - rect.left), static_cast<float>(rect.bottom - rect.top), b.blend,
                      b.alpha);
    sprite->xOrigin = xOrigin;
    sprite->yOrigin = yOrigin;
}

// The element's position is relative to the layer, so moving the layer moves its sprites. An index
// without a sprite draws nothing.
void DrawSprite(const CLayer& layer, const CLayerSpriteElement& s) {
    if (const CSprite* sprite = Sprite_Get(s.sprite))
        SpriteDraw(*sprite, TruncToInt32(s.frame), s.x + layer.x, s.y + layer.y, s.xScale, s.yScale, s.angle,
                   s.blend, s.alpha);
}

// A part of a sprite's first frame, culled where it is drawn (with the layer's offset).
template <typename Tile>
void DrawTilePart(const ViewRect& rect, const CLayer& layer, const Tile& t, int32_t spriteIndex, uint32_t blend) {
    const CSprite* sprite = t.visible ? Sprite_Get(spriteIndex) : nullptr;
    if (!sprite) return;
    const float x = t.x + layer.x, y = t.y + layer.y;
    // The test takes the scaled size, which may be negative: a width of 16 at scale -2 reaches 32
    // to the left of x. DrawPart below gets the unscaled part and the scales separately.
    if (!RoomDraw_TileVisible(rect, x, y, static_cast<float>(t.width) * t.xScale,
                              static_cast<float>(t.height) * t.yScale))
        return;
    sprite->DrawPart(0, static_cast<float>(t.left), static_cast<float>(t.top), static_cast<float>(t.width),
                     static_cast<float>(t.height), x, y, t.xScale, t.yScale, blend, t.alpha);
}

void DrawTile(const ViewRect& rect, const CLayer& layer, const CLayerTileElement& t) {
    DrawTilePart(rect, layer, t, t.sprite, t.blend);
}

// The legacy tiles of each block; a tile's background index names the sprite drawn.
void DrawTileBlocks(const ViewRect& rect, const CLayer& layer, const CLayerTileBlockElement& e) {
    for (const CLayerTileBlock* block = e.blocks.first; block; block = block->next)
        for (int32_t i = 0; i < block->count; ++i)
            DrawTilePart(rect, layer, block->tiles[i], block->tiles[i].background,
                         static_cast<uint32_t>(block->tiles[i].blend));
}

// False at the first instance element of a deactivated instance: the rest of the layer is not drawn.
bool DrawElement(const ViewRect& rect, const CRoom& room, const CLayer& layer, CLayerElement* e,
                 EventWalk& draws) {
    if (e->kind != kLayerElementInstance) draws.Leave(); // drawn with the state from before the walk
    switch (e->kind) {
    case kLayerElementBackground:
        if (const auto* b = static_cast<CLayerBackgroundElement*>(e); b->data) DrawBackground(rect, room, layer, *b->data);
        break;
    case kLayerElementInstance: {
        // An element without an instance is passed over and the walk goes on; a deactivated
        // instance is what ends it.
        CInstance* instance = static_cast<CLayerInstanceElement*>(e)->instance;
        if (instance && instance->deactivated) return false;
        if (instance) Room_DrawInstance(instance, draws);
        break;
    }
    case kLayerElementTileBlock: DrawTileBlocks(rect, layer, *static_cast<CLayerTileBlockElement*>(e)); break;
    case kLayerElementSprite: DrawSprite(layer, *static_cast<CLayerSpriteElement*>(e)); break;
    // The zeros are unused here: given a layer, the tilemap is placed by the map, the layer and
    // the current drawing depth, which DrawLayer has set.
    case kLayerElementTilemap: Layer_DrawTilemap(rect, &layer, static_cast<CLayerTilemapElement*>(e)->map, 0, 0, 0); break;
    case kLayerElementParticleSystem: ParticleSystem_DrawElement(static_cast<CLayerParticleElement*>(e)->system); break;
    case kLayerElementTile: DrawTile(rect, layer, *static_cast<CLayerTileElement*>(e)); break;
    default: break;
    }
    return true;
}

// The layer's pass between its shader and its begin and end scripts.
template <typename Body>
void InLayerPass(const CLayer& layer, int32_t type, int32_t subtype, Body&& body) {
    const LayerShaderHooks& shaders = Layer_ShaderHooks();
    // Decided once, before the begin script, so the reset goes with the set even if a script
    // changes the layer's shader meanwhile. A negative shader index means none.
    const bool shaded = layer.shader >= 0 && shaders.set;
    if (shaded) shaders.set(layer.shader);
    Layer_RunScript(layer.id, layer.beginScript, type, subtype);
    body();
    Layer_RunScript(layer.id, layer.endScript, type, subtype);
    if (shaded && shaders.reset) shaders.reset();
}

void DrawLayer(const ViewRect& rect, const CRoom& room, const CLayer& layer, EventWalk& draws) {
    const LayerRunState& state = Layer_State();
    // Set before the pass begins, so that the begin script already draws at the layer's depth.
    GR_D3D_SetDepth(static_cast<float>(state.forceDepth ? state.forcedDepth : layer.depth));
    InLayerPass(layer, 8, 0, [&] {
        for (CLayerElement* e = layer.elements.first; e; e = e->next)
            if (!DrawElement(rect, room, layer, e, draws)) break;
        // Reached after a deactivated instance has cut the loop short as well, because the break
        // leaves only the loop; the end script and the shader reset follow in either case.
        draws.Leave(); // before the end script
    });
}

} // namespace

// One shared set of hooks, changed through the reference returned. While the set hook is null,
// InLayerPass ignores the layers' shaders.
LayerShaderHooks& Layer_ShaderHooks() {
    static LayerShaderHooks hooks;
    return hooks;
}

void Layer_RunScript(int32_t layerId, int32_t script, int32_t type, int32_t subtype) {
    if (script == -1) return;
    CInstance* self = Runner_Game().header.scriptObjects ? Instance_AsSelf(Variable_GlobalObject())
                                                         : Layer_State().scriptInstance.get();
    if (!self) return;
    // Lives until the function returns, so the layer id and event numbers cover the whole script
    // call.
    const EventGlobalsScope globals(layerId, type, subtype);
    ScriptValue result = MakeUndefined();
    Script_Perform(script, self, self, 0, &result, nullptr);
    // The script's result is not used, but it may own memory and has to be released.
    FreeValue(result);
}

// Hidden layers count too: a room whose layers are all invisible still reports true.
bool RoomDraw_HasLayers(const CRoom& room) {
    return GR_Settings().layerMode && room.layers.list.count > 0;
}

void Layer_ForEachInstanceOfPass(const CRoom& room, int32_t type, int32_t subtype,
                                 const std::function<void(CInstance*)>& visit) {
    for (const CLayer* layer = room.layers.list.last; layer; layer = layer->prev) {
        if (!layer->visible) continue;
        // Runs the same shader and script sequence as DrawLayer, with the caller's event numbers,
        // but leaves the drawing depth as it is.
        InLayerPass(*layer, type, subtype, [&] {
            for (CLayerElement* e = layer->elements.first; e; e = e->next) {
                // Elements of other kinds give null here and are skipped like elements without an
                // instance.
                auto* element = Layer_As<CLayerInstanceElement>(e);
                CInstance* instance = element ? element->instance : nullptr;
                if (!instance) continue;
                // Ends this layer's walk only: its end script still runs, and the next layer
                // starts afresh.
                if (instance->deactivated) break;
                visit(instance);
            }
        });
    }
}

void Room_DrawLayers(const ViewRect& rect) {
    const CRoom* room = Run_CurrentRoom();
    if (!room) return;
    // One walk serves all the layers, so a Draw handler found for an object in one layer need not
    // be looked up again in the next. DrawElement and DrawLayer leave it whenever something other
    // than an instance is to draw.
    EventWalk draws(kEventDraw, kDrawNormal);
    for (const CLayer* layer = room->layers.list.last; layer; layer = layer->prev)
        if (layer->visible) DrawLayer(rect, *room, *layer, draws);
    // Sends out what the last layer left in the batch before the caller goes on to change the
    // target or transforms.
    GraphicsFlush();
}
