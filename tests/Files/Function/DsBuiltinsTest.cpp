// The container builtins called by name as compiled code calls them: one table of calls per kind,
// each with its result (as text), the runtime error it raises and whether that error is fatal.
// Fresh tables number every kind's first container 0.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Files/Code/Code_Error.h"
#include "Files/Function/Function_Builtin.h"
#include "Files/Function/Function_Data_Structures.h"
#include "Files/Support/Support_Data_Structures.h"
#include "support/BuiltinCall.h"
#include "support/Containers.h"
#include "support/ErrorCapture.h"

namespace {
using tarn::test::BuiltinArgument;
using tarn::test::ErrorCapture;
using tarn::test::FreshContainers;

// Compared as a whole with the last error, so even the closing full stop matters to the rows that
// expect it.
constexpr const char* kNoIndex = "Data structure with index does not exist.";

// The defaults describe a call that returns nothing and raises nothing, so a row spells out only
// what differs. Results are compared as text, which is why the real 3.0 is expected as "3".
struct Call {
    const char* name;
    std::vector<BuiltinArgument> arguments;
    std::string result = "undefined";
    std::string error = "";
    bool fatal = false;
};

// Puts only the container builtins into the table and starts from empty container tables. The rows
// depend on that, as they write container indices such as 0 and 1 as literals.
class DsBuiltins : public ::testing::Test {
protected:
    DsBuiltins() {
        Function_Free();
        InitDSFunctions();
    }
    ~DsBuiltins() override { Function_Free(); }

    // Runs the calls in order; each error is taken before the next call, so none hides another. A
    // fatal error ends the run: later errors are suppressed until that is undone.
    void Run(const std::vector<Call>& calls) {
        for (size_t i = 0; i < calls.size(); ++i) {
            const Call& call = calls[i];
            EXPECT_EQ(tarn::test::CallBuiltinByName(call.name, call.arguments), call.result)
                << "call " << i << ": " << call.name;
            // Checked for rows that expect no error too, so a call that should be silent fails its
            // row if it leaves a message.
            EXPECT_EQ(errors.LastMessage(), call.error) << "call " << i << ": " << call.name;
            EXPECT_EQ(Error_State().suppressed, call.fatal) << "call " << i << ": " << call.name;
            // Without this reset the old message would still be there for the next row, which
            // would fail although its own call was silent. The captured output is not cleared, so
            // a test can still search it after the run.
            Error_SetLastText(nullptr);
            Error_State().suppressed = false; // a fatal error would hide the next ones
        }
    }

    FreshContainers fresh;
    ErrorCapture errors;
};

// The rows share one state and depend on their order. Values are pushed in argument order, so 3
// ends on top and the pops give 3, 2, 1. Popping or reading an empty stack is no error and gives
// undefined, while an index without a stack raises one.
TEST_F(DsBuiltins, Stacks) {
    // Stack 1 receives a copy of stack 0, so "a" can be popped from it while the original is
    // cleared on its own afterwards. In the last row slot 0 is free again and is handed out before
    // a new index, although stack 1 still exists.
    Run({
        {"ds_stack_create", {}, "0"},
        {"ds_stack_push", {0.0, 1.0, 2.0, 3.0}},
        {"ds_stack_size", {0.0}, "3"},
        {"ds_stack_top", {0.0}, "3"},
        {"ds_stack_pop", {0.0}, "3"},
        {"ds_stack_pop", {0.0}, "2"},
        {"ds_stack_pop", {0.0}, "1"},
        {"ds_stack_pop", {0.0}, "undefined"},
        {"ds_stack_top", {0.0}, "undefined"},
        {"ds_stack_empty", {0.0}, "1"},
        {"ds_stack_push", {0.0}, "undefined", kNoIndex}, // a push of nothing names the index
        {"ds_stack_push", {0.0, std::string("a")}},
        {"ds_stack_create", {}, "1"},
        {"ds_stack_copy", {1.0, 0.0}},
        {"ds_stack_pop", {1.0}, "a"},
        {"ds_stack_copy", {1.0, 5.0}, "undefined", kNoIndex},
        {"ds_stack_clear", {0.0}},
        {"ds_stack_size", {0.0}, "0"},
        {"ds_stack_size", {7.0}, "undefined", kNoIndex},
        {"ds_stack_destroy", {0.0}},
        {"ds_stack_destroy", {0.0}, "undefined", kNoIndex},
        {"ds_stack_create", {}, "0"},
    });
}

// Head is the oldest value and tail the newest: after 1, "two", 3 they are 1 and 3, and values
// leave in the order they came.
TEST_F(DsBuiltins, Queues) {
    // Unlike a stack push without values, which reports the index, an enqueue without values
    // returns before the index is checked. The index 9 names no queue and still raises nothing; a
    // dequeue from -1 does.
    Run({
        {"ds_queue_create", {}, "0"},
        {"ds_queue_enqueue", {0.0}},                  // nothing to add: silent
        {"ds_queue_enqueue", {9.0}},                  // not even the index is looked at
        {"ds_queue_enqueue", {0.0, 1.0, std::string("two"), 3.0}},
        {"ds_queue_size", {0.0}, "3"},
        {"ds_queue_head", {0.0}, "1"},
        {"ds_queue_tail", {0.0}, "3"},
        {"ds_queue_dequeue", {0.0}, "1"},
        {"ds_queue_dequeue", {0.0}, "two"},
        {"ds_queue_dequeue", {0.0}, "3"},
        {"ds_queue_dequeue", {0.0}, "undefined"},
        {"ds_queue_head", {0.0}, "undefined"},
        {"ds_queue_tail", {0.0}, "undefined"},
        {"ds_queue_empty", {0.0}, "1"},
        {"ds_queue_dequeue", {-1.0}, "undefined", kNoIndex},
        {"ds_queue_destroy", {0.0}},
        {"ds_queue_destroy", {0.0}, "undefined", kNoIndex},
    });
}

// The list 30, 10, 20 is sorted to 10, 20, 30; "first" goes in front, position 3 becomes 33 and
// position 1 is deleted, which leaves "first", 20, 33. The written text shows this: after a
// leading word comes the count 3, then each value as a kind word and its data. The string has kind
// 1, length 5 and its characters; the reals have kind 0 and eight bytes, low byte first, so 20
// ends in 3440.
TEST_F(DsBuiltins, Lists) {
    // set_post hands back the value it replaced and set_pre the value it stored. Writing position
    // 4 of a three-element list grows it to five, and the skipped position 3 reads as 0. A
    // negative position is ignored without an error and leaves the size at 5.
    Run({
        {"ds_list_create", {}, "0"},
        {"ds_list_add", {0.0}, "undefined", kNoIndex}, // the list exists, but nothing is added
        {"ds_list_add", {0.0, 30.0, 10.0, 20.0}},
        {"ds_list_find_value", {0.0, 99.0}, "undefined"},
        {"ds_list_mark_as_list", {0.0, 99.0}, "undefined"},
        {"ds_list_find_index", {0.0, 20.0}, "2"},
        {"ds_list_find_index", {0.0, 5.0}, "-1"},
        {"ds_list_sort", {0.0, 1.0}},
        {"ds_list_find_value", {0.0, 0.0}, "10"},
        {"ds_list_insert", {0.0, 0.0, std::string("first")}},
        {"ds_list_replace", {0.0, 3.0, 33.0}},
        {"ds_list_delete", {0.0, 1.0}},
        {"ds_list_write", {0.0}, "2E01000003000000"
                                 "01000000050000006669727374"
                                 "000000000000000000003440"
                                 "000000000000000000804040"},
        {"ds_list_set_post", {0.0, 0.0, 1.0}, "first"},
        {"ds_list_set_pre", {0.0, 4.0, 5.0}, "5"},
        {"ds_list_size", {0.0}, "5"},
        {"ds_list_find_value", {0.0, 3.0}, "0"}, // the gap Set leaves
        {"ds_list_set", {0.0, -1.0, 9.0}},
        {"ds_list_size", {0.0}, "5"},
        {"ds_list_create", {}, "1"},
        {"ds_list_copy", {1.0, 0.0}},
        {"ds_list_size", {1.0}, "5"},
        {"ds_list_clear", {1.0}},
        {"ds_list_empty", {1.0}, "1"},
        {"ds_list_destroy", {1.0}},
        {"ds_list_destroy", {1.0}}, // a free slot in range: silent
        {"ds_list_destroy", {2.0}, "undefined", kNoIndex},
        {"ds_list_destroy", {-1.0}, "undefined", kNoIndex},
        {"ds_list_shuffle", {9.0}, "undefined", kNoIndex},
    });
}

TEST_F(DsBuiltins, ListMarksAddUpAndNeverLeaveTheList) {
    // The two indices are read back from the builtins and differ, so returning the outer list's
    // index where the inner one is expected would be noticed.
    const int list = static_cast<int>(std::stod(tarn::test::CallBuiltinByName("ds_list_create")));
    const int inner = static_cast<int>(std::stod(tarn::test::CallBuiltinByName("ds_list_create")));
    Run({
        {"ds_list_add", {double(list), double(inner)}},
        {"ds_list_mark_as_list", {double(list), 0.0}, std::to_string(inner)},
        {"ds_list_mark_as_map", {double(list), 0.0}, std::to_string(inner)},
    });
    // Reads the stored element itself, because the builtins return values without marks. The
    // second mark is added to the first and does not replace it, and the low bits still say real.
    const ScriptValue* element = DS_Lists().Get(list)->GetValue(0);
    EXPECT_EQ(element->kind, kValueMarkList | kValueMarkMap | VALUE_REAL);
    // Called with script values instead of through the text helper, since the kind word under test
    // would not show in text.
    ScopedValue found(tarn::test::CallBuiltinNamed("ds_list_find_value", {MakeReal(list), MakeReal(0)}));
    EXPECT_EQ(found->kind, VALUE_REAL) << "no mark in a value handed back";
}

TEST_F(DsBuiltins, PriorityQueues) {
    // One entry in the older form with legacy values: priority 1, value the string "A".
    const std::string legacy = "F501000001000000"
                               "00000000000000000000F03F00000000"
                               "0100000000000000000000000100000041";
    // Priorities start as a 1, b 2, c 3. Changing b to 0 moves it ahead of a, so delete_min
    // returns "b". Deleting c as the maximum and a by value leaves the queue empty, where find_min
    // gives undefined but delete_min gives 0. In the legacy text every value carries a kind word,
    // an eight-byte number and a text length, used or not: the priority has an empty text and the
    // "A" a zero number.
    Run({
        {"ds_priority_create", {}, "0"},
        {"ds_priority_add", {0.0, std::string("b"), 2.0}},
        {"ds_priority_add", {0.0, std::string("a"), 1.0}},
        {"ds_priority_add", {0.0, std::string("c"), 3.0}},
        {"ds_priority_find_min", {0.0}, "a"},
        {"ds_priority_find_max", {0.0}, "c"},
        {"ds_priority_find_priority", {0.0, std::string("b")}, "2"},
        {"ds_priority_find_priority", {0.0, std::string("z")}, "undefined"},
        {"ds_priority_change_priority", {0.0, std::string("b"), 0.0}},
        {"ds_priority_delete_min", {0.0}, "b"},
        {"ds_priority_delete_max", {0.0}, "c"},
        {"ds_priority_delete_value", {0.0, std::string("a")}},
        {"ds_priority_empty", {0.0}, "1"},
        {"ds_priority_find_min", {0.0}, "undefined"},
        {"ds_priority_delete_min", {0.0}, "0"},
        {"ds_priority_read", {0.0, legacy, 0.7}}, // the one flag read as a bool: set
        {"ds_priority_find_min", {0.0}, "A"},
        {"ds_priority_size", {0.0}, "1"},
        {"ds_priority_destroy", {0.0}},
        {"ds_priority_destroy", {0.0}, "undefined", kNoIndex},
    });
}

// 0.7 becomes 0 as an integer and so leaves the flag unset, where the priority read above takes
// the same 0.7 as set.
TEST_F(DsBuiltins, TheLegacyFlagOfTheOtherReadsIsAnInt32) {
    // One value in the older form: read with the legacy flag it is the string "A", without it the
    // older format's string whose length is the next four bytes (0): a string without a text.
    const std::string text = "6500000001000000"
                             "01000000"
                             "0000000000000000"
                             "0100000041";
    // The expected top changes with each read, so a read that did nothing would be caught by the
    // row after it. Without the flag the value ends after the zero length; the nine bytes that
    // follow are left unread and raise no error.
    Run({
        {"ds_stack_create", {}, "0"},
        {"ds_stack_read", {0.0, text, 0.7}},
        {"ds_stack_top", {0.0}, "(no text)"},
        {"ds_stack_read", {0.0, text, 1.0}},
        {"ds_stack_top", {0.0}, "A"},
        {"ds_stack_read", {0.0, text}},
        {"ds_stack_top", {0.0}, "(no text)"},
    });
}

// Cell [1,2] goes from 7 to 8, 9, 10 and, doubled, 20. The region calls put 1 and then another 1
// into the four cells from [0,0] to [1,1]; the second names its corners in reverse and covers the
// same cells. That gives the sum 4 * 2 + 20 = 28 and the region mean 2. The disk of radius 1
// around [3,3] covers the centre and four neighbours, so five cells of 4 sum to 20.
TEST_F(DsBuiltins, Grids) {
    // Width and height answer 0 along with the index error, where other calls answer undefined.
    // Resizing to a zero dimension is the one fatal error here and leaves the grid at width 5. For
    // index 99 the missing grid is reported instead, so the index is checked before the size. The
    // region copied into grid 1 is the four cells of 2, hence its sum of 8.
    Run({
        {"ds_grid_create", {5.0, 5.0}, "0"},
        {"ds_grid_width", {0.0}, "5"},
        {"ds_grid_width", {-1.0}, "0", kNoIndex},
        {"ds_grid_height", {3.0}, "0", kNoIndex},
        {"ds_grid_set", {0.0, 1.0, 2.0, 7.0}},
        {"ds_grid_get", {0.0, 1.0, 2.0}, "7"},
        {"ds_grid_get", {0.0, 5.0, 0.0}, "undefined"}, // with the bounds line, not an error
        {"ds_grid_set_post", {0.0, 1.0, 2.0, 8.0}, "7"},
        {"ds_grid_set_pre", {0.0, 1.0, 2.0, 9.0}, "9"},
        {"ds_grid_add", {0.0, 1.0, 2.0, 1.0}},
        {"ds_grid_multiply", {0.0, 1.0, 2.0, 2.0}},
        {"ds_grid_get", {0.0, 1.0, 2.0}, "20"},
        {"ds_grid_set_region", {0.0, 0.0, 0.0, 1.0, 1.0, 1.0}},
        {"ds_grid_add_region", {0.0, 1.0, 1.0, 0.0, 0.0, 1.0}},
        {"ds_grid_get_sum", {0.0, 0.0, 0.0, 4.0, 4.0}, "28"},
        {"ds_grid_get_max", {0.0, 0.0, 0.0, 4.0, 4.0}, "20"},
        {"ds_grid_get_mean", {0.0, 0.0, 0.0, 1.0, 1.0}, "2"},
        {"ds_grid_value_exists", {0.0, 0.0, 0.0, 4.0, 4.0, 20.0}, "1"},
        {"ds_grid_value_x", {0.0, 0.0, 0.0, 4.0, 4.0, 20.0}, "1"},
        {"ds_grid_value_y", {0.0, 0.0, 0.0, 4.0, 4.0, 20.0}, "2"},
        {"ds_grid_set_disk", {0.0, 3.0, 3.0, 1.0, 4.0}},
        {"ds_grid_get_disk_sum", {0.0, 3.0, 3.0, 1.0}, "20"},
        {"ds_grid_value_disk_exists", {0.0, 3.0, 3.0, 1.0, 4.0}, "1"},
        {"ds_grid_create", {2.0, 2.0}, "1"},
        {"ds_grid_set_grid_region", {1.0, 0.0, 0.0, 0.0, 1.0, 1.0, 0.0, 0.0}},
        {"ds_grid_get_sum", {1.0, 0.0, 0.0, 1.0, 1.0}, "8"},
        {"ds_grid_set_grid_region", {1.0, 9.0, 0.0, 0.0, 1.0, 1.0, 0.0, 0.0}, "undefined", kNoIndex},
        {"ds_grid_resize", {0.0, 0.0, 10.0}, "undefined", "Error: Can not resize a grid with a dimension of <=0\n",
         true},
        {"ds_grid_width", {0.0}, "5"},
        {"ds_grid_resize", {99.0, 0.0, 10.0}, "undefined", kNoIndex},
        {"ds_grid_resize", {0.0, 6.0, 1.0}},
        {"ds_grid_height", {0.0}, "1"},
        {"ds_grid_destroy", {1.0}},
        {"ds_grid_destroy", {1.0}, "undefined", kNoIndex},
    });
    // Left by the ds_grid_get at [5,0]. It goes to the output but not into the last error, so Run
    // cannot see it and it is searched for here.
    EXPECT_NE(errors.Output().find("Grid 0, index out of bounds writing [5,0] - size is [5,5]\n"), std::string::npos)
        << errors.Output();
}

// The same builtins behave differently by mode: with debug mode off, a cell outside the grid and
// an index without a grid are both passed over without a message or error.
TEST_F(DsBuiltins, ReleaseModeGridAccessorsCheckSilently) {
    Run({{"ds_grid_create", {2.0, 2.0}, "0"}});
    DS_SetDebugMode(false);
    // The final sum of 5 covers the whole grid, so it also shows that the writes to [2,0] and
    // [0,-1] did not land in some other cell.
    Run({
        {"ds_grid_set", {0.0, 1.0, 1.0, 5.0}},
        {"ds_grid_get", {0.0, 1.0, 1.0}, "5"},
        {"ds_grid_set", {0.0, 2.0, 0.0, 6.0}},  // outside: nothing written, nothing said
        {"ds_grid_set", {0.0, 0.0, -1.0, 6.0}},
        {"ds_grid_get", {0.0, 2.0, 0.0}, "undefined"},
        {"ds_grid_get", {7.0, 0.0, 0.0}, "undefined"},
        {"ds_grid_set", {7.0, 0.0, 0.0, 6.0}},
        {"ds_grid_get_sum", {0.0, 0.0, 0.0, 1.0, 1.0}, "5"},
    });
    EXPECT_EQ(errors.Output(), "");
    // The grid made earlier is used again, so the switch must act on existing grids and not just
    // on those created after it.
    DS_SetDebugMode(true);
    Run({{"ds_grid_set", {0.0, 2.0, 0.0, 6.0}}});
    EXPECT_NE(errors.Output().find("Grid 0, index out of bounds writing [2,0] - size is [2,2]\n"), std::string::npos);
}

// An add never overwrites: the second add of "k" answers 0 and the value stays 1. A replace stores
// in both cases and answers only whether the key was there, 0 and then 1 for "new". set_post
// returns the old value, or the new one when the key was absent, and it does store that key: once
// "k" is deleted, "new" and "absent" make up the size of 2.
TEST_F(DsBuiltins, Maps) {
    // The text read into map 1 holds one entry: key kind 1, length 1 and the character "a", then
    // value kind 0 and the eight bytes of 2.5. Writing the map gives back the same text. With a
    // single key there is neither a next nor a previous one, and both answer undefined without an
    // error.
    Run({
        {"ds_map_create", {}, "0"},
        {"ds_map_add", {0.0, std::string("k"), 1.0}, "1"},
        {"ds_map_add", {0.0, std::string("k"), 2.0}, "0"},
        {"ds_map_find_value", {0.0, std::string("k")}, "1"},
        {"ds_map_replace", {0.0, std::string("new"), 5.0}, "0"},
        {"ds_map_replace", {0.0, std::string("new"), 6.0}, "1"},
        {"ds_map_set_post", {0.0, std::string("k"), 9.0}, "1"},
        {"ds_map_set_post", {0.0, std::string("absent"), 9.0}, "9"},
        {"ds_map_set_pre", {0.0, std::string("k"), 10.0}, "10"},
        {"ds_map_set_pre", {4.0, std::string("k"), 11.0}, "11", kNoIndex}, // the result comes first
        {"ds_map_set", {0.0, std::string("k"), 12.0}},
        {"ds_map_exists", {0.0, std::string("k")}, "1"},
        {"ds_map_delete", {0.0, std::string("k")}},
        {"ds_map_exists", {0.0, std::string("k")}, "0"},
        {"ds_map_find_value", {0.0, std::string("k")}, "undefined"},
        {"ds_map_size", {0.0}, "2"},
        {"ds_map_add", {3.0, std::string("k"), 1.0}, "0", kNoIndex},
        {"ds_map_create", {}, "1"},
        {"ds_map_find_first", {1.0}, "undefined"},
        {"ds_map_find_last", {1.0}, "undefined"},
        {"ds_map_empty", {1.0}, "1"},
        {"ds_map_copy", {1.0, 0.0}},
        {"ds_map_size", {1.0}, "2"},
        {"ds_map_copy", {1.0, 8.0}, "undefined", kNoIndex},
        {"ds_map_clear", {1.0}},
        {"ds_map_read", {1.0, std::string("9201000001000000010000000100000061000000000000000000000440")}},
        {"ds_map_find_first", {1.0}, "a"},
        {"ds_map_find_next", {1.0, std::string("a")}, "undefined"},
        {"ds_map_find_previous", {1.0, std::string("a")}, "undefined"},
        {"ds_map_find_value", {1.0, std::string("a")}, "2.5"},
        {"ds_map_write", {1.0}, "9201000001000000010000000100000061000000000000000000000440"},
        {"ds_map_destroy", {1.0}},
        {"ds_map_destroy", {1.0}}, // a free slot in range: silent
        {"ds_map_destroy", {5.0}, "undefined", kNoIndex},
        {"ds_map_create", {8.0}, "1"},
    });
    // The last create asked for 8 and took over the slot of the destroyed map 1. The mask is one
    // less than the eight slots, so masking a hash with it stays within 0 to 7.
    EXPECT_EQ(DS_Maps().Get(1)->Mask(), 7);
}

// Destroying a map also destroys the containers stored in it through the list and map calls. Lists
// 0 and 2 and map 1 go with map 0, while list 1 survives because its add found the key taken and
// stored nothing.
TEST_F(DsBuiltins, NestedListsAndMapsInAMap) {
    // An add accepts only a real that names an existing container, so the string "0" is refused
    // although list 0 exists. The size of 1 afterwards shows that refused calls leave no entry.
    // Map 0 also ends up holding itself, and its destruction must still finish.
    Run({
        {"ds_map_create", {}, "0"},
        {"ds_list_create", {}, "0"},
        {"ds_list_create", {}, "1"},
        {"ds_list_create", {}, "2"},
        {"ds_map_add_list", {0.0, std::string("l"), std::string("0")}, "0", "Invalid list index for value"},
        {"ds_map_add_list", {0.0, std::string("l"), 7.0}, "0", "Invalid list index for value"},
        {"ds_map_add_list", {0.0, std::string("l"), 0.0}, "1"},
        {"ds_map_add_list", {0.0, std::string("l"), 1.0}, "0"}, // the key exists: list 1 stays free
        {"ds_map_find_value", {0.0, std::string("l")}, "0"},
        {"ds_map_add_map", {0.0, std::string("m"), 4.0}, "0", "Invalid map index for value"},
        {"ds_map_replace_map", {0.0, std::string("self"), 0.0}, "0", "Unable to use same map for replace"},
        {"ds_map_size", {0.0}, "1"},
        {"ds_map_replace_list", {0.0, std::string("r"), 9.0}, "0", "Invalid list index for value"},
        {"ds_map_replace_list", {0.0, std::string("r"), 2.0}, "0"},
        {"ds_map_create", {}, "1"},
        {"ds_map_replace_map", {0.0, std::string("m"), 1.0}, "0"},
        {"ds_map_add_map", {0.0, std::string("self"), 0.0}, "1"}, // not compared with its own index
        {"ds_map_destroy", {0.0}},
        {"ds_exists", {0.0, double(kDsList)}, "0"},
        {"ds_exists", {1.0, double(kDsList)}, "1"},
        {"ds_exists", {2.0, double(kDsList)}, "0"},
        {"ds_exists", {1.0, double(kDsMap)}, "0"},
        {"ds_exists", {0.0, double(kDsMap)}, "0"},
    });
}

TEST_F(DsBuiltins, ReplacedMarksKeepTheLowKindBits) {
    // Unlike the add, replace_list takes the string "0" without an error and marks it. Its text
    // would be the index of list 0, yet that list must outlive the map.
    Run({
        {"ds_map_create", {}, "0"},
        {"ds_list_create", {}, "0"},
        {"ds_map_create", {}, "1"},
        {"ds_map_replace_list", {0.0, std::string("s"), std::string("0")}, "0"},
        {"ds_map_replace_map", {0.0, std::string("m"), 1.0}, "0"},
    });
    // Looks at the entries in the map directly, because the kinds handed back by the builtins
    // carry no marks.
    const CDS_Map* map = DS_Maps().Get(0);
    ScopedValue s(MakeString("s"));
    ScopedValue m(MakeString("m"));
    // The mark sits above the low kind bits: the entry is still a string, or in the next check a
    // real, with one mark added.
    EXPECT_EQ(map->Find(*s)->value.kind, kValueMarkList | VALUE_STRING);
    EXPECT_EQ(map->Find(*m)->value.kind, kValueMarkMap | VALUE_REAL);
    // Only a marked real names a container: the marked string is released as a string.
    Run({{"ds_map_destroy", {0.0}}, {"ds_exists", {0.0, double(kDsList)}, "1"}, {"ds_exists", {1.0, double(kDsMap)}, "0"}});
}

} // namespace
