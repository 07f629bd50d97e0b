/*
 * Keeps one process-wide table of record types and finds an entry by its "$type" text or by its
 * C++ type. Add fills both indexes or widens an entry already there; the Find overloads search
 * them, and NameOf and the static CopyAs go through Find. The entry then picks the factory for the
 * base asked for. Entries are never removed, so a pointer to one stays valid.
 */
#include "platform/data/SerializableTypes.h"

#include <map>
#include <typeindex>

#include "base/InvalidOperationException.h"

namespace Engine {

namespace {

struct Registry {
    // Entries are kept by pointer so that lookups stay valid while more types register.
    std::vector<std::unique_ptr<SerializableTypes::Entry>> entries;
    // The transparent comparison lets Find search with a string_view without building a string.
    std::map<std::string, SerializableTypes::Entry*, std::less<>> byName;
    std::map<std::type_index, SerializableTypes::Entry*> byType;
};

Registry& TheRegistry() {
    // Built on the first call, so it exists before whichever layer registers first.
    static Registry registry;
    return registry;
}

}  // namespace

void* SerializableTypes::Entry::MakeAs(const std::type_info& base) const {
    // Types match exactly: a record registered with base B is not found through B's own base
    // unless that one was listed too.
    for (const HeldAs& h : heldAs)
        if (*h.type == base) return h.make();
    return nullptr;
}

void* SerializableTypes::Entry::CopyAs(const std::type_info& base, const void* from) const {
    for (const HeldAs& h : heldAs)
        if (*h.type == base) return h.copy ? h.copy(from) : nullptr;
    return nullptr;
}

bool SerializableTypes::Entry::CanBeHeldAs(const std::type_info& base) const {
    for (const HeldAs& h : heldAs)
        if (*h.type == base) return true;
    return false;
}

void SerializableTypes::Add(Entry entry) {
    Registry& r = TheRegistry();
    auto byName = r.byName.find(entry.name);
    auto byType = r.byType.find(std::type_index(*entry.type));
    if (byType != r.byType.end()) {
        Entry& known = *byType->second;
        if (known.name != entry.name)
            throw std::logic_error("SerializableTypes: " + TypeName::Of(*entry.type) +
                                   " is registered as \"" + known.name + "\" and cannot also be \"" +
                                   entry.name + "\"");
        // Merges only bases not yet known, so repeating a registration changes nothing. A type
        // held as T and A that is registered again with A and B ends as T, A and B.
        for (const Entry::HeldAs& h : entry.heldAs)
            if (!known.CanBeHeldAs(*h.type)) known.heldAs.push_back(h);
        return;
    }
    if (byName != r.byName.end())
        throw std::logic_error("SerializableTypes: the name \"" + entry.name + "\" is taken by " +
                               TypeName::Of(*byName->second->type));
    r.entries.push_back(std::make_unique<Entry>(std::move(entry)));
    // The entry has been moved from, so both index keys are taken from the stored one.
    Entry* added = r.entries.back().get();
    r.byName.emplace(added->name, added);
    r.byType.emplace(std::type_index(*added->type), added);
}

const SerializableTypes::Entry* SerializableTypes::Find(std::string_view name) {
    const Registry& r = TheRegistry();
    auto it = r.byName.find(name);
    return it == r.byName.end() ? nullptr : it->second;
}

const SerializableTypes::Entry* SerializableTypes::Find(const std::type_info& type) {
    const Registry& r = TheRegistry();
    auto it = r.byType.find(std::type_index(type));
    return it == r.byType.end() ? nullptr : it->second;
}

const std::string& SerializableTypes::NameOf(const std::type_info& type) {
    if (const Entry* e = Find(type)) return e->name;
    throw Base::InvalidOperationException(TypeName::Of(type) +
                                          " has no type name to write: register it with "
                                          "SerializableTypes::Register<" +
                                          TypeName::Of(type) + ">(assembly)");
}

void* SerializableTypes::CopyAs(const std::type_info& dynamic, const std::type_info& base, const void* from) {
    const Entry* e = Find(dynamic);
    return e ? e->CopyAs(base, from) : nullptr;
}

}  // namespace Engine
