#include "platform/render/FrameData.h"

namespace Engine {

void FrameData::Clear() {
    instances.clear();
    worldVertices.clear();
    worldIndices.clear();
    // Keep the passes' command vectors: clear them in place.
    for (CameraPass& p : passes)
        p.commands.clear();
    passes.clear();
    uiVertices.clear();
    uiIndices.clear();
    uiDraws.clear();
    stats = {};
}

}  // namespace Engine
