/*
 * Maps property names to storage: for colours and textures, "_Color" and "_MainTex" go to their
 * own members, and other names to small lists searched from the front. Setters overwrite an
 * existing entry or append one, which keeps a name unique within its list. Getters never add an
 * entry and return a default for an unknown name. Colours, floats and textures have separate
 * lists, so one name can hold a value in each.
 */
#include "platform/render/Material.h"

#include "platform/render/Texture.h"

namespace Engine {

namespace {

constexpr std::string_view kColor = "_Color";
constexpr std::string_view kMainTex = "_MainTex";

}  // namespace

Material::Material(std::string name, ShaderKind shader) : name_(std::move(name)), shader_(shader) {}

// Members are copied one by one, so a new member must be added here too or clones will lose it.
// The clone refers to the same textures instead of duplicating them. Cloning a clone adds the
// suffix a second time.
std::unique_ptr<Material> Material::Clone() const {
    auto m = std::make_unique<Material>(name_ + " (Instance)", shader_);
    m->blend_ = blend_;
    m->renderQueue_ = renderQueue_;
    m->color_ = color_;
    m->mainTexture_ = mainTexture_;
    m->offset_ = offset_;
    m->scale_ = scale_;
    m->colors_ = colors_;
    m->floats_ = floats_;
    m->textures_ = textures_;
    return m;
}

Material* Material::Default() {
    // Never freed: renderers in any world may point at it until the process ends.
    static Material* m = new Material("Default-Material", ShaderKind::Lit);
    return m;
}

Material* Material::DefaultUnlit() {
    // The lambda runs once, on first use, so the blend mode is set before any caller sees the
    // material. Callers share this one object, and a change made through the pointer affects them
    // all.
    static Material* m = [] {
        auto* u = new Material("Default-Unlit", ShaderKind::Unlit);
        u->SetBlend(BlendMode::Transparent);
        return u;
    }();
    return m;
}

bool Material::IsTransparent() const {
    switch (blend_) {
        case BlendMode::Opaque:
            return false;
        case BlendMode::Transparent:
            return true;
        case BlendMode::Auto:
            break;
    }
    // The margin lets an alpha that rounding left just under 1 stay opaque, while 254/255, about
    // 0.996, already blends.
    return color_.a < 0.999f;
}

int Material::RenderQueue() const {
    // Negative means not set, so 0 is a valid explicit queue. Otherwise the queue is worked out on
    // each call: in Auto mode, fading alpha from 1 to 0.5 moves it from 2000 to 3000.
    if (renderQueue_ >= 0) return renderQueue_;
    return IsTransparent() ? 3000 : 2000;
}

Texture* Material::MainTexture() const {
    return mainTexture_.Get();
}

void Material::SetMainTexture(Texture* texture) {
    mainTexture_ = texture;
}

bool Material::HasProperty(std::string_view name) const {
    if (name == kColor || name == kMainTex) return true;
    for (const auto& [n, c] : colors_)
        if (n == name) return true;
    for (const auto& [n, f] : floats_)
        if (n == name) return true;
    // Looks for the slot, not its texture, so a name given only an offset or scale counts as
    // present, as does one whose texture was set to null.
    return FindTexture(name) != nullptr;
}

Color Material::GetColor(std::string_view name) const {
    if (name == kColor) return color_;
    for (const auto& [n, c] : colors_)
        if (n == name) return c;
    return Color::black();
}

void Material::SetColor(std::string_view name, Color c) {
    if (name == kColor) {
        color_ = c;
        return;
    }
    for (auto& [n, v] : colors_)
        if (n == name) {
            v = c;
            return;
        }
    colors_.emplace_back(std::string(name), c);
}

Material::TextureSlot* Material::FindTexture(std::string_view name) {
    for (auto& t : textures_)
        if (t.name == name) return &t;
    return nullptr;
}

const Material::TextureSlot* Material::FindTexture(std::string_view name) const {
    for (const auto& t : textures_)
        if (t.name == name) return &t;
    return nullptr;
}

// Finds or creates the slot, which lets texture, offset and scale be set in any order. The
// reference holds only until another slot is added, since growing the vector can move its
// elements.
Material::TextureSlot& Material::TextureFor(std::string_view name) {
    if (TextureSlot* t = FindTexture(name)) return *t;
    // Scale starts at 1, 1, matching what GetTextureScale reports for a name with no slot.
    textures_.push_back({std::string(name), {}, {}, {1, 1}});
    return textures_.back();
}

Texture* Material::GetTexture(std::string_view name) const {
    if (name == kMainTex) return MainTexture();
    const TextureSlot* t = FindTexture(name);
    return t ? t->texture.Get() : nullptr;
}

void Material::SetTexture(std::string_view name, Texture* texture) {
    if (name == kMainTex) {
        SetMainTexture(texture);
        return;
    }
    TextureFor(name).texture = texture;
}

Vector2 Material::GetTextureOffset(std::string_view name) const {
    if (name == kMainTex) return offset_;
    const TextureSlot* t = FindTexture(name);
    return t ? t->offset : Vector2::zero();
}

void Material::SetTextureOffset(std::string_view name, Vector2 offset) {
    if (name == kMainTex) {
        offset_ = offset;
        return;
    }
    TextureFor(name).offset = offset;
}

Vector2 Material::GetTextureScale(std::string_view name) const {
    if (name == kMainTex) return scale_;
    const TextureSlot* t = FindTexture(name);
    return t ? t->scale : Vector2::one();
}

void Material::SetTextureScale(std::string_view name, Vector2 scale) {
    if (name == kMainTex) {
        scale_ = scale;
        return;
    }
    TextureFor(name).scale = scale;
}

float Material::GetFloat(std::string_view name) const {
    for (const auto& [n, f] : floats_)
        if (n == name) return f;
    // A name never set reads the same as one set to 0.
    return 0.0f;
}

void Material::SetFloat(std::string_view name, float value) {
    for (auto& [n, v] : floats_)
        if (n == name) {
            v = value;
            return;
        }
    floats_.emplace_back(std::string(name), value);
}

}  // namespace Engine
