#pragma once
// SceneFileError: what the scene and template loaders throw for a file that does not fit. The
// message names the file, the object path and the field:
//   scenes/game.json: object 'Level/Player', component 'FencingPlayer', field '_forwardSpeed':
//   expected a number, got a string

#include <stdexcept>
#include <string>

namespace Engine {

class SceneFileError : public std::runtime_error {
public:
    explicit SceneFileError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace Engine
