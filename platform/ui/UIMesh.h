#pragma once
// UIMesh: the triangles one UI graphic produces, in its RectTransform's own space, before the
// canvas system moves them to the screen and batches them with their neighbours.

#include <cstdint>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector4.h"
#include "platform/render/FrameData.h"

namespace Engine {

class Texture;

struct UIMesh {
    std::vector<UIVertex> vertices;
    std::vector<uint32_t> indices;
    const Texture* texture = nullptr;  // nullptr: plain colour

    void Clear() {
        vertices.clear();
        indices.clear();
        texture = nullptr;
    }
    uint32_t AddVertex(Vector2 p, Vector2 uv, Color c) {
        vertices.push_back({p, uv, c});
        return uint32_t(vertices.size() - 1);
    }
    void AddTriangle(uint32_t a, uint32_t b, uint32_t c) { indices.insert(indices.end(), {a, b, c}); }
    // Axis-aligned quad; uv is (uMin, vMin, uMax, vMax).
    void AddQuad(Vector2 min, Vector2 max, Vector4 uv, Color c) {
        uint32_t a = AddVertex(min, {uv.x, uv.y}, c);
        uint32_t b = AddVertex({max.x, min.y}, {uv.z, uv.y}, c);
        uint32_t d = AddVertex(max, {uv.z, uv.w}, c);
        uint32_t e = AddVertex({min.x, max.y}, {uv.x, uv.w}, c);
        AddTriangle(a, b, d);
        AddTriangle(a, d, e);
    }
};

// What a graphic needs to know about where it is drawn.
struct UIBuildContext {
    float pixelsPerUnit = 1;  // screen pixels per canvas unit
};

}  // namespace Engine
