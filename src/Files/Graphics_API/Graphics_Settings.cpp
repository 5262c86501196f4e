/*
 * Holds the one settings object, built on first call and shared.
 */
#include "Files/Graphics_API/Graphics_Settings.h"

GraphicsSettings& GR_Settings() {
    static GraphicsSettings settings;
    return settings;
}
