/*
 * Turns a tree of game objects into indented text. DumpObject prints an object's header and
 * transform, then hands its components to a Dumper, then recurses into the children. The Dumper is
 * a Reflector: a component's Fields calls it back once per field, and lists and records call back
 * into it again one indent deeper. All of them append to the same string, so the output order is
 * the order of the walk. References are printed as one line of text and not followed, so objects
 * that refer to each other cannot cause endless recursion.
 */
#include "platform/data/ObjectDump.h"

#include <cstdio>

#include "platform/data/LayerNames.h"
#include "platform/data/Reflector.h"
#include "platform/data/TemplateLibrary.h"
#include "platform/engine/World.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

namespace Engine {

namespace {

// Six significant digits: 0.1f prints as 0.1, and two floats that differ only beyond the sixth
// digit look the same in a dump. Adding 0.0 turns -0 into 0, so the sign of a zero makes no
// difference between two dumps.
std::string Num(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", double(v) + 0.0);
    return buf;
}

std::string Vec(std::initializer_list<float> v) {
    std::string out = "(";
    bool first = true;
    for (float f : v) {
        if (!first) out += ", ";
        out += Num(f);
        first = false;
    }
    return out + ")";
}

// Builds the path from the object upwards, putting each parent's name in front: Bead, then
// Level/Bead. The walk stops below an object the template library uses as a holder, so that
// holder's name stays out of the path. With no current world there is no library, and the walk
// goes to the top.
std::string PathFromRoot(const GameObject* o) {
    std::string out = o->Name();
    for (Transform* p = o->GetTransform()->Parent(); p; p = p->Parent()) {
        World* w = World::CurrentOrNull();
        TemplateLibrary* lib = w ? w->GetModule<TemplateLibrary>() : nullptr;
        if (lib && lib->IsHolder(p->GetGameObject())) break;
        out = p->GetGameObject()->Name() + "/" + out;
    }
    return out;
}

std::string RefText(Object* target) {
    if (!target) return "null";
    if (auto* a = dynamic_cast<Asset*>(target)) return "asset '" + a->Path() + "'";
    const GameObject* o = dynamic_cast<GameObject*>(target);
    auto* c = dynamic_cast<Component*>(target);
    // A component is located by the object it sits on; its type name is added in brackets at the
    // end, as in "-> Level/Player (Mover)".
    if (c) o = c->GetGameObject();
    World* w = World::CurrentOrNull();
    TemplateLibrary* lib = w ? w->GetModule<TemplateLibrary>() : nullptr;
    std::string where;
    if (const std::string* tp = lib ? lib->PathOf(o) : nullptr)
        where = "template '" + *tp + "'";
    else
        where = "-> " + PathFromRoot(o);
    if (c) where += " (" + c->Type().name + ")";
    return where;
}

// Prints each field it is shown, using indent_ for depth and index_ for the list element being
// visited. VisitExtra is not overridden, so converted and owned fields arrive in Visit as their
// plain slots. The slots are mutable, but this visitor only reads through them.
class Dumper final : public Reflector {
public:
    explicit Dumper(std::string& out) : out_(out) {}
    // One Dumper serves all components of an object, so the indent is set afresh for each. The
    // parameter type is qualified because this method's own name hides Component inside the class.
    void Component(Engine::Component& c, int indent) {
        indent_ = indent;
        c.Fields(*this);
    }

protected:
    void Visit(const char* name, const FieldSlot& slot) override {
        // List elements come without a name and are labelled by position, such as [2]. The label
        // is made before the switch, because a nested list overwrites index_.
        std::string label = name ? name : "[" + std::to_string(index_) + "]";
        std::string pad(size_t(indent_) * 2, ' ');
        auto line = [&](const std::string& value) { out_ += pad + label + " = " + value + "\n"; };
        switch (slot.kind) {
            case FieldKind::Bool:
                line(*static_cast<bool*>(slot.value) ? "true" : "false");
                break;
            case FieldKind::Int:
                line(std::to_string(*static_cast<int*>(slot.value)));
                break;
            case FieldKind::Float:
                line(Num(*static_cast<float*>(slot.value)));
                break;
            case FieldKind::Double: {
                char buf[40];
                // 17 significant digits tell any two different finite doubles apart, so 0.1 prints
                // as 0.10000000000000001. Floats go through Num and are shown shorter.
                std::snprintf(buf, sizeof buf, "%.17g", *static_cast<double*>(slot.value));
                line(buf);
                break;
            }
            case FieldKind::String:
                line("\"" + *static_cast<std::string*>(slot.value) + "\"");
                break;
            case FieldKind::Vector2: {
                auto& v = *static_cast<Vector2*>(slot.value);
                line(Vec({v.x, v.y}));
                break;
            }
            case FieldKind::Vector3: {
                auto& v = *static_cast<Vector3*>(slot.value);
                line(Vec({v.x, v.y, v.z}));
                break;
            }
            case FieldKind::Vector4: {
                auto& v = *static_cast<Vector4*>(slot.value);
                line(Vec({v.x, v.y, v.z, v.w}));
                break;
            }
            case FieldKind::Quaternion: {
                Vector3 e = static_cast<Quaternion*>(slot.value)->EulerAngles();
                line("euler " + Vec({e.x, e.y, e.z}));
                break;
            }
            case FieldKind::Color: {
                auto& c = *static_cast<Color*>(slot.value);
                line("rgba " + Vec({c.r, c.g, c.b, c.a}));
                break;
            }
            case FieldKind::Enum: {
                long long v = slot.Enum().get(slot.value);
                // The text starts as the bare number and stays so when the enum has no name for
                // it. With {"VerticalSwerve", 1} in the table, the value 1 prints as
                // "VerticalSwerve (1)".
                std::string text = std::to_string(v);
                for (const EnumName& e : slot.Enum().names())
                    if (e.value == v) text = std::string(e.name) + " (" + text + ")";
                line(text);
                break;
            }
            case FieldKind::Ref:
                out_ += pad + label + " " + RefText(Object::FromId(slot.Ref().get(slot.value))) + "\n";
                break;
            case FieldKind::List: {
                const ListOps& ops = slot.List();
                size_t n = ops.size(slot.value);
                out_ += pad + label + " [" + std::to_string(n) + "]\n";
                int savedIndex = index_;
                ++indent_;
                for (size_t i = 0; i < n; ++i) {
                    index_ = int(i);
                    // Calls back into Visit with a null name, so an element may itself be a record
                    // or another list.
                    ops.visit(slot.value, i, *this);
                }
                --indent_;
                index_ = savedIndex;
                break;
            }
            case FieldKind::Record:
                // For an owned record this shows the declared base type, not the type held. An
                // empty owner prints this line with no fields under it.
                out_ += pad + label + " {" + ShortTypeName(slot.Record().type->name()) + "}\n";
                ++indent_;
                slot.Record().fields(slot.value, *this);
                --indent_;
                break;
            case FieldKind::Actions: {
                const auto& actions = static_cast<ActionList*>(slot.value)->Actions();
                out_ += pad + label + " actions [" + std::to_string(actions.size()) + "]\n";
                for (const Action& a : actions) {
                    std::string arg;
                    switch (a.argument.kind) {
                        case ActionArgumentKind::None:
                            break;
                        case ActionArgumentKind::Int:
                            arg = std::to_string(a.argument.intValue);
                            break;
                        case ActionArgumentKind::Float:
                            arg = Num(a.argument.floatValue);
                            break;
                        case ActionArgumentKind::String:
                            arg = "\"" + a.argument.stringValue + "\"";
                            break;
                        case ActionArgumentKind::Bool:
                            arg = a.argument.boolValue ? "true" : "false";
                            break;
                    }
                    // One line per action, two spaces in from the field: target, component.method,
                    // then the argument, with empty brackets when there is none.
                    out_ += pad + "  " + RefText(a.target.Get()) + " " + a.component + "." + a.method + "(" +
                            arg + ")\n";
                }
                break;
            }
        }
    }

private:
    std::string& out_;
    int indent_ = 0;
    int index_ = 0;
};

// Each level of indent is two spaces. Component names stand one level in and their fields two, so
// a root's fields start at column 4; a child's header lines up with its parent's component names.
void DumpObject(const GameObject& o, int indent, std::string& out) {
    std::string pad(size_t(indent) * 2, ' ');
    const std::string& layer = LayerNames::LayerToName(o.Layer());
    // A layer without a name is shown by its number, so the header is never left blank there.
    out += pad + o.Name() + "  [tag " + o.Tag() + ", layer " +
           (layer.empty() ? std::to_string(o.Layer()) : layer) + "]" +
           (o.ActiveSelf() ? "" : "  (inactive)") + "\n";
    const Transform* t = o.GetTransform();
    Vector3 p = t->LocalPosition(), e = t->LocalEulerAngles(), s = t->LocalScale();
    out += pad + "  position " + Vec({p.x, p.y, p.z}) + "  rotation " + Vec({e.x, e.y, e.z}) + "  scale " +
           Vec({s.x, s.y, s.z}) + "\n";
    Dumper dumper(out);
    const auto& comps = o.Components();
    // Starts at 1: component 0 gets no entry of its own, and the transform's values are already on
    // the line above.
    for (size_t i = 1; i < comps.size(); ++i) {
        out += pad + "  " + comps[i]->Type().name + (comps[i]->Enabled() ? "" : "  (disabled)") + "\n";
        dumper.Component(*comps[i], indent + 2);
    }
    for (int i = 0; i < t->ChildCount(); ++i)
        DumpObject(*t->GetChild(i)->GetGameObject(), indent + 1, out);
}

}  // namespace

std::string ObjectDump::Tree(const GameObject& root) {
    std::string out;
    DumpObject(root, 0, out);
    return out;
}

std::string ObjectDump::SceneObjects(const Scene& scene) {
    std::string out;
    for (Transform* t : scene.RootTransforms())
        DumpObject(*t->GetGameObject(), 0, out);
    return out;
}

}  // namespace Engine
