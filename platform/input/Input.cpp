/*
 * Answers input queries by passing them unchanged to the input manager of whichever world is
 * current at the call. No state is kept here, so the answers follow a change of world.
 */
#include "platform/input/Input.h"

#include "platform/engine/World.h"
#include "platform/input/InputManager.h"

namespace Engine {

// The lookup adds a manager to a world that has none, so a mere query can create the module.
InputManager& Input::Manager() {
    return InputManager::Of(World::Current());
}

bool Input::GetKey(KeyCode key) {
    return Manager().GetKey(key);
}
bool Input::GetKeyDown(KeyCode key) {
    return Manager().GetKeyDown(key);
}
bool Input::GetKeyUp(KeyCode key) {
    return Manager().GetKeyUp(key);
}
bool Input::AnyKey() {
    return Manager().AnyKey();
}
bool Input::AnyKeyDown() {
    return Manager().AnyKeyDown();
}
bool Input::GetMouseButton(int button) {
    return Manager().GetMouseButton(button);
}
bool Input::GetMouseButtonDown(int button) {
    return Manager().GetMouseButtonDown(button);
}
bool Input::GetMouseButtonUp(int button) {
    return Manager().GetMouseButtonUp(button);
}
Vector3 Input::MousePosition() {
    return Manager().MousePosition();
}
int Input::TouchCount() {
    return Manager().TouchCount();
}
Touch Input::GetTouch(int index) {
    return Manager().GetTouch(index);
}

}  // namespace Engine
