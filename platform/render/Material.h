#pragma once
// Material: how a surface is shaded. The colour "_Color" and the texture "_MainTex" (with its
// offset and tiling) are the properties every shader reads; other colours and floats are kept by
// name for shaders and scripts that want them.
//
// A material whose colour is not opaque (or that is set to blend) is drawn with alpha blending
// after the opaque ones, so fading a material to alpha 0 makes it vanish smoothly.

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/data/Asset.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"

namespace Engine {

class Texture;

enum class ShaderKind {
    Lit,    // directional light + ambient
    Unlit,  // colour x texture
};

enum class BlendMode {
    Auto,         // blends only while "_Color" has alpha below 1
    Opaque,       // never blends
    Transparent,  // always blends
};

class Material final : public Asset {
public:
    explicit Material(std::string name = "Material", ShaderKind shader = ShaderKind::Lit);
    // A copy with every property (a renderer's own instance).
    std::unique_ptr<Material> Clone() const;
    // The material renderers get when none is set: white, lit.
    static Material* Default();
    // White, unlit, blending: sprites, lines, particles and UI.
    static Material* DefaultUnlit();

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    ShaderKind Shader() const { return shader_; }
    void SetShader(ShaderKind shader) { shader_ = shader; }
    BlendMode Blend() const { return blend_; }
    void SetBlend(BlendMode mode) { blend_ = mode; }
    // Whether it is drawn with alpha blending now.
    bool IsTransparent() const;
    // Opaque 2000, transparent 3000 unless set; lower queues draw first.
    int RenderQueue() const;
    void SetRenderQueue(int queue) { renderQueue_ = queue; }

    // "_Color".
    Color GetColor() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    // "_MainTex" and its placement.
    Texture* MainTexture() const;
    void SetMainTexture(Texture* texture);
    Vector2 MainTextureOffset() const { return offset_; }
    void SetMainTextureOffset(Vector2 o) { offset_ = o; }
    Vector2 MainTextureScale() const { return scale_; }
    void SetMainTextureScale(Vector2 s) { scale_ = s; }

    // By property name. Colours other than "_Color" read black until set; textures other than
    // "_MainTex" are kept but not sampled by the built-in shaders.
    bool HasProperty(std::string_view name) const;
    Color GetColor(std::string_view name) const;
    void SetColor(std::string_view name, Color c);
    Texture* GetTexture(std::string_view name) const;
    void SetTexture(std::string_view name, Texture* texture);
    Vector2 GetTextureOffset(std::string_view name) const;
    void SetTextureOffset(std::string_view name, Vector2 offset);
    Vector2 GetTextureScale(std::string_view name) const;
    void SetTextureScale(std::string_view name, Vector2 scale);
    float GetFloat(std::string_view name) const;
    void SetFloat(std::string_view name, float value);

private:
    struct TextureSlot {
        std::string name;
        Ref<Texture> texture;
        Vector2 offset;
        Vector2 scale{1, 1};
    };
    TextureSlot* FindTexture(std::string_view name);
    const TextureSlot* FindTexture(std::string_view name) const;
    TextureSlot& TextureFor(std::string_view name);

    std::string name_;
    ShaderKind shader_;
    BlendMode blend_ = BlendMode::Auto;
    int renderQueue_ = -1;
    Color color_ = Color::white();
    Ref<Texture> mainTexture_;
    Vector2 offset_;
    Vector2 scale_{1, 1};
    std::vector<std::pair<std::string, Color>> colors_;
    std::vector<std::pair<std::string, float>> floats_;
    std::vector<TextureSlot> textures_;
};

}  // namespace Engine
