/*
 * Supplies sample values of the kinds a Reflector can be handed: scalars, math types, enums,
 * references, records and nested lists. Each record or component has a Fields method that passes
 * its members to the Reflector under their own names. RtAll gathers the kinds in one component and
 * holds RtGroup records, which in turn hold an RtInner. RfMode and RfGroup are a separate small
 * set that RtAll does not use.
 */
#pragma once
// Component and record types with a field of every kind, shared by the field-list tests, the
// scene-file refusal tests and the scene-file fuzz target. They keep the names of the tests that
// first used them: the tests' expected messages name them ("unknown RfMode 'Fly'").

#include <span>
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/data/ActionList.h"
#include "platform/data/Asset.h"
#include "platform/data/Reflector.h"
#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/math/Vector4.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace Engine::Testing {

enum class RfMode { Walk = 0, Swim = 1 };

// The parameter has no name because only its type matters: it picks the overload for this enum.
// The array is static because the returned span points into it and would otherwise outlive it.
inline std::span<const EnumName> EnumNamesOf(RfMode) {
    static constexpr EnumName names[] = {{"Walk", 0}, {"Swim", 1}};
    return names;
}

struct RfGroup {
    std::string groupName;
    std::vector<Ref<GameObject>> members;
    void Fields(Reflector& r) {
        r.Field("groupName", groupName);
        r.Field("members", members);
    }
};

// This enum has no EnumNamesOf overload here, unlike RtNamed, and its values jump from 0 to 5.
enum class RtPlain { A = 0, B = 5 };
// 200 fits an unsigned char but not a signed one; code that took it through a signed byte would
// get -56.
enum class RtNamed : unsigned char { Low = 1, High = 200 };

inline std::span<const EnumName> EnumNamesOf(RtNamed) {
    static constexpr EnumName names[] = {{"Low", 1}, {"High", 200}};
    return names;
}

class RtAsset final : public Asset {
public:
    explicit RtAsset(std::string path) : Asset(std::move(path)) {}
};

struct RtInner {
    int depth = 0;
    void Fields(Reflector& r) { r.Field("depth", depth); }
};

struct RtGroup {
    std::string groupName;
    // References inside a record that is itself in a list: RtAll's groups, then a group, then its
    // prefabs.
    std::vector<Ref<GameObject>> prefabs;
    RtInner inner;
    void Fields(Reflector& r) {
        r.Field("groupName", groupName);
        r.Field("prefabs", prefabs);
        r.Field("inner", inner);
    }
};

class RtAll : public Component {
public:
    bool b = false;
    int i = 0;
    float f = 0;
    double d = 0;
    std::string s;
    Vector2 v2;
    Vector3 v3;
    Vector4 v4;
    Quaternion q;
    Color c;
    RtPlain plain = RtPlain::A;
    // Starts at Low because RtNamed has no enumerator with value 0.
    RtNamed named = RtNamed::Low;
    Ref<GameObject> object;
    // Refers to its own type, so one RtAll can point to another or to itself.
    Ref<RtAll> component;
    Ref<RtAsset> asset;
    std::vector<int> ints;
    std::vector<std::string> strings;
    // The inner lists are independent, so rows may differ in length or be empty.
    std::vector<std::vector<int>> grid;
    std::vector<Vector3> points;
    std::vector<RtGroup> groups;
    ActionList actions;

    // Passes each member above once, in the order of declaration. A new field needs a member and a
    // line here; without the line the Reflector does not see it.
    void Fields(Reflector& r) override {
        r.Field("b", b);
        r.Field("i", i);
        r.Field("f", f);
        r.Field("d", d);
        r.Field("s", s);
        r.Field("v2", v2);
        r.Field("v3", v3);
        r.Field("v4", v4);
        r.Field("q", q);
        r.Field("c", c);
        r.Field("plain", plain);
        r.Field("named", named);
        r.Field("object", object);
        r.Field("component", component);
        r.Field("asset", asset);
        r.Field("ints", ints);
        r.Field("strings", strings);
        r.Field("grid", grid);
        r.Field("points", points);
        r.Field("groups", groups);
        r.Field("actions", actions);
    }
};

}  // namespace Engine::Testing
