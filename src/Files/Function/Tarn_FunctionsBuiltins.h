// The device services' builtins and what their files share, for the family table.
#pragma once

#include <cstddef>

#include "Files/Function/Function_Builtin.h"

#define TARN_BUILTIN(name)                                                                                   \
    void name([[maybe_unused]] ScriptValue& result, [[maybe_unused]] CInstance* self,                        \
              [[maybe_unused]] CInstance* other, [[maybe_unused]] int argc,                                  \
              [[maybe_unused]] ScriptValue* args)

// Reads the arguments a neutral builtin reads, in order, one letter each: 's' a string, 'i' an
// integer, 'b' a boolean, '-' none (skipped); reading stops at the arguments given.
void Tarn_ReadArguments(const ScriptValue* args, int argc, const char* reads);

// One family of rows; the families are registered in their fixed order.
struct DeviceFamily {
    const char* name;
    const BuiltinRow* rows;
    size_t count;
};
template <size_t N>
constexpr DeviceFamily Family(const char* name, const BuiltinRow (&rows)[N]) {
    return {name, rows, N};
}

// The families' rows, each defined with its builtins.
extern const DeviceFamily kVirtualKeyFamily;
extern const DeviceFamily kAchievementFamily;
extern const DeviceFamily kCloudFamily;
extern const DeviceFamily kChallengeFamily;
extern const DeviceFamily kAdvertisingFamily;
extern const DeviceFamily kSocialFamily;
extern const DeviceFamily kPauseFamily;
extern const DeviceFamily kPowerFamily;
extern const DeviceFamily kPhoneTileFamily;
extern const DeviceFamily kExtensionStubFamily;
extern const DeviceFamily kConsoleFamily;
extern const DeviceFamily kUrlFamily;
extern const DeviceFamily kQueryFamily;
extern const DeviceFamily kDeviceInputFamily;
extern const DeviceFamily kDigestFamily;
extern const DeviceFamily kAnalyticsFamily;
extern const DeviceFamily kReleaseAndSurfaceFamily;
extern const DeviceFamily kPlayerLaunchFamily;
