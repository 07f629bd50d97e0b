#pragma once
// ComponentRegistry: every component type that scene files may name registers once, under the name
// files use for it, with the methods that ActionList entries (a button's wired click) may call:
//
//     ComponentRegistry::Register<GameManager>("GameManager")
//         .Method("NextLevel", &GameManager::NextLevel)
//         .Method("SetVolume", &GameManager::SetVolume);  // one int, float, bool or string argument
//
// Static registration does not survive static libraries, so each layer has an explicit registration
// function (the engine's is RegisterEngineComponents) that the app and tests call before reading
// files. Registering gives TypeOf<T>().name its file name. Registering the same type under the same
// name again is harmless; a name taken by another type, or a second name for a type, is refused by
// throwing std::logic_error (a programming error, found at start-up).

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/data/ActionList.h"
#include "platform/scene/Component.h"

namespace Engine {

// A method an ActionList may call.
struct ActionMethod {
    std::string name;
    ActionArgumentKind argument = ActionArgumentKind::None;
    std::function<void(Component&, const ActionArgument&)> call;
};

class ComponentRegistry {
public:
    template <class T>
    class Registration {
    public:
        template <class C, class R>
        Registration& Method(std::string name, R (C::*fn)()) {
            static_assert(std::is_base_of_v<C, T>, "the method must belong to the registered type or a base");
            Add(std::move(name), ActionArgumentKind::None,
                [fn](Component& c, const ActionArgument&) { (static_cast<T&>(c).*fn)(); });
            return *this;
        }
        template <class C, class R, class A>
        Registration& Method(std::string name, R (C::*fn)(A)) {
            static_assert(std::is_base_of_v<C, T>, "the method must belong to the registered type or a base");
            using Arg = std::remove_cvref_t<A>;
            Add(std::move(name), KindOf<Arg>(),
                [fn](Component& c, const ActionArgument& a) { (static_cast<T&>(c).*fn)(ValueOf<Arg>(a)); });
            return *this;
        }

    private:
        friend class ComponentRegistry;
        explicit Registration(std::string typeName) : typeName_(std::move(typeName)) {}
        void Add(std::string name, ActionArgumentKind kind,
                 std::function<void(Component&, const ActionArgument&)> f) {
            ComponentRegistry::AddMethod(typeName_, ActionMethod{std::move(name), kind, std::move(f)});
        }
        template <class A>
        static constexpr ActionArgumentKind KindOf() {
            if constexpr (std::is_same_v<A, int>)
                return ActionArgumentKind::Int;
            else if constexpr (std::is_same_v<A, float>)
                return ActionArgumentKind::Float;
            else if constexpr (std::is_same_v<A, bool>)
                return ActionArgumentKind::Bool;
            else if constexpr (std::is_same_v<A, std::string>)
                return ActionArgumentKind::String;
            else
                static_assert(std::is_same_v<A, int>,
                              "action methods take no argument or one int, float, bool or string");
        }
        template <class A>
        static A ValueOf(const ActionArgument& a) {
            if constexpr (std::is_same_v<A, int>)
                return a.intValue;
            else if constexpr (std::is_same_v<A, float>)
                return a.floatValue;
            else if constexpr (std::is_same_v<A, bool>)
                return a.boolValue;
            else
                return a.stringValue;
        }
        std::string typeName_;
    };

    template <class T>
    static Registration<T> Register(std::string name) {
        static_assert(std::is_base_of_v<Component, T>, "only components are registered here");
        Add(name, TypeOf<T>(), [](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; });
        return Registration<T>(std::move(name));
    }

    // The type registered under a file name, or nullptr.
    static const ComponentType* Find(std::string_view name);
    static bool IsRegistered(const ComponentType& type);
    // Registered names, sorted (messages, tools).
    static std::vector<std::string> Names();

    // The first component on object that is the registered type `typeName` (or derives from it).
    static Component* FindOn(const GameObject& object, std::string_view typeName);
    // A method callable on c as the registered type `typeName`, or on any registered base of c.
    static const ActionMethod* FindMethod(const Component& c, std::string_view typeName,
                                          std::string_view method);

    // The field names a type declares in Fields, in order (worked out once from a fresh instance;
    // empty for a type that cannot be made).
    static const std::vector<std::string>& FieldNames(const ComponentType& type);

private:
    static void Add(const std::string& name, ComponentType& type, bool (*accepts)(const Component*));
    static void AddMethod(const std::string& typeName, ActionMethod method);
};

}  // namespace Engine
