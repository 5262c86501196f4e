/*
 * Copies both global states when built and assigns them back when destroyed, so scopes must nest.
 */
#include "support/GraphicsStateScope.h"

namespace tarn::test {

GraphicsStateScope::GraphicsStateScope() : transforms_(GR_Transform_State()), legacy_(GR_LegacyStates()) {}

GraphicsStateScope::~GraphicsStateScope() {
    GR_Transform_State() = transforms_;
    GR_LegacyStates() = legacy_;
}

} // namespace tarn::test
