/*
 * Builds the basic shapes as indexed triangle meshes from formulas. Each shape fills a Builder
 * with positions, normals and texture coordinates, joins them into triangles, and ends with
 * Finish(), which corrects the winding and moves the arrays into a Mesh. Because of that last step
 * a shape needs correct normals but no particular vertex order. Build() makes a new mesh that the
 * caller owns, whereas Create() puts the cached mesh from Shared() on a new object.
 */
#include "platform/render/Primitives.h"

#include <array>
#include <cmath>

#include "platform/math/Mathf.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"

namespace Engine {

namespace {

// Add() grows v, n and uv together, so one index addresses all three; t holds three indices per
// triangle. Finish() moves the arrays out, so a Builder makes one mesh.
struct Builder {
    std::vector<Vector3> v, n;
    std::vector<Vector2> uv;
    std::vector<uint32_t> t;

    uint32_t Add(Vector3 p, Vector3 normal, Vector2 coord) {
        v.push_back(p);
        n.push_back(normal);
        uv.push_back(coord);
        return uint32_t(v.size() - 1);
    }
    void Tri(uint32_t a, uint32_t b, uint32_t c) {
        // Degenerate triangles (sphere poles) add nothing but would confuse the winding fix below.
        if (a == b || b == c || a == c) return;
        t.insert(t.end(), {a, b, c});
    }
    // A grid of rows x cols quads over vertices laid out row by row from `first`.
    void Grid(uint32_t first, int rows, int cols) {
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c) {
                // Each row holds cols + 1 vertices. With cols 2 the rows are 0 1 2 and 3 4 5, and
                // the first quad becomes (0, 1, 4) and (0, 4, 3).
                uint32_t a = first + uint32_t(r * (cols + 1) + c);
                uint32_t b = a + 1;
                uint32_t d = a + uint32_t(cols + 1);
                uint32_t e = d + 1;
                Tri(a, b, e);
                Tri(a, e, d);
            }
    }
    // Faces every triangle the way its vertex normals point, so that each builder can lay out
    // its vertices in whichever order is natural and still come out clockwise from outside.
    std::unique_ptr<Mesh> Finish(const char* name) {
        for (size_t i = 0; i + 2 < t.size(); i += 3) {
            Vector3 a = v[t[i]], b = v[t[i + 1]], c = v[t[i + 2]];
            Vector3 face = Vector3::Cross(b - a, c - a);
            Vector3 want = n[t[i]] + n[t[i + 1]] + n[t[i + 2]];
            // In Plane() the cross product first points to -y while the normals sum to (0, 3, 0);
            // the dot product is negative, and swapping two corners turns the triangle over.
            if (Vector3::Dot(face, want) < 0) std::swap(t[i + 1], t[i + 2]);
        }
        auto m = std::make_unique<Mesh>(name);
        // Vertices go in before triangles because SetTriangles() refuses indices past the vertex
        // list.
        m->SetVertices(std::move(v));
        m->SetNormals(std::move(n));
        m->SetUv(std::move(uv));
        m->SetTriangles(std::move(t));
        return m;
    }
};

// Ring of a surface of revolution about Y: radius r at height y, normal from (nx, ny) in the
// meridian plane; v is the texture row.
void Ring(Builder& b, int segments, float r, float y, float nx, float ny, float vCoord) {
    // The last vertex repeats the first position with u at 1 instead of 0, so the texture does not
    // run backwards across the closing column. Segments is a divisor and must be above zero.
    for (int s = 0; s <= segments; ++s) {
        float u = float(s) / float(segments);
        float a = u * 2.0f * Mathf::PI;
        float ca = std::cos(a), sa = std::sin(a);
        b.Add({r * ca, y, r * sa}, Vector3(nx * ca, ny, nx * sa).Normalized(), {u, vCoord});
    }
}

// The rim gets vertices of its own because its flat normal differs from the wall's, which keeps
// the edge sharp.
void Disc(Builder& b, int segments, float r, float y, float ny) {
    uint32_t centre = b.Add({0, y, 0}, {0, ny, 0}, {0.5f, 0.5f});
    uint32_t first = uint32_t(b.v.size());
    for (int s = 0; s <= segments; ++s) {
        float a = float(s) / float(segments) * 2.0f * Mathf::PI;
        float ca = std::cos(a), sa = std::sin(a);
        b.Add({r * ca, y, r * sa}, {0, ny, 0}, {0.5f + 0.5f * ca, 0.5f + 0.5f * sa});
    }
    for (int s = 0; s < segments; ++s)
        b.Tri(centre, first + uint32_t(s), first + uint32_t(s + 1));
}

}  // namespace

std::unique_ptr<Mesh> Primitives::Box() {
    Builder b;
    const std::array<Vector3, 6> normals = {Vector3{1, 0, 0}, {-1, 0, 0}, {0, 1, 0},
                                            {0, -1, 0},       {0, 0, 1},  {0, 0, -1}};
    // Each face has its own four vertices, 24 in all, to carry its flat normal. Crossing up with a
    // vertical normal gives zero, so top and bottom take x as first axis.
    for (Vector3 nrm : normals) {
        // Two axes spanning the face.
        Vector3 u = std::fabs(nrm.y) > 0.5f ? Vector3{1, 0, 0} : Vector3::Cross(Vector3::up(), nrm);
        // On the side faces w comes out as up, so the texture stands upright: normal (1, 0, 0)
        // gives u (0, 0, -1) and w (0, 1, 0).
        Vector3 w = Vector3::Cross(nrm, u);
        uint32_t first = uint32_t(b.v.size());
        for (int j = 0; j <= 1; ++j)
            for (int i = 0; i <= 1; ++i) {
                Vector3 p = nrm * 0.5f + u * (float(i) - 0.5f) + w * (float(j) - 0.5f);
                b.Add(p, nrm, {float(i), float(j)});
            }
        b.Grid(first, 1, 1);
    }
    return b.Finish("Box");
}

std::unique_ptr<Mesh> Primitives::Sphere(int longitudes, int latitudes) {
    Builder b;
    // Rings climb from the bottom pole to the top. A pole is a whole ring at about one point, so
    // each column keeps its own u there.
    for (int la = 0; la <= latitudes; ++la) {
        float v = float(la) / float(latitudes);
        float phi = (v - 0.5f) * Mathf::PI;  // -90 .. 90 degrees
        Ring(b, longitudes, 0.5f * std::cos(phi), 0.5f * std::sin(phi), std::cos(phi), std::sin(phi), v);
    }
    b.Grid(0, latitudes, longitudes);
    return b.Finish("Sphere");
}

std::unique_ptr<Mesh> Primitives::Cylinder(int segments) {
    Builder b;
    Ring(b, segments, 0.5f, -1.0f, 1, 0, 0);
    Ring(b, segments, 0.5f, 1.0f, 1, 0, 1);
    b.Grid(0, 1, segments);
    Disc(b, segments, 0.5f, 1.0f, 1.0f);
    Disc(b, segments, 0.5f, -1.0f, -1.0f);
    return b.Finish("Cylinder");
}

std::unique_ptr<Mesh> Primitives::Capsule(int segments, int capRings) {
    Builder b;
    // Bottom hemisphere, straight side, top hemisphere: one grid of rings from the bottom pole up.
    int rows = 0;
    // Both loops include the equator, at y -0.5 and 0.5, and the quads between those two rings
    // form the straight side. With capRings 8 there are 18 rings, hence 17 rows of quads.
    for (int i = 0; i <= capRings; ++i, ++rows) {
        float phi = -Mathf::PI * 0.5f + float(i) / float(capRings) * Mathf::PI * 0.5f;
        Ring(b, segments, 0.5f * std::cos(phi), -0.5f + 0.5f * std::sin(phi), std::cos(phi), std::sin(phi),
             float(i) / float(2 * capRings + 1) * 0.5f);
    }
    for (int i = 0; i <= capRings; ++i, ++rows) {
        float phi = float(i) / float(capRings) * Mathf::PI * 0.5f;
        Ring(b, segments, 0.5f * std::cos(phi), 0.5f + 0.5f * std::sin(phi), std::cos(phi), std::sin(phi),
             0.5f + float(i) / float(2 * capRings + 1) * 0.5f);
    }
    b.Grid(0, rows - 1, segments);
    return b.Finish("Capsule");
}

std::unique_ptr<Mesh> Primitives::Torus(int ringSegments, int tubeSegments) {
    Builder b;
    const float R = 0.5f, r = 0.2f;
    for (int i = 0; i <= ringSegments; ++i) {
        float u = float(i) / float(ringSegments);
        float a = u * 2.0f * Mathf::PI;
        Vector3 dir{std::cos(a), 0, std::sin(a)};
        for (int j = 0; j <= tubeSegments; ++j) {
            float v = float(j) / float(tubeSegments);
            float c = v * 2.0f * Mathf::PI;
            Vector3 nrm = dir * std::cos(c) + Vector3::up() * std::sin(c);
            // The tube's centre line has radius 0.5 and the tube adds 0.2, so the torus is 1.4
            // wide and 0.4 high.
            b.Add(dir * R + nrm * r, nrm, {u, v});
        }
    }
    b.Grid(0, ringSegments, tubeSegments);
    return b.Finish("Torus");
}

std::unique_ptr<Mesh> Primitives::Plane(int cells) {
    Builder b;
    for (int j = 0; j <= cells; ++j)
        for (int i = 0; i <= cells; ++i) {
            // The plane stays 10 by 10 whatever cells is; 10 cells give 121 vertices and 200
            // triangles.
            float u = float(i) / float(cells), v = float(j) / float(cells);
            b.Add({(u - 0.5f) * 10.0f, 0, (v - 0.5f) * 10.0f}, Vector3::up(), {u, v});
        }
    b.Grid(0, cells, cells);
    return b.Finish("Plane");
}

std::unique_ptr<Mesh> Primitives::Quad() {
    Builder b;
    for (int j = 0; j <= 1; ++j)
        for (int i = 0; i <= 1; ++i)
            b.Add({float(i) - 0.5f, float(j) - 0.5f, 0}, Vector3::back(), {float(i), float(j)});
    b.Grid(0, 1, 1);
    return b.Finish("Quad");
}

std::unique_ptr<Mesh> Primitives::Build(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Box:
            return Box();
        case PrimitiveType::Sphere:
            return Sphere();
        case PrimitiveType::Cylinder:
            return Cylinder();
        case PrimitiveType::Capsule:
            return Capsule();
        case PrimitiveType::Torus:
            return Torus();
        case PrimitiveType::Plane:
            return Plane();
        case PrimitiveType::Quad:
            return Quad();
    }
    return Box();
}

Mesh* Primitives::Shared(PrimitiveType type) {
    // Kept for the whole process and never freed: renderers of any world may still point here while
    // statics are torn down at exit.
    static std::array<Mesh*, 7> shared{};
    // The enum value is the index, so a new shape needs a larger array. The mesh is built at the
    // first request, and changing it changes every object that shares it.
    Mesh*& slot = shared[size_t(type)];
    if (!slot) slot = Build(type).release();
    return slot;
}

GameObject* Primitives::Create(PrimitiveType type, std::string name, Transform* parent) {
    if (name.empty()) name = std::string(PrimitiveTypeName(type));
    GameObject* o = GameObject::Create(std::move(name), parent);
    auto* r = o->AddComponent<MeshRenderer>();
    r->SetMesh(Shared(type));
    return o;
}

std::optional<PrimitiveType> ParsePrimitiveType(std::string_view name) {
    // Names match exactly, case included. Cube does not survive a round trip, since
    // PrimitiveTypeName() gives Box.
    static constexpr std::pair<std::string_view, PrimitiveType> kNames[] = {
        {"Box", PrimitiveType::Box},         {"Cube", PrimitiveType::Box},
        {"Sphere", PrimitiveType::Sphere},   {"Cylinder", PrimitiveType::Cylinder},
        {"Capsule", PrimitiveType::Capsule}, {"Torus", PrimitiveType::Torus},
        {"Plane", PrimitiveType::Plane},     {"Quad", PrimitiveType::Quad},
    };
    for (const auto& [n, t] : kNames)
        if (n == name) return t;
    return std::nullopt;
}

std::string_view PrimitiveTypeName(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Box:
            return "Box";
        case PrimitiveType::Sphere:
            return "Sphere";
        case PrimitiveType::Cylinder:
            return "Cylinder";
        case PrimitiveType::Capsule:
            return "Capsule";
        case PrimitiveType::Torus:
            return "Torus";
        case PrimitiveType::Plane:
            return "Plane";
        case PrimitiveType::Quad:
            return "Quad";
    }
    // A value outside the enum is named Box, matching the shape Build() falls back to.
    return "Box";
}

}  // namespace Engine
