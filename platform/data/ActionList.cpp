/*
 * Builds, compares and runs calls described by data: a target handle, a component name, a method
 * name and one argument. Add stores them without looking anything up; Invoke resolves the target,
 * then the component on it, then the method, afresh each time it runs. An action that fails one of
 * these steps is passed over and the next one still gets its turn.
 */
#include "platform/data/ActionList.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/scene/GameObject.h"

namespace Engine {

ActionArgument ActionArgument::Int(int v) {
    ActionArgument a;
    a.kind = ActionArgumentKind::Int;
    a.intValue = v;
    return a;
}
ActionArgument ActionArgument::Float(float v) {
    ActionArgument a;
    a.kind = ActionArgumentKind::Float;
    a.floatValue = v;
    return a;
}
ActionArgument ActionArgument::String(std::string v) {
    ActionArgument a;
    a.kind = ActionArgumentKind::String;
    a.stringValue = std::move(v);
    return a;
}
ActionArgument ActionArgument::Bool(bool v) {
    ActionArgument a;
    a.kind = ActionArgumentKind::Bool;
    a.boolValue = v;
    return a;
}

bool ActionArgument::operator==(const ActionArgument& o) const {
    // Only the field that the kind selects counts, so leftovers in the others cannot make two
    // arguments differ.
    if (kind != o.kind) return false;
    switch (kind) {
        case ActionArgumentKind::None:
            return true;
        case ActionArgumentKind::Int:
            return intValue == o.intValue;
        case ActionArgumentKind::Float:
            return floatValue == o.floatValue;
        case ActionArgumentKind::String:
            return stringValue == o.stringValue;
        case ActionArgumentKind::Bool:
            return boolValue == o.boolValue;
    }
    return false;
}

const char* ActionArgumentKindName(ActionArgumentKind kind) {
    switch (kind) {
        case ActionArgumentKind::None:
            return "none";
        case ActionArgumentKind::Int:
            return "int";
        case ActionArgumentKind::Float:
            return "float";
        case ActionArgumentKind::String:
            return "string";
        case ActionArgumentKind::Bool:
            return "bool";
    }
    return "none";
}

void ActionList::Add(GameObject* target, std::string component, std::string method, ActionArgument argument) {
    actions_.push_back(
        {Ref<GameObject>(target), std::move(component), std::move(method), std::move(argument)});
}

void ActionList::Invoke() const {
    std::vector<Action> actions = actions_;
    for (const Action& a : actions) {
        // An earlier action may destroy the target of a later one, so each handle is resolved just
        // before its own call.
        GameObject* target = a.target.Get();
        // An object waiting to be destroyed can still resolve through its handle, so it is ruled
        // out separately.
        if (!target || target->IsDestroyPending()) continue;
        Component* c = ComponentRegistry::FindOn(*target, a.component);
        if (!c) continue;
        const ActionMethod* m = ComponentRegistry::FindMethod(*c, a.component, a.method);
        // Loading checks argument kinds; an action built in code with a wrong one is skipped.
        if (!m || m->argument != a.argument.kind) continue;
        m->call(*c, a.argument);
    }
}

}  // namespace Engine
