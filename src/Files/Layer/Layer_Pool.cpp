// The pools of layers and elements: free lists that refill by doubling and never give memory back,
// so that making and destroying elements during play stays off the general allocator. An object
// given back is reset to its kind's defaults.
#include <memory>
#include <vector>

#include "Files/Code/Code_Instance.h"
#include "Files/Layer/Layer_Main.h"
#include "Files/Runner/Runner_Game.h"

namespace {

template <typename T>
class LayerPool {
public:
    explicit LayerPool(int32_t firstSize) : refill_(firstSize) {}
    LayerPool(const LayerPool&) = delete;
    LayerPool& operator=(const LayerPool&) = delete;

    T* Take() {
        if (free_.empty()) Refill();
        T* item = free_.back();
        free_.pop_back();
        return item;
    }
    void GiveBack(T* item) {
        *item = T{};
        free_.push_back(item);
    }

private:
    void Refill() {
        auto* block = static_cast<T*>(MemAllocOrDie(sizeof(T) * static_cast<size_t>(refill_), __FILE__, __LINE__, true));
        blocks_.push_back(block);
        free_.reserve(free_.size() + static_cast<size_t>(refill_));
        for (int32_t i = refill_ - 1; i >= 0; --i)
            free_.push_back(std::construct_at(block + i));
        refill_ *= 2;
    }

    int32_t refill_;
    std::vector<T*> free_;
    std::vector<T*> blocks_; // kept to the end of the process

};

struct LayerPools {
    LayerPool<CLayer> layers{32};
    LayerPool<CLayerBackgroundElement> backgrounds{32};
    LayerPool<CLayerInstanceElement> instances{256};
    LayerPool<CLayerSpriteElement> sprites{64};
    LayerPool<CLayerTilemapElement> tilemaps{32};
    LayerPool<CLayerParticleElement> particles{32};
    LayerPool<CLayerTileElement> tiles{1024};
    LayerPool<CLayerTileBlockElement> tileBlocks{32};
    LayerPool<CLayerTileBlock> blocks{32}; // the tile-block elements' blocks of 32 tiles
};

// Made on first use (the first room whose layers are built) and kept to the end of the process.
LayerPools& Pools() {
    static LayerPools* pools = MemNew<LayerPools>();
    return *pools;
}

template <typename T>
void GiveBackAs(LayerPool<T>& pool, CLayerElement* element) {
    pool.GiveBack(static_cast<T*>(element));
}

} // namespace

LayerRunState& Layer_State() {
    static LayerRunState state;
    return state;
}

bool Layer_Mode() {
    return Runner_Game().header.layerMode;
}

void Layer_Init() {
    Pools();
    Layer_State().scriptInstance.reset();
    Layer_State().globalMask = kTilemapDefaultMask;
}

CLayer* Layer_TakeLayer() {
    return Pools().layers.Take();
}

void Layer_GiveBackLayer(CLayer* layer) {
    Pools().layers.GiveBack(layer);
}

CLayerElement* Layer_NewElement(int32_t kind) {
    LayerPools& pools = Pools();
    switch (kind) {
    case kLayerElementBackground: return pools.backgrounds.Take();
    case kLayerElementInstance: return pools.instances.Take();
    case kLayerElementTileBlock: return pools.tileBlocks.Take();
    case kLayerElementSprite: return pools.sprites.Take();
    case kLayerElementTilemap: return pools.tilemaps.Take();
    case kLayerElementParticleSystem: return pools.particles.Take();
    case kLayerElementTile: return pools.tiles.Take();
    default: return nullptr;
    }
}

void Layer_GiveBack(CLayerElement* element) {
    LayerPools& pools = Pools();
    switch (element->kind) {
    case kLayerElementBackground: GiveBackAs(pools.backgrounds, element); break;
    case kLayerElementInstance: GiveBackAs(pools.instances, element); break;
    case kLayerElementTileBlock: GiveBackAs(pools.tileBlocks, element); break;
    case kLayerElementSprite: GiveBackAs(pools.sprites, element); break;
    case kLayerElementTilemap: GiveBackAs(pools.tilemaps, element); break;
    case kLayerElementParticleSystem: GiveBackAs(pools.particles, element); break;
    case kLayerElementTile: GiveBackAs(pools.tiles, element); break;
    default: break;
    }
}

CLayerTileBlock* Layer_TakeTileBlock() {
    return Pools().blocks.Take();
}

void Layer_GiveBackTileBlocks(LayerList<CLayerTileBlock>& blocks) {
    while (CLayerTileBlock* block = blocks.first) {
        blocks.Remove(block);
        Pools().blocks.GiveBack(block);
    }
}
