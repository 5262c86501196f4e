// The layer builtins through the registry, called by name as compiled code calls them: counts and
// their messages, presets and not-found values, the console lines, the target room, the tile data
// functions and the tilemap cells by cell and by pixel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Files/Background/Background_Class.h"
#include "Files/Background/Background_Main.h"
#include "Files/Code/Code_Instance.h"
#include "Files/Room/Room_Class.h"
#include "Files/Room/Room_Main.h"
#include "LayerSupport.h"
#include "support/BuiltinCall.h"

namespace {

using tarn::test::BuiltinArgument;
using tarn::test::CallBuiltinByName;
using tarn::test::CallNamed;
using tarn::test::HeldValue;

// The first row of an array result.
std::vector<double> Row(const HeldValue& value) {
    std::vector<double> row;
    // A value that is not an array, a null array and an array without rows all give an empty
    // vector, so a test that expects items fails on them instead of reading through a null
    // pointer.
    if (value.Kind() != VALUE_ARRAY || !value->arr || value->arr->rowCount == 0) return row;
    const ArrayRow& first = value->arr->rows[0];
    // The items are read as reals without a check of their kind, so this suits arrays of numbers
    // only.
    for (int32_t i = 0; i < first.length; ++i)
        row.push_back(first.items[i].real);
    return row;
}

// One expected builtin call. The result is compared as text, whatever the kind of the value. Error
// and console default to empty, so a row that leaves them out demands that the call writes to
// neither.
struct Call {
    const char* name;
    std::vector<BuiltinArgument> arguments;
    std::string result;
    std::string error = {};   // the runtime error's message
    std::string console = {}; // the error console's line
};

class LayerBuiltins : public ::testing::Test {
protected:
    // The calls run in order in the same world, so a row may read back what an earlier row in the
    // list has set.
    void Run(const std::vector<Call>& calls) {
        for (const Call& c : calls) {
            // Both channels are emptied before each call because they are compared whole below; a
            // message left over from the previous row would otherwise fail this one.
            w.console.error.Clear();
            Error_SetLastText(nullptr);
            EXPECT_EQ(CallBuiltinByName(c.name, c.arguments), c.result) << c.name;
            EXPECT_EQ(w.errors.LastMessage(), c.error) << c.name;
            EXPECT_EQ(w.console.error.Text(), c.console) << c.name;
        }
    }
    // Goes through the text form of the result, so it suits numeric answers only: std::stod throws
    // on a text such as "undefined".
    double Real(const char* name, std::vector<BuiltinArgument> arguments) {
        return std::stod(CallBuiltinByName(name, arguments));
    }

    tarn::test::LayerWorld w;
};

TEST_F(LayerBuiltins, AllNamesAreRegisteredWithFlagOne) {
    // The count covers the whole registry, so registering one more builtin in this setup changes
    // it and the number must follow.
    EXPECT_EQ(Function_Count(), 151);
    for (int i = 0; i < Function_Count(); ++i)
        EXPECT_EQ(Function_Get(i)->flag, 1) << Function_Get(i)->name;
    int sprite = -1, change = -1;
    ASSERT_TRUE(Function_Find("layer_background_sprite", &sprite));
    ASSERT_TRUE(Function_Find("layer_background_change", &change));
}

TEST_F(LayerBuiltins, CountMessagesAndPresets) {
    // With a wrong argument count a builtin reports and returns its preset. The preset is often
    // -1, but getters such as layer_get_x give 0, layer_instance_get_instance gives -4, and
    // layer_force_draw_depth gives undefined. Messages must match letter for letter, with their
    // quotes and line ends.
    Run({
        {"layer_x", {}, "-1", "layer_x() - wrong number of arguments"},
        {"layer_get_x", {}, "0", "layer_get_x() - wrong number of arguments"},
        {"layer_create", {}, "-1", "layer_create() - must have at least 1 argument"},
        {"layer_destroy_instances", {}, "-1", "layer_destroy_instances() - takes one argument"},
        {"layer_get_all", {1.0}, "-1", "layer_get_all() - doesn't take any arguments"},
        {"layer_get_all_elements", {}, "-1", "layer_get_all_elements() - takes one argument"},
        {"layer_get_name", {}, "-1", "layer_get_name() - takes a layer name or ID"},
        {"layer_depth", {1.0}, "-1", "layer_depth() - wrong number of parameters"},
        {"layer_get_element_layer", {}, "-1", "layer_get_element_layer() - takes a single parameter"},
        {"layer_get_element_type", {}, "-1", "layer_get_element_type() - takes a single parameter"},
        {"layer_element_move", {}, "-1", "layer_element_move() - takes two parameters"},
        {"layer_force_draw_depth", {}, "undefined", "layer_force_draw_depth() - takes two parameters"},
        {"layer_tile_exists", {}, "0", "layer_tile_exists() - takes one or two parameters"},
        {"layer_background_change", {1.0}, "-1", "layer_background_sprite() - wrong number of arguments"},
        {"tilemap_set", {1.0}, "false", "tilemap_set() - wrong number of arguments\n"},
        {"tile_get_index", {}, "-1", "tilemap_tile_get_index() - wrong number of arguments"},
        {"tile_get_empty", {}, "-1", "tilemap_tile_get_empty() - wrong number of arguments"},
        {"tile_set_index", {}, "-1", "tile_set_index() - wrong number of arguments"},
        {"layer_tile_x", {1.0}, "-1", "\"layer_tile_x\"() - wrong number of arguments"},
        {"layer_tile_get_visible", {}, "-1", "\"layer_tile_get_visible\"() - wrong number of arguments"},
        {"layer_tile_region", {1.0}, "-1", "layer_tile_region() - wrong number of arguments"},
        {"layer_instance_get_instance", {}, "-4", "layer_instance_get_instance() - wrong number of arguments"},
        {"instance_activate_layer", {}, "0", "instance_activate_layer() - wrong number of arguments"},
        // No count check.
        {"layer_get_target_room", {1.0, 2.0}, "-1"},
        {"layer_is_draw_depth_forced", {1.0}, "0"},
    });
    // CallNamed returns the value itself, so the mask 0x7FFFFFFF is compared as a number and not
    // through its text form.
    EXPECT_EQ(CallNamed("tilemap_get_global_mask", {1}).Real(), 2147483647.0);
}

TEST_F(LayerBuiltins, NotFoundValuesAndConsoleLines) {
    // The shared end of several console lines; each row puts its builtin's name before it. For
    // layer_add_instance a similar text is expected as a runtime error instead, without the line
    // end.
    const std::string inRoom = " - could not find specified layer in current room\n";
    // Nothing has the id 9 here. Some builtins write a line and others answer silently, and the
    // silent presets differ by field: a scale reads as 1, a sprite's alpha as 0, an index as -1.
    Run({
        {"layer_get_depth", {9.0}, "-1", "", "layer_get_depth() - layer not found in current room\n"},
        {"layer_destroy", {9.0}, "-1", "", "layer_destroy() - layer not found in current room\n"},
        {"layer_get_visible", {9.0}, "0", "", "layer_get_visible()" + inRoom},
        {"layer_set_visible", {9.0, 1.0}, "-1", "", "layer_set_visible()" + inRoom},
        {"layer_has_instance", {9.0, 1.0}, "-1", "", "layer_has_instance()" + inRoom},
        {"layer_add_instance", {9.0, 100001.0}, "-1", "layer_add_instance() - could not find specified layer in current room"},
        {"layer_get_name", {9.0}, "-1"},
        {"layer_exists", {std::string("nothing")}, "0"},
        {"layer_get_element_type", {9.0}, "-1", "", "layer_get_element_type() - can't find specified element\n"},
        {"layer_background_get_visible", {9.0}, "1"},
        {"layer_background_get_xscale", {9.0}, "1"},
        {"layer_background_get_index", {9.0}, "-1"},
        {"layer_sprite_get_yscale", {9.0}, "1"},
        {"layer_sprite_get_alpha", {9.0}, "0"},
        {"layer_tile_get_visible", {9.0}, "0"},
        {"layer_tile_get_sprite", {9.0}, "-1"},
        {"layer_instance_get_instance", {9.0}, "-4"},
        {"tilemap_get", {9.0, 0.0, 0.0}, "-1", "", "tilemap_get() - couldn't find specified tilemap\n"},
        {"tilemap_get_mask", {9.0}, "-1"},
        {"tilemap_set", {9.0, 1.0, 0.0, 0.0}, "false", "", "tilemap_set() - couldn't find specified tilemap\n"},
        {"layer_tilemap_create", {9.0, 0.0, 0.0, 0.0, 4.0, 4.0}, "-1", "",
         "layer_tilemap_create()" + inRoom},
        {"draw_tile", {99.0, 1.0, 0.0, 0.0, 0.0}, "-1", "", "draw_tile() - couldn't find specified tilemap\n"},
    });
}

TEST_F(LayerBuiltins, LayersByNameAndIdWithTheirFields) {
    const double id = Real("layer_create", {100.0, std::string("Ground")});
    // The lookup by name ignores case, while layer_get_name gives back the spelling used at
    // creation.
    EXPECT_EQ(Real("layer_get_id", {std::string("ground")}), id);
    EXPECT_EQ(CallBuiltinByName("layer_get_name", {id}), "Ground");
    EXPECT_EQ(CallBuiltinByName("layer_get_name", {Real("layer_create", {5.0})}), "");
    // Each getter follows the setter whose value it reads, so the rows must keep their order. A
    // visibility of 0.3 reads back as 0, and the forced depth of 7 applies without naming a layer.
    Run({
        {"layer_x", {std::string("Ground"), 12.5}, "-1"},
        {"layer_get_x", {id}, "12.5"},
        {"layer_script_begin", {id, 3.0}, "-1"},
        {"layer_get_script_begin", {id}, "3"},
        {"layer_set_visible", {id, 0.3}, "-1"},
        {"layer_get_visible", {id}, "0"},
        {"layer_get_depth", {id}, "100"},
        {"layer_force_draw_depth", {1.0, 7.0}, "undefined"},
        {"layer_is_draw_depth_forced", {}, "1"},
        {"layer_get_forced_depth", {}, "7"},
    });
    // Only designed layers are listed; a depth of dynamic layers only gives [-1].
    Layer_CreateDynamic(w.Room(), 100);
    HeldValue all = CallNamed("layer_get_all", {});
    HeldValue at = CallNamed("layer_get_id_at_depth", {100});
    HeldValue none = CallNamed("layer_get_id_at_depth", {42});
    // The two are "Ground" and the unnamed layer at depth 5. The dynamic layer at depth 100 is
    // missing here and also from the list for that depth, which holds only the id of "Ground".
    EXPECT_EQ(Row(all).size(), 2u);
    EXPECT_EQ(Row(at), std::vector<double>{id});
    // No layer was made at depth 42: the answer is an array with the single item -1, not an empty
    // one, so callers must test the item.
    EXPECT_EQ(Row(none), std::vector<double>{-1});
}

TEST_F(LayerBuiltins, VisibleFlagsReadTheirValuesDifferently) {
    const double layer = Real("layer_create", {0.0});
    const double tile = Real("layer_tile_create", {layer, 0.0, 0.0, 0.0, 0.0, 0.0, 8.0, 8.0});
    const double background = Real("layer_background_create", {layer, 0.0});
    // The value 0.3 separates the two readings: a tile becomes visible with it, a background does
    // not. With one argument layer_tile_exists also answers 1 for the background element; given a
    // layer as well, it answers 1 for the tile only.
    Run({
        {"layer_tile_visible", {tile, 0.3}, "-1"},
        {"layer_tile_get_visible", {tile}, "1"},
        {"layer_tile_visible", {tile, 0.0}, "-1"},
        {"layer_tile_get_visible", {tile}, "0"},
        {"layer_background_visible", {background, 0.3}, "-1"},
        {"layer_background_get_visible", {background}, "0"},
        {"layer_tile_exists", {background}, "1"},
        {"layer_tile_exists", {layer, background}, "0"},
        {"layer_tile_exists", {layer, tile}, "1"},
        {"layer_background_exists", {layer, background}, "1"},
        {"layer_background_get_id", {layer}, "-1"}, // elements made at run time have no name
        {"layer_get_element_type", {tile}, "7"},
        {"layer_get_element_layer", {background}, std::to_string(static_cast<int>(layer))},
        {"layer_tile_blend", {tile, 4294967295.0 + 4294967296.0}, "-1"},
    });
    // The value set was 8589934591, or 0x1FFFFFFFF; its low 32 bits are 0xFFFFFFFF, which must
    // read back as 4294967295 and not as -1.
    EXPECT_EQ(CallNamed("layer_tile_get_blend", {tile}).Real(), 4294967295.0) << "the low 32 bits, unsigned";
}

TEST_F(LayerBuiltins, TargetRoomElementsAreInactiveThere) {
    const int other = Room_Add();
    CRoom* target = Room_Get(other);
    ASSERT_NE(target, nullptr);
    CLayer* layer = Layer_Create(target, 0, "Far");
    // From here until the reset, the builtins look up layers and elements in the other room, which
    // is not the current one.
    CallBuiltinByName("layer_set_target_room", {static_cast<double>(other)});
    const double sprite = Real("layer_sprite_create", {std::string("far"), 1.0, 2.0, 0.0});
    // An element made in a room that is not running starts inactive. The same call in the current
    // room, further down, gives an active one.
    EXPECT_FALSE(Layer_FindElement(target, static_cast<int>(sprite))->active);
    // This test makes no instance with the id 100500; the layer records the id all the same, as
    // the lookup below shows.
    CallBuiltinByName("layer_add_instance", {static_cast<double>(layer->id), 100500.0});
    EXPECT_EQ(Layer_FindInstanceElementLayer(target, 100500), layer->id);
    EXPECT_EQ(CallBuiltinByName("layer_get_target_room", {}), std::to_string(other));
    CallBuiltinByName("layer_reset_target_room", {});
    // After the reset the name "far" is searched in the current room, which has no such layer, so
    // the element is not found although it still exists in the other room.
    EXPECT_EQ(CallBuiltinByName("layer_sprite_exists", {std::string("far"), sprite}), "0");
    const double here = Real("layer_create", {0.0});
    EXPECT_TRUE(Layer_FindElement(w.Room(), static_cast<int>(Real("layer_sprite_create", {here, 0.0, 0.0, 0.0})))->active);
    CallBuiltinByName("layer_set_target_room", {9999.0}); // no such room: the current room
    EXPECT_EQ(CallBuiltinByName("layer_exists", {here}), "1");
    // Frees the layers that the test put into the added room. The layer pointer and the element in
    // it must not be used after this.
    Layer_FreeRoomLayers(target);
}

TEST_F(LayerBuiltins, DestroyingALayerDestroysItsActiveInstancesOnly) {
    // Both instances are of object 0, which is why the layer can later be asked for object 0 as
    // well as for an instance id.
    CInstance* live = w.Make(0);
    CInstance* asleep = w.Make(0);
    const double layer = Real("layer_create", {0.0});
    for (CInstance* i : {live, asleep})
        CallBuiltinByName("layer_add_instance", {layer, static_cast<double>(i->id)});
    EXPECT_EQ(CallBuiltinByName("layer_has_instance", {layer, static_cast<double>(live->id)}), "1");
    EXPECT_EQ(CallBuiltinByName("layer_has_instance", {layer, 0.0}), "1"); // by object
    EXPECT_EQ(CallBuiltinByName("layer_has_instance", {layer, 5.0}), "0");
    EXPECT_EQ(CallBuiltinByName("instance_deactivate_layer", {layer}), "0");
    // Deactivating by layer reaches both instances, and activating by layer brings both back, so
    // the two start the next step in the same state.
    EXPECT_TRUE(live->deactivated && asleep->deactivated);
    CallBuiltinByName("instance_activate_layer", {layer});
    EXPECT_FALSE(live->deactivated || asleep->deactivated);
    // Puts one instance back to sleep, so that destroying the layer meets one active and one
    // deactivated instance.
    asleep->SetDeactivated(true);
    CallBuiltinByName("layer_destroy", {layer});
    EXPECT_TRUE(live->marked);
    EXPECT_FALSE(asleep->marked);
    // The sleeping instance survives, but its mark of being on a layer is cleared, because the
    // layer it was on no longer exists.
    EXPECT_FALSE(asleep->onLayer);
    EXPECT_EQ(CallBuiltinByName("layer_exists", {layer}), "0");
}

TEST_F(LayerBuiltins, LayerDepthMovesTheLayerAndItsInstances) {
    CInstance* a = w.Make(0);
    const double first = Real("layer_create", {10.0});
    const double second = Real("layer_create", {20.0});
    CallBuiltinByName("layer_add_instance", {second, static_cast<double>(a->id)});
    CallBuiltinByName("layer_depth", {second, 10.0});
    // The instance takes the new depth of its layer at once, within the same call.
    EXPECT_EQ(a->depth, 10);
    EXPECT_EQ(w.Room()->layers.list.first->id, static_cast<int>(second)); // moved up: before the equal one
    EXPECT_EQ(w.Room()->layers.list.first->next->id, static_cast<int>(first));
}

TEST_F(LayerBuiltins, TileDataFunctions) {
    struct Bits {
        const char* name;
        std::vector<HeldValue> args;
        double result;
    };
    // The rows show the layout: the index is in the low 19 bits (0x7FFFF), mirror is 0x10000000,
    // flip 0x20000000 and rotate 0x40000000. Clearing mirror in -1 leaves 0xEFFFFFFF, and emptying
    // -1 leaves 0xFFF80000; both are negative as signed 32-bit numbers, hence the casts.
    // tile_set_index does not cut an index to 19 bits, but tile_get_index does. A flag is set by a
    // value above 0.5, so 0.5 itself clears it.
    const Bits table[] = {
        {"tile_set_index", {double{0x10000000}, 5}, 0x10000005},
        {"tile_set_index", {0, double{0x80000}}, 0x80000},
        {"tile_get_index", {double{0x80000}}, 0},
        {"tile_set_flip", {0, 0.5}, 0},
        {"tile_set_flip", {0, 0.51}, 0x20000000},
        {"tile_set_mirror", {-1, 0}, static_cast<int32_t>(0xEFFFFFFF)},
        {"tile_set_empty", {-1}, static_cast<int32_t>(0xFFF80000)},
        {"tile_get_empty", {double{0x70000000}}, 1},
        {"tile_get_rotate", {double{0x40000001}}, 1},
        {"tile_get_mirror", {double{0x40000001}}, 0},
    };
    // A tile counts as empty when its index is 0, whatever its flags: 0x70000000 has all three set
    // and still gives 1.
    for (const Bits& b : table) EXPECT_EQ(CallNamed(b.name, b.args).Real(), b.result) << b.name;
}

} // namespace
