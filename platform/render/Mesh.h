#pragma once
// Mesh: triangle geometry (positions, normals, texture coordinates, indices) and optional blend
// shapes. An asset: renderers point at it; the drawing backend uploads it again whenever Version()
// moves on.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/data/Asset.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace Engine {

class Mesh final : public Asset {
public:
    explicit Mesh(std::string name = "Mesh") : name_(std::move(name)) {}

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    const std::vector<Vector3>& Vertices() const { return vertices_; }
    const std::vector<Vector3>& Normals() const { return normals_; }
    const std::vector<Vector2>& Uv() const { return uv_; }
    const std::vector<uint32_t>& Triangles() const { return triangles_; }

    void SetVertices(std::vector<Vector3> v);
    void SetNormals(std::vector<Vector3> n);
    void SetUv(std::vector<Vector2> uv);
    // Indices three per triangle; an index past the vertex list is refused (logged, nothing set).
    bool SetTriangles(std::vector<uint32_t> indices);
    // Area-weighted vertex normals from the triangles.
    void RecalculateNormals();
    void Clear();

    int VertexCount() const { return int(vertices_.size()); }
    // Centre and half-size of the axis-aligned box around the vertices, in mesh space.
    Vector3 BoundsCenter() const { return boundsCenter_; }
    Vector3 BoundsExtents() const { return boundsExtents_; }
    // Radius of the sphere around BoundsCenter() that holds every vertex.
    float BoundingRadius() const { return boundingRadius_; }

    // Blend shapes (morph targets): a name and per-vertex position offsets at full weight (100).
    int BlendShapeCount() const { return int(blendShapes_.size()); }
    const std::string& GetBlendShapeName(int index) const;
    // -1 when no blend shape has the name (exact, case-sensitive).
    int GetBlendShapeIndex(const std::string& name) const;
    // Offsets must be one per vertex (or empty: a shape that moves nothing); otherwise refused.
    bool AddBlendShape(std::string name, std::vector<Vector3> deltaVertices);
    const std::vector<Vector3>& GetBlendShapeDeltas(int index) const;

    // Moves on with every change of the geometry.
    uint64_t Version() const { return version_; }

private:
    void Changed();

    struct BlendShape {
        std::string name;
        std::vector<Vector3> deltas;
    };

    std::string name_;
    std::vector<Vector3> vertices_;
    std::vector<Vector3> normals_;
    std::vector<Vector2> uv_;
    std::vector<uint32_t> triangles_;
    std::vector<BlendShape> blendShapes_;
    Vector3 boundsCenter_;
    Vector3 boundsExtents_;
    float boundingRadius_ = 0.0f;
    uint64_t version_ = 1;
};

}  // namespace Engine
