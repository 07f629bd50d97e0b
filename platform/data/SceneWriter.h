#pragma once
// SceneWriter: saves a scene or an object tree as a scene or template file (the format of
// SceneFiles.h) that loads again into an equal tree. Template instances are saved expanded (as the
// objects they became); references to template roots are saved as template references.
//
// What a file cannot say is refused with SceneFileError rather than saved wrongly: an unregistered
// component type, a reference to an object outside what is saved, an object without a name that a
// reference needs, an asset without a path, a number that is not finite.

#include <string>

namespace Engine {

class GameObject;
class Scene;

class SceneWriter {
public:
    // {"objects": [...]}: the scene's roots in sibling order (objects pending destruction are left out).
    static std::string WriteScene(const Scene& scene);
    // {"root": {...}}: root and its subtree, as a template file.
    static std::string WriteTemplate(const GameObject& root);
};

}  // namespace Engine
