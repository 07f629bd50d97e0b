/*
 * Builds game objects from the JSON text of a scene or a template. Scene and Template parse the
 * text, check the top-level keys and let BuildObject recurse: it creates an object or copies a
 * template, applies the entry's keys, fills the components through fields_ and descends into the
 * children. References found on the way are queued and resolved last, once the whole tree exists.
 * names_ and building_ follow the recursion and supply the path for messages and the origin of
 * references. If building or resolving throws, the roots recorded so far are destroyed before the
 * error is passed on.
 */
#include "platform/data/internal/SceneFileReader.h"

#include <algorithm>

#include "platform/data/ComponentRegistry.h"
#include "platform/data/LayerNames.h"
#include "platform/data/TemplateLibrary.h"
#include "platform/data/TreeCopier.h"
#include "platform/data/internal/FieldNameCollector.h"
#include "platform/math/Mathf.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Lifetime.h"
#include "platform/scene/Transform.h"

namespace Engine {

namespace {
using Value = JsonDocument::Value;
using namespace SceneFileText;
}  // namespace

// names_ runs from the root entry down to the one being read, so a path is available even before
// the object itself has been created. An empty stack gives an empty string.
std::string SceneFileReader::BuildingPath() const {
    std::string out;
    for (std::string_view n : names_) {
        if (!out.empty()) out += '/';
        out += n;
    }
    return out;
}

// Climbs from o to its root, then joins the names in reverse so that the root comes first. The
// climb stops below rootParent_, which is not part of the file, so Player under Level gives
// Level/Player wherever the file's tree is attached.
std::string SceneFileReader::PathOf(const GameObject* o) const {
    std::vector<const GameObject*> chain;
    for (const GameObject* at = o; at;) {
        chain.push_back(at);
        Transform* p = at->GetTransform()->Parent();
        if (!p || p == rootParent_) break;
        at = p->GetGameObject();
    }
    std::string out;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!out.empty()) out += '/';
        out += (*it)->Name();
    }
    return out;
}

void SceneFileReader::Parse(std::string_view text) {
    std::string error;
    if (!doc_.Parse(text, error)) Fail("", "not valid JSON: " + error);
}

// wanted is the key this kind of file must have; other belongs to the opposite kind and serves
// only to give a more helpful message. "version" may be left out, but when present it must be the
// number 1.
void SceneFileReader::CheckTopKeys(Value top, std::string_view wanted, std::string_view other) {
    if (!top.IsObject()) Fail("", std::string("expected a JSON object at the top, got ") + top.KindName());
    if (std::string_view k = RepeatedKey(top); !k.empty())
        Fail("", "the key '" + std::string(k) + "' appears twice");
    for (size_t i = 0; i < top.Size(); ++i) {
        std::string_view k = top.KeyAt(i);
        if (k == wanted) continue;
        if (k == "version") {
            long long v = 0;
            if (!top.ValueAt(i).IsNumber() || !top.ValueAt(i).WholeNumber(v) || v != 1)
                Fail("", "unsupported \"version\" (this engine reads version 1)");
            continue;
        }
        if (k == other)
            Fail("", "this file has \"" + std::string(other) + "\" where a " +
                         (wanted == "objects" ? "scene file has \"objects\" (is it a template?)"
                                              : "template file has \"root\" (is it a scene?)"));
        Fail("", "unknown top-level key '" + std::string(k) + "' (expected \"" + std::string(wanted) + "\")");
    }
    if (!top.Find(wanted).Valid()) Fail("", "no \"" + std::string(wanted) + "\" in the file");
}

// Returns the roots in file order. They are built with a null parent, and BuildObject records only
// objects whose parent equals rootParent_, so rootParent_ has to be null here; otherwise the
// result would be empty and Cleanup would find nothing to destroy.
std::vector<GameObject*> SceneFileReader::Scene(std::string_view text) {
    Parse(text);
    Value top = doc_.Root();
    CheckTopKeys(top, "objects", "root");
    Value objects = top.Find("objects");
    if (!objects.IsArray())
        Fail("", std::string("\"objects\" is an array of objects, got ") + objects.KindName());
    // The parsing and checks above stay outside the try because nothing has been built yet that
    // would need destroying.
    try {
        roots_.reserve(objects.Size());
        for (size_t i = 0; i < objects.Size(); ++i)
            BuildObject(objects.At(i), nullptr, i);
        // Has to wait for the last object, since an entry may refer to one that comes later in the
        // array.
        references_.ResolveAll();
    } catch (...) {
        Cleanup();
        throw;
    }
    return roots_;
}

// BuildObject fills root through templateRoot_ as soon as the root object exists, before its keys
// are read. If a later step fails, root is set to null so that the caller is not left with a
// reference to a destroyed object. A failure in Parse or CheckTopKeys leaves root as it was.
void SceneFileReader::Template(std::string_view text, Ref<GameObject>& root) {
    Parse(text);
    Value top = doc_.Root();
    CheckTopKeys(top, "root", "objects");
    templateRoot_ = &root;
    try {
        BuildObject(top.Find("root"), rootParent_, 0);
        references_.ResolveAll();
    } catch (...) {
        Cleanup();
        root = nullptr;
        throw;
    }
}

// Goes by the ids and not by the pointers in roots_, so a root that can no longer be found is
// skipped.
void SceneFileReader::Cleanup() {
    // Destroy what this file built (in reverse, children with their roots). Objects it made are not
    // awake, so no hook runs.
    for (auto it = rootIds_.rbegin(); it != rootIds_.rend(); ++it)
        if (auto* o = static_cast<GameObject*>(Object::FromId(*it))) DestroyImmediate(o);
    roots_.clear();
    rootIds_.clear();
}

// A template is loaded before the entry's name goes on names_, because an unnamed instance takes
// its name from the template's root. indexInParent is used only in messages, and an empty names_
// means that node is a top-level entry.
GameObject* SceneFileReader::BuildObject(Value node, Transform* parent, size_t indexInParent) {
    if (!node.IsObject())
        Fail(names_.empty() ? "" : ObjectContext(),
             std::string(names_.empty() ? "\"objects\"" : "\"children\"") + " entry " +
                 std::to_string(indexInParent) + " is not an object (got " + node.KindName() + ")");
    Value nameValue = node.Find("name");
    Value tpl = node.Find("template");
    std::string_view name = "GameObject";
    if (nameValue.Valid()) {
        if (!nameValue.IsString())
            Fail(names_.empty() ? "" : ObjectContext(), "the name of entry " + std::to_string(indexInParent) +
                                                            " is " + nameValue.KindName() + ", not a string");
        name = nameValue.String();
    }
    // Until the template is loaded an unnamed instance has no name: messages name its entry.
    std::string entry;
    // The name is pushed just long enough to form the message text. An unnamed second child is
    // described by its parent's context followed by "children" entry 1.
    if (nameValue.Valid()) {
        names_.push_back(name);
        entry = ObjectContext();
        names_.pop_back();
    } else {
        entry = (names_.empty() ? std::string() : ObjectContext() + ", ") +
                (names_.empty() ? "\"objects\"" : "\"children\"") + " entry " + std::to_string(indexInParent);
    }
    GameObject* source = nullptr;
    if (tpl.Valid()) {
        if (!tpl.IsString())
            Fail(entry, std::string("\"template\" is a template path, got ") + tpl.KindName());
        std::string_view path = tpl.String();
        TemplateLibrary& lib = TemplateLibrary::Current();
        // Stops a template that leads back to itself, directly or through another one, before Get
        // is asked for a template that is still loading.
        if (lib.IsLoading(path))
            Fail(entry, "template '" + std::string(path) + "' contains an instance of itself");
        try {
            source = lib.Get(path);
        } catch (const TemplateChainError& e) {
            // Inside a nested load the chain error travels up unchanged and is tied to an entry
            // only at depth 0, so it is not wrapped again at each level. An ordinary
            // SceneFileError is wrapped at every level, which shows the route through the
            // templates.
            if (lib.ChainDepth() > 0) throw;
            Fail(entry, e.what());
        } catch (const SceneFileError& e) {
            Fail(entry, "template '" + std::string(path) + "' was not loaded: " + e.what());
        }
        if (!nameValue.Valid()) name = source->Name();
    }
    // Stays on the stack until the end of the build, so that the children's paths include this
    // object.
    names_.push_back(name);
    if (std::string_view k = RepeatedKey(node); !k.empty())
        Fail(ObjectContext(), "the key '" + std::string(k) + "' appears twice");
    for (size_t i = 0; i < node.Size(); ++i)
        if (!OneOf(node.KeyAt(i), kObjectKeys))
            Fail(ObjectContext(), "unknown key '" + std::string(node.KeyAt(i)) + "' (an object has " +
                                      ListOf(kObjectKeys) + ")");

    GameObject* o;
    if (source) {
        o = TreeCopier::Copy(*source, parent, false);
        if (nameValue.Valid()) o->SetName(std::string(name));
    } else {
        o = GameObject::Create(std::string(name), parent);
    }
    // Recorded before the keys are read: if anything below throws, Cleanup must already know this
    // object. Children are not recorded, as they are destroyed with their root.
    if (parent == rootParent_) {
        roots_.push_back(o);
        rootIds_.push_back(o->Id());
        if (templateRoot_) *templateRoot_ = o;
    }
    // ReadObjectKeys builds the children, each of which sets building_ to itself. Restoring the
    // outer value keeps the origin of references right for whatever the parent reads next.
    GameObject* outer = building_;
    building_ = o;
    ReadObjectKeys(node, o, source != nullptr);
    building_ = outer;
    names_.pop_back();
    return o;
}

// A key that is absent leaves the value alone: on an instance that is what the template gave,
// otherwise the new object's default. Entries under "children" always make new objects, so on an
// instance they are added beside the template's children and do not override them.
void SceneFileReader::ReadObjectKeys(Value node, GameObject* o, bool instance) {
    auto fail = [&](const std::string& key, const std::string& reason) {
        Fail(ObjectContext() + ", " + key, reason);
    };
    auto floats3 = [&](const char* key, Value v) -> Vector3 {
        if (!v.IsArray() || v.Size() != 3)
            fail(key,
                 std::string("expected an array of 3 numbers, got ") +
                     (v.IsArray() ? "an array of " + std::to_string(v.Size()) : std::string(v.KindName())));
        float f[3];
        for (size_t i = 0; i < 3; ++i) {
            if (!v.At(i).IsNumber())
                fail(key,
                     std::string("expected an array of 3 numbers, got ") + v.At(i).KindName() + " in it");
            double d = v.At(i).Number();
            if (!Mathf::FloatInRange(d)) fail(key, "a number out of range for a float");
            f[i] = Mathf::NarrowToFloat(d);
        }
        return {f[0], f[1], f[2]};
    };
    if (Value v = node.Find("tag"); v.Valid()) {
        if (!v.IsString()) fail("tag", std::string("expected a string, got ") + v.KindName());
        o->SetTag(std::string(v.String()));
    }
    if (Value v = node.Find("layer"); v.Valid()) {
        long long n = -1;
        if (v.IsString()) {
            // An unknown name comes back as a negative number. A numeric layer must be whole and
            // lie in 0..kCount - 1; the message below spells out 0..31 by hand, so it has to
            // follow any change to kCount.
            n = LayerNames::NameToLayer(v.String());
            if (n < 0)
                fail("layer", "unknown layer '" + std::string(v.String()) +
                                  "' (name it with LayerNames::SetName first)");
        } else if (!v.IsNumber() || !v.WholeNumber(n) || n < 0 || n >= LayerNames::kCount) {
            fail("layer", std::string("expected a layer name or a number 0..31, got ") + v.KindName());
        }
        o->SetLayer(int(n));
    }
    if (Value v = node.Find("active"); v.Valid()) {
        if (!v.IsBool()) fail("active", std::string("expected true or false, got ") + v.KindName());
        o->SetActive(v.Bool());
    }
    Transform* t = o->GetTransform();
    if (Value v = node.Find("position"); v.Valid()) t->SetLocalPosition(floats3("position", v));
    if (Value v = node.Find("rotation"); v.Valid())
        t->SetLocalRotation(Quaternion::Euler(floats3("rotation", v)));
    if (Value v = node.Find("scale"); v.Valid()) t->SetLocalScale(floats3("scale", v));
    if (Value v = node.Find("components"); v.Valid()) ReadComponents(v, o, instance);
    if (Value v = node.Find("children"); v.Valid()) {
        if (!v.IsArray()) fail("children", std::string("expected an array of objects, got ") + v.KindName());
        for (size_t i = 0; i < v.Size(); ++i)
            BuildObject(v.At(i), t, i);
    }
}

void SceneFileReader::ReadComponents(Value list, GameObject* o, bool instance) {
    if (!list.IsArray())
        Fail(ObjectContext() + ", components", std::string("expected an array, got ") + list.KindName());
    // Collects the types of the entries read so far on this object, which ReadComponent counts to
    // pair overrides with existing components. Each object starts with an empty list.
    std::vector<const ComponentType*> seen;
    for (size_t i = 0; i < list.Size(); ++i) {
        Value node = list.At(i);
        if (!node.IsObject())
            Fail(ObjectContext(),
                 "component entry " + std::to_string(i) + " is not an object (got " + node.KindName() + ")");
        ReadComponent(node, o, instance, seen);
    }
}

// On an instance an entry first looks for a component to override and adds one only when none is
// left to match. On a new object every entry adds a component, so two entries of one type ask for
// two components.
void SceneFileReader::ReadComponent(Value node, GameObject* o, bool instance,
                                    std::vector<const ComponentType*>& seen) {
    Value typeValue = node.Find("type");
    if (!typeValue.Valid() || !typeValue.IsString())
        Fail(ObjectContext(), "a component entry needs a \"type\" name");
    std::string_view typeName = typeValue.String();
    const ComponentType* type = ComponentRegistry::Find(typeName);
    if (!type) Fail(ObjectContext(), "unknown component type '" + std::string(typeName) + "'");
    if (type == &TypeOf<Transform>())
        Fail(ComponentContext(type->name),
             "the transform is not a component entry: write the object's \"position\", "
             "\"rotation\" and \"scale\"");
    // ReadFields detects unknown keys by comparing counts, which works only if no key occurs
    // twice.
    if (std::string_view k = RepeatedKey(node); !k.empty())
        Fail(ComponentContext(type->name), "the key '" + std::string(k) + "' appears twice");
    Component* c = nullptr;
    if (instance) {
        // The n-th entry of a type overrides the n-th component of that type on the instance's root.
        size_t nth = size_t(std::count(seen.begin(), seen.end(), type));
        // k advances only on components of the wanted type. If the copy has A, B, A, the second A
        // entry has nth = 1: the first A compares 0 with 1 and moves k on, B is passed over, and
        // the last A matches. A third A entry finds nothing and is added as a new component.
        size_t k = 0;
        for (const auto& existing : o->Components())
            if (&existing->Type() == type && k++ == nth) {
                c = existing.get();
                break;
            }
    }
    seen.push_back(type);
    if (!c) {
        // Needed only when adding, so a type without create can still be overridden on an
        // instance.
        if (!type->create)
            Fail(ComponentContext(type->name),
                 "this type cannot be made (abstract, or no default constructor)");
        c = o->AddComponent(*type);
        if (!c) Fail(ComponentContext(type->name), "the component could not be added");
    }
    if (Value en = node.Find("enabled"); en.Valid()) {
        if (!en.IsBool())
            Fail(ComponentContext(type->name) + ", enabled",
                 std::string("expected true or false, got ") + en.KindName());
        c->SetEnabled(en.Bool());
    }
    ReadFields(c, node);
}

// Lets fields_ set the values, then makes sure that no key of the entry was left over. The names
// are gathered only when the counts disagree, so a correct entry costs no search.
void SceneFileReader::ReadFields(Component* c, Value node) {
    // "type" is always present here and "enabled" may be; neither is a field. An entry with type,
    // enabled, speed and a misspelt sped has 4 keys, 2 reserved and 1 hit, and 3 against 4 starts
    // the search below.
    size_t reserved = 1 + (node.Find("enabled").Valid() ? 1 : 0);
    size_t hits = fields_.Read(c, node);
    if (hits + reserved == node.Size()) return;
    const auto& names = ComponentRegistry::FieldNames(c->Type());
    // Collected from this component after its values were read, so it reflects what Fields
    // declares in the present state. The registry's list is used only for the message, and these
    // names stand in when that list is empty.
    FieldNameCollector declared;
    c->Fields(declared);
    // If every remaining key turns out to be declared, the loop ends without an error and the
    // difference in counts is accepted.
    for (size_t i = 0; i < node.Size(); ++i) {
        std::string_view k = node.KeyAt(i);
        if (k == "type" || k == "enabled") continue;
        if (std::find(declared.names.begin(), declared.names.end(), k) != declared.names.end()) continue;
        std::string known;
        for (const std::string& n : names.empty() ? declared.names : names)
            known += (known.empty() ? "" : ", ") + n;
        Fail(ComponentContext(c->Type().name),
             "unknown field '" + std::string(k) + "' (" +
                 (known.empty() ? "the type has no fields" : "its fields: " + known) + ")");
    }
}

}  // namespace Engine
