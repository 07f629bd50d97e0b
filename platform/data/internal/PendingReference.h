#pragma once
// PendingReference: a reference of a scene file waiting for the whole file to exist: a Ref field, or
// an action's target, with where it was written for the messages. Internal to platform/.

#include <string>
#include <string_view>

#include "platform/data/JsonDocument.h"

namespace Engine {

class GameObject;
struct Action;
struct RefOps;

struct PendingReference {
    void* slot = nullptr;          // the Ref<T> (fields)
    const RefOps* ops = nullptr;   // its type (fields)
    Action* action = nullptr;      // or the action whose target this is
    JsonDocument::Value argument;  // the action's argument, checked against the method
    std::string_view text;         // the path, or the template path
    bool toTemplate = false;       // {"template": ...}
    GameObject* origin = nullptr;  // the object holding the field
    const std::string* component = nullptr;
    std::string field;
};

}  // namespace Engine
