#pragma once
// Sprite: a rectangle of a texture with a pivot, a size in world units (pixels / pixelsPerUnit) and
// an optional border for nine-slice stretching (a rounded panel keeps its corners).

#include <memory>
#include <string>

#include "platform/core/Ref.h"
#include "platform/data/Asset.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector4.h"
#include "platform/render/Texture2D.h"

namespace Engine {

class Sprite final : public Asset {
public:
    // rect in texture pixels; pivot in 0..1 of the rect; border (left, bottom, right, top) in pixels.
    Sprite(Texture2D* texture, Rect rect, Vector2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.0f,
           Vector4 border = {});
    // A sprite over the whole texture.
    static std::unique_ptr<Sprite> Create(Texture2D* texture, Vector2 pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = 100.0f, Vector4 border = {});

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    Texture2D* GetTexture() const { return texture_.Get(); }
    Rect GetRect() const { return rect_; }
    Vector2 Pivot() const { return pivot_; }
    float PixelsPerUnit() const { return pixelsPerUnit_; }
    Vector4 Border() const { return border_; }
    // Texture coordinates of the rect: (uMin, vMin, uMax, vMax).
    Vector4 UvRect() const;
    // Size in world units.
    Vector2 WorldSize() const { return {rect_.width / pixelsPerUnit_, rect_.height / pixelsPerUnit_}; }

private:
    std::string name_;
    Ref<Texture2D> texture_;
    Rect rect_;
    Vector2 pivot_;
    float pixelsPerUnit_;
    Vector4 border_;
};

}  // namespace Engine
