#pragma once
// ActionList: calls wired in a scene file, such as a button's click calling GameManager.NextLevel()
// on an object of the scene. Each action names a target object, a registered component type on it,
// one of that type's registered methods (ComponentRegistry::Method) and an optional argument.
// Loading refuses actions whose type, method or argument does not fit; invoking skips an action
// whose target is gone (destroyed counts as absent) and does nothing else.

#include <string>
#include <vector>

#include "platform/core/Ref.h"

namespace Engine {

class GameObject;

enum class ActionArgumentKind : unsigned char { None, Int, Float, String, Bool };

struct ActionArgument {
    ActionArgumentKind kind = ActionArgumentKind::None;
    int intValue = 0;
    float floatValue = 0.0f;
    bool boolValue = false;
    std::string stringValue;

    static ActionArgument Int(int v);
    static ActionArgument Float(float v);
    static ActionArgument String(std::string v);
    static ActionArgument Bool(bool v);
    bool operator==(const ActionArgument& o) const;
};

struct Action {
    Ref<GameObject> target;
    std::string component;  // registered type name
    std::string method;     // registered method name
    ActionArgument argument;
};

class ActionList {
public:
    void Add(Action action) { actions_.push_back(std::move(action)); }
    void Add(GameObject* target, std::string component, std::string method, ActionArgument argument = {});
    void Clear() { actions_.clear(); }
    bool Empty() const { return actions_.empty(); }
    size_t Count() const { return actions_.size(); }
    const std::vector<Action>& Actions() const { return actions_; }
    std::vector<Action>& Actions() { return actions_; }

    // Runs every action in order. An action may change this list (it runs on a copy).
    void Invoke() const;

private:
    std::vector<Action> actions_;
};

// Name of an argument kind in files and messages: "none", "int", "float", "string", "bool".
const char* ActionArgumentKindName(ActionArgumentKind kind);

}  // namespace Engine
