/*
 * Holds vertex data, triangle indices and blend shapes, and ends every accepted edit in Changed,
 * which raises the version and refits the bounds. Vertices go in first, because SetTriangles and
 * AddBlendShape check their input against the vertices held at that moment. RecalculateNormals
 * needs both vertices and triangles in place.
 */
#include "platform/render/Mesh.h"

#include <cmath>

#include "platform/core/Log.h"

namespace Engine {

void Mesh::SetVertices(std::vector<Vector3> v) {
    vertices_ = std::move(v);
    Changed();
}

void Mesh::SetNormals(std::vector<Vector3> n) {
    normals_ = std::move(n);
    Changed();
}

void Mesh::SetUv(std::vector<Vector2> uv) {
    uv_ = std::move(uv);
    Changed();
}

bool Mesh::SetTriangles(std::vector<uint32_t> indices) {
    if (indices.size() % 3 != 0) {
        Log::Error("Mesh \"" + name_ + "\": " + std::to_string(indices.size()) +
                   " indices is not a whole number of triangles");
        return false;
    }
    // All indices are checked before anything is stored, so a rejected list leaves the old
    // triangles and version as they were. With 4 vertices, 0 to 3 pass and 4 fails; an empty list
    // is accepted.
    for (size_t i = 0; i < indices.size(); ++i)
        if (indices[i] >= vertices_.size()) {
            Log::Error("Mesh \"" + name_ + "\": index " + std::to_string(indices[i]) + " at position " +
                       std::to_string(i) + " is past the " + std::to_string(vertices_.size()) + " vertices");
            return false;
        }
    triangles_ = std::move(indices);
    Changed();
    return true;
}

void Mesh::RecalculateNormals() {
    std::vector<Vector3> n(vertices_.size());
    // Written as t + 2 < size because size - 2 would wrap around on an empty list.
    for (size_t t = 0; t + 2 < triangles_.size(); t += 3) {
        uint32_t a = triangles_[t], b = triangles_[t + 1], c = triangles_[t + 2];
        // Clockwise seen from the front (left-handed): (b - a) x (c - a) points out of the front.
        Vector3 face = Vector3::Cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
        // The cross product is added at full length, twice the triangle's area, so larger
        // triangles pull a shared normal harder: legs of 2 and 2 at a right angle add length 4,
        // legs of 1 and 1 add 1. Hard edges need separate vertices on each side.
        n[a] += face;
        n[b] += face;
        n[c] += face;
    }
    for (Vector3& v : n)
        v = v.Normalized();
    normals_ = std::move(n);
    Changed();
}

void Mesh::Clear() {
    vertices_.clear();
    normals_.clear();
    uv_.clear();
    triangles_.clear();
    blendShapes_.clear();
    Changed();
}

const std::string& Mesh::GetBlendShapeName(int index) const {
    static const std::string empty;
    if (index < 0 || index >= int(blendShapes_.size())) return empty;
    return blendShapes_[size_t(index)].name;
}

// Names are not required to be unique; the first match wins.
int Mesh::GetBlendShapeIndex(const std::string& name) const {
    for (size_t i = 0; i < blendShapes_.size(); ++i)
        if (blendShapes_[i].name == name) return int(i);
    return -1;
}

bool Mesh::AddBlendShape(std::string name, std::vector<Vector3> deltaVertices) {
    // An empty offset list is allowed for a shape that moves nothing, so readers of
    // GetBlendShapeDeltas must not assume one offset per vertex.
    if (!deltaVertices.empty() && deltaVertices.size() != vertices_.size()) {
        Log::Error("Mesh \"" + name_ + "\": blend shape \"" + name + "\" has " +
                   std::to_string(deltaVertices.size()) + " offsets for " + std::to_string(vertices_.size()) +
                   " vertices");
        return false;
    }
    blendShapes_.push_back({std::move(name), std::move(deltaVertices)});
    Changed();
    return true;
}

const std::vector<Vector3>& Mesh::GetBlendShapeDeltas(int index) const {
    static const std::vector<Vector3> empty;
    if (index < 0 || index >= int(blendShapes_.size())) return empty;
    return blendShapes_[size_t(index)].deltas;
}

void Mesh::Changed() {
    ++version_;
    if (vertices_.empty()) {
        boundsCenter_ = boundsExtents_ = Vector3::zero();
        boundingRadius_ = 0;
        return;
    }
    Vector3 lo = vertices_[0], hi = vertices_[0];
    for (const Vector3& v : vertices_) {
        lo = Vector3::Min(lo, v);
        hi = Vector3::Max(hi, v);
    }
    boundsCenter_ = (lo + hi) * 0.5f;
    boundsExtents_ = (hi - lo) * 0.5f;
    // The radius is measured from the box centre to the farthest vertex, which can be tighter than
    // the box corner: points at 1 and -1 on x and on y give radius 1, where the corner lies at
    // about 1.41. Comparing squares leaves a single root at the end.
    float r2 = 0;
    for (const Vector3& v : vertices_)
        r2 = std::max(r2, (v - boundsCenter_).SqrMagnitude());
    boundingRadius_ = std::sqrt(r2);
}

}  // namespace Engine
