/*
 * Walks each submitted frame as a GPU backend would, without drawing. Submit() counts draw calls
 * and state changes afresh, and turns camera clears into a CPU fill of the target texture or a
 * remembered screen colour. ReadScreen() later fills a buffer of the last submitted size with that
 * colour, so it fails until a frame with a positive size has come in.
 */
#include "platform/render/NullRenderBackend.h"

#include "platform/math/Mathf.h"
#include "platform/render/FrameData.h"
#include "platform/render/RenderTexture.h"

namespace Engine {

void NullRenderBackend::Submit(const FrameData& frame) {
    ++frames_;
    drawCalls_ = 0;
    stateChanges_ = 0;
    screenWidth_ = frame.screenWidth;
    screenHeight_ = frame.screenHeight;
    for (const CameraPass& pass : frame.passes) {
        if (pass.clearColor) {
            if (pass.target)
                pass.target->FillCpu(pass.background);
            else
                screenColor_ = pass.background;
        }
        // Tracking restarts from null in each pass, so its first non-null material, mesh and
        // texture count even if the pass before ended on the same ones.
        const void* material = nullptr;
        const void* mesh = nullptr;
        const void* texture = nullptr;
        for (const DrawCommand& c : pass.commands) {
            ++drawCalls_;
            if (c.material != material) ++stateChanges_, material = c.material;
            if (c.mesh != mesh) ++stateChanges_, mesh = c.mesh;
            if (c.texture != texture) ++stateChanges_, texture = c.texture;
        }
    }
    const void* texture = nullptr;
    for (const UIDraw& d : frame.uiDraws) {
        ++drawCalls_;
        if (d.texture != texture) ++stateChanges_, texture = d.texture;
    }
}

void NullRenderBackend::ReadBack(RenderTexture&) {
    // The CPU copy is already all that is known (filled at each clear).
}

bool NullRenderBackend::ReadScreen(std::vector<uint8_t>& rgba, int& width, int& height) {
    width = screenWidth_;
    height = screenHeight_;
    if (width <= 0 || height <= 0) return false;
    rgba.resize(size_t(width) * size_t(height) * 4);
    // Adding 0.5 before truncation rounds to nearest: a channel of 0.5 gives 127.5 + 0.5 = 128.
    const uint8_t px[4] = {uint8_t(Mathf::Clamp01(screenColor_.r) * 255 + 0.5f),
                           uint8_t(Mathf::Clamp01(screenColor_.g) * 255 + 0.5f),
                           uint8_t(Mathf::Clamp01(screenColor_.b) * 255 + 0.5f), 255};
    for (size_t i = 0; i < rgba.size(); i += 4)
        for (int k = 0; k < 4; ++k)
            rgba[i + size_t(k)] = px[k];
    return true;
}

}  // namespace Engine
