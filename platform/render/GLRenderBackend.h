#pragma once
// GLRenderBackend: draws a FrameData with OpenGL ES 3.0 in the current GL context: meshes
// instanced (one draw per batch), CPU-built world geometry and the screen-space UI from one
// streamed buffer each, render textures as framebuffers. GPU copies of meshes and textures are
// made on first use and remade when their Version() moves on; those of destroyed assets are freed.
//
// Only the window module makes one, after its context is current.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Object.h"
#include "platform/render/GLFunctions.h"
#include "platform/render/RenderBackend.h"

namespace Engine {

class Mesh;
class Texture;

class GLRenderBackend final : public RenderBackend {
public:
    // nullptr with the reason when the context lacks what is needed.
    static std::unique_ptr<GLRenderBackend> Create(void* (*getProc)(const char*), std::string* error);
    ~GLRenderBackend() override;

    void Submit(const FrameData& frame) override;
    void ReadBack(RenderTexture& texture) override;
    bool ReadScreen(std::vector<uint8_t>& rgba, int& width, int& height) override;
    bool DrawsPixels() const override { return true; }

    // Size of the default framebuffer in pixels (the window's drawable).
    void SetScreenSize(int width, int height);
    const std::string& RendererName() const { return rendererName_; }

private:
    GLRenderBackend() = default;
    bool Init(std::string* error);

    struct GpuMesh {
        uint32_t generation = 0;
        uint64_t version = 0;
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei indexCount = 0;
        bool used = false;
    };
    struct GpuTexture {
        uint32_t generation = 0;
        uint64_t version = 0;
        GLuint texture = 0;
        bool used = false;
    };
    struct GpuTarget {
        uint32_t generation = 0;
        GLuint fbo = 0, color = 0, depth = 0;
        int width = 0, height = 0;
        bool used = false;
    };
    struct Program {
        GLuint id = 0;
        GLint viewProj = -1, color = -1, tex = -1, texST = -1, lit = -1, sunDir = -1, sunColor = -1,
              ambient = -1, screen = -1;
    };

    bool Build(Program& p, const char* vs, const char* fs, std::string* error);
    GpuMesh* MeshFor(const Mesh& mesh);
    GLuint TextureFor(const Texture* texture);
    GpuTarget* TargetFor(RenderTexture& rt);
    void Collect();
    void DrawPass(const struct CameraPass& pass, const FrameData& frame);
    void DrawUI(const FrameData& frame);

    GLFunctions gl_;
    std::string rendererName_;
    Program mesh_, dynamic_, ui_;
    GLuint instanceVbo_ = 0, worldVbo_ = 0, worldIbo_ = 0, worldVao_ = 0, uiVbo_ = 0, uiIbo_ = 0, uiVao_ = 0;
    GLuint white_ = 0;
    int screenWidth_ = 1, screenHeight_ = 1;
    std::unordered_map<uint32_t, GpuMesh> meshes_;
    std::unordered_map<uint32_t, GpuTexture> textures_;
    std::unordered_map<uint32_t, GpuTarget> targets_;
    int framesSinceCollect_ = 0;
};

}  // namespace Engine
