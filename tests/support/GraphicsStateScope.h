// The runner's transforms (projection and view included) and legacy render states, kept at the
// start of a scope and given back at its end: a test that starts the device or draws leaves them
// as it found them for the next test of the process.
#pragma once

#include "Files/Graphics_API/Graphics_RenderState.h"
#include "Files/Graphics_API/Graphics_Transform.h"

namespace tarn::test {

class GraphicsStateScope {
public:
    GraphicsStateScope();
    ~GraphicsStateScope();
    GraphicsStateScope(const GraphicsStateScope&) = delete;
    GraphicsStateScope& operator=(const GraphicsStateScope&) = delete;

private:
    const TransformState transforms_;
    const LegacyStateFlags legacy_;
};

} // namespace tarn::test
