#pragma once
// HookGuard: calls a user's hook on a component and keeps the frame going if it throws. A throw of
// any kind is logged with the hook, the component's type and its object ("Update of Spinner on
// \"Box\" threw: ..."), and the caller goes on with the next component: one faulty component must
// not take the game down. Every place the engine calls component hooks (the world's frame, pointer
// callbacks, physics messages, the overlay) goes through it.

#include <exception>

namespace Engine {

class Component;

class HookGuard {
public:
    template <class F>
    static void Call(const Component* component, const char* hook, F&& call) {
        try {
            call();
        } catch (const std::exception& e) {
            Report(component, hook, e.what());
        } catch (...) {
            Report(component, hook, nullptr);
        }
    }

private:
    // what: the exception's message, or nullptr for a throw of something that is not a
    // std::exception.
    static void Report(const Component* component, const char* hook, const char* what);
};

}  // namespace Engine
