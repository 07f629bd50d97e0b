#pragma once
// FrameData: everything one frame draws, prepared on the CPU and handed to a backend: per camera
// an ordered list of draw commands (instanced meshes batched by mesh and material, then CPU-built
// geometry for sprites, lines and particles), followed by the screen-space UI and overlay.
//
// The pointers in it live for the frame only: they are valid while the backend draws it.

#include <cstdint>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace Engine {

class Mesh;
class Material;
class Texture;
class RenderTexture;
class Camera;

// World geometry built on the CPU each frame (already in world space).
struct WorldVertex {
    Vector3 position;
    Vector2 uv;
    Color color;
};

// Screen-space geometry: positions in pixels from the bottom-left corner.
struct UIVertex {
    Vector2 position;
    Vector2 uv;
    Color color;
};

struct DrawCommand {
    enum class Kind : uint8_t { Instanced, Dynamic };
    Kind kind = Kind::Instanced;
    bool transparent = false;
    const Mesh* mesh = nullptr;          // Instanced
    const Material* material = nullptr;  // colour, texture and its placement, blending, shader
    const Texture* texture = nullptr;    // Dynamic: the picture (sprite sheet); else the material's
    uint32_t first = 0;                  // Instanced: first matrix; Dynamic: first index
    uint32_t count = 0;                  // Instanced: instances; Dynamic: indices
};

struct CameraPass {
    const Camera* camera = nullptr;
    RenderTexture* target = nullptr;  // nullptr: the screen
    Rect pixelRect;
    Matrix4x4 viewProjection;
    Vector3 cameraPosition;
    bool clearColor = true;
    bool clearDepth = true;
    Color background;
    std::vector<DrawCommand> commands;  // in drawing order
};

struct UIDraw {
    const Texture* texture = nullptr;  // nullptr: plain colour
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    Rect clip;  // scissor in pixels; width 0: none
};

struct FrameStats {
    int renderers = 0;  // considered
    int culled = 0;     // outside every view
    int drawCalls = 0;  // commands + UI draws
    int instances = 0;  // mesh instances drawn
    int uiVertices = 0;
};

struct FrameData {
    int screenWidth = 0;
    int screenHeight = 0;
    Vector3 sunDirection;
    Color sunColor;
    Color ambient;

    std::vector<Matrix4x4> instances;
    std::vector<WorldVertex> worldVertices;
    std::vector<uint32_t> worldIndices;
    std::vector<CameraPass> passes;

    std::vector<UIVertex> uiVertices;
    std::vector<uint32_t> uiIndices;
    std::vector<UIDraw> uiDraws;

    FrameStats stats;

    // Empties the lists but keeps their memory, so that a steady scene allocates nothing per frame.
    void Clear();
};

}  // namespace Engine
