/*
 * Keeps one process-wide table of component types, looked up by file name or by type address,
 * together with the methods that can be called on them by name. Registration fills both indexes
 * and sets the type's own name; a method can only be attached once its type is in the table.
 * Queries about live objects go through each entry's accepts test, so a derived component also
 * matches its registered bases. Field names are worked out on first request and then kept.
 */
#include "platform/data/ComponentRegistry.h"

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>

#include "platform/data/Reflector.h"
#include "platform/scene/GameObject.h"

namespace Engine {

namespace {

struct Entry {
    std::string name;
    ComponentType* type = nullptr;
    bool (*accepts)(const Component*) = nullptr;
    std::vector<ActionMethod> methods;
    // Unset means not worked out yet, which differs from a type that declares no fields.
    std::optional<std::vector<std::string>> fieldNames;
};

struct Registry {
    // Each entry is allocated on its own, so the raw pointers in both maps stay valid as this
    // vector grows. Its order is registration order, which FindMethod relies on.
    std::vector<std::unique_ptr<Entry>> entries;
    // The transparent comparator lets a string_view be looked up without building a std::string.
    std::map<std::string, Entry*, std::less<>> byName;
    std::unordered_map<const ComponentType*, Entry*> byType;
};

Registry& Reg() {
    static Registry registry;
    return registry;
}

Entry* EntryNamed(std::string_view name) {
    auto& byName = Reg().byName;
    auto it = byName.find(name);
    return it == byName.end() ? nullptr : it->second;
}

// Collects the names a Fields function declares.
class NameCollector final : public Reflector {
public:
    std::vector<std::string> names;

protected:
    void Visit(const char* name, const FieldSlot&) override {
        // List elements are visited with a null name. Visit does not descend into records, so only
        // top-level names are collected.
        if (name) names.emplace_back(name);
    }
};

}  // namespace

void ComponentRegistry::Add(const std::string& name, ComponentType& type, bool (*accepts)(const Component*)) {
    Registry& r = Reg();
    if (name.empty()) throw std::logic_error("ComponentRegistry: a component type needs a non-empty name");
    // All checks run before anything is changed, so a refused registration leaves the type's name
    // and both maps as they were.
    if (Entry* e = EntryNamed(name)) {
        if (e->type == &type) return;
        throw std::logic_error("ComponentRegistry: the name '" + name +
                               "' is already registered for another component type");
    }
    if (auto it = r.byType.find(&type); it != r.byType.end())
        throw std::logic_error("ComponentRegistry: this type is already registered as '" + it->second->name +
                               "'; it cannot also be '" + name + "'");
    auto entry = std::make_unique<Entry>();
    entry->name = name;
    entry->type = &type;
    entry->accepts = accepts;
    type.name = name;
    r.byName.emplace(name, entry.get());
    r.byType.emplace(&type, entry.get());
    r.entries.push_back(std::move(entry));
}

void ComponentRegistry::AddMethod(const std::string& typeName, ActionMethod method) {
    Entry* e = EntryNamed(typeName);
    if (!e) return;
    for (ActionMethod& m : e->methods)
        if (m.name == method.name) {
            // Replacing in place keeps a repeated registration from listing a method twice.
            m = std::move(method);
            return;
        }
    // Growing the vector can move its elements, so pointers returned earlier by FindMethod for
    // this type may dangle afterwards.
    e->methods.push_back(std::move(method));
}

const ComponentType* ComponentRegistry::Find(std::string_view name) {
    Entry* e = EntryNamed(name);
    return e ? e->type : nullptr;
}

bool ComponentRegistry::IsRegistered(const ComponentType& type) {
    return Reg().byType.count(&type) != 0;
}

std::vector<std::string> ComponentRegistry::Names() {
    std::vector<std::string> out;
    for (const auto& [name, e] : Reg().byName)
        out.push_back(name);
    return out;
}

Component* ComponentRegistry::FindOn(const GameObject& object, std::string_view typeName) {
    Entry* e = EntryNamed(typeName);
    if (!e) return nullptr;
    for (const auto& c : object.Components())
        if (!c->IsDestroyPending() && e->accepts(c.get())) return c.get();
    return nullptr;
}

const ActionMethod* ComponentRegistry::FindMethod(const Component& c, std::string_view typeName,
                                                  std::string_view method) {
    auto search = [&](const Entry& e) -> const ActionMethod* {
        for (const ActionMethod& m : e.methods)
            if (m.name == method) return &m;
        return nullptr;
    };
    Entry* named = EntryNamed(typeName);
    if (!named || !named->accepts(&c)) return nullptr;
    // The named type's own method wins; after that the earliest registered matching type does, not
    // the nearest base.
    if (const ActionMethod* m = search(*named)) return m;
    // Methods registered on a base type are callable through a derived one.
    for (const auto& e : Reg().entries)
        if (e.get() != named && e->accepts(&c))
            if (const ActionMethod* m = search(*e)) return m;
    return nullptr;
}

const std::vector<std::string>& ComponentRegistry::FieldNames(const ComponentType& type) {
    static const std::vector<std::string> none;
    auto it = Reg().byType.find(&type);
    if (it == Reg().byType.end()) return none;
    Entry& e = *it->second;
    if (!e.fieldNames) {
        NameCollector collector;
        if (type.create) {
            std::unique_ptr<Component> probe(type.create());
            probe->Fields(collector);
        }
        // Stored even when the type has no create function, so the empty result is not worked out
        // again.
        e.fieldNames = std::move(collector.names);
    }
    return *e.fieldNames;
}

}  // namespace Engine
