/*
 * Hands out one shared table of hooks, created on first use.
 */
#include "Files/Run/Run_Services.h"

RunServices& Run_Services() {
    static RunServices services;
    return services;
}
