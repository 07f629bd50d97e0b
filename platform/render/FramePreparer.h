#pragma once
// FramePreparer: turns the enabled renderers into a camera pass of a FrameData: culls against the
// view, sorts opaque meshes by queue, material and mesh so that each run becomes one instanced
// draw, and orders transparent things back to front. Scratch lists are kept between frames.

#include <cstdint>
#include <vector>

#include "platform/render/FrameData.h"

namespace Engine {

class Camera;
class Renderer;

class FramePreparer {
public:
    // Appends the pass of camera to frame (the whole lighting setup is filled in too).
    void PrepareCamera(const Camera& camera, FrameData& frame);
    // Lighting from the scene's sun, or the defaults.
    static void FillLighting(FrameData& frame);

private:
    struct OpaqueItem {
        uint64_t key;
        const Matrix4x4* matrix;
        const Mesh* mesh;
        const Material* material;
    };
    struct TransparentItem {
        int queue;
        int sortingOrder;
        float distance;
        uint32_t order;  // stable tie-break
        Renderer* renderer;
        const Mesh* mesh;
        const Material* material;
        const Matrix4x4* matrix;
    };

    void EmitDynamic(const TransparentItem& item, const Camera& camera, FrameData& frame, CameraPass& pass);

    std::vector<OpaqueItem> opaque_;
    std::vector<TransparentItem> transparent_;
};

}  // namespace Engine
