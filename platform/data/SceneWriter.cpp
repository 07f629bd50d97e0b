/*
 * Turns a live scene or object tree into file text. TreeWriter works in two passes: Name gives the
 * objects their paths, then Object writes the JSON, so a reference can name an object that comes
 * later in the file. For the fields of a component, Object runs FieldWriter, a Reflector that
 * writes into the same JsonWriter and asks the TreeWriter for paths. A value found to have no file
 * form raises SceneFileError, and then no text is returned.
 */
#include "platform/data/SceneWriter.h"

#include <cmath>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "platform/data/ComponentRegistry.h"
#include "platform/data/JsonWriter.h"
#include "platform/data/LayerNames.h"
#include "platform/data/ReferencePath.h"
#include "platform/data/Reflector.h"
#include "platform/data/SceneFileError.h"
#include "platform/data/TemplateLibrary.h"
#include "platform/engine/World.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

namespace Engine {

namespace {

// Euler angles read back from a rotation carry float noise (89.99999); a file shows the angle meant.
Vector3 Tidy(Vector3 e) {
    auto snap = [](float a) {
        float r = std::round(a);
        // Only angles within 0.0001 of a whole degree are moved: 89.99999 becomes 90, 12.5 stays.
        // Adding 0.0f turns a negative zero, which rounding -0.00001 gives, into plain 0.
        return std::fabs(a - r) < 1e-4f ? r + 0.0f : a;
    };
    return {snap(e.x), snap(e.y), snap(e.z)};
}

class TreeWriter;

// Writes the fields of one component at a time into the JSON object the TreeWriter has opened. One
// instance serves the whole tree: Write sets component_ before Fields calls back into Visit, and
// path_ is empty again after each component because its pushes and pops match.
class FieldWriter final : public Reflector {
public:
    FieldWriter(TreeWriter& tree, JsonWriter& out) : tree_(tree), out_(out) {}
    void Write(Component& c) {
        component_ = &c;
        c.Fields(*this);
    }

protected:
    void Visit(const char* name, const FieldSlot& slot) override;

private:
    [[noreturn]] void Fail(const std::string& reason) const;
    void Number(float v);
    void Floats(const float* v, int n);
    void WriteRef(const FieldSlot& slot);

    TreeWriter& tree_;
    JsonWriter& out_;
    Component* component_ = nullptr;
    // The way from the component down to the field being written, as names and "[i]" parts; used
    // for messages and to tell top-level fields from nested ones.
    std::vector<std::string> path_;
};

class TreeWriter {
public:
    TreeWriter() : fields_(*this, out_) {}

    // Roots waiting to be destroyed are left out, and so is the template library's holder, which
    // would otherwise be saved as part of the scene.
    std::string Scene(const Engine::Scene& scene) {
        std::vector<const GameObject*> roots;
        for (Transform* t : scene.RootTransforms())
            if (!t->GetGameObject()->IsDestroyPending() && !IsLibraryHolder(t->GetGameObject()))
                roots.push_back(t->GetGameObject());
        Name(roots, "");
        out_.BeginObject();
        out_.Key("objects");
        out_.BeginArray();
        for (const GameObject* r : roots)
            Object(*r);
        out_.EndArray();
        out_.EndObject();
        return out_.Text();
    }

    std::string Template(const GameObject& root) {
        // The root is named alone, without its parents or siblings, so paths start at its own name
        // even when it sits deep in a scene.
        Name({&root}, "");
        out_.BeginObject();
        out_.Key("root");
        Object(root);
        out_.EndObject();
        return out_.Text();
    }

    // The file path of an object being saved, or nullptr when it is not among them.
    const std::string* PathOf(const GameObject* o) const {
        auto it = paths_.find(o);
        return it == paths_.end() ? nullptr : &it->second;
    }
    // The plain names down to the object being written, for messages only; unlike the paths of
    // PathOf it has no escapes or indexes.
    const std::string& ObjectPath() const { return current_; }

private:
    // Without a current World or a library in it there is no holder to skip, so the answer is
    // false.
    static bool IsLibraryHolder(const GameObject* o) {
        World* w = World::CurrentOrNull();
        TemplateLibrary* lib = w ? w->GetModule<TemplateLibrary>() : nullptr;
        return lib && lib->IsHolder(o);
    }

    // Gives every object to be saved its path; repeated sibling names get [k].
    void Name(const std::vector<const GameObject*>& siblings, const std::string& prefix) {
        // The names are counted over all siblings before any path is made, because the first of a
        // repeated name already needs its index: Bead, Cup, Bead become Bead[0], Cup and Bead[1].
        std::unordered_map<std::string_view, int> total, seen;
        for (const GameObject* o : siblings)
            ++total[o->Name()];
        for (const GameObject* o : siblings) {
            std::string p = prefix.empty() ? "" : prefix + "/";
            p += ReferencePath::EscapeName(o->Name());
            int k = seen[o->Name()]++;
            if (total[o->Name()] > 1) p += "[" + std::to_string(k) + "]";
            std::vector<const GameObject*> children;
            Transform* t = o->GetTransform();
            for (int i = 0; i < t->ChildCount(); ++i)
                if (!t->GetChild(i)->GetGameObject()->IsDestroyPending())
                    children.push_back(t->GetChild(i)->GetGameObject());
            // An object without a name gets no path, and neither does anything below it; Object
            // still writes them, but references to them are refused. The children go first because
            // the next line moves p away.
            if (!o->Name().empty()) Name(children, p);
            if (!o->Name().empty()) paths_.emplace(o, std::move(p));
        }
    }

    // Writes an object and, by recursion, its children. Apart from the name, a setting is written
    // only when it differs from the default the reader would use, which keeps files short.
    void Object(const GameObject& o) {
        // Kept so that current_ goes back to the parent's path when this object is done.
        std::string outer = current_;
        current_ = current_.empty() ? o.Name() : current_ + "/" + o.Name();
        out_.BeginObject();
        out_.Key("name");
        out_.String(o.Name());
        if (o.Tag() != "Untagged") {
            out_.Key("tag");
            out_.String(o.Tag());
        }
        if (o.Layer() != 0) {
            out_.Key("layer");
            const std::string& name = LayerNames::LayerToName(o.Layer());
            // A layer without a name is written as its number, which the format also accepts.
            if (name.empty())
                out_.Int(o.Layer());
            else
                out_.String(name);
        }
        if (!o.ActiveSelf()) {
            out_.Key("active");
            out_.Bool(false);
        }
        const Transform* t = o.GetTransform();
        Vector3 p = t->LocalPosition();
        Quaternion q = t->LocalRotation();
        Vector3 s = t->LocalScale();
        if (p.x != 0 || p.y != 0 || p.z != 0) Vector("position", p);
        // w needs no test: when x, y and z are 0, a unit quaternion has w at 1 or -1, and both
        // mean no rotation.
        if (q.x != 0 || q.y != 0 || q.z != 0) Vector("rotation", Tidy(q.EulerAngles()));
        if (s.x != 1 || s.y != 1 || s.z != 1) Vector("scale", s);
        const auto& comps = o.Components();
        // The component at index 0 is left out of the list, so an object with only that one gets
        // no "components" key.
        if (comps.size() > 1) {
            out_.Key("components");
            out_.BeginArray();
            for (size_t i = 1; i < comps.size(); ++i) {
                Component& c = *comps[i];
                if (!ComponentRegistry::IsRegistered(c.Type()))
                    throw SceneFileError("object '" + current_ + "': the component type " + c.Type().name +
                                         " is not registered, so no file can name it (register it with "
                                         "ComponentRegistry::Register<" +
                                         c.Type().name + ">)");
                out_.BeginObject();
                out_.Key("type");
                out_.String(c.Type().name);
                if (!c.Enabled()) {
                    out_.Key("enabled");
                    out_.Bool(false);
                }
                // The fields land beside "type" and "enabled" in the same JSON object, which is
                // why Visit refuses fields with those names.
                fields_.Write(c);
                out_.EndObject();
            }
            out_.EndArray();
        }
        // This must be the same filter and order as in Name; otherwise an index such as [1] in a
        // saved path would count other siblings than the file holds.
        std::vector<const GameObject*> children;
        for (int i = 0; i < t->ChildCount(); ++i)
            if (!t->GetChild(i)->GetGameObject()->IsDestroyPending())
                children.push_back(t->GetChild(i)->GetGameObject());
        if (!children.empty()) {
            out_.Key("children");
            out_.BeginArray();
            for (const GameObject* c : children)
                Object(*c);
            out_.EndArray();
        }
        out_.EndObject();
        current_ = outer;
    }

    void Vector(const char* key, Vector3 v) {
        // A NaN differs from any default, so the comparisons in Object send it here to be refused
        // instead of leaving it out as if it were the default.
        for (float f : {v.x, v.y, v.z})
            if (!std::isfinite(f))
                throw SceneFileError("object '" + current_ + "': the " + key +
                                     " is not finite and has no JSON form");
        out_.Key(key);
        out_.BeginArray(true);
        out_.Float(v.x);
        out_.Float(v.y);
        out_.Float(v.z);
        out_.EndArray();
    }

    JsonWriter out_;
    // Holds references to out_ and to this TreeWriter, so a TreeWriter must stay where it was
    // built; a copy's fields_ would still write into the first one.
    FieldWriter fields_;
    // Filled by Name before the first Object call. A missing entry means the object is not saved
    // or cannot be named by a path.
    std::unordered_map<const GameObject*, std::string> paths_;
    std::string current_;
};

// Joins the parts of path_ with dots, except before an index: "waves", "[2]", "count" reads
// waves[2].count.
void FieldWriter::Fail(const std::string& reason) const {
    std::string field;
    for (const std::string& p : path_)
        field += (field.empty() || p[0] == '[' ? "" : ".") + p;
    throw SceneFileError("object '" + tree_.ObjectPath() + "', component '" + component_->Type().name +
                         "', field '" + field + "': " + reason);
}

// Floats sends each element through here, so one infinite or NaN part refuses the whole vector or
// color.
void FieldWriter::Number(float v) {
    if (!std::isfinite(v)) Fail("the value is not a finite number and has no JSON form");
    out_.Float(v);
}

void FieldWriter::Floats(const float* v, int n) {
    out_.BeginArray(true);
    for (int i = 0; i < n; ++i)
        Number(v[i]);
    out_.EndArray();
}

// Writes one field by its kind, and calls itself again through the list and record operations for
// nested values. A null name marks a value without a key, such as a list element; its "[i]" was
// already pushed by the list, so only a named field pushes and pops here.
void FieldWriter::Visit(const char* name, const FieldSlot& slot) {
    // Only the top level is checked: inside a record these keys belong to the record's own JSON
    // object and clash with nothing.
    if (name && path_.empty() && (std::strcmp(name, "type") == 0 || std::strcmp(name, "enabled") == 0))
        Fail("a component cannot have a field named '" + std::string(name) +
             "': component entries use that key themselves");
    if (name) {
        out_.Key(name);
        path_.emplace_back(name);
    }
    switch (slot.kind) {
        case FieldKind::Bool:
            out_.Bool(*static_cast<bool*>(slot.value));
            break;
        case FieldKind::Int:
            out_.Int(*static_cast<int*>(slot.value));
            break;
        case FieldKind::Float:
            Number(*static_cast<float*>(slot.value));
            break;
        case FieldKind::Double: {
            double d = *static_cast<double*>(slot.value);
            // Tested as a double, since passing it through Number would narrow it to float.
            if (!std::isfinite(d)) Fail("the value is not a finite number and has no JSON form");
            out_.Double(d);
            break;
        }
        case FieldKind::String:
            out_.String(*static_cast<std::string*>(slot.value));
            break;
        case FieldKind::Vector2: {
            auto& v = *static_cast<Vector2*>(slot.value);
            float f[] = {v.x, v.y};
            Floats(f, 2);
            break;
        }
        case FieldKind::Vector3: {
            auto& v = *static_cast<Vector3*>(slot.value);
            float f[] = {v.x, v.y, v.z};
            Floats(f, 3);
            break;
        }
        case FieldKind::Vector4: {
            auto& v = *static_cast<Vector4*>(slot.value);
            float f[] = {v.x, v.y, v.z, v.w};
            Floats(f, 4);
            break;
        }
        case FieldKind::Quaternion: {
            // A file holds Euler angles in place of the quaternion, so what is read back can
            // differ slightly from the value saved.
            Vector3 e = Tidy(static_cast<Quaternion*>(slot.value)->EulerAngles());
            float f[] = {e.x, e.y, e.z};
            Floats(f, 3);
            break;
        }
        case FieldKind::Color: {
            auto& c = *static_cast<Color*>(slot.value);
            float f[] = {c.r, c.g, c.b, c.a};
            Floats(f, 4);
            break;
        }
        case FieldKind::Enum: {
            const EnumOps& ops = slot.Enum();
            long long v = ops.get(slot.value);
            const char* named = nullptr;
            // If two names share a value, the first in the table is written; a value with no name
            // goes out as an integer.
            for (const EnumName& e : ops.names())
                if (e.value == v) {
                    named = e.name;
                    break;
                }
            if (named)
                out_.String(named);
            else
                out_.Int(v);
            break;
        }
        case FieldKind::Ref:
            WriteRef(slot);
            break;
        case FieldKind::List: {
            const ListOps& ops = slot.List();
            size_t n = ops.size(slot.value);
            out_.BeginArray();
            for (size_t i = 0; i < n; ++i) {
                // Pushed around the visit so that an error inside the element names its index.
                path_.push_back("[" + std::to_string(i) + "]");
                ops.visit(slot.value, i, *this);
                path_.pop_back();
            }
            out_.EndArray();
            break;
        }
        case FieldKind::Record:
            out_.BeginObject();
            slot.Record().fields(slot.value, *this);
            out_.EndObject();
            break;
        case FieldKind::Actions: {
            const auto& actions = static_cast<ActionList*>(slot.value)->Actions();
            out_.BeginArray();
            for (size_t i = 0; i < actions.size(); ++i) {
                const Action& a = actions[i];
                path_.push_back("[" + std::to_string(i) + "]");
                const GameObject* target = a.target.Get();
                // Looking up a null target is harmless: null is not among the keys, so p is null
                // too and the next line reports it. Unlike a reference field, an action whose
                // target is gone is an error, not a null.
                const std::string* p = tree_.PathOf(target);
                if (!target) Fail("the action's target is gone; a file cannot name it");
                if (!p) Fail("the action's target '" + target->Name() + "' is not among the saved objects");
                out_.BeginObject();
                out_.Key("target");
                out_.String(*p);
                out_.Key("component");
                out_.String(a.component);
                out_.Key("method");
                out_.String(a.method);
                // A method without an argument gets no key.
                switch (a.argument.kind) {
                    case ActionArgumentKind::None:
                        break;
                    case ActionArgumentKind::Int:
                        out_.Key("argument");
                        out_.Int(a.argument.intValue);
                        break;
                    case ActionArgumentKind::Float:
                        out_.Key("argument");
                        Number(a.argument.floatValue);
                        break;
                    case ActionArgumentKind::String:
                        out_.Key("argument");
                        out_.String(a.argument.stringValue);
                        break;
                    case ActionArgumentKind::Bool:
                        out_.Key("argument");
                        out_.Bool(a.argument.boolValue);
                        break;
                }
                out_.EndObject();
                path_.pop_back();
            }
            out_.EndArray();
            break;
        }
    }
    if (name) path_.pop_back();
}

// Tries the forms a file offers in order: null, an asset's path, a path within the saved tree,
// then a template. What fits none of them is refused with the closest reason.
void FieldWriter::WriteRef(const FieldSlot& slot) {
    const RefOps& ops = slot.Ref();
    Object* target = Object::FromId(ops.get(slot.value));
    // A reference whose id finds no object is written as null, so saving goes on after its target
    // was destroyed.
    if (!target) {
        out_.Null();
        return;
    }
    if (ops.target == RefTarget::Asset) {
        auto* asset = static_cast<Asset*>(target);
        if (asset->Path().empty()) Fail("the asset was made in code without a path; a file cannot name it");
        out_.String(asset->Path());
        return;
    }
    const GameObject* object = ops.target == RefTarget::GameObject
                                   ? static_cast<GameObject*>(target)
                                   : static_cast<Component*>(target)->GetGameObject();
    // Counts the fitting components ahead of the target, the same way
    // SceneReferenceResolver::ResolveOne counts them when reading. The third fitting one gets
    // "#2"; the first gets no suffix, as a bare path already means it.
    int index = 0;
    if (ops.target == RefTarget::Component) {
        int seen = 0;
        for (const auto& c : object->Components()) {
            if (c.get() == target) break;
            if (ops.accepts(c.get())) ++seen;
        }
        index = seen;
    }
    // Saved objects come before templates, so when a template's own tree is saved, references to
    // its root become plain paths within the file.
    if (const std::string* p = tree_.PathOf(object)) {
        out_.String(index > 0 ? *p + "#" + std::to_string(index) : *p);
        return;
    }
    World* w = World::CurrentOrNull();
    TemplateLibrary* lib = w ? w->GetModule<TemplateLibrary>() : nullptr;
    if (const std::string* tp = lib ? lib->PathOf(object) : nullptr) {
        // The template form has no place for an index, and on reading it takes the first fitting
        // component, so a later one would come back as the wrong component.
        if (index > 0)
            Fail("the reference is to a second " + ops.typeName() + " on template '" + *tp +
                 "', which a file cannot name");
        out_.BeginObject(true);
        out_.Key("template");
        out_.String(*tp);
        out_.EndObject();
        return;
    }
    if (lib && lib->Contains(object))
        Fail("the reference is to '" + object->Name() +
             "' inside a template; only a template's root can be named");
    // Nameless objects were given no path by Name, so they get a message of their own even when
    // they are part of the saved tree.
    if (object->Name().empty()) Fail("the reference is to an object without a name; a path cannot name it");
    Fail("the reference is to '" + object->Name() + "', which is not among the saved objects");
}

}  // namespace

// Takes a fresh TreeWriter for each save, because the text and the paths pile up inside it.
std::string SceneWriter::WriteScene(const Scene& scene) {
    TreeWriter w;
    return w.Scene(scene);
}

std::string SceneWriter::WriteTemplate(const GameObject& root) {
    TreeWriter w;
    return w.Template(root);
}

}  // namespace Engine
