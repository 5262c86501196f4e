// Layers and instances in a running room: order by depth, moves and merges, dynamic layers against
// designed ones, the depth change, deactivated instances at the back, and the two console lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Files/Code/Code_Instance.h"
#include "Files/Layer/Layer_Save.h"
#include "Files/Particle/Particle_Main.h"
#include "Files/Room/Room_Class.h"
#include "LayerSupport.h"

namespace {

using tarn::test::LayerWorld;

// (id, depth) of every layer in list order.
std::vector<std::pair<int, int>> Order(const CRoom* room) {
    std::vector<std::pair<int, int>> order;
    for (const CLayer* l = room->layers.list.first; l; l = l->next)
        order.emplace_back(l->id, l->depth);
    return order;
}

std::vector<int> InstanceIds(const CLayer* layer) {
    std::vector<int> ids;
    for (const CLayerElement* e = layer->elements.first; e; e = e->next)
        if (const auto* i = Layer_As<CLayerInstanceElement>(e)) ids.push_back(i->instanceId);
    return ids;
}

class Layers : public ::testing::Test {
protected:
    LayerWorld w;
};

TEST_F(Layers, EqualDepthsKeepInsertionOrderAndMovesLandBeforeOrAfterThem) {
    CRoom* room = w.Room();
    const int a = Layer_Create(room, 0, "a")->id, b = Layer_Create(room, 0, "b")->id;
    CLayer* c = Layer_Create(room, 10, "c");
    CLayer* d = Layer_Create(room, -10, "d");
    using Order_ = std::vector<std::pair<int, int>>;
    EXPECT_EQ(Order(room), (Order_{{d->id, -10}, {a, 0}, {b, 0}, {c->id, 10}}));
    Layer_SetDepth(room, c, 0, true); // moved up: before the layers of its new depth
    EXPECT_EQ(Order(room), (Order_{{d->id, -10}, {c->id, 0}, {a, 0}, {b, 0}}));
    Layer_SetDepth(room, d, 0, true); // moved down: after them
    EXPECT_EQ(Order(room), (Order_{{c->id, 0}, {a, 0}, {b, 0}, {d->id, 0}}));
    Layer_SetDepth(room, d, 0, true);
    EXPECT_EQ(Order(room).back().first, d->id);
    EXPECT_EQ(Layer_FindByName(room, "B")->id, b);
    EXPECT_EQ(Layer_FindAtDepth(room, 0, false)->id, c->id);
    EXPECT_EQ(Layer_FindAtDepth(room, 0, true), nullptr);
}

TEST_F(Layers, NewIdsFollowTheHighestReadAndTheLastHandedOut) {
    Layer_State().highestReadLayerId = 40;
    EXPECT_EQ(Layer_Create(w.Room(), 0, nullptr)->id, 41);
    EXPECT_EQ(Layer_Create(w.Room(), 0, nullptr)->id, 42);
    Layer_State().highestReadLayerId = 100;
    EXPECT_EQ(Layer_CreateDynamic(w.Room(), 0)->id, 101);
}

TEST_F(Layers, InstancesGoOnDynamicLayersThatMoveMergeAndGoWhenEmpty) {
    CRoom* room = w.Room();
    CInstance* a = w.Make(10);
    CInstance* b = w.Make(5.75f);
    ASSERT_TRUE(a->onLayer && b->onLayer);
    CLayer* ten = Layer_FindById(room, a->layerId);
    const int five = b->layerId;
    EXPECT_TRUE(ten->dynamic);
    EXPECT_EQ(Layer_FindById(room, five)->depth, 5);
    // b alone on its layer, moved down onto a's dynamic layer: the two merge.
    b->depth = 10;
    Layer_InstanceDepthChanged(room, b);
    EXPECT_EQ(Layer_FindById(room, five), nullptr);
    EXPECT_EQ(b->layerId, ten->id);
    EXPECT_EQ(InstanceIds(ten), (std::vector<int>{a->id, b->id}));
    EXPECT_EQ(room->layers.list.count, 1);
    // The depth of its own layer: nothing happens.
    b->depth = 10.5f;
    Layer_InstanceDepthChanged(room, b);
    EXPECT_EQ(b->layerId, ten->id);
    // A layer shared with others: the instance moves to the dynamic layer of its new depth.
    b->depth = 7;
    Layer_InstanceDepthChanged(room, b);
    EXPECT_EQ(Layer_FindById(room, b->layerId)->depth, 7);
    EXPECT_EQ(b->depth, 7);
    EXPECT_EQ(InstanceIds(ten), (std::vector<int>{a->id}));
    // Moved up onto another dynamic layer's depth: no merge, it lands before it.
    CInstance* c = w.Make(9);
    c->depth = 7;
    Layer_InstanceDepthChanged(room, c);
    EXPECT_NE(c->layerId, b->layerId);
    EXPECT_EQ(room->layers.list.first->id, c->layerId);
    Layer_RemoveInstance(room, c);
    // Removing the last instance of a dynamic layer destroys it.
    const int seven = b->layerId;
    Layer_RemoveInstance(room, b);
    EXPECT_EQ(Layer_FindById(room, seven), nullptr);
    EXPECT_FALSE(b->onLayer);
    EXPECT_EQ(b->layerId, -1);
}

TEST_F(Layers, DesignedLayersStayAndTheirInstancesMoveToDynamicLayersOnADepthChange) {
    CRoom* room = w.Room();
    CLayer* designed = Layer_Create(room, 20, "Instances");
    CInstance* a = w.Make(0);
    Layer_RemoveInstance(room, a);
    Layer_AddInstanceToLayer(room, designed, a);
    EXPECT_EQ(a->depth, 20);
    a->depth = 3;
    Layer_InstanceDepthChanged(room, a);
    EXPECT_TRUE(Layer_FindById(room, a->layerId)->dynamic);
    ASSERT_NE(Layer_FindById(room, designed->id), nullptr);
    EXPECT_EQ(designed->elements.count, 0);
}

TEST_F(Layers, DeactivatedInstancesStandAtTheBack) {
    CRoom* room = w.Room();
    CLayer* layer = Layer_Create(room, 0, "l");
    CInstance* a = w.Make(0);
    CInstance* b = w.Make(0);
    CInstance* c = w.Make(0);
    for (CInstance* i : {a, b, c}) {
        Layer_RemoveInstance(room, i);
        Layer_AddInstanceToLayer(room, layer, i);
    }
    EXPECT_EQ(InstanceIds(layer), (std::vector<int>{c->id, b->id, a->id}));
    c->SetDeactivated(true);
    EXPECT_EQ(InstanceIds(layer), (std::vector<int>{b->id, a->id, c->id}));
    c->SetDeactivated(false);
    EXPECT_EQ(InstanceIds(layer), (std::vector<int>{c->id, b->id, a->id}));
}

TEST_F(Layers, DoubleBindingAndAForeignLayerAreReportedAndChangeNothing) {
    CRoom* room = w.Room();
    CLayer* one = Layer_Create(room, 0, "one");
    CLayer* two = Layer_Create(room, 0, "two");
    CInstance* a = w.Make(0);
    Layer_RemoveInstance(room, a);
    Layer_AddInstanceToLayer(room, one, a);
    a->onLayer = 0; // as though it had lost its flag
    Layer_AddInstanceToLayer(room, two, a);
    EXPECT_TRUE(w.console.error.Contains("Attempting to add instance " + std::to_string(a->id) + " multiple times to a layer"));
    a->onLayer = 1;
    Layer_RemoveInstanceElement(room, two, a);
    EXPECT_TRUE(w.console.error.Contains("Layer system integrity compromised, instance " + std::to_string(a->id) +
                                         " not on layer " + std::to_string(two->id) + "\n"));
    EXPECT_EQ(InstanceIds(one), (std::vector<int>{a->id}));
    EXPECT_EQ(a->layerId, one->id);
}

TEST_F(Layers, ElementCacheIsClearedWhenItsElementGoes) {
    CRoom* room = w.Room();
    CLayer* layer = Layer_Create(room, 0, "l");
    const int id = Layer_AddElement(room, layer, Layer_New<CLayerSpriteElement>(), true);
    EXPECT_NE(Layer_FindElement(room, id), nullptr);
    EXPECT_EQ(room->layers.lastElement->id, id);
    Layer_DestroyElement(room, id, true, false);
    EXPECT_EQ(room->layers.lastElement, nullptr);
    EXPECT_EQ(Layer_FindElement(room, id), nullptr);
    CLayerElement* unplaced = Layer_New<CLayerSpriteElement>();
    EXPECT_EQ(Layer_AddElement(room, nullptr, unplaced, true), -1);
    Layer_GiveBack(unplaced);
}

} // namespace

namespace {

// Particle systems in layer mode: an element at their depth's dynamic layer, moved to a layer of
// the room, and gone with the system.
TEST_F(Layers, ParticleSystemsAreElementsOfTheirLayers) {
    Particle_ResetAll();
    const tarn::test::LayerServicesScope services;
    CRoom* room = w.Room();
    const int system = ParticleSystem_Create(-1, false);
    ASSERT_EQ(room->layers.list.count, 1);
    CLayer* dynamic = room->layers.list.first;
    EXPECT_TRUE(dynamic->dynamic);
    EXPECT_EQ(dynamic->depth, 0);
    ASSERT_NE(Layer_As<CLayerParticleElement>(dynamic->elements.first), nullptr);
    EXPECT_EQ(Layer_As<CLayerParticleElement>(dynamic->elements.first)->system, system);
    CLayer* designed = Layer_Create(room, 40, "Effects");
    ParticleSystem_Layer(system, designed->id);
    ASSERT_NE(Layer_As<CLayerParticleElement>(designed->elements.first), nullptr);
    ParticleSystem_Destroy(system);
    EXPECT_EQ(designed->elements.count, 0);
    EXPECT_EQ(Layer_FindById(room, designed->id), designed) << "a designed layer stays";
    Particle_ResetAll();
}

} // namespace
