/*
 * Turns the references noted while a file was read into ids and action targets, once the objects
 * they name exist. ResolveAll hands each pending entry to ResolveOne, which gets the target object
 * from the TemplateLibrary or from FindPath; FindPath goes down one segment at a time through
 * Match. Child lists are cached in tables_ for the length of the pass, so names and parents must
 * not change while it runs. Errors go out through file_.Fail, and the code after such a call
 * relies on it not returning.
 */
#include "platform/data/internal/SceneReferenceResolver.h"

#include <climits>

#include "platform/data/ActionList.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/Reflector.h"
#include "platform/data/TemplateLibrary.h"
#include "platform/data/internal/SceneFileReader.h"
#include "platform/math/Mathf.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace Engine {

namespace {
using Value = JsonDocument::Value;
}  // namespace

SceneReferenceResolver::SceneReferenceResolver(const SceneFileReader& file) : file_(file) {}

// Builds the table of an owner's children on the first request and hands back the same one
// afterwards. A null owner stands for the top level of the file.
SceneReferenceResolver::ChildTable& SceneReferenceResolver::TableOf(const GameObject* owner) {
    auto [it, made] = tables_.try_emplace(owner);
    ChildTable& t = it->second;
    if (made) {
        if (!owner) {
            t.children = file_.Roots();
        } else {
            Transform* tr = owner->GetTransform();
            t.children.reserve(size_t(tr->ChildCount()));
            for (int i = 0; i < tr->ChildCount(); ++i)
                t.children.push_back(tr->GetChild(i)->GetGameObject());
        }
        // Up to 8 children are cheap for Match to scan; from 9 on they are indexed by name. Each
        // byName list keeps sibling order, so an index like [1] picks the same object either way.
        if (t.children.size() > 8) {
            for (GameObject* c : t.children)
                t.byName[c->Name()].push_back(c);
            t.indexed = true;
        }
    }
    return t;
}

// Finds the one child a path segment means. An index counts only the siblings of that name, from
// 0: among Bead, Cup, Bead the segment Bead[1] is the third child, while plain Bead is refused as
// ambiguous with the hint [0] to [1].
GameObject* SceneReferenceResolver::Match(const GameObject* owner, const ReferencePath::Segment& seg,
                                          const PendingReference& p, const std::string& where) {
    ChildTable& t = TableOf(owner);
    const std::vector<GameObject*>* matches;
    std::vector<GameObject*> scanned;
    if (t.indexed) {
        auto it = t.byName.find(seg.name);
        // An unknown name borrows the still empty scanned list, so the check for no matches below
        // serves both lookups.
        matches = it == t.byName.end() ? &scanned : &it->second;
    } else {
        for (GameObject* c : t.children)
            if (c->Name() == seg.name) scanned.push_back(c);
        matches = &scanned;
    }
    std::string under = owner ? "'" + file_.PathOf(owner) + "'" : "the file";
    if (matches->empty())
        file_.Fail(file_.RefContext(p), "the reference '" + std::string(p.text) + "' points at nothing: " +
                                            under + " has no object named '" + seg.name + "'" + where);
    if (seg.index >= 0) {
        if (size_t(seg.index) >= matches->size())
            file_.Fail(file_.RefContext(p),
                       "the reference '" + std::string(p.text) + "' points at nothing: " + under + " has " +
                           std::to_string(matches->size()) + " objects named '" + seg.name + "'");
        return (*matches)[size_t(seg.index)];
    }
    if (matches->size() > 1)
        file_.Fail(file_.RefContext(p), "the reference '" + std::string(p.text) + "' is ambiguous: " + under +
                                            " has " + std::to_string(matches->size()) + " objects named '" +
                                            seg.name + "'; write " + ReferencePath::EscapeName(seg.name) +
                                            "[0] to [" + std::to_string(matches->size() - 1) +
                                            "] to choose one");
    return matches->front();
}

// A relative path first uses up its leading self and parent steps from the object that holds the
// reference; the remaining segments then go down by name. From Level/Player, one parent step and
// the child Cup lead to Level/Cup. Other paths start at the file's roots.
GameObject* SceneReferenceResolver::FindPath(const PendingReference& p, const ReferencePath& rp) {
    const GameObject* at = nullptr;  // nullptr: the file's roots
    size_t s = 0;
    if (rp.relative) {
        at = p.origin;
        for (; s < rp.segments.size() && rp.segments[s].step != ReferencePath::Step::Child; ++s) {
            if (rp.segments[s].step == ReferencePath::Step::Self) continue;
            Transform* parent = at->GetTransform()->Parent();
            // A root of the file has either no parent or the file's RootParent above it; stopping
            // at both keeps a reference from reaching objects outside the file.
            if (!parent || parent == file_.RootParent())
                file_.Fail(file_.RefContext(p),
                           "the reference '" + std::string(p.text) + "' climbs out of the file");
            at = parent->GetGameObject();
        }
    }
    for (; s < rp.segments.size(); ++s)
        at = Match(at, rp.segments[s], p, "");
    return const_cast<GameObject*>(at);
}

// The tables hold plain pointers and names as they stood during this pass, so they are dropped
// with the pending list. If one entry throws, neither is cleared.
void SceneReferenceResolver::ResolveAll() {
    for (const PendingReference& p : pending_)
        ResolveOne(p);
    pending_.clear();
    tables_.clear();
}

// Finds the target object first, then ends in one of three ways: it fills an action, sets an
// object field, or picks a component for a component field. componentIndex stays -1 when the path
// has no '#', and for templates.
void SceneReferenceResolver::ResolveOne(const PendingReference& p) {
    GameObject* target = nullptr;
    int componentIndex = -1;
    if (p.toTemplate) {
        std::string path(p.text);
        try {
            target = TemplateLibrary::Current().Get(path);
        } catch (const TemplateChainError& e) {
            // While an outer template load is still running the chain error passes through
            // unchanged; at depth 0 it is reported once, with this reference's place in the file.
            if (TemplateLibrary::Current().ChainDepth() > 0) throw;
            file_.Fail(file_.RefContext(p), e.what());
        } catch (const SceneFileError& e) {
            file_.Fail(file_.RefContext(p), "template '" + path + "' was not loaded: " + e.what());
        }
    } else {
        ReferencePath rp;
        std::string error;
        if (!ReferencePath::Parse(p.text, rp, error))
            file_.Fail(file_.RefContext(p),
                       "malformed reference path '" + std::string(p.text) + "': " + error);
        target = FindPath(p, rp);
        componentIndex = rp.component;
    }

    // The action's component and method names must already be filled in, as they are looked up
    // here on the target. The method found decides which kind of argument the file has to give.
    if (p.action) {
        if (componentIndex >= 0)
            file_.Fail(file_.RefContext(p),
                       "an action's target is an object; drop the '#" + std::to_string(componentIndex) + "'");
        Action& a = *p.action;
        std::string where = "the action's target '" + file_.PathOf(target) + "'";
        Component* c = ComponentRegistry::FindOn(*target, a.component);
        if (!c) file_.Fail(file_.RefContext(p), where + " has no " + a.component + " component");
        const ActionMethod* m = ComponentRegistry::FindMethod(*c, a.component, a.method);
        if (!m)
            file_.Fail(file_.RefContext(p),
                       a.component + " has no action method '" + a.method +
                           "' (methods are registered with ComponentRegistry::Register<T>(...).Method)");
        Value v = p.argument;
        // An explicit null counts as no argument: fine for a method that takes none, refused for
        // one that wants a value.
        bool has = v.Valid() && !v.IsNull();
        std::string wants = m->argument == ActionArgumentKind::None
                                ? "no argument"
                                : std::string(m->argument == ActionArgumentKind::Int ? "an " : "a ") +
                                      ActionArgumentKindName(m->argument) + " argument";
        auto bad = [&]() {
            file_.Fail(file_.RefContext(p), "'" + a.method + "' takes " + wants + ", the action gives " +
                                                (has ? v.KindName() : "none"));
        };
        switch (m->argument) {
            case ActionArgumentKind::None:
                if (has) bad();
                a.argument = {};
                break;
            case ActionArgumentKind::Int: {
                long long n = 0;
                // WholeNumber fills n before the range is tested. 3000000000 is whole but above
                // INT_MAX, so it is refused here instead of being mangled by the cast to int.
                if (!has || !v.IsNumber() || !v.WholeNumber(n) || n < INT_MIN || n > INT_MAX) bad();
                a.argument = ActionArgument::Int(int(n));
                break;
            }
            case ActionArgumentKind::Float:
                // The range is tested on the double, before narrowing could lose a value too large
                // for a float.
                if (!has || !v.IsNumber() || !Mathf::FloatInRange(v.Number())) bad();
                a.argument = ActionArgument::Float(Mathf::NarrowToFloat(v.Number()));
                break;
            case ActionArgumentKind::String:
                if (!has || !v.IsString()) bad();
                a.argument = ActionArgument::String(std::string(v.String()));
                break;
            case ActionArgumentKind::Bool:
                if (!has || !v.IsBool()) bad();
                a.argument = ActionArgument::Bool(v.Bool());
                break;
        }
        a.target = target;
        return;
    }

    const RefOps& ops = *p.ops;
    if (ops.target == RefTarget::GameObject) {
        if (componentIndex >= 0)
            file_.Fail(file_.RefContext(p),
                       "'#" + std::to_string(componentIndex) + "' only applies to component references");
        ops.set(p.slot, target->Id());
        return;
    }
    // Without '#' the first fitting component is meant, the same as #0.
    int want = componentIndex < 0 ? 0 : componentIndex;
    int seen = 0;
    // accepts is tested first, so seen counts fitting components only. For #1 the first fit
    // compares 0 with 1 and moves on, and the second compares 1 with 1 and is taken. If the loop
    // runs out, seen is the total, which tells the two errors below apart.
    for (const auto& c : target->Components())
        if (ops.accepts(c.get()) && seen++ == want) {
            ops.set(p.slot, c->Id());
            return;
        }
    std::string what = p.toTemplate ? "the root of template '" + std::string(p.text) + "'"
                                    : "'" + file_.PathOf(target) + "'";
    if (seen == 0) file_.Fail(file_.RefContext(p), what + " has no " + ops.typeName() + " component");
    file_.Fail(file_.RefContext(p), what + " has " + std::to_string(seen) + " " + ops.typeName() +
                                        " component" + (seen == 1 ? "" : "s") + ", so #" +
                                        std::to_string(want) + " is out of range");
}

}  // namespace Engine
