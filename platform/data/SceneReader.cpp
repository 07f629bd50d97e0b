#include "platform/data/SceneReader.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>
#include <exception>
#include <unordered_map>

#include "platform/data/AssetDatabase.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/JsonDocument.h"
#include "platform/data/LayerNames.h"
#include "platform/data/ReferencePath.h"
#include "platform/data/Reflector.h"
#include "platform/data/SceneFileError.h"
#include "platform/data/TemplateLibrary.h"
#include "platform/data/TreeCopier.h"
#include "platform/math/Mathf.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Lifetime.h"
#include "platform/scene/Transform.h"

namespace Engine {

namespace {

using Value = JsonDocument::Value;

constexpr std::string_view kObjectKeys[] = {"name",     "tag",   "layer",      "active",   "position",
                                            "rotation", "scale", "components", "children", "template"};
constexpr std::string_view kActionKeys[] = {"target", "component", "method", "argument"};

template <size_t N>
bool OneOf(std::string_view key, const std::string_view (&set)[N]) {
    for (std::string_view k : set)
        if (k == key) return true;
    return false;
}

template <size_t N>
std::string ListOf(const std::string_view (&set)[N]) {
    std::string out;
    for (size_t i = 0; i < N; ++i) {
        if (i) out += ", ";
        out += set[i];
    }
    return out;
}

std::string NumberText(double d) {
    char buf[40];
    auto r = std::to_chars(buf, buf + sizeof buf, d);
    return std::string(buf, r.ptr);
}

std::string Quote(std::string_view s) {
    return "'" + std::string(s) + "'";
}

// The first key that an object repeats, or empty.
std::string_view RepeatedKey(Value obj) {
    size_t n = obj.Size();
    if (n < 2) return {};
    if (n <= 16) {
        for (size_t i = 1; i < n; ++i)
            for (size_t j = 0; j < i; ++j)
                if (obj.KeyAt(i) == obj.KeyAt(j)) return obj.KeyAt(i);
        return {};
    }
    std::vector<std::string_view> keys(n);
    for (size_t i = 0; i < n; ++i)
        keys[i] = obj.KeyAt(i);
    std::sort(keys.begin(), keys.end());
    for (size_t i = 1; i < n; ++i)
        if (keys[i] == keys[i - 1]) return keys[i];
    return {};
}

// Collects the names a Fields function declares.
class NameCollector final : public Reflector {
public:
    std::vector<std::string> names;

protected:
    void Visit(const char* name, const FieldSlot&) override {
        if (name) names.emplace_back(name);
    }
};

class FileReader;

// A reference waiting for the whole file to exist.
struct PendingRef {
    void* slot = nullptr;          // the Ref<T> (fields)
    const RefOps* ops = nullptr;   // its type (fields)
    Action* action = nullptr;      // or the action whose target this is
    Value argument;                // the action's argument, checked against the method
    std::string_view text;         // the path, or the template path
    bool toTemplate = false;       // {"template": ...}
    GameObject* origin = nullptr;  // the object holding the field
    const std::string* component = nullptr;
    std::string field;
};

// Reads one component's (or record's) fields from a JSON object.
class FieldReader final : public Reflector {
public:
    explicit FieldReader(FileReader& file) : file_(file) {}

    // Reads c's fields from obj; returns how many of obj's keys were fields.
    size_t Read(Component* c, Value obj);

    std::string FieldPath() const;

protected:
    void Visit(const char* name, const FieldSlot& slot) override;

private:
    struct Part {
        const char* name;
        size_t index;
    };
    [[noreturn]] void Fail(const std::string& reason) const;
    void ReadValue(Value v, const FieldSlot& slot);
    void ReadRef(Value v, const FieldSlot& slot);
    void ReadList(Value v, const FieldSlot& slot);
    void ReadRecord(Value v, const FieldSlot& slot);
    void ReadActions(Value v, const FieldSlot& slot);
    float ReadFloat(Value v, const char* what) const;
    template <int N>
    void ReadFloats(Value v, float* out, const char* what) const;

    FileReader& file_;
    Component* component_ = nullptr;
    Value current_;
    Value element_;  // the list element the next nameless Visit reads
    size_t hits_ = 0;
    std::vector<Part> path_;
};

class FileReader {
public:
    FileReader(const std::string& label, Transform* rootParent)
        : label_(label), rootParent_(rootParent), fields_(*this) {}

    std::vector<GameObject*> Scene(std::string_view text);
    void Template(std::string_view text, Ref<GameObject>& root);

    // Message helpers: "<file>: <context>: <reason>".
    [[noreturn]] void Fail(const std::string& context, const std::string& reason) const {
        throw SceneFileError(label_ + ": " + (context.empty() ? "" : context + ": ") + reason);
    }
    std::string ObjectContext() const { return "object " + Quote(BuildingPath()); }
    std::string ComponentContext(const std::string& type) const {
        return ObjectContext() + ", component " + Quote(type);
    }
    std::string PathOf(const GameObject* o) const;
    std::string RefContext(const PendingRef& p) const {
        std::string c = "object " + Quote(PathOf(p.origin));
        if (p.component) c += ", component " + Quote(*p.component);
        return c + ", field " + Quote(p.field);
    }

    GameObject* Building() const { return building_; }
    void AddPending(PendingRef p) { pending_.push_back(std::move(p)); }
    const std::string& Label() const { return label_; }

private:
    void Parse(std::string_view text);
    void CheckTopKeys(Value top, std::string_view wanted, std::string_view other);
    GameObject* BuildObject(Value node, Transform* parent, size_t indexInParent);
    void ReadObjectKeys(Value node, GameObject* o, bool instance);
    void ReadComponents(Value list, GameObject* o, bool instance);
    void ReadComponent(Value node, GameObject* o, bool instance, std::vector<const ComponentType*>& seen);
    void ReadFields(Component* c, Value node);
    void Resolve();
    void ResolveOne(const PendingRef& p);
    GameObject* FindPath(const PendingRef& p, const ReferencePath& rp);
    GameObject* Match(const GameObject* owner, const ReferencePath::Segment& seg, const PendingRef& p,
                      const std::string& where);
    void Cleanup();
    std::string BuildingPath() const;

    struct ChildTable {
        std::vector<GameObject*> children;
        std::unordered_map<std::string_view, std::vector<GameObject*>> byName;
        bool indexed = false;
    };
    ChildTable& TableOf(const GameObject* owner);

    std::string label_;
    Transform* rootParent_;
    Ref<GameObject>* templateRoot_ = nullptr;
    JsonDocument doc_;
    FieldReader fields_;
    std::vector<GameObject*> roots_;
    std::vector<ObjectId> rootIds_;
    std::vector<std::string_view> names_;  // path of the object being built
    GameObject* building_ = nullptr;
    std::vector<PendingRef> pending_;
    std::unordered_map<const GameObject*, ChildTable> tables_;
};

// ---- FieldReader -----------------------------------------------------------------------------------

size_t FieldReader::Read(Component* c, Value obj) {
    component_ = c;
    current_ = obj;
    hits_ = 0;
    path_.clear();
    c->Fields(*this);
    return hits_;
}

std::string FieldReader::FieldPath() const {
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

void FieldReader::Fail(const std::string& reason) const {
    file_.Fail(file_.ComponentContext(component_->Type().name) + ", field " + Quote(FieldPath()), reason);
}

void FieldReader::Visit(const char* name, const FieldSlot& slot) {
    Value v;
    if (!name) {
        v = element_;
        element_ = {};
        if (!v.Valid()) return;
        ReadValue(v, slot);
        return;
    }
    if (path_.empty() && (std::strcmp(name, "type") == 0 || std::strcmp(name, "enabled") == 0)) {
        path_.push_back({name, 0});
        Fail("a component cannot have a field named '" + std::string(name) +
             "': component entries use that key themselves; rename the field in " + component_->Type().name +
             "::Fields");
    }
    v = current_.Find(name);
    if (!v.Valid()) return;  // not in the file: the field keeps its default
    ++hits_;
    path_.push_back({name, 0});
    ReadValue(v, slot);
    path_.pop_back();
}

float FieldReader::ReadFloat(Value v, const char* what) const {
    if (!v.IsNumber()) Fail(std::string("expected ") + what + ", got " + v.KindName());
    double d = v.Number();
    if (!Mathf::FloatInRange(d)) Fail("the number " + NumberText(d) + " is out of range for a float");
    return Mathf::NarrowToFloat(d);
}

template <int N>
void FieldReader::ReadFloats(Value v, float* out, const char* what) const {
    if (!v.IsArray() || v.Size() != size_t(N))
        Fail(std::string("expected ") + what + ", got " +
             (v.IsArray() ? "an array of " + std::to_string(v.Size()) : std::string(v.KindName())));
    for (int i = 0; i < N; ++i)
        out[i] = ReadFloat(v.At(size_t(i)), what);
}

void FieldReader::ReadValue(Value v, const FieldSlot& slot) {
    switch (slot.kind) {
        case FieldKind::Bool:
            if (!v.IsBool()) Fail(std::string("expected true or false, got ") + v.KindName());
            *static_cast<bool*>(slot.value) = v.Bool();
            break;
        case FieldKind::Int: {
            long long n = 0;
            if (!v.IsNumber()) Fail(std::string("expected an integer, got ") + v.KindName());
            if (!v.WholeNumber(n)) Fail("expected an integer, got " + NumberText(v.Number()));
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
            ReadFloats<3>(v, f, "Euler angles (an array of 3 numbers)");
            *static_cast<Quaternion*>(slot.value) = Quaternion::Euler(f[0], f[1], f[2]);
            break;
        }
        case FieldKind::Color: {
            Color c;
            if (v.IsString()) {
                std::string_view s = v.String();
                auto hex = [](char ch) -> int {
                    if (ch >= '0' && ch <= '9') return ch - '0';
                    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
                    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
                    return -1;
                };
                bool ok = s.size() == 7 || s.size() == 9;
                ok = ok && s[0] == '#';
                float ch[4] = {0, 0, 0, 1};
                for (size_t i = 1; ok && i < s.size(); i += 2) {
                    int hi = hex(s[i]), lo = hex(s[i + 1]);
                    ok = hi >= 0 && lo >= 0;
                    if (ok) ch[(i - 1) / 2] = float(hi * 16 + lo) / 255.0f;
                }
                if (!ok)
                    Fail("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got \"" + std::string(s) + "\"");
                c = {ch[0], ch[1], ch[2], ch[3]};
            } else {
                if (!v.IsArray() || (v.Size() != 3 && v.Size() != 4))
                    Fail(std::string("expected a colour (an array of 3 or 4 numbers, or \"#RRGGBB\"), got ") +
                         (v.IsArray() ? "an array of " + std::to_string(v.Size())
                                      : std::string(v.KindName())));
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
                if (names.empty())
                    Fail(type + " has no names in files; write its integer value, got \"" +
                         std::string(v.String()) + "\"");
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

void FieldReader::ReadRef(Value v, const FieldSlot& slot) {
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
    PendingRef p;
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
    p.field = FieldPath();
    file_.AddPending(std::move(p));
}

void FieldReader::ReadList(Value v, const FieldSlot& slot) {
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
    element_ = {};
}

void FieldReader::ReadRecord(Value v, const FieldSlot& slot) {
    if (!v.IsObject()) Fail(std::string("expected an object, got ") + v.KindName());
    if (std::string_view k = RepeatedKey(v); !k.empty())
        Fail("the key '" + std::string(k) + "' appears twice");
    const RecordOps& ops = slot.Record();
    Value saved = current_;
    size_t savedHits = hits_;
    current_ = v;
    hits_ = 0;
    ops.fields(slot.value, *this);
    if (hits_ != v.Size()) {
        NameCollector names;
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

void FieldReader::ReadActions(Value v, const FieldSlot& slot) {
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
        if (!ComponentRegistry::Find(comp.String()))
            Fail("unknown component type '" + std::string(comp.String()) + "'");
        actions[i].component.assign(comp.String());
        actions[i].method.assign(method.String());
        PendingRef p;
        p.action = &actions[i];
        p.argument = a.Find("argument");
        p.text = target.String();
        p.origin = file_.Building();
        p.component = &component_->Type().name;
        p.field = FieldPath();
        file_.AddPending(std::move(p));
        path_.pop_back();
    }
}

// ---- FileReader ------------------------------------------------------------------------------------

std::string FileReader::BuildingPath() const {
    std::string out;
    for (std::string_view n : names_) {
        if (!out.empty()) out += '/';
        out += n;
    }
    return out;
}

std::string FileReader::PathOf(const GameObject* o) const {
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

void FileReader::Parse(std::string_view text) {
    std::string error;
    if (!doc_.Parse(text, error)) Fail("", "not valid JSON: " + error);
}

void FileReader::CheckTopKeys(Value top, std::string_view wanted, std::string_view other) {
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

std::vector<GameObject*> FileReader::Scene(std::string_view text) {
    Parse(text);
    Value top = doc_.Root();
    CheckTopKeys(top, "objects", "root");
    Value objects = top.Find("objects");
    if (!objects.IsArray())
        Fail("", std::string("\"objects\" is an array of objects, got ") + objects.KindName());
    try {
        roots_.reserve(objects.Size());
        for (size_t i = 0; i < objects.Size(); ++i)
            BuildObject(objects.At(i), nullptr, i);
        Resolve();
    } catch (...) {
        Cleanup();
        throw;
    }
    return roots_;
}

void FileReader::Template(std::string_view text, Ref<GameObject>& root) {
    Parse(text);
    Value top = doc_.Root();
    CheckTopKeys(top, "root", "objects");
    templateRoot_ = &root;
    try {
        BuildObject(top.Find("root"), rootParent_, 0);
        Resolve();
    } catch (...) {
        Cleanup();
        root = nullptr;
        throw;
    }
}

void FileReader::Cleanup() {
    // Destroy what this file built (in reverse, children with their roots). Objects it made are not
    // awake, so no hook runs.
    for (auto it = rootIds_.rbegin(); it != rootIds_.rend(); ++it)
        if (auto* o = static_cast<GameObject*>(Object::FromId(*it))) DestroyImmediate(o);
    roots_.clear();
    rootIds_.clear();
}

GameObject* FileReader::BuildObject(Value node, Transform* parent, size_t indexInParent) {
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
        if (lib.IsLoading(path))
            Fail(entry, "template '" + std::string(path) + "' contains an instance of itself");
        try {
            source = lib.Get(path);
        } catch (const SceneFileError& e) {
            Fail(entry, "template '" + std::string(path) + "' was not loaded: " + e.what());
        }
        if (!nameValue.Valid()) name = source->Name();
    }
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
    if (parent == rootParent_) {
        roots_.push_back(o);
        rootIds_.push_back(o->Id());
        if (templateRoot_) *templateRoot_ = o;
    }
    GameObject* outer = building_;
    building_ = o;
    ReadObjectKeys(node, o, source != nullptr);
    building_ = outer;
    names_.pop_back();
    return o;
}

void FileReader::ReadObjectKeys(Value node, GameObject* o, bool instance) {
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

void FileReader::ReadComponents(Value list, GameObject* o, bool instance) {
    if (!list.IsArray())
        Fail(ObjectContext() + ", components", std::string("expected an array, got ") + list.KindName());
    std::vector<const ComponentType*> seen;
    for (size_t i = 0; i < list.Size(); ++i) {
        Value node = list.At(i);
        if (!node.IsObject())
            Fail(ObjectContext(),
                 "component entry " + std::to_string(i) + " is not an object (got " + node.KindName() + ")");
        ReadComponent(node, o, instance, seen);
    }
}

void FileReader::ReadComponent(Value node, GameObject* o, bool instance,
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
    if (std::string_view k = RepeatedKey(node); !k.empty())
        Fail(ComponentContext(type->name), "the key '" + std::string(k) + "' appears twice");
    Component* c = nullptr;
    if (instance) {
        // The n-th entry of a type overrides the n-th component of that type on the instance's root.
        size_t nth = size_t(std::count(seen.begin(), seen.end(), type));
        size_t k = 0;
        for (const auto& existing : o->Components())
            if (&existing->Type() == type && k++ == nth) {
                c = existing.get();
                break;
            }
    }
    seen.push_back(type);
    if (!c) {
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

void FileReader::ReadFields(Component* c, Value node) {
    size_t reserved = 1 + (node.Find("enabled").Valid() ? 1 : 0);
    size_t hits = fields_.Read(c, node);
    if (hits + reserved == node.Size()) return;
    const auto& names = ComponentRegistry::FieldNames(c->Type());
    NameCollector declared;
    c->Fields(declared);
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

FileReader::ChildTable& FileReader::TableOf(const GameObject* owner) {
    auto [it, made] = tables_.try_emplace(owner);
    ChildTable& t = it->second;
    if (made) {
        if (!owner) {
            t.children = roots_;
        } else {
            Transform* tr = owner->GetTransform();
            t.children.reserve(size_t(tr->ChildCount()));
            for (int i = 0; i < tr->ChildCount(); ++i)
                t.children.push_back(tr->GetChild(i)->GetGameObject());
        }
        if (t.children.size() > 8) {
            for (GameObject* c : t.children)
                t.byName[c->Name()].push_back(c);
            t.indexed = true;
        }
    }
    return t;
}

GameObject* FileReader::Match(const GameObject* owner, const ReferencePath::Segment& seg, const PendingRef& p,
                              const std::string& where) {
    ChildTable& t = TableOf(owner);
    const std::vector<GameObject*>* matches;
    std::vector<GameObject*> scanned;
    if (t.indexed) {
        auto it = t.byName.find(seg.name);
        matches = it == t.byName.end() ? &scanned : &it->second;
    } else {
        for (GameObject* c : t.children)
            if (c->Name() == seg.name) scanned.push_back(c);
        matches = &scanned;
    }
    std::string under = owner ? "'" + PathOf(owner) + "'" : "the file";
    if (matches->empty())
        Fail(RefContext(p), "the reference '" + std::string(p.text) + "' points at nothing: " + under +
                                " has no object named '" + seg.name + "'" + where);
    if (seg.index >= 0) {
        if (size_t(seg.index) >= matches->size())
            Fail(RefContext(p), "the reference '" + std::string(p.text) + "' points at nothing: " + under +
                                    " has " + std::to_string(matches->size()) + " objects named '" +
                                    seg.name + "'");
        return (*matches)[size_t(seg.index)];
    }
    if (matches->size() > 1)
        Fail(RefContext(p), "the reference '" + std::string(p.text) + "' is ambiguous: " + under + " has " +
                                std::to_string(matches->size()) + " objects named '" + seg.name +
                                "'; write " + ReferencePath::EscapeName(seg.name) + "[0] to [" +
                                std::to_string(matches->size() - 1) + "] to choose one");
    return matches->front();
}

GameObject* FileReader::FindPath(const PendingRef& p, const ReferencePath& rp) {
    const GameObject* at = nullptr;  // nullptr: the file's roots
    size_t s = 0;
    if (rp.relative) {
        at = p.origin;
        for (; s < rp.segments.size() && rp.segments[s].step != ReferencePath::Step::Child; ++s) {
            if (rp.segments[s].step == ReferencePath::Step::Self) continue;
            Transform* parent = at->GetTransform()->Parent();
            if (!parent || parent == rootParent_)
                Fail(RefContext(p), "the reference '" + std::string(p.text) + "' climbs out of the file");
            at = parent->GetGameObject();
        }
    }
    for (; s < rp.segments.size(); ++s)
        at = Match(at, rp.segments[s], p, "");
    return const_cast<GameObject*>(at);
}

void FileReader::Resolve() {
    for (const PendingRef& p : pending_)
        ResolveOne(p);
    pending_.clear();
    tables_.clear();
}

void FileReader::ResolveOne(const PendingRef& p) {
    GameObject* target = nullptr;
    int componentIndex = -1;
    if (p.toTemplate) {
        std::string path(p.text);
        try {
            target = TemplateLibrary::Current().Get(path);
        } catch (const SceneFileError& e) {
            Fail(RefContext(p), "template '" + path + "' was not loaded: " + e.what());
        }
    } else {
        ReferencePath rp;
        std::string error;
        if (!ReferencePath::Parse(p.text, rp, error))
            Fail(RefContext(p), "malformed reference path '" + std::string(p.text) + "': " + error);
        target = FindPath(p, rp);
        componentIndex = rp.component;
    }

    if (p.action) {
        if (componentIndex >= 0)
            Fail(RefContext(p),
                 "an action's target is an object; drop the '#" + std::to_string(componentIndex) + "'");
        Action& a = *p.action;
        std::string where = "the action's target '" + PathOf(target) + "'";
        Component* c = ComponentRegistry::FindOn(*target, a.component);
        if (!c) Fail(RefContext(p), where + " has no " + a.component + " component");
        const ActionMethod* m = ComponentRegistry::FindMethod(*c, a.component, a.method);
        if (!m)
            Fail(RefContext(p),
                 a.component + " has no action method '" + a.method +
                     "' (methods are registered with ComponentRegistry::Register<T>(...).Method)");
        Value v = p.argument;
        bool has = v.Valid() && !v.IsNull();
        std::string wants = m->argument == ActionArgumentKind::None
                                ? "no argument"
                                : std::string(m->argument == ActionArgumentKind::Int ? "an " : "a ") +
                                      ActionArgumentKindName(m->argument) + " argument";
        auto bad = [&]() {
            Fail(RefContext(p),
                 "'" + a.method + "' takes " + wants + ", the action gives " + (has ? v.KindName() : "none"));
        };
        switch (m->argument) {
            case ActionArgumentKind::None:
                if (has) bad();
                a.argument = {};
                break;
            case ActionArgumentKind::Int: {
                long long n = 0;
                if (!has || !v.IsNumber() || !v.WholeNumber(n) || n < INT_MIN || n > INT_MAX) bad();
                a.argument = ActionArgument::Int(int(n));
                break;
            }
            case ActionArgumentKind::Float:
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
            Fail(RefContext(p),
                 "'#" + std::to_string(componentIndex) + "' only applies to component references");
        ops.set(p.slot, target->Id());
        return;
    }
    int want = componentIndex < 0 ? 0 : componentIndex;
    int seen = 0;
    for (const auto& c : target->Components())
        if (ops.accepts(c.get()) && seen++ == want) {
            ops.set(p.slot, c->Id());
            return;
        }
    std::string what =
        p.toTemplate ? "the root of template '" + std::string(p.text) + "'" : "'" + PathOf(target) + "'";
    if (seen == 0) Fail(RefContext(p), what + " has no " + ops.typeName() + " component");
    Fail(RefContext(p), what + " has " + std::to_string(seen) + " " + ops.typeName() + " component" +
                            (seen == 1 ? "" : "s") + ", so #" + std::to_string(want) + " is out of range");
}

// Anything thrown while building that is not our own error (a component constructor, a loader)
// still names the file, so that callers only ever see SceneFileError.
template <class F>
auto RewrapAsSceneFileError(const std::string& label, F&& f) {
    try {
        return f();
    } catch (const SceneFileError&) {
        throw;
    } catch (const std::exception& e) {
        throw SceneFileError(label + ": " + e.what());
    } catch (...) {
        throw SceneFileError(label + ": loading failed");
    }
}

}  // namespace

std::vector<GameObject*> SceneReader::ReadScene(std::string_view text, const std::string& label) {
    return RewrapAsSceneFileError(label, [&] {
        FileReader reader(label, nullptr);
        return reader.Scene(text);
    });
}

void SceneReader::ReadTemplate(std::string_view text, const std::string& label, Transform* holder,
                               Ref<GameObject>& root) {
    RewrapAsSceneFileError(label, [&] {
        FileReader reader(label, holder);
        reader.Template(text, root);
    });
}

}  // namespace Engine
