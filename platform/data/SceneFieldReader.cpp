/*
 * Sets a component's fields from its JSON entry. Read passes the reader to the component's own
 * Fields, which calls back Visit for the fields it declares; Visit looks the name up in the
 * current object and ReadValue converts the value by the slot's kind, recursing through lists and
 * records. current_, hits_, path_ and element_ hold the position in that recursion, so a nested
 * read has to leave them fit for the level above. Assets are looked up at once, while object
 * references and action targets are queued with file_ to be filled in later. A value that does not
 * fit ends in Fail, with the field's path.
 */
#include "platform/data/internal/SceneFieldReader.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "platform/data/ActionList.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/internal/FieldNameCollector.h"
#include "platform/data/internal/PendingReference.h"
#include "platform/data/internal/SceneFileReader.h"
#include "platform/data/internal/SceneFileText.h"
#include "platform/math/Color.h"
#include "platform/math/Mathf.h"
#include "platform/scene/Component.h"

namespace Engine {

namespace {
using Value = JsonDocument::Value;
using namespace SceneFileText;
}  // namespace

// Returns how many of the component's top-level fields were found in obj; keys inside records and
// list elements do not count. SceneFileReader::ReadFields compares the number with the size of the
// entry to detect unknown keys. path_ is cleared because a read that ended in an exception skips
// its pop_back calls.
size_t SceneFieldReader::Read(Component* c, Value obj) {
    component_ = c;
    current_ = obj;
    hits_ = 0;
    path_.clear();
    c->Fields(*this);
    return hits_;
}

// A part with a null name is a list index and gets brackets with no dot before it: the parts
// "waves", 2 and "speed" give waves[2].speed.
std::string SceneFieldReader::FieldPath() const {
    std::string out;
    for (const Part& p : path_) {
        if (p.name) {
            if (!out.empty()) out += '.';
            out += p.name;
        } else {
            out += '[' + std::to_string(p.index) + ']';
        }
    }
    return out;
}

void SceneFieldReader::Fail(const std::string& reason) const {
    file_.Fail(file_.ComponentContext(component_->Type().name) + ", field " + Quote(FieldPath()), reason);
}

void SceneFieldReader::Visit(const char* name, const FieldSlot& slot) {
    Value v;
    // A null name marks a list element, whose value ReadList has left in element_. It is taken out
    // and cleared before ReadValue runs, because the element may be a list or hold one, and that
    // inner ReadList uses element_ again.
    if (!name) {
        v = element_;
        element_ = {};
        if (!v.Valid()) return;
        ReadValue(v, slot);
        return;
    }
    // The two keys are reserved only at the component's own level. Inside a record or a list path_
    // is not empty, so a field called "type" is fine there. The name is pushed first so that Fail
    // can report it.
    if (path_.empty() && (std::strcmp(name, "type") == 0 || std::strcmp(name, "enabled") == 0)) {
        path_.push_back({name, 0});
        Fail("a component cannot have a field named '" + std::string(name) +
             "': component entries use that key themselves; rename the field in " + component_->Type().name +
             "::Fields");
    }
    v = current_.Find(name);
    if (!v.Valid()) return;  // not in the file: the field keeps its default
    // Counted before ReadValue, so a record is one hit in its parent whatever it contains;
    // ReadRecord saves this count and puts it back.
    ++hits_;
    path_.push_back({name, 0});
    ReadValue(v, slot);
    path_.pop_back();
}

float SceneFieldReader::ReadFloat(Value v, const char* what) const {
    if (!v.IsNumber()) Fail(std::string("expected ") + what + ", got " + v.KindName());
    double d = v.Number();
    // The range is tested on the double, before narrowing: 1e300 is a valid JSON number that no
    // float can hold.
    if (!Mathf::FloatInRange(d)) Fail("the number " + NumberText(d) + " is out of range for a float");
    return Mathf::NarrowToFloat(d);
}

// The array must have exactly N entries; a shorter one is an error and does not leave the
// remaining values at their defaults. The callers pass a local array and assign the field
// afterwards, so a bad entry never leaves a vector half changed.
template <int N>
void SceneFieldReader::ReadFloats(Value v, float* out, const char* what) const {
    if (!v.IsArray() || v.Size() != size_t(N))
        Fail(std::string("expected ") + what + ", got " +
             (v.IsArray() ? "an array of " + std::to_string(v.Size()) : std::string(v.KindName())));
    for (int i = 0; i < N; ++i)
        out[i] = ReadFloat(v.At(size_t(i)), what);
}

void SceneFieldReader::ReadValue(Value v, const FieldSlot& slot) {
    switch (slot.kind) {
        case FieldKind::Bool:
            if (!v.IsBool()) Fail(std::string("expected true or false, got ") + v.KindName());
            *static_cast<bool*>(slot.value) = v.Bool();
            break;
        case FieldKind::Int: {
            long long n = 0;
            if (!v.IsNumber()) Fail(std::string("expected an integer, got ") + v.KindName());
            if (!v.WholeNumber(n)) Fail("expected an integer, got " + NumberText(v.Number()));
            // n is a long long so that a value just past the limit, such as 2147483648, is caught
            // here and not altered by the cast to int.
            if (n < INT_MIN || n > INT_MAX)
                Fail("the integer " + std::to_string(n) + " is out of range for an int");
            *static_cast<int*>(slot.value) = int(n);
            break;
        }
        case FieldKind::Float:
            *static_cast<float*>(slot.value) = ReadFloat(v, "a number");
            break;
        case FieldKind::Double:
            if (!v.IsNumber()) Fail(std::string("expected a number, got ") + v.KindName());
            *static_cast<double*>(slot.value) = v.Number();
            break;
        case FieldKind::String:
            if (!v.IsString()) Fail(std::string("expected a string, got ") + v.KindName());
            static_cast<std::string*>(slot.value)->assign(v.String());
            break;
        case FieldKind::Vector2: {
            float f[2];
            ReadFloats<2>(v, f, "an array of 2 numbers");
            *static_cast<Vector2*>(slot.value) = {f[0], f[1]};
            break;
        }
        case FieldKind::Vector3: {
            float f[3];
            ReadFloats<3>(v, f, "an array of 3 numbers");
            *static_cast<Vector3*>(slot.value) = {f[0], f[1], f[2]};
            break;
        }
        case FieldKind::Vector4: {
            float f[4];
            ReadFloats<4>(v, f, "an array of 4 numbers");
            *static_cast<Vector4*>(slot.value) = {f[0], f[1], f[2], f[3]};
            break;
        }
        case FieldKind::Quaternion: {
            float f[3];
            // Files hold a rotation as three Euler angles, so the four numbers of a raw quaternion
            // fail the size check.
            ReadFloats<3>(v, f, "Euler angles (an array of 3 numbers)");
            *static_cast<Quaternion*>(slot.value) = Quaternion::Euler(f[0], f[1], f[2]);
            break;
        }
        case FieldKind::Color: {
            Color c;
            if (v.IsString()) {
                std::string_view s = v.String();
                if (!Color::FromHex(s, c))
                    Fail("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got \"" + std::string(s) + "\"");
            } else {
                if (!v.IsArray() || (v.Size() != 3 && v.Size() != 4))
                    Fail(std::string("expected a colour (an array of 3 or 4 numbers, or \"#RRGGBB\"), got ") +
                         (v.IsArray() ? "an array of " + std::to_string(v.Size())
                                      : std::string(v.KindName())));
                // Alpha starts at 1 and is replaced only by a fourth number: [1, 0.5, 0] becomes
                // (1, 0.5, 0, 1).
                float ch[4] = {0, 0, 0, 1};
                for (size_t i = 0; i < v.Size(); ++i)
                    ch[i] = ReadFloat(v.At(i), "a colour channel number");
                c = {ch[0], ch[1], ch[2], ch[3]};
            }
            *static_cast<Color*>(slot.value) = c;
            break;
        }
        case FieldKind::Enum: {
            const EnumOps& ops = slot.Enum();
            std::string type = ShortTypeName(ops.type->name());
            long long n = 0;
            if (v.IsString()) {
                auto names = ops.names();
                // An enum with no name table can still be read, but only from its integer value.
                if (names.empty())
                    Fail(type + " has no names in files; write its integer value, got \"" +
                         std::string(v.String()) + "\"");
                // The match is exact, including case: Space takes "World" and "Self" but not
                // "self".
                bool found = false;
                for (const EnumName& e : names)
                    if (v.String() == e.name) {
                        n = e.value;
                        found = true;
                        break;
                    }
                if (!found) {
                    std::string all;
                    for (const EnumName& e : names)
                        all += (all.empty() ? "" : ", ") + std::string(e.name);
                    Fail("unknown " + type + " '" + std::string(v.String()) + "' (one of: " + all + ")");
                }
            } else if (v.IsNumber()) {
                if (!v.WholeNumber(n))
                    Fail("expected a whole " + type + " value, got " + NumberText(v.Number()));
                // Only the limits in ops are tested, so an integer inside them is accepted even if
                // no name in the table has that value.
                if (n < ops.min || n > ops.max)
                    Fail("the value " + std::to_string(n) + " is out of range for " + type);
            } else {
                Fail("expected a " + type + " name or integer, got " + v.KindName());
            }
            ops.set(slot.value, n);
            break;
        }
        case FieldKind::Ref:
            ReadRef(v, slot);
            break;
        case FieldKind::List:
            ReadList(v, slot);
            break;
        case FieldKind::Record:
            ReadRecord(v, slot);
            break;
        case FieldKind::Actions:
            ReadActions(v, slot);
            break;
    }
}

// Null clears the field and an asset is found straight away. Any other reference becomes a
// PendingReference, because its path may lead to an object further down the file that has not been
// built yet. The pending entry keeps the address of the slot, so the component, and any list that
// contains the slot, must not move its storage before the references are resolved.
void SceneFieldReader::ReadRef(Value v, const FieldSlot& slot) {
    const RefOps& ops = slot.Ref();
    if (v.IsNull()) {
        ops.set(slot.value, {});
        return;
    }
    if (ops.target == RefTarget::Asset) {
        if (!v.IsString())
            Fail(std::string("expected an asset path such as \"materials/bead\", got ") + v.KindName());
        std::string error;
        Asset* a = AssetDatabase::Find(*ops.type, v.String(), &error);
        if (!a) Fail(error);
        if (!ops.accepts(a)) Fail("the asset '" + std::string(v.String()) + "' is not a " + ops.typeName());
        ops.set(slot.value, a->Id());
        return;
    }
    PendingReference p;
    p.slot = slot.value;
    p.ops = &ops;
    p.origin = file_.Building();
    p.component = &component_->Type().name;
    if (v.IsString()) {
        p.text = v.String();
    } else if (v.IsObject() && v.Size() == 1 && v.KeyAt(0) == "template" && v.ValueAt(0).IsString()) {
        p.text = v.ValueAt(0).String();
        p.toTemplate = true;
    } else {
        Fail(std::string("expected a path such as \"Level/Player\", {\"template\": \"templates/bead\"} or "
                         "null, got ") +
             (v.IsObject() ? "another object" : v.KindName()));
    }
    // path_ describes this field only during the visit, so the text has to be taken now.
    p.field = FieldPath();
    file_.AddPending(std::move(p));
}

// The list gets its final size before the first element is visited, because a pending reference in
// element 0 keeps an address that a later resize could invalidate. An empty array gives an empty
// list; it does not keep the default entries.
void SceneFieldReader::ReadList(Value v, const FieldSlot& slot) {
    if (!v.IsArray()) Fail(std::string("expected an array, got ") + v.KindName());
    const ListOps& ops = slot.List();
    size_t n = v.Size();
    ops.resize(slot.value, n);
    for (size_t i = 0; i < n; ++i) {
        element_ = v.At(i);
        path_.push_back({nullptr, i});
        ops.visit(slot.value, i, *this);
        path_.pop_back();
    }
    // Drops a last element that no Visit call picked up, so that it cannot be taken for part of
    // another list.
    element_ = {};
}

// Makes v the current object, with a hit count of its own, while the record's fields are visited.
// Both are restored at the end so that the enclosing object's remaining fields are looked up and
// counted in the right place.
void SceneFieldReader::ReadRecord(Value v, const FieldSlot& slot) {
    if (!v.IsObject()) Fail(std::string("expected an object, got ") + v.KindName());
    if (std::string_view k = RepeatedKey(v); !k.empty())
        Fail("the key '" + std::string(k) + "' appears twice");
    const RecordOps& ops = slot.Record();
    Value saved = current_;
    size_t savedHits = hits_;
    current_ = v;
    hits_ = 0;
    ops.fields(slot.value, *this);
    // Comparing counts works because repeated keys were rejected above. With a single field
    // "speed", {"speed": 1, "sped": 2} gives 1 hit for 2 keys, so a second pass collects the
    // declared names and 'sped' is reported. A mismatch in which every key is declared passes.
    if (hits_ != v.Size()) {
        FieldNameCollector names;
        ops.fields(slot.value, names);
        for (size_t i = 0; i < v.Size(); ++i)
            if (std::find(names.names.begin(), names.names.end(), v.KeyAt(i)) == names.names.end()) {
                std::string known;
                for (const std::string& n : names.names)
                    known += (known.empty() ? "" : ", ") + n;
                Fail("unknown field '" + std::string(v.KeyAt(i)) + "' (" + ShortTypeName(ops.type->name()) +
                     "'s fields: " + (known.empty() ? "none" : known) + ")");
            }
    }
    current_ = saved;
    hits_ = savedHits;
}

// The file's array replaces the whole list, so an override on a template instance does not add to
// the template's actions. Component and method names are stored here, while the target waits in a
// PendingReference that holds &actions[i]; the vector must therefore not change size until that is
// resolved.
void SceneFieldReader::ReadActions(Value v, const FieldSlot& slot) {
    if (!v.IsArray()) Fail(std::string("expected an array of actions, got ") + v.KindName());
    auto& actions = static_cast<ActionList*>(slot.value)->Actions();
    actions.clear();
    actions.resize(v.Size());
    for (size_t i = 0; i < v.Size(); ++i) {
        path_.push_back({nullptr, i});
        Value a = v.At(i);
        if (!a.IsObject()) Fail(std::string("an action is an object, got ") + a.KindName());
        if (std::string_view k = RepeatedKey(a); !k.empty())
            Fail("the key '" + std::string(k) + "' appears twice");
        for (size_t k = 0; k < a.Size(); ++k)
            if (!OneOf(a.KeyAt(k), kActionKeys))
                Fail("unknown action key '" + std::string(a.KeyAt(k)) + "' (an action has " +
                     ListOf(kActionKeys) + ")");
        Value target = a.Find("target"), comp = a.Find("component"), method = a.Find("method");
        if (!target.Valid() || !target.IsString()) Fail("an action needs a \"target\" path");
        if (!comp.Valid() || !comp.IsString()) Fail("an action needs a \"component\" type name");
        if (!method.Valid() || !method.IsString()) Fail("an action needs a \"method\" name");
        // Only the component type is checked at this point. The target object is not known yet,
        // and the method name is stored unchecked.
        if (!ComponentRegistry::Find(comp.String()))
            Fail("unknown component type '" + std::string(comp.String()) + "'");
        actions[i].component.assign(comp.String());
        actions[i].method.assign(method.String());
        PendingReference p;
        p.action = &actions[i];
        // The argument is optional: if the key is absent, an invalid Value is passed on and no
        // error is raised.
        p.argument = a.Find("argument");
        p.text = target.String();
        p.origin = file_.Building();
        p.component = &component_->Type().name;
        p.field = FieldPath();
        file_.AddPending(std::move(p));
        path_.pop_back();
    }
}

}  // namespace Engine
