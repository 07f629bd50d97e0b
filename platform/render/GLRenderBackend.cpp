/*
 * Draws a prepared FrameData with OpenGL ES 3.0, keeping GPU copies of meshes, textures and render
 * targets in maps keyed by object index. Create loads the function table and Init builds three
 * programs and the shared buffers; after that, Submit uploads the frame's instance and world data,
 * runs DrawPass for each camera pass and draws the UI last. MeshFor, TextureFor and TargetFor
 * refresh a copy when its generation, version or size no longer matches, and Collect frees copies
 * whose object is gone. The GL context must be current on the calling thread throughout.
 */
#include "platform/render/GLRenderBackend.h"

#include <algorithm>
#include <cstring>

#include "platform/core/Log.h"
#include "platform/render/FrameData.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Texture2D.h"

namespace Engine {

namespace {

// Locations 0 to 2 come from the mesh buffer and 3 to 6 carry the four columns of the instance
// matrix; MeshFor and DrawPass use the same numbers. uTexST holds scale in xy and offset in zw:
// with scale 2 and offset 0.5, a coordinate of 0.25 becomes 1.0. The text starts directly with
// #version because GLSL ES requires it on the first line.
const char* kMeshVS = R"(#version 300 es
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aM0;
layout(location = 4) in vec4 aM1;
layout(location = 5) in vec4 aM2;
layout(location = 6) in vec4 aM3;
uniform mat4 uViewProj;
uniform vec4 uTexST;
out vec3 vNormal;
out vec2 vUv;
void main() {
    mat4 m = mat4(aM0, aM1, aM2, aM3);
    gl_Position = uViewProj * (m * vec4(aPos, 1.0));
    vNormal = mat3(m) * aNormal;
    vUv = aUv * uTexST.xy + uTexST.zw;
}
)";

// uSunDir points the way the light travels, hence the minus sign in the dot product. Surfaces
// facing away are clamped to 0 and keep just the ambient part. With ambient 0.2, sun 1.0 and the
// light 60 degrees off the normal, d is 0.5 and the colour is multiplied by 0.7.
const char* kMeshFS = R"(#version 300 es
precision mediump float;
in vec3 vNormal;
in vec2 vUv;
uniform sampler2D uTex;
uniform vec4 uColor;
uniform float uLit;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
out vec4 oColor;
void main() {
    vec4 c = texture(uTex, vUv) * uColor;
    if (uLit > 0.5) {
        vec3 n = normalize(vNormal);
        float d = max(dot(n, -uSunDir), 0.0);
        c.rgb *= uAmbient + uSunColor * d;
    }
    oColor = c;
}
)";

// There is no model matrix here: positions must already be in world space when they reach the
// frame's vertex list.
const char* kDynamicVS = R"(#version 300 es
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
void main() {
    gl_Position = uViewProj * vec4(aPos, 1.0);
    vUv = aUv;
    vColor = aColor;
}
)";

// Linked with both kDynamicVS and kUiVS, so vUv and vColor must keep the same names and types in
// all three.
const char* kTexturedFS = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 oColor;
void main() {
    oColor = texture(uTex, vUv) * vColor;
}
)";

// Maps screen units to clip space with the origin at the bottom left. On an 800 x 600 screen, (0,
// 0) goes to (-1, -1) and (400, 300) to (0, 0).
const char* kUiVS = R"(#version 300 es
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
    vUv = aUv;
    vColor = aColor;
}
)";

// Freed GPU copies are looked for this often (frames).
constexpr int kCollectInterval = 120;

// While a buffer is bound, GL reads the pointer argument of attribute and draw calls as a byte
// offset into that buffer; this makes the cast.
void* Offset(size_t bytes) {
    return reinterpret_cast<void*>(bytes);
}

}  // namespace

// The function table has to be loaded before Init, which already calls through it.
std::unique_ptr<GLRenderBackend> GLRenderBackend::Create(void* (*getProc)(const char*), std::string* error) {
    std::unique_ptr<GLRenderBackend> b(new GLRenderBackend());
    const char* missing = nullptr;
    if (!b->gl_.Load(getProc, &missing)) {
        if (error)
            *error = std::string("OpenGL ES 3.0 function ") + (missing ? missing : "?") + " is missing";
        return nullptr;
    }
    if (!b->Init(error)) return nullptr;
    return b;
}

// Compiles both stages, links them and caches the uniform locations. One Program type serves all
// three shader pairs: a uniform that a pair lacks gets location -1, which GL ignores when it is
// set.
bool GLRenderBackend::Build(Program& p, const char* vs, const char* fs, std::string* error) {
    auto compile = [&](GLenum kind, const char* src) -> GLuint {
        GLuint s = gl_.CreateShader(kind);
        gl_.ShaderSource(s, 1, &src, nullptr);
        gl_.CompileShader(s);
        GLint ok = 0;
        gl_.GetShaderiv(s, GL_COMPILE_STATUS, &ok);
        if (!ok) {
            char log[1024] = {};
            gl_.GetShaderInfoLog(s, sizeof log, nullptr, log);
            if (error) *error = std::string("shader did not compile: ") + log;
            gl_.DeleteShader(s);
            return 0;
        }
        return s;
    };
    GLuint v = compile(GL_VERTEX_SHADER, vs);
    if (!v) return false;
    GLuint f = compile(GL_FRAGMENT_SHADER, fs);
    if (!f) {
        gl_.DeleteShader(v);
        return false;
    }
    p.id = gl_.CreateProgram();
    gl_.AttachShader(p.id, v);
    gl_.AttachShader(p.id, f);
    gl_.LinkProgram(p.id);
    // The linked program keeps its attached shaders alive, so deleting them here only marks them;
    // GL frees them together with the program.
    gl_.DeleteShader(v);
    gl_.DeleteShader(f);
    GLint ok = 0;
    gl_.GetProgramiv(p.id, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        gl_.GetProgramInfoLog(p.id, sizeof log, nullptr, log);
        if (error) *error = std::string("shader program did not link: ") + log;
        // p.id stays set after a failed link, and the destructor deletes the program when Create
        // drops the backend.
        return false;
    }
    p.viewProj = gl_.GetUniformLocation(p.id, "uViewProj");
    p.color = gl_.GetUniformLocation(p.id, "uColor");
    p.tex = gl_.GetUniformLocation(p.id, "uTex");
    p.texST = gl_.GetUniformLocation(p.id, "uTexST");
    p.lit = gl_.GetUniformLocation(p.id, "uLit");
    p.sunDir = gl_.GetUniformLocation(p.id, "uSunDir");
    p.sunColor = gl_.GetUniformLocation(p.id, "uSunColor");
    p.ambient = gl_.GetUniformLocation(p.id, "uAmbient");
    p.screen = gl_.GetUniformLocation(p.id, "uScreen");
    return true;
}

bool GLRenderBackend::Init(std::string* error) {
    // GetString may return null, in which case the name keeps its earlier value.
    if (const GLubyte* r = gl_.GetString(GL_RENDERER)) rendererName_ = reinterpret_cast<const char*>(r);
    if (!Build(mesh_, kMeshVS, kMeshFS, error) || !Build(dynamic_, kDynamicVS, kTexturedFS, error) ||
        !Build(ui_, kUiVS, kTexturedFS, error))
        return false;

    gl_.GenBuffers(1, &instanceVbo_);
    gl_.GenBuffers(1, &worldVbo_);
    gl_.GenBuffers(1, &worldIbo_);
    gl_.GenBuffers(1, &uiVbo_);
    gl_.GenBuffers(1, &uiIbo_);

    // Describes a vertex of position, uv and colour floats in that order. With a position of 3
    // floats, uv starts at byte 12 and colour at 20; with 2 floats, at 8 and 16. WorldVertex and
    // UIVertex must keep this layout. The VAO remembers the index buffer and each attribute's
    // source buffer, so both have to be bound while it is.
    auto layout = [&](GLuint& vao, GLuint vbo, GLuint ibo, int posSize, size_t stride) {
        gl_.GenVertexArrays(1, &vao);
        gl_.BindVertexArray(vao);
        gl_.BindBuffer(GL_ARRAY_BUFFER, vbo);
        gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
        size_t posBytes = size_t(posSize) * sizeof(float);
        gl_.EnableVertexAttribArray(0);
        gl_.VertexAttribPointer(0, posSize, GL_FLOAT, GL_FALSE, GLsizei(stride), Offset(0));
        gl_.EnableVertexAttribArray(1);
        gl_.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, GLsizei(stride), Offset(posBytes));
        gl_.EnableVertexAttribArray(2);
        gl_.VertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, GLsizei(stride),
                                Offset(posBytes + 2 * sizeof(float)));
        gl_.BindVertexArray(0);
    };
    layout(worldVao_, worldVbo_, worldIbo_, 3, sizeof(WorldVertex));
    layout(uiVao_, uiVbo_, uiIbo_, 2, sizeof(UIVertex));

    // Stands in wherever no texture is available: multiplying by white leaves the material or
    // vertex colour unchanged.
    const uint8_t white[4] = {255, 255, 255, 255};
    gl_.GenTextures(1, &white_);
    gl_.BindTexture(GL_TEXTURE_2D, white_);
    gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // The default minifying filter expects mipmaps, and without them the texture would be
    // incomplete and sample as black.
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    // GL errors stay pending until they are read, so this one check covers all the setup calls
    // above.
    GLenum err = gl_.GetError();
    if (err != GL_NO_ERROR) {
        if (error) *error = "OpenGL error " + std::to_string(err) + " while setting up";
        return false;
    }
    return true;
}

// Needs the context still current. Names that are 0 are ignored by the GL delete calls for
// buffers, vertex arrays and textures.
GLRenderBackend::~GLRenderBackend() {
    for (auto& [k, m] : meshes_) {
        gl_.DeleteVertexArrays(1, &m.vao);
        gl_.DeleteBuffers(1, &m.vbo);
        gl_.DeleteBuffers(1, &m.ibo);
    }
    for (auto& [k, t] : textures_)
        gl_.DeleteTextures(1, &t.texture);
    for (auto& [k, t] : targets_) {
        gl_.DeleteFramebuffers(1, &t.fbo);
        gl_.DeleteTextures(1, &t.color);
        if (t.depth) gl_.DeleteRenderbuffers(1, &t.depth);
    }
    GLuint buffers[] = {instanceVbo_, worldVbo_, worldIbo_, uiVbo_, uiIbo_};
    gl_.DeleteBuffers(5, buffers);
    GLuint vaos[] = {worldVao_, uiVao_};
    gl_.DeleteVertexArrays(2, vaos);
    gl_.DeleteTextures(1, &white_);
    for (Program* p : {&mesh_, &dynamic_, &ui_})
        if (p->id) gl_.DeleteProgram(p->id);
}

// Clamped to at least 1, so a minimised window of 0 x 0 still gives a usable viewport and a
// non-empty ReadScreen.
void GLRenderBackend::SetScreenSize(int width, int height) {
    screenWidth_ = std::max(width, 1);
    screenHeight_ = std::max(height, 1);
}

// Returns the GPU copy of a mesh, uploading it only when needed. The map key is just the object
// index, which a new object may take over, so the generation tells objects apart and the version
// tells edits of one object apart. In either case the existing GL names are kept and refilled. The
// upload leaves no VAO bound, so callers bind the returned one afterwards.
GLRenderBackend::GpuMesh* GLRenderBackend::MeshFor(const Mesh& mesh) {
    GpuMesh& g = meshes_[mesh.Id().index];
    g.used = true;
    if (g.vao && g.generation == mesh.Id().generation && g.version == mesh.Version()) return &g;
    if (!g.vao) {
        gl_.GenVertexArrays(1, &g.vao);
        gl_.GenBuffers(1, &g.vbo);
        gl_.GenBuffers(1, &g.ibo);
    }
    g.generation = mesh.Id().generation;
    g.version = mesh.Version();
    // Interleaved position, normal, uv.
    const auto& v = mesh.Vertices();
    const auto& n = mesh.Normals();
    const auto& uv = mesh.Uv();
    std::vector<float> data;
    data.reserve(v.size() * 8);
    // Normals and uvs may be shorter than the vertex list; the gaps are filled with up and zero so
    // that each vertex still takes 8 floats, or 32 bytes, with the normal at byte 12 and the uv at
    // 24.
    for (size_t i = 0; i < v.size(); ++i) {
        Vector3 nn = i < n.size() ? n[i] : Vector3::up();
        Vector2 tt = i < uv.size() ? uv[i] : Vector2::zero();
        data.insert(data.end(), {v[i].x, v[i].y, v[i].z, nn.x, nn.y, nn.z, tt.x, tt.y});
    }
    // Has to come before the index buffer is bound, because that binding is stored in the current
    // VAO.
    gl_.BindVertexArray(g.vao);
    gl_.BindBuffer(GL_ARRAY_BUFFER, g.vbo);
    gl_.BufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
    gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    gl_.BufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh.Triangles().size() * sizeof(uint32_t)),
                   mesh.Triangles().data(), GL_STATIC_DRAW);
    const GLsizei stride = 8 * sizeof(float);
    gl_.EnableVertexAttribArray(0);
    gl_.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, Offset(0));
    gl_.EnableVertexAttribArray(1);
    gl_.VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, Offset(3 * sizeof(float)));
    gl_.EnableVertexAttribArray(2);
    gl_.VertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, Offset(6 * sizeof(float)));
    gl_.BindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    // A divisor of 1 advances these attributes per instance instead of per vertex. Their pointers
    // are left to DrawPass, since the offset differs with each command.
    for (GLuint k = 0; k < 4; ++k) {
        gl_.EnableVertexAttribArray(3 + k);
        gl_.VertexAttribDivisor(3 + k, 1);
    }
    gl_.BindVertexArray(0);
    g.indexCount = GLsizei(mesh.Triangles().size());
    return &g;
}

// Falls back to the white texture for null and for kinds it does not know. A render texture yields
// the colour attachment of its target, so a pass can sample what an earlier pass drew.
GLuint GLRenderBackend::TextureFor(const Texture* texture) {
    if (!texture) return white_;
    if (auto* rt = dynamic_cast<const RenderTexture*>(texture)) {
        GpuTarget* t = TargetFor(const_cast<RenderTexture&>(*rt));
        return t ? t->color : white_;
    }
    auto* t2 = dynamic_cast<const Texture2D*>(texture);
    if (!t2) return white_;
    GpuTexture& g = textures_[texture->Id().index];
    g.used = true;
    if (g.texture && g.generation == texture->Id().generation && g.version == texture->Version())
        return g.texture;
    if (!g.texture) gl_.GenTextures(1, &g.texture);
    g.generation = texture->Id().generation;
    g.version = texture->Version();
    gl_.BindTexture(GL_TEXTURE_2D, g.texture);
    // Rows are tightly packed. An RGB24 image 3 pixels wide has rows of 9 bytes, and GL's default
    // alignment of 4 would step 12 bytes per row and skew the picture.
    gl_.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    GLenum format = t2->Format() == TextureFormat::RGB24 ? GL_RGB : GL_RGBA;
    gl_.TexImage2D(GL_TEXTURE_2D, 0, GLint(format), t2->Width(), t2->Height(), 0, format, GL_UNSIGNED_BYTE,
                   t2->RawData().data());
    // Mipmaps are built on the GPU from level 0, and only for trilinear textures that have a mip
    // chain. Trilinear without a chain falls back to plain linear, because a mipmap filter without
    // levels would leave the texture incomplete.
    bool mips = t2->GetFilterMode() == FilterMode::Trilinear && t2->HasMipChain();
    if (mips) gl_.GenerateMipmap(GL_TEXTURE_2D);
    GLint mag = t2->GetFilterMode() == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    GLint min = mips ? GL_LINEAR_MIPMAP_LINEAR : mag;
    GLint wrap = t2->WrapMode() == TextureWrapMode::Clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    return g.texture;
}

// Returns the framebuffer for a render texture. GL storage is not resized in place: when the size
// or the owning object changes, the old objects are deleted and new ones made, and the previous
// picture is lost.
GLRenderBackend::GpuTarget* GLRenderBackend::TargetFor(RenderTexture& rt) {
    GpuTarget& t = targets_[rt.Id().index];
    t.used = true;
    if (t.fbo && t.generation == rt.Id().generation && t.width == rt.Width() && t.height == rt.Height())
        return &t;
    if (t.fbo) {
        gl_.DeleteFramebuffers(1, &t.fbo);
        gl_.DeleteTextures(1, &t.color);
        if (t.depth) gl_.DeleteRenderbuffers(1, &t.depth);
        t = GpuTarget{};
        t.used = true;
    }
    t.generation = rt.Id().generation;
    t.width = rt.Width();
    t.height = rt.Height();
    gl_.GenTextures(1, &t.color);
    gl_.BindTexture(GL_TEXTURE_2D, t.color);
    // Allocates without data, so the contents are undefined until a pass clears or draws into it.
    gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gl_.GenFramebuffers(1, &t.fbo);
    gl_.BindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    gl_.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
    // Any non-zero depth request gets a 24-bit buffer, so 16 becomes 24 as well. With no depth
    // attachment, GL lets every fragment pass the depth test and draw order alone decides.
    if (rt.DepthBits() > 0) {
        gl_.GenRenderbuffers(1, &t.depth);
        gl_.BindRenderbuffer(GL_RENDERBUFFER, t.depth);
        gl_.RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, t.width, t.height);
        gl_.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    }
    GLenum status = gl_.CheckFramebufferStatus(GL_FRAMEBUFFER);
    // The status above is read first because it concerns the bound framebuffer. Afterwards the
    // default one is bound, so callers bind the target themselves.
    gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        Log::Error("render texture \"" + rt.Name() + "\" (" + std::to_string(t.width) + " x " +
                   std::to_string(t.height) + ") could not be made a GL framebuffer");
        return nullptr;
    }
    return &t;
}

// Drops each entry for which FromId finds no object with its index and recorded generation.
// Erasing returns the next iterator, so the loop advances by hand only when an entry stays.
void GLRenderBackend::Collect() {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (!Object::FromId({it->first, it->second.generation})) {
            gl_.DeleteVertexArrays(1, &it->second.vao);
            gl_.DeleteBuffers(1, &it->second.vbo);
            gl_.DeleteBuffers(1, &it->second.ibo);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (!Object::FromId({it->first, it->second.generation})) {
            gl_.DeleteTextures(1, &it->second.texture);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = targets_.begin(); it != targets_.end();) {
        if (!Object::FromId({it->first, it->second.generation})) {
            gl_.DeleteFramebuffers(1, &it->second.fbo);
            gl_.DeleteTextures(1, &it->second.color);
            if (it->second.depth) gl_.DeleteRenderbuffers(1, &it->second.depth);
            it = targets_.erase(it);
        } else {
            ++it;
        }
    }
}

// Uploads shared data once for all passes; the draw commands then pick ranges out of it by first
// and count. The index buffer can be bound here without disturbing a mesh, because the other
// methods leave no VAO bound.
void GLRenderBackend::Submit(const FrameData& frame) {
    if (!frame.instances.empty()) {
        gl_.BindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
        gl_.BufferData(GL_ARRAY_BUFFER, GLsizeiptr(frame.instances.size() * sizeof(Matrix4x4)),
                       frame.instances.data(), GL_STREAM_DRAW);
    }
    if (!frame.worldVertices.empty()) {
        gl_.BindBuffer(GL_ARRAY_BUFFER, worldVbo_);
        gl_.BufferData(GL_ARRAY_BUFFER, GLsizeiptr(frame.worldVertices.size() * sizeof(WorldVertex)),
                       frame.worldVertices.data(), GL_STREAM_DRAW);
        gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, worldIbo_);
        gl_.BufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(frame.worldIndices.size() * sizeof(uint32_t)),
                       frame.worldIndices.data(), GL_STREAM_DRAW);
    }
    for (const CameraPass& pass : frame.passes)
        DrawPass(pass, frame);
    gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
    DrawUI(frame);
    // Counted in submitted frames: at 60 per second, a sweep comes about every two seconds.
    if (++framesSinceCollect_ >= kCollectInterval) {
        framesSinceCollect_ = 0;
        Collect();
    }
}

void GLRenderBackend::DrawPass(const CameraPass& pass, const FrameData& frame) {
    int targetHeight = screenHeight_;
    if (pass.target) {
        GpuTarget* t = TargetFor(*pass.target);
        if (!t) return;
        gl_.BindFramebuffer(GL_FRAMEBUFFER, t->fbo);
        targetHeight = t->height;
    } else {
        gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    (void)targetHeight;
    const Rect& r = pass.pixelRect;
    gl_.Viewport(GLint(r.x), GLint(r.y), GLsizei(r.width), GLsizei(r.height));
    // Clear ignores the viewport but obeys the scissor box. Without it, a camera covering half the
    // screen would wipe the other half too.
    gl_.Enable(GL_SCISSOR_TEST);
    gl_.Scissor(GLint(r.x), GLint(r.y), GLsizei(r.width), GLsizei(r.height));
    GLbitfield clear = 0;
    if (pass.clearColor) {
        gl_.ClearColor(pass.background.r, pass.background.g, pass.background.b, pass.background.a);
        clear |= GL_COLOR_BUFFER_BIT;
    }
    if (pass.clearDepth) {
        // Clear also obeys the write masks, so depth writes must be on here or the old depth would
        // survive.
        gl_.DepthMask(GL_TRUE);
        gl_.ClearDepthf(1.0f);
        clear |= GL_DEPTH_BUFFER_BIT;
    }
    gl_.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    if (clear) gl_.Clear(clear);

    gl_.Enable(GL_DEPTH_TEST);
    gl_.DepthFunc(GL_LEQUAL);
    gl_.ActiveTexture(GL_TEXTURE0);

    const Program* current = nullptr;
    const Material* lastMaterial = nullptr;
    bool blending = false;
    // Transparent draws still test depth but do not write it, so they are hidden by opaque things
    // without hiding one another. The test on current forces the state to be set for the first
    // command of a pass, before any program is chosen.
    auto setBlend = [&](bool on) {
        if (on == blending && current) return;
        blending = on;
        if (on) {
            gl_.Enable(GL_BLEND);
            // Alpha has its own factors so that coverage adds up: 0.5 drawn over 0.5 gives 0.5 +
            // 0.5 * 0.5 = 0.75, where the colour factors would give 0.5.
            gl_.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            gl_.DepthMask(GL_FALSE);
        } else {
            gl_.Disable(GL_BLEND);
            gl_.DepthMask(GL_TRUE);
        }
    };
    // current starts null in each pass, so the camera matrix is sent again even if the same
    // program was last used by another camera. Forgetting the material makes its uniforms and
    // texture be set again after a switch.
    auto use = [&](const Program& p) {
        if (current == &p) return;
        gl_.UseProgram(p.id);
        gl_.UniformMatrix4fv(p.viewProj, 1, GL_FALSE, pass.viewProjection.m);
        gl_.Uniform1i(p.tex, 0);
        if (&p == &mesh_) {
            gl_.Uniform3f(p.sunDir, frame.sunDirection.x, frame.sunDirection.y, frame.sunDirection.z);
            gl_.Uniform3f(p.sunColor, frame.sunColor.r, frame.sunColor.g, frame.sunColor.b);
            gl_.Uniform3f(p.ambient, frame.ambient.r, frame.ambient.g, frame.ambient.b);
        }
        current = &p;
        lastMaterial = nullptr;
    };

    for (const DrawCommand& c : pass.commands) {
        setBlend(c.transparent);
        if (c.kind == DrawCommand::Kind::Instanced) {
            // Fetched before the VAO is bound below, since an upload unbinds it.
            GpuMesh* m = MeshFor(*c.mesh);
            use(mesh_);
            gl_.Enable(GL_CULL_FACE);
            gl_.CullFace(GL_BACK);
            // Meshes are wound clockwise seen from the front.
            gl_.FrontFace(GL_CW);
            // Consecutive commands with the same material skip these calls, which pays off when
            // commands arrive grouped by material.
            if (c.material != lastMaterial) {
                lastMaterial = c.material;
                Color col = c.material->GetColor();
                Vector2 s = c.material->MainTextureScale(), o = c.material->MainTextureOffset();
                gl_.Uniform4f(mesh_.color, col.r, col.g, col.b, col.a);
                gl_.Uniform4f(mesh_.texST, s.x, s.y, o.x, o.y);
                gl_.Uniform1f(mesh_.lit, c.material->Shader() == ShaderKind::Lit ? 1.0f : 0.0f);
                gl_.BindTexture(GL_TEXTURE_2D, TextureFor(c.material->MainTexture()));
            }
            gl_.BindVertexArray(m->vao);
            gl_.BindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
            // ES 3.0 has no draw call with a base instance, so the first instance is chosen by
            // moving the pointers. For 64-byte matrices and first = 10, the columns start at bytes
            // 640, 656, 672 and 688.
            for (GLuint k = 0; k < 4; ++k)
                gl_.VertexAttribPointer(3 + k, 4, GL_FLOAT, GL_FALSE, sizeof(Matrix4x4),
                                        Offset(size_t(c.first) * sizeof(Matrix4x4) + k * 4 * sizeof(float)));
            gl_.DrawElementsInstanced(GL_TRIANGLES, m->indexCount, GL_UNSIGNED_INT, nullptr,
                                      GLsizei(c.count));
        } else {
            use(dynamic_);
            gl_.Disable(GL_CULL_FACE);
            gl_.BindTexture(GL_TEXTURE_2D, TextureFor(c.texture));
            // The bind above replaced the texture on unit 0, so the next mesh must bind its
            // material's texture anew.
            lastMaterial = nullptr;
            gl_.BindVertexArray(worldVao_);
            gl_.DrawElements(GL_TRIANGLES, GLsizei(c.count), GL_UNSIGNED_INT,
                             Offset(size_t(c.first) * sizeof(uint32_t)));
        }
    }
    gl_.BindVertexArray(0);
    // DrawUI relies on the scissor test being off, as it does not switch it off itself.
    gl_.Disable(GL_SCISSOR_TEST);
    gl_.Disable(GL_BLEND);
    gl_.DepthMask(GL_TRUE);
}

// Draws over the finished passes in list order, without depth, so later entries cover earlier
// ones. The viewport uses the backend's size and the shader the frame's, so a UI laid out in 800 x
// 600 units stretches over a 1600 x 1200 screen.
void GLRenderBackend::DrawUI(const FrameData& frame) {
    if (frame.uiDraws.empty()) return;
    gl_.Viewport(0, 0, screenWidth_, screenHeight_);
    gl_.Disable(GL_DEPTH_TEST);
    gl_.Disable(GL_CULL_FACE);
    gl_.Enable(GL_BLEND);
    gl_.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    gl_.UseProgram(ui_.id);
    gl_.Uniform2f(ui_.screen, float(frame.screenWidth), float(frame.screenHeight));
    gl_.Uniform1i(ui_.tex, 0);
    gl_.ActiveTexture(GL_TEXTURE0);
    gl_.BindBuffer(GL_ARRAY_BUFFER, uiVbo_);
    gl_.BufferData(GL_ARRAY_BUFFER, GLsizeiptr(frame.uiVertices.size() * sizeof(UIVertex)),
                   frame.uiVertices.data(), GL_STREAM_DRAW);
    gl_.BindVertexArray(uiVao_);
    // Bound after the VAO, so that the binding lands in the UI's VAO and not in the default state.
    gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIbo_);
    gl_.BufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(frame.uiIndices.size() * sizeof(uint32_t)),
                   frame.uiIndices.data(), GL_STREAM_DRAW);
    for (const UIDraw& d : frame.uiDraws) {
        gl_.BindTexture(GL_TEXTURE_2D, TextureFor(d.texture));
        gl_.DrawElements(GL_TRIANGLES, GLsizei(d.indexCount), GL_UNSIGNED_INT,
                         Offset(size_t(d.firstIndex) * sizeof(uint32_t)));
    }
    gl_.BindVertexArray(0);
    gl_.Disable(GL_BLEND);
}

// Copies the colour of a render texture into its CPU pixels as 4 bytes per pixel, bottom row
// first. ReadPixels into memory waits for the GPU to finish, so frequent calls stall rendering.
void GLRenderBackend::ReadBack(RenderTexture& texture) {
    GpuTarget* t = TargetFor(texture);
    if (!t) return;
    gl_.BindFramebuffer(GL_FRAMEBUFFER, t->fbo);
    gl_.PixelStorei(GL_PACK_ALIGNMENT, 1);
    auto& px = texture.MutableCpuPixels();
    px.resize(size_t(t->width) * size_t(t->height) * 4);
    gl_.ReadPixels(0, 0, t->width, t->height, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Rows come bottom first, as GL delivers them. The sizes are set and the vector is resized even
// when the result is false, and an error still pending from an earlier call also gives false.
bool GLRenderBackend::ReadScreen(std::vector<uint8_t>& rgba, int& width, int& height) {
    width = screenWidth_;
    height = screenHeight_;
    rgba.resize(size_t(width) * size_t(height) * 4);
    gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
    gl_.PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl_.ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return gl_.GetError() == GL_NO_ERROR;
}

}  // namespace Engine
