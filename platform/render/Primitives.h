#pragma once
// Procedural meshes: box (1 x 1 x 1), sphere (diameter 1), cylinder and capsule (height 2, diameter
// 1, along Y), torus (ring radius 0.5, tube radius 0.2, in the XZ plane), plane (10 x 10 in XZ,
// facing +Y) and quad (1 x 1 in XY, facing -Z, i.e. towards a camera looking along +Z). All are
// centred on the origin, wound clockwise seen from outside, with normals and texture coordinates.

#include <memory>
#include <string>

#include "platform/render/PrimitiveType.h"

namespace Engine {

class Mesh;
class GameObject;
class Transform;

class Primitives {
public:
    // A new mesh of the shape, owned by the caller.
    static std::unique_ptr<Mesh> Build(PrimitiveType type);
    // One shared mesh per shape for the whole run: renderers that only need the shape point here.
    static Mesh* Shared(PrimitiveType type);
    // A scene object with a MeshRenderer showing the shape in the default material.
    static GameObject* Create(PrimitiveType type, std::string name = {}, Transform* parent = nullptr);

    static std::unique_ptr<Mesh> Box();
    static std::unique_ptr<Mesh> Sphere(int longitudes = 24, int latitudes = 16);
    static std::unique_ptr<Mesh> Cylinder(int segments = 24);
    static std::unique_ptr<Mesh> Capsule(int segments = 24, int capRings = 8);
    static std::unique_ptr<Mesh> Torus(int ringSegments = 32, int tubeSegments = 12);
    static std::unique_ptr<Mesh> Plane(int cells = 10);
    static std::unique_ptr<Mesh> Quad();
};

}  // namespace Engine
