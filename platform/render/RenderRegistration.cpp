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
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasRenderer.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Font.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Engine {

namespace {

std::string FileFor(const std::string& path, const char* extension) {
    return Resources::Root() + "/" + path + extension;
}

bool Exists(const std::string& file) {
    std::error_code ec;
    return std::filesystem::is_regular_file(file, ec);
}

std::optional<nlohmann::json> ReadJson(const std::string& file) {
    if (!Exists(file)) return std::nullopt;
    std::ifstream in(file);
    try {
        return nlohmann::json::parse(in);
    } catch (const std::exception& e) {
        throw std::runtime_error(file + ": not valid JSON (" + e.what() + ")");
    }
}

float Number(const nlohmann::json& v, const std::string& where) {
    if (!v.is_number()) throw std::runtime_error(where + ": expected a number");
    return v.get<float>();
}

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
            std::string v = it->is_string() ? it->get<std::string>() : "";
            if (v == "Lit")
                m->SetShader(ShaderKind::Lit);
            else if (v == "Unlit")
                m->SetShader(ShaderKind::Unlit);
            else
                throw std::runtime_error(where + ": expected \"Lit\" or \"Unlit\"");
        } else if (k == "color") {
            auto c = Numbers(*it, 3, 4, where);
            m->SetColor(Color(c[0], c[1], c[2], c.size() > 3 ? c[3] : 1.0f));
        } else if (k == "mainTexture") {
            if (!it->is_string()) throw std::runtime_error(where + ": expected a texture path");
            std::string error;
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
            m->SetRenderQueue(int(Number(*it, where)));
        } else {
            throw std::runtime_error(file + ": unknown key \"" + k +
                                     "\" (shader, color, mainTexture, offset, scale, blend, renderQueue)");
        }
    }
    m->SetPath(path);
    return AssetDatabase::Keep(std::move(m));
}

Mesh* LoadMesh(const std::string& path) {
    std::string name = path;
    if (name.rfind("primitives/", 0) == 0) name.erase(0, 11);
    auto type = ParsePrimitiveType(name);
    if (!type) return nullptr;
    Mesh* shared = Primitives::Shared(*type);
    if (shared->Path().empty()) shared->SetPath("primitives/" + std::string(PrimitiveTypeName(*type)));
    return AssetDatabase::Add(shared);
}

Font* LoadFont(const std::string& path) {
    std::string file = FileFor(path, ".ttf");
    if (!Exists(file)) {
        if (path != "fonts/DejaVuSans") return nullptr;
        Font* f = Font::Default();
        if (f->Path().empty()) f->SetPath(path);
        return AssetDatabase::Add(f);
    }
    std::string error;
    auto f = Font::LoadFromFile(file, &error);
    if (!f) throw std::runtime_error(error);
    f->SetPath(path);
    return AssetDatabase::Keep(std::move(f));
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
    ComponentRegistry::Register<RectTransform>("RectTransform");
    ComponentRegistry::Register<Canvas>("Canvas");
    ComponentRegistry::Register<CanvasScaler>("CanvasScaler");
    ComponentRegistry::Register<CanvasRenderer>("CanvasRenderer");
    ComponentRegistry::Register<GraphicRaycaster>("GraphicRaycaster");
    ComponentRegistry::Register<Image>("Image").Method("SetFillAmount", &Image::SetFillAmount);
    ComponentRegistry::Register<RawImage>("RawImage");
    ComponentRegistry::Register<Text>("Text").Method("SetText", &Text::SetText);
    ComponentRegistry::Register<Button>("Button").Method("Click", &Button::Click);

    if (AssetDatabase::HasLoader(typeid(Texture2D))) return;
    AssetDatabase::RegisterLoader<Texture2D>("Texture2D",
                                             [](const std::string& p) -> Asset* { return LoadTexture(p); });
    AssetDatabase::RegisterLoader<Texture>("Texture", [](const std::string& p) -> Asset* {
        std::string error;
        return AssetDatabase::Find(typeid(Texture2D), p, &error);
    });
    AssetDatabase::RegisterLoader<Sprite>("Sprite",
                                          [](const std::string& p) -> Asset* { return LoadSprite(p); });
    AssetDatabase::RegisterLoader<Material>("Material",
                                            [](const std::string& p) -> Asset* { return LoadMaterial(p); });
    AssetDatabase::RegisterLoader<Mesh>("Mesh", [](const std::string& p) -> Asset* { return LoadMesh(p); });
    AssetDatabase::RegisterLoader<Font>("Font", [](const std::string& p) -> Asset* { return LoadFont(p); });
}

}  // namespace Engine
