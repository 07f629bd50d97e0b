#pragma once
// SceneReader: builds the objects of a scene or template file (the format is described in
// SceneFiles.h). Every field and reference is set before anything wakes: the caller holds a
// World::ConstructionScope (scene loads) or builds under an inactive holder (templates).
//
// A file that does not fit throws SceneFileError naming the file, the object path and the field;
// whatever the file had built by then is destroyed first, so nothing half-loaded stays.

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Ref.h"

namespace Engine {

class GameObject;
class Transform;

class SceneReader {
public:
    // Builds a scene file's objects as roots of World::CreationScene(); returns them in file order.
    // label names the file in messages ("scenes/game.json").
    static std::vector<GameObject*> ReadScene(std::string_view text, const std::string& label);
    // Builds a template file's tree under holder. root is set as soon as the root object exists, so
    // that the template's own fields may refer to the template.
    static void ReadTemplate(std::string_view text, const std::string& label, Transform* holder,
                             Ref<GameObject>& root);
};

}  // namespace Engine
