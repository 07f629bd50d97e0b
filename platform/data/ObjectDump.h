#pragma once
// ObjectDump: a readable text picture of an object tree with every component's fields, for logs,
// debugging and tests that compare two trees. References show the path of their target from its
// root ("-> Level/Player"), template roots as "template 'templates/bead'", assets by path.
//
//   Level  [tag Untagged, layer Default]
//     position (0, 0, 0)  rotation (0, 0, 0)  scale (1, 1, 1)
//     Mover
//       _speed = 1.5
//       _target -> Level/Bead

#include <string>

namespace Engine {

class GameObject;
class Scene;

class ObjectDump {
public:
    static std::string Tree(const GameObject& root);
    static std::string SceneObjects(const Scene& scene);
};

}  // namespace Engine
