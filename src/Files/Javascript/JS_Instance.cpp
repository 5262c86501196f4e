#include "Files/Javascript/JS_Instance.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "Files/Code/Code_GCRoots.h"
#include "Files/Code/Code_Instance.h"
#include "Files/Javascript/JS_Function.h"
#include "Files/Javascript/JS_Object.h"
#include "Files/Javascript/JS_Runtime.h"
#include "Files/Variable/Variable_BuiltIn.h"
#include "Files/Variable/Variable_Names.h"
#include "Platform/MemoryManager.h"

namespace {
// clang-format off
constexpr auto kGlobalBuiltinVariables = std::to_array<std::string_view>({
    "application_surface", "argument", "argument0", "argument1", "argument10", "argument11", "argument12",
    "argument13", "argument14", "argument15", "argument2", "argument3", "argument4", "argument5", "argument6",
    "argument7", "argument8", "argument9", "argument_count", "argument_relative", "async_load",
    "background_alpha", "background_blend", "background_color", "background_colour", "background_foreground",
    "background_height", "background_hspeed", "background_htiled", "background_index", "background_showcolor",
    "background_showcolour", "background_visible", "background_vspeed", "background_vtiled",
    "background_width", "background_x", "background_xscale", "background_y", "background_yscale",
    "browser_height", "browser_width", "caption_health", "caption_lives", "caption_score", "current_day",
    "current_hour", "current_minute", "current_month", "current_second", "current_time", "current_weekday",
    "current_year", "cursor_sprite", "debug_mode", "delta_time", "display_aa", "error_last", "error_occurred",
    "event_action", "event_number", "event_object", "event_type", "fps", "fps_real", "game_display_name",
    "game_id", "game_project_name", "game_save_id", "corvant_version", "health", "instance_count",
    "instance_id", "keyboard_key", "keyboard_lastchar", "keyboard_lastkey", "keyboard_string", "lives",
    "mouse_button", "mouse_lastbutton", "mouse_x", "mouse_y", "os_browser", "os_device", "os_type",
    "os_version", "pointer_invalid", "pointer_null", "program_directory", "room", "room_caption",
    "room_first", "room_height", "room_last", "room_persistent", "room_speed", "room_width", "score",
    "secure_mode", "show_health", "show_lives", "show_score", "temp_directory", "transition_color",
    "transition_kind", "transition_steps", "undefined", "view_angle", "view_current", "view_enabled",
    "view_hborder", "view_hport", "view_hspeed", "view_hview", "view_object", "view_surface_id",
    "view_camera", "view_vborder", "view_visible", "view_vspeed", "view_wport", "view_wview", "view_xport",
    "view_xview", "view_yport", "view_yview",
});
// clang-format on

// The table in order, for a binary search.
const auto& SortedNames() {
    static const auto sorted = [] {
        auto names = kGlobalBuiltinVariables;
        std::sort(names.begin(), names.end());
        return names;
    }();
    return sorted;
}

// The accessors written into an object's variables, as every new instance gets them.
void WriteAccessors(const JSRuntime& runtime, TNObjectBase* object) {
    for (const auto& [slot, pair] : runtime.instanceAccessors) {
        ScriptValue* cell = object->GetSlot(slot);
        *cell = MakeObjectValue(pair);
        cell->flags = kJSEnumerable;
    }
}

// One pair per instance variable of the registry, in registry order, made on first use; and the
// pattern of an instance's variables once they are written.
void MakeInstanceAccessors(JSRuntime& runtime) {
    runtime.instanceAccessorsMade = true;
    for (int id = 0; id < Variable_BuiltIn_Count(); ++id) {
        const BuiltinVariable* variable = Variable_BuiltIn_Get(id);
        if (!variable || !variable->name || JS_IsGlobalBuiltinVariable(variable->name)) continue;
        TNObjectBase* pair =
            JS_CreateVariableAccessor(variable->getter, variable->settable ? variable->setter : nullptr);
        runtime.instanceAccessors.emplace_back(Variable_FindOrAddSlot(nullptr, variable->name), pair);
    }
    runtime.instanceAccessorPattern = MemNew<TNObjectBase>(0, VALUE_UNSET);
    WriteAccessors(runtime, runtime.instanceAccessorPattern);
}
} // namespace

bool JS_IsGlobalBuiltinVariable(const char* name) {
    const auto& names = SortedNames();
    return name && std::binary_search(names.begin(), names.end(), std::string_view(name));
}

void JS_AddInstanceAccessors(CInstance* instance) {
    JSRuntime& runtime = JS_Runtime();
    if (!runtime.instanceAccessorsMade) MakeInstanceAccessors(runtime);
    TNObjectBase* object = instance;
    // An instance reads, writes and deletes its properties as an ordinary object does.
    object->getOwnPropertyHook = JS_DefaultGetOwnProperty;
    object->deleteHook = JS_DefaultDelete;
    object->defineOwnPropertyHook = JS_DefaultDefineOwnProperty;
    // An instance without variables yet reads the pattern's map until it writes one, and then takes
    // a copy: the layout its own writes would give (a map's layout depends on its keys and capacity
    // alone).
    if (!object->map && !object->slots) {
        object->ShareMapOf(*runtime.instanceAccessorPattern);
        return;
    }
    WriteAccessors(runtime, object);
}
