/*
 * Registers the drawing components and the loaders that turn an asset path into a texture, sprite,
 * material or mesh. A loader returns nullptr when its file does not exist, and throws with the
 * file and key in the message when the file is there but wrong, unknown keys included. Finished
 * assets get their path and are handed to AssetDatabase, which gives back the raw pointer to
 * return. Sprites and materials fetch their textures through AssetDatabase too, instead of reading
 * image files themselves.
 */
#include "platform/render/RenderRegistration.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "platform/data/AssetDatabase.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Primitives.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture2D.h"
#include "platform/system/Resources.h"

namespace Engine {

namespace {

// Asset paths carry no extension: "sprites/hand" with ".png" under a root of "assets" gives
// "assets/sprites/hand.png".
std::string FileFor(const std::string& path, const char* extension) {
    return Resources::Root() + "/" + path + extension;
}

// The error_code overload does not throw on a file system error; such a path simply counts as
// absent, as does a directory.
bool Exists(const std::string& file) {
    std::error_code ec;
    return std::filesystem::is_regular_file(file, ec);
}

// An empty result means only that the file is absent, which callers may accept. Malformed JSON
// throws instead, with the file name put in front of the parser's message.
std::optional<nlohmann::json> ReadJson(const std::string& file) {
    if (!Exists(file)) return std::nullopt;
    std::ifstream in(file);
    try {
        return nlohmann::json::parse(in);
    } catch (const std::exception& e) {
        throw std::runtime_error(file + ": not valid JSON (" + e.what() + ")");
    }
}

// Text such as "1.5" is refused, not converted. The where argument names the file and key for the
// message.
float Number(const nlohmann::json& v, const std::string& where) {
    if (!v.is_number()) throw std::runtime_error(where + ": expected a number");
    return v.get<float>();
}

// Both bounds are inclusive. With 3 and 4 a list of two fails with "expected a list of 3 to 4
// numbers"; with equal bounds the message gives the one count. A bad element is reported by its
// index, as in where[2].
std::vector<float> Numbers(const nlohmann::json& v, size_t minCount, size_t maxCount,
                           const std::string& where) {
    if (!v.is_array() || v.size() < minCount || v.size() > maxCount)
        throw std::runtime_error(where + ": expected a list of " + std::to_string(minCount) +
                                 (maxCount != minCount ? " to " + std::to_string(maxCount) : "") +
                                 " numbers");
    std::vector<float> out;
    for (size_t i = 0; i < v.size(); ++i)
        out.push_back(Number(v[i], where + "[" + std::to_string(i) + "]"));
    return out;
}

// Extensions are tried in order, so a .png wins over a .jpg of the same name. An image that exists
// but cannot be loaded throws; the next extension is not tried in its place.
Texture2D* LoadTexture(const std::string& path) {
    for (const char* ext : {".png", ".jpg", ".jpeg"}) {
        std::string file = FileFor(path, ext);
        if (!Exists(file)) continue;
        std::string error;
        auto tex = Texture2D::LoadFromFile(file, &error);
        if (!tex) throw std::runtime_error(error);
        tex->SetPath(path);
        return AssetDatabase::Keep(std::move(tex));
    }
    return nullptr;
}

// The texture comes first: without it there is no sprite, and the JSON beside the image is not
// even read. That JSON is optional, and each key left out keeps its default: centred pivot, zero
// border, 100 pixels per unit.
Sprite* LoadSprite(const std::string& path) {
    std::string why;
    auto* tex = static_cast<Texture2D*>(AssetDatabase::Find(typeid(Texture2D), path, &why));
    if (!tex) return nullptr;
    Vector2 pivot{0.5f, 0.5f};
    Vector4 border;
    float ppu = 100;
    std::string meta = FileFor(path, ".json");
    if (auto j = ReadJson(meta)) {
        if (!j->is_object()) throw std::runtime_error(meta + ": expected an object");
        for (auto it = j->begin(); it != j->end(); ++it) {
            std::string where = meta + ": \"" + it.key() + "\"";
            if (it.key() == "border") {
                auto b = Numbers(*it, 4, 4, where);
                border = {b[0], b[1], b[2], b[3]};
            } else if (it.key() == "pivot") {
                auto p = Numbers(*it, 2, 2, where);
                pivot = {p[0], p[1]};
            } else if (it.key() == "pixelsPerUnit") {
                ppu = Number(*it, where);
                // Zero and negative values are stopped here, before they reach Sprite::Create as a
                // scale.
                if (ppu <= 0) throw std::runtime_error(where + ": must be above 0");
            } else {
                throw std::runtime_error(meta + ": unknown key \"" + it.key() +
                                         "\" (border, pivot, pixelsPerUnit)");
            }
        }
    }
    auto s = Sprite::Create(tex, pivot, ppu, border);
    s->SetName(std::string(tex->Name()));
    s->SetPath(path);
    return AssetDatabase::Keep(std::move(s));
}

// Starts from a default Material named after the last part of the path, so "materials/bead" is
// named "bead", and then applies only the keys present. The unique_ptr frees the half-built
// material if a key throws.
Material* LoadMaterial(const std::string& path) {
    std::string file = FileFor(path, ".json");
    auto j = ReadJson(file);
    if (!j) return nullptr;
    if (!j->is_object()) throw std::runtime_error(file + ": expected an object");
    auto m = std::make_unique<Material>(std::filesystem::path(path).filename().string());
    for (auto it = j->begin(); it != j->end(); ++it) {
        const std::string& k = it.key();
        std::string where = file + ": \"" + k + "\"";
        if (k == "shader") {
            // A value that is not a string takes the same way out as an unknown word: it matches
            // neither name and ends in the throw.
            std::string v = it->is_string() ? it->get<std::string>() : "";
            if (v == "Lit")
                m->SetShader(ShaderKind::Lit);
            else if (v == "Unlit")
                m->SetShader(ShaderKind::Unlit);
            else
                throw std::runtime_error(where + ": expected \"Lit\" or \"Unlit\"");
        } else if (k == "color") {
            // Alpha may be left out: [1, 0, 0] gives opaque red with alpha 1.
            auto c = Numbers(*it, 3, 4, where);
            m->SetColor(Color(c[0], c[1], c[2], c.size() > 3 ? c[3] : 1.0f));
        } else if (k == "mainTexture") {
            if (!it->is_string()) throw std::runtime_error(where + ": expected a texture path");
            std::string error;
            // Unlike a missing material file, a missing texture named by a material is an error,
            // because the file explicitly asks for it.
            Asset* t = AssetDatabase::Find(typeid(Texture2D), it->get<std::string>(), &error);
            if (!t) throw std::runtime_error(where + ": " + error);
            m->SetMainTexture(static_cast<Texture2D*>(t));
        } else if (k == "offset") {
            auto v = Numbers(*it, 2, 2, where);
            m->SetMainTextureOffset({v[0], v[1]});
        } else if (k == "scale") {
            auto v = Numbers(*it, 2, 2, where);
            m->SetMainTextureScale({v[0], v[1]});
        } else if (k == "blend") {
            std::string v = it->is_string() ? it->get<std::string>() : "";
            if (v == "Auto")
                m->SetBlend(BlendMode::Auto);
            else if (v == "Opaque")
                m->SetBlend(BlendMode::Opaque);
            else if (v == "Transparent")
                m->SetBlend(BlendMode::Transparent);
            else
                throw std::runtime_error(where + ": expected \"Auto\", \"Opaque\" or \"Transparent\"");
        } else if (k == "renderQueue") {
            // The cast drops any fraction, so 2450.7 becomes 2450.
            m->SetRenderQueue(int(Number(*it, where)));
        } else {
            throw std::runtime_error(file + ": unknown key \"" + k +
                                     "\" (shader, color, mainTexture, offset, scale, blend, renderQueue)");
        }
    }
    m->SetPath(path);
    return AssetDatabase::Keep(std::move(m));
}

// N is the count of coordinates each point must have, and V the vector built from them: 2 for uv,
// 3 for positions, normals and deltas. A wrong point is reported by its index.
template <class V, size_t N>
std::vector<V> Points(const nlohmann::json& v, const std::string& where) {
    if (!v.is_array()) throw std::runtime_error(where + ": expected a list of points");
    std::vector<V> out;
    out.reserve(v.size());
    for (size_t i = 0; i < v.size(); ++i) {
        auto n = Numbers(v[i], N, N, where + "[" + std::to_string(i) + "]");
        if constexpr (N == 2)
            out.push_back({n[0], n[1]});
        else
            out.push_back({n[0], n[1], n[2]});
    }
    return out;
}

// A mesh file: "vertices" [[x, y, z], ...] and "triangles" [i, ...] (three per triangle, clockwise
// seen from the front), with optional "normals" (worked out when absent), "uv" [[u, v], ...] and
// "blendShapes" [{"name": ..., "deltas": [[dx, dy, dz], ...]}] (one offset per vertex at weight 100).
Mesh* LoadMeshFile(const std::string& path) {
    std::string file = FileFor(path, ".json");
    auto j = ReadJson(file);
    if (!j) return nullptr;
    if (!j->is_object()) throw std::runtime_error(file + ": expected an object");
    auto m = std::make_unique<Mesh>(std::filesystem::path(path).filename().string());
    std::vector<Vector3> vertices, normals;
    std::vector<Vector2> uv;
    std::vector<uint32_t> triangles;
    // Points into j, so it stays valid for the whole function. Blend shapes are only noted in the
    // loop and read after it, because JSON object keys are visited in sorted order: "blendShapes"
    // comes before "vertices", when the vertex count is not yet known.
    const nlohmann::json* shapes = nullptr;
    bool haveVertices = false, haveTriangles = false;
    for (auto it = j->begin(); it != j->end(); ++it) {
        const std::string& k = it.key();
        std::string where = file + ": \"" + k + "\"";
        if (k == "vertices") {
            vertices = Points<Vector3, 3>(*it, where);
            haveVertices = true;
        } else if (k == "normals") {
            normals = Points<Vector3, 3>(*it, where);
        } else if (k == "uv") {
            uv = Points<Vector2, 2>(*it, where);
        } else if (k == "triangles") {
            if (!it->is_array()) throw std::runtime_error(where + ": expected a list of vertex indices");
            for (size_t i = 0; i < it->size(); ++i) {
                const auto& e = (*it)[i];
                // Negative numbers and numbers written with a fraction are not unsigned and fail
                // the first test. The range test must come before the narrowing below, where
                // 4294967296 would wrap to 0.
                if (!e.is_number_unsigned() || e.get<uint64_t>() > 0xffffffffull)
                    throw std::runtime_error(where + "[" + std::to_string(i) + "]: expected a vertex index");
                triangles.push_back(e.get<uint32_t>());
            }
            haveTriangles = true;
        } else if (k == "blendShapes") {
            if (!it->is_array()) throw std::runtime_error(where + ": expected a list of blend shapes");
            shapes = &*it;
        } else {
            throw std::runtime_error(file + ": unknown key \"" + k +
                                     "\" (vertices, normals, uv, triangles, blendShapes)");
        }
    }
    // Presence is tracked by flags, not by size, so an empty list passes as given while a
    // forgotten key is reported.
    if (!haveVertices) throw std::runtime_error(file + ": \"vertices\" is missing");
    if (!haveTriangles) throw std::runtime_error(file + ": \"triangles\" is missing");
    // The lists are checked against each other only now that all keys are read, since their order
    // in the file says nothing.
    size_t n = vertices.size();
    if (triangles.size() % 3 != 0)
        throw std::runtime_error(file + ": \"triangles\" holds " + std::to_string(triangles.size()) +
                                 " indices, not a multiple of 3");
    // With 4 vertices the valid indices are 0 to 3, so an index of 4 already throws.
    for (size_t i = 0; i < triangles.size(); ++i)
        if (triangles[i] >= n)
            throw std::runtime_error(file + ": \"triangles\"[" + std::to_string(i) + "] is " +
                                     std::to_string(triangles[i]) + ", past the " + std::to_string(n) +
                                     " vertices");
    // An empty list counts as absent here and for uv; otherwise there must be one entry per
    // vertex.
    if (!normals.empty() && normals.size() != n)
        throw std::runtime_error(file + ": \"normals\" has " + std::to_string(normals.size()) +
                                 " entries for " + std::to_string(n) + " vertices");
    if (!uv.empty() && uv.size() != n)
        throw std::runtime_error(file + ": \"uv\" has " + std::to_string(uv.size()) + " entries for " +
                                 std::to_string(n) + " vertices");
    m->SetVertices(std::move(vertices));
    m->SetUv(std::move(uv));
    m->SetTriangles(std::move(triangles));
    // Working out normals needs the vertices and triangles, so this has to follow the setters
    // above.
    if (normals.empty())
        m->RecalculateNormals();
    else
        m->SetNormals(std::move(normals));
    if (shapes) {
        for (size_t i = 0; i < shapes->size(); ++i) {
            const auto& s = (*shapes)[i];
            std::string where = file + ": \"blendShapes\"[" + std::to_string(i) + "]";
            if (!s.is_object()) throw std::runtime_error(where + ": expected an object with name and deltas");
            std::string name;
            std::vector<Vector3> deltas;
            bool haveName = false;
            for (auto it = s.begin(); it != s.end(); ++it) {
                if (it.key() == "name") {
                    if (!it->is_string()) throw std::runtime_error(where + ".name: expected a string");
                    name = it->get<std::string>();
                    haveName = true;
                } else if (it.key() == "deltas") {
                    deltas = Points<Vector3, 3>(*it, where + ".deltas");
                } else {
                    throw std::runtime_error(where + ": unknown key \"" + it.key() + "\" (name, deltas)");
                }
            }
            if (!haveName) throw std::runtime_error(where + ": \"name\" is missing");
            // A shape without deltas, or with an empty list, is accepted; any other list needs one
            // offset per vertex. The name is always required.
            if (!deltas.empty() && deltas.size() != n)
                throw std::runtime_error(where + ".deltas: " + std::to_string(deltas.size()) +
                                         " offsets for " + std::to_string(n) + " vertices");
            m->AddBlendShape(std::move(name), std::move(deltas));
        }
    }
    m->SetPath(path);
    return AssetDatabase::Keep(std::move(m));
}

// The "primitives/" prefix (11 characters) is optional, so a bare shape name finds the shared mesh
// too. Any other name is read as a mesh file, using the full path as it was given.
Mesh* LoadMesh(const std::string& path) {
    std::string name = path;
    if (name.rfind("primitives/", 0) == 0) name.erase(0, 11);
    auto type = ParsePrimitiveType(name);
    if (!type) return LoadMeshFile(path);
    Mesh* shared = Primitives::Shared(*type);
    // The shared mesh outlives a single load, so its path is set only once, and from the shape's
    // own name instead of the caller's spelling.
    if (shared->Path().empty()) shared->SetPath("primitives/" + std::string(PrimitiveTypeName(*type)));
    return AssetDatabase::Add(shared);
}

}  // namespace

void RegisterRenderComponents() {
    ComponentRegistry::Register<Camera>("Camera");
    ComponentRegistry::Register<Light>("Light");
    ComponentRegistry::Register<MeshRenderer>("MeshRenderer");
    ComponentRegistry::Register<SkinnedMeshRenderer>("SkinnedMeshRenderer");
    ComponentRegistry::Register<SpriteRenderer>("SpriteRenderer");
    ComponentRegistry::Register<LineRenderer>("LineRenderer");
    ComponentRegistry::Register<ParticleSystem>("ParticleSystem")
        .Method("Play", &ParticleSystem::PlayAll)
        .Method("Stop", &ParticleSystem::StopAll);

    // The Texture2D loader stands for the whole group: once it is there, all loaders below are
    // skipped. The component types above are registered on every call.
    if (AssetDatabase::HasLoader(typeid(Texture2D))) return;
    AssetDatabase::RegisterLoader<Texture2D>("Texture2D",
                                             [](const std::string& p) -> Asset* { return LoadTexture(p); });
    // Texture has no files of its own; the request is passed on as Texture2D, so both types lead
    // to the same lookup.
    AssetDatabase::RegisterLoader<Texture>("Texture", [](const std::string& p) -> Asset* {
        std::string error;
        return AssetDatabase::Find(typeid(Texture2D), p, &error);
    });
    AssetDatabase::RegisterLoader<Sprite>("Sprite",
                                          [](const std::string& p) -> Asset* { return LoadSprite(p); });
    AssetDatabase::RegisterLoader<Material>("Material",
                                            [](const std::string& p) -> Asset* { return LoadMaterial(p); });
    AssetDatabase::RegisterLoader<Mesh>("Mesh", [](const std::string& p) -> Asset* { return LoadMesh(p); });
}

}  // namespace Engine
