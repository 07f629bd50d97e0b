#include "platform/serialization/JsonSerializer.h"

#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <typeinfo>
#include <unordered_set>
#include <vector>

#include "base/ArgumentException.h"
#include "base/ArgumentNullException.h"
#include "base/ArgumentOutOfRangeException.h"
#include "base/ArithmeticException.h"
#include "base/FormatException.h"
#include "base/IndexOutOfRangeException.h"
#include "base/InvalidCastException.h"
#include "base/InvalidOperationException.h"
#include "base/KeyNotFoundException.h"
#include "platform/data/SerializableTypes.h"
#include "platform/data/TypeName.h"
#include "platform/math/Mathf.h"
#include "platform/serialization/JsonConverter.h"

namespace Engine {

namespace {

constexpr int kMaxDepth = 256;
constexpr const char* kTypeKey = "$type";
constexpr const char* kValuesKey = "$values";
// Collections are the standard library's: their "$type" names that assembly.
constexpr const char* kCollectionAssembly = ", std";

// ---- Paths -----------------------------------------------------------------------------------------

bool IsPlainName(std::string_view name) {
    if (name.empty()) return false;
    for (size_t i = 0; i < name.size(); ++i) {
        char c = name[i];
        bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '$';
        if (!letter && !(i > 0 && c >= '0' && c <= '9')) return false;
    }
    return true;
}

void AppendName(std::string& out, std::string_view name) {
    if (IsPlainName(name)) {
        out += '.';
        out += name;
        return;
    }
    out += "['";
    for (char c : name) {
        if (c == '\'' || c == '\\') out += '\\';
        out += c;
    }
    out += "']";
}

// The JSON path of the value being written or read: "$", "$.productionIncome.upgradeCost",
// "$.wallets.$values[2]". Names are the field lists' own literals, so the parts are not copied.
class Path {
public:
    void Push(const char* name) { parts_.push_back({name, 0}); }
    void Push(size_t index) { parts_.push_back({nullptr, index}); }
    void Pop() { parts_.pop_back(); }

    std::string Text() const {
        std::string out = "$";
        for (const Part& p : parts_) {
            if (p.name)
                AppendName(out, p.name);
            else
                out += '[' + std::to_string(p.index) + ']';
        }
        return out;
    }

private:
    struct Part {
        const char* name;
        size_t index;
    };
    std::vector<Part> parts_;
};

class PathScope {
public:
    PathScope(Path& path, const char* name) : path_(name ? &path : nullptr) {
        if (path_) path_->Push(name);
    }
    PathScope(Path& path, size_t index) : path_(&path) { path_->Push(index); }
    ~PathScope() {
        if (path_) path_->Pop();
    }
    PathScope(const PathScope&) = delete;
    PathScope& operator=(const PathScope&) = delete;

private:
    Path* path_;
};

[[noreturn]] void FailCast(const Path& path, const std::string& what) {
    throw Base::InvalidCastException(path.Text() + ": " + what);
}
[[noreturn]] void FailFormat(const Path& path, const std::string& what) {
    throw Base::FormatException(path.Text() + ": " + what);
}
[[noreturn]] void FailOperation(const Path& path, const std::string& what) {
    throw Base::InvalidOperationException(path.Text() + ": " + what);
}

// Called in a catch block: raises the same kind again with the path in front of the message and the
// original as the inner error. Kinds this layer does not know (a library's own) pass unchanged, so
// nothing ever changes a caller's catch.
[[noreturn]] void RethrowAt(const Path& path, const Base::Exception& e) {
    const std::string m = path.Text() + ": " + e.Message();
    const std::exception_ptr inner = std::current_exception();
    const std::type_info& kind = typeid(e);
    auto param = [&] { return static_cast<const Base::ArgumentException&>(e).ParamName(); };
    if (kind == typeid(Base::InvalidCastException)) throw Base::InvalidCastException(m, inner);
    if (kind == typeid(Base::FormatException)) throw Base::FormatException(m, inner);
    if (kind == typeid(Base::ArithmeticException)) throw Base::ArithmeticException(m, inner);
    if (kind == typeid(Base::InvalidOperationException)) throw Base::InvalidOperationException(m, inner);
    if (kind == typeid(Base::KeyNotFoundException)) throw Base::KeyNotFoundException(m, inner);
    if (kind == typeid(Base::IndexOutOfRangeException)) throw Base::IndexOutOfRangeException(m, inner);
    if (kind == typeid(Base::ArgumentNullException)) throw Base::ArgumentNullException(m, param(), inner);
    if (kind == typeid(Base::ArgumentOutOfRangeException))
        throw Base::ArgumentOutOfRangeException(m, param(), inner);
    if (kind == typeid(Base::ArgumentException)) throw Base::ArgumentException(m, param(), inner);
    if (kind == typeid(Base::Exception)) throw Base::Exception(m, inner);
    throw;
}

// Runs a converter; its errors get the path.
template <class F>
auto Guarded(const Path& path, F&& f) {
    try {
        return f();
    } catch (const Base::Exception& e) {
        RethrowAt(path, e);
    } catch (const nlohmann::json::exception& e) {
        // A converter that read a token as what it is not (get<std::string>() of a number).
        throw Base::InvalidCastException(path.Text() + ": " + e.what(), std::current_exception());
    }
}

// ---- Shared helpers --------------------------------------------------------------------------------

bool ValidUtf8(std::string_view s) {
    size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        size_t n = 0;
        uint32_t cp = 0;
        if ((c >> 5) == 0x6) {
            n = 1;
            cp = c & 0x1Fu;
        } else if ((c >> 4) == 0xE) {
            n = 2;
            cp = c & 0x0Fu;
        } else if ((c >> 3) == 0x1E) {
            n = 3;
            cp = c & 0x07u;
        } else {
            return false;
        }
        if (s.size() - i <= n) return false;
        for (size_t k = 1; k <= n; ++k) {
            const auto d = static_cast<unsigned char>(s[i + k]);
            if ((d >> 6) != 0x2) return false;
            cp = (cp << 6) | (d & 0x3Fu);
        }
        // Overlong forms, surrogates and values beyond the code space are not UTF-8.
        if ((n == 1 && cp < 0x80) || (n == 2 && cp < 0x800) || (n == 3 && cp < 0x10000) || cp > 0x10FFFF ||
            (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += n + 1;
    }
    return true;
}

const std::type_info& TypeOfSlot(const FieldSlot& slot) {
    switch (slot.kind) {
        case FieldKind::Bool:
            return typeid(bool);
        case FieldKind::Int:
            return typeid(int);
        case FieldKind::Float:
            return typeid(float);
        case FieldKind::Double:
            return typeid(double);
        case FieldKind::String:
            return typeid(std::string);
        case FieldKind::Vector2:
            return typeid(Vector2);
        case FieldKind::Vector3:
            return typeid(Vector3);
        case FieldKind::Vector4:
            return typeid(Vector4);
        case FieldKind::Quaternion:
            return typeid(Quaternion);
        case FieldKind::Color:
            return typeid(Color);
        case FieldKind::Enum:
            return *slot.Enum().type;
        case FieldKind::Ref:
            return typeid(void);  // no converter takes scene references
        case FieldKind::List:
            return *slot.List().type;
        case FieldKind::Record:
            return *slot.Record().type;
        case FieldKind::Actions:
            return typeid(ActionList);
    }
    return typeid(void);
}

const JsonConverter* SettingsConverter(const JsonSerializerSettings& settings, const std::type_info& type) {
    for (const JsonConverter* c : settings.converters)
        if (c && c->CanConvert(type)) return c;
    return nullptr;
}

const JsonConverter& ConverterOf(const JsonSerializerSettings& settings, const ExtraSlot& slot,
                                 const Path& path) {
    const ConvertedOps& ops = slot.Converted();
    const JsonConverter* c = slot.converter;
    if (!c) c = SettingsConverter(settings, *ops.type);
    if (!c) c = ops.typeConverter();
    if (!c) FailOperation(path, TypeName::Of(*ops.type) + " has no converter");
    if (!c->CanConvert(*ops.type))
        FailOperation(path, "the field's converter does not convert " + TypeName::Of(*ops.type));
    return *c;
}

// Collects the names a field list declares (messages).
class NameList final : public Reflector {
public:
    std::string text;

protected:
    void Visit(const char* name, const FieldSlot&) override { Add(name); }
    void VisitExtra(const char* name, const ExtraSlot&) override { Add(name); }

private:
    void Add(const char* name) {
        if (!name) return;
        if (!text.empty()) text += ", ";
        text += name;
    }
};

// ---- Writing ---------------------------------------------------------------------------------------

class Writer final : public Reflector {
public:
    explicit Writer(const JsonSerializer& serializer)
        : serializer_(serializer), settings_(serializer.Settings()) {}

    Json Root(const JsonRoot& root) { return root.IsExtra() ? Extra(root.Extra()) : Plain(root.Plain()); }

protected:
    void Visit(const char* name, const FieldSlot& slot) override {
        PathScope scope(path_, name);
        Emit(name, Plain(slot));
    }
    void VisitExtra(const char* name, const ExtraSlot& slot) override {
        PathScope scope(path_, name);
        Emit(name, Extra(slot));
    }

private:
    bool AllNames() const { return settings_.typeNameHandling == TypeNameHandling::All; }

    void Emit(const char* name, Json value) {
        if (!name) {
            element_ = std::move(value);
            return;
        }
        if (objects_.empty()) FailOperation(path_, "a named field outside a record");
        Json& object = *objects_.back();
        if (object.contains(name))
            FailOperation(path_, "the field list names \"" + std::string(name) + "\" twice");
        object.emplace(name, std::move(value));
    }

    Json Number(double d) const {
        if (std::isnan(d)) return "NaN";
        if (std::isinf(d)) return d > 0 ? "Infinity" : "-Infinity";
        return d;
    }
    // The float's shortest text read as a double, so the file shows the number the float was set to.
    Json Number(float f) const {
        if (!std::isfinite(f)) return Number(double(f));
        char buf[32];
        auto end = std::to_chars(buf, buf + sizeof buf, f).ptr;
        double d = 0;
        std::from_chars(buf, end, d);
        return d;
    }
    Json Floats(std::initializer_list<float> values) const {
        Json a = Json::array();
        for (float f : values)
            a.push_back(Number(f));
        return a;
    }

    Json Plain(const FieldSlot& slot) {
        if (!settings_.converters.empty()) {
            const std::type_info& type = TypeOfSlot(slot);
            if (const JsonConverter* c = SettingsConverter(settings_, type))
                return Guarded(path_, [&] { return c->WriteJson(slot.value, type, serializer_); });
        }
        void* v = slot.value;
        switch (slot.kind) {
            case FieldKind::Bool:
                return *static_cast<bool*>(v);
            case FieldKind::Int:
                return *static_cast<int*>(v);
            case FieldKind::Float:
                return Number(*static_cast<float*>(v));
            case FieldKind::Double:
                return Number(*static_cast<double*>(v));
            case FieldKind::String: {
                const std::string& s = *static_cast<std::string*>(v);
                if (!ValidUtf8(s)) FailOperation(path_, "the text is not valid UTF-8 and has no JSON form");
                return s;
            }
            case FieldKind::Vector2: {
                auto& q = *static_cast<Vector2*>(v);
                return Floats({q.x, q.y});
            }
            case FieldKind::Vector3: {
                auto& q = *static_cast<Vector3*>(v);
                return Floats({q.x, q.y, q.z});
            }
            case FieldKind::Vector4: {
                auto& q = *static_cast<Vector4*>(v);
                return Floats({q.x, q.y, q.z, q.w});
            }
            case FieldKind::Quaternion: {
                auto& q = *static_cast<Quaternion*>(v);
                return Floats({q.x, q.y, q.z, q.w});
            }
            case FieldKind::Color: {
                auto& c = *static_cast<Color*>(v);
                return Floats({c.r, c.g, c.b, c.a});
            }
            case FieldKind::Enum:
                return slot.Enum().get(v);
            case FieldKind::Ref:
                FailOperation(path_, "a reference to a scene object has no save-game form");
            case FieldKind::Actions:
                FailOperation(path_, "an action list has no save-game form");
            case FieldKind::List:
                return List(slot);
            case FieldKind::Record:
                return Object(v, slot.Record().fields, *slot.Record().type, AllNames());
        }
        FailOperation(path_, "a field of an unknown kind");
    }

    Json List(const FieldSlot& slot) {
        const ListOps& ops = slot.List();
        const size_t n = ops.size(slot.value);
        Json values = Json::array();
        for (size_t i = 0; i < n; ++i) {
            PathScope scope(path_, i);
            element_ = nullptr;
            ops.visit(slot.value, i, *this);
            values.push_back(std::move(element_));
        }
        if (!AllNames()) return values;
        Json wrapped = Json::object();
        wrapped[kTypeKey] = ops.typeName() + kCollectionAssembly;
        wrapped[kValuesKey] = std::move(values);
        return wrapped;
    }

    Json Object(void* record, void (*fields)(void*, Reflector&), const std::type_info& type, bool named) {
        Json object = Json::object();
        if (named) {
            try {
                object[kTypeKey] = SerializableTypes::NameOf(type);
            } catch (const Base::Exception& e) {
                RethrowAt(path_, e);
            }
        }
        objects_.push_back(&object);
        try {
            fields(record, *this);
        } catch (...) {
            objects_.pop_back();
            throw;
        }
        objects_.pop_back();
        return object;
    }

    Json Extra(const ExtraSlot& slot) {
        if (slot.kind == ExtraKind::Converted) {
            const JsonConverter& c = ConverterOf(settings_, slot, path_);
            return Guarded(path_,
                           [&] { return c.WriteJson(slot.value, *slot.Converted().type, serializer_); });
        }
        const OwnedOps& ops = slot.Owned();
        void* record = ops.get(slot.value);
        if (!record) return nullptr;
        const std::type_info& held = ops.dynamicType(record);
        const bool named =
            AllNames() || (settings_.typeNameHandling == TypeNameHandling::Auto && held != *ops.type);
        return Object(record, ops.fields, held, named);
    }

    const JsonSerializer& serializer_;
    const JsonSerializerSettings& settings_;
    Path path_;
    std::vector<Json*> objects_;
    Json element_;
};

// ---- Reading ---------------------------------------------------------------------------------------

class Reader final : public Reflector {
public:
    explicit Reader(const JsonSerializer& serializer)
        : serializer_(serializer), settings_(serializer.Settings()) {}

    void Root(const Json& token, const JsonRoot& root) {
        if (root.IsExtra())
            Extra(token, root.Extra());
        else
            Plain(token, root.Plain());
    }

protected:
    void Visit(const char* name, const FieldSlot& slot) override {
        const Json* token = Take(name);
        if (!token) return;
        PathScope scope(path_, name);
        Plain(*token, slot);
    }
    void VisitExtra(const char* name, const ExtraSlot& slot) override {
        const Json* token = Take(name);
        if (!token) return;
        PathScope scope(path_, name);
        Extra(*token, slot);
    }

private:
    struct Level {
        const Json::object_t* members;
        std::vector<bool> read;
    };

    bool Honours() const { return settings_.typeNameHandling != TypeNameHandling::None; }
    bool RequiresNames() const { return settings_.typeNameHandling == TypeNameHandling::All; }

    // The token of the next field: a member of the record being read, or the list element.
    const Json* Take(const char* name) {
        if (!name) {
            const Json* t = element_;
            element_ = nullptr;
            return t;
        }
        if (levels_.empty()) return nullptr;
        Level& level = levels_.back();
        size_t i = 0;
        for (const auto& member : *level.members) {
            if (member.first == name) {
                level.read[i] = true;
                return &member.second;
            }
            ++i;
        }
        return nullptr;
    }

    [[noreturn]] void Expected(const char* what, const Json& token) const {
        FailCast(path_, std::string("expected ") + what + ", got " + JsonSerializer::KindName(token));
    }

    long long Integer(const Json& token, long long min, long long max, const char* what) const {
        long long n = 0;
        if (token.is_number_unsigned()) {
            auto u = token.get<unsigned long long>();
            if (u > static_cast<unsigned long long>(std::numeric_limits<long long>::max()))
                FailCast(path_, "the number " + std::to_string(u) + " is out of range for " + what);
            n = static_cast<long long>(u);
        } else if (token.is_number_integer()) {
            n = token.get<long long>();
        } else if (token.is_number_float()) {
            double d = token.get<double>();
            if (std::trunc(d) != d)
                FailCast(path_, std::string("expected ") + what + ", got " + token.dump());
            if (!(d >= -9.2e18 && d <= 9.2e18))
                FailCast(path_, "the number " + token.dump() + " is out of range for " + what);
            n = static_cast<long long>(d);
        } else {
            Expected(what, token);
        }
        if (n < min || n > max)
            FailCast(path_, "the number " + std::to_string(n) + " is out of range for " + what);
        return n;
    }

    double Real(const Json& token, double limit, const char* what) const {
        if (token.is_number()) {
            double d = token.get<double>();
            if (!(std::fabs(d) <= limit))
                FailCast(path_, "the number " + token.dump() + " is out of range for " + what);
            return d;
        }
        if (token.is_string()) {
            const auto& s = token.get_ref<const std::string&>();
            if (s == "NaN") return std::numeric_limits<double>::quiet_NaN();
            if (s == "Infinity") return std::numeric_limits<double>::infinity();
            if (s == "-Infinity") return -std::numeric_limits<double>::infinity();
        }
        Expected("a number", token);
    }

    float Float(const Json& token) const {
        return Mathf::NarrowToFloat(Real(token, Mathf::FloatTextLimit, "a float"));
    }

    template <size_t N>
    void Floats(const Json& token, float (&out)[N]) {
        if (!token.is_array() || token.size() != N) {
            const std::string what = "an array of " + std::to_string(N) + " numbers";
            if (token.is_array())
                FailCast(path_, "expected " + what + ", got an array of " + std::to_string(token.size()));
            Expected(what.c_str(), token);
        }
        for (size_t i = 0; i < N; ++i) {
            PathScope scope(path_, i);
            out[i] = Float(token[i]);
        }
    }

    void Plain(const Json& token, const FieldSlot& slot) {
        if (!settings_.converters.empty()) {
            const std::type_info& type = TypeOfSlot(slot);
            if (const JsonConverter* c = SettingsConverter(settings_, type)) {
                Guarded(path_, [&] { c->ReadJson(token, type, slot.value, serializer_); });
                return;
            }
        }
        void* v = slot.value;
        switch (slot.kind) {
            case FieldKind::Bool:
                if (!token.is_boolean()) Expected("true or false", token);
                *static_cast<bool*>(v) = token.get<bool>();
                return;
            case FieldKind::Int:
                *static_cast<int*>(v) = static_cast<int>(Integer(token, INT_MIN, INT_MAX, "an int"));
                return;
            case FieldKind::Float:
                *static_cast<float*>(v) = Float(token);
                return;
            case FieldKind::Double:
                *static_cast<double*>(v) = Real(token, DBL_MAX, "a double");
                return;
            case FieldKind::String:
                if (!token.is_string()) Expected("a string", token);
                *static_cast<std::string*>(v) = token.get<std::string>();
                return;
            case FieldKind::Vector2: {
                float f[2];
                Floats(token, f);
                *static_cast<Vector2*>(v) = {f[0], f[1]};
                return;
            }
            case FieldKind::Vector3: {
                float f[3];
                Floats(token, f);
                *static_cast<Vector3*>(v) = {f[0], f[1], f[2]};
                return;
            }
            case FieldKind::Vector4: {
                float f[4];
                Floats(token, f);
                *static_cast<Vector4*>(v) = {f[0], f[1], f[2], f[3]};
                return;
            }
            case FieldKind::Quaternion: {
                float f[4];
                Floats(token, f);
                *static_cast<Quaternion*>(v) = {f[0], f[1], f[2], f[3]};
                return;
            }
            case FieldKind::Color: {
                float f[4];
                Floats(token, f);
                *static_cast<Color*>(v) = {f[0], f[1], f[2], f[3]};
                return;
            }
            case FieldKind::Enum:
                Enum(token, slot);
                return;
            case FieldKind::Ref:
                FailOperation(path_, "a reference to a scene object has no save-game form");
            case FieldKind::Actions:
                FailOperation(path_, "an action list has no save-game form");
            case FieldKind::List:
                List(token, slot);
                return;
            case FieldKind::Record: {
                const RecordOps& ops = slot.Record();
                if (!token.is_object()) Expected("an object", token);
                CheckOwnType(token, *ops.type);
                Members(token, v, ops.fields, *ops.type);
                return;
            }
        }
    }

    void Enum(const Json& token, const FieldSlot& slot) {
        const EnumOps& ops = slot.Enum();
        if (token.is_string()) {
            const auto& s = token.get_ref<const std::string&>();
            for (const EnumName& e : ops.names())
                if (s == e.name) {
                    ops.set(slot.value, e.value);
                    return;
                }
            if (ops.names().empty()) Expected("an integer", token);
            FailCast(path_, "\"" + s + "\" is not a name of " + TypeName::Of(*ops.type));
        }
        const std::string what = "an integer of " + TypeName::Of(*ops.type);
        ops.set(slot.value, Integer(token, ops.min, ops.max, what.c_str()));
    }

    void List(const Json& token, const FieldSlot& slot) {
        const ListOps& ops = slot.List();
        const Json* values = &token;
        bool wrapped = false;
        if (token.is_object() && token.contains(kValuesKey)) {
            wrapped = true;
            for (const auto& member : token.items())
                if (member.key() != kTypeKey && member.key() != kValuesKey)
                    FailFormat(path_, "unknown member \"" + member.key() + "\" in a collection (it has \"" +
                                          kTypeKey + "\" and \"" + kValuesKey + "\")");
            const std::string expected = ops.typeName() + kCollectionAssembly;
            if (Honours()) {
                auto t = token.find(kTypeKey);
                if (t == token.end()) {
                    if (RequiresNames())
                        FailFormat(path_, std::string("missing \"") + kTypeKey + "\" (expected \"" +
                                              expected + "\")");
                } else {
                    PathScope scope(path_, kTypeKey);
                    if (!t->is_string()) Expected("a string", *t);
                    if (t->get_ref<const std::string&>() != expected)
                        FailCast(path_, "\"" + t->get<std::string>() + "\" is not the field's type \"" +
                                            expected + "\"");
                }
            }
            values = &token[kValuesKey];
        } else if (token.is_object() && token.contains(kTypeKey)) {
            // A collection written with type names that lost its elements, not a record in the wrong
            // place.
            FailFormat(path_, std::string("missing \"") + kValuesKey + "\" in a collection (it has \"" +
                                  kTypeKey + "\" and \"" + kValuesKey + "\")");
        } else if (token.is_array() && RequiresNames()) {
            FailFormat(path_, std::string("missing \"") + kTypeKey +
                                  "\": with type names a collection is {\"" + kTypeKey + "\": \"" +
                                  ops.typeName() + kCollectionAssembly + "\", \"" + kValuesKey +
                                  "\": [...]}");
        }
        PathScope valuesScope(path_, wrapped ? kValuesKey : nullptr);
        if (!values->is_array()) Expected("an array", *values);
        const size_t n = values->size();
        ops.resize(slot.value, n);
        for (size_t i = 0; i < n; ++i) {
            PathScope scope(path_, i);
            element_ = &(*values)[i];
            ops.visit(slot.value, i, *this);
        }
        element_ = nullptr;
    }

    // The registered type a "$type" member names.
    const SerializableTypes::Entry& Named(const Json& typeToken) {
        PathScope scope(path_, kTypeKey);
        if (!typeToken.is_string()) Expected("a string", typeToken);
        const auto& name = typeToken.get_ref<const std::string&>();
        const SerializableTypes::Entry* entry = SerializableTypes::Find(name);
        if (!entry)
            FailFormat(path_, "unknown type \"" + name +
                                  "\" (types are registered with SerializableTypes::Register)");
        return *entry;
    }

    // The "$type" member when names are honoured; a missing one fails when they are required.
    const Json* TypeToken(const Json& object) {
        if (!Honours()) return nullptr;
        auto t = object.find(kTypeKey);
        if (t != object.end()) return &*t;
        if (RequiresNames())
            FailFormat(path_, std::string("missing \"") + kTypeKey +
                                  "\" (written with type names, every object has one)");
        return nullptr;
    }

    // A record held by value is exactly its declared type.
    void CheckOwnType(const Json& object, const std::type_info& type) {
        const Json* t = TypeToken(object);
        if (!t) return;
        const SerializableTypes::Entry& entry = Named(*t);
        if (*entry.type != type)
            FailCast(path_, "\"" + entry.name + "\" cannot be read into the field's " + TypeName::Of(type));
    }

    void Members(const Json& object, void* record, void (*fields)(void*, Reflector&),
                 const std::type_info& type) {
        const auto& members = object.get_ref<const Json::object_t&>();
        levels_.push_back({&members, std::vector<bool>(members.size(), false)});
        try {
            fields(record, *this);
        } catch (...) {
            levels_.pop_back();
            throw;
        }
        std::vector<bool> read = std::move(levels_.back().read);
        levels_.pop_back();
        if (settings_.unknownMembers == UnknownMemberHandling::Ignore) return;
        size_t i = 0;
        for (const auto& member : members) {
            if (!read[i++] && member.first != kTypeKey) {
                NameList names;
                fields(record, names);
                FailFormat(path_, "unknown member \"" + member.first + "\" (" + TypeName::Of(type) +
                                      "'s fields: " + (names.text.empty() ? "none" : names.text) + ")");
            }
        }
    }

    void Extra(const Json& token, const ExtraSlot& slot) {
        if (slot.kind == ExtraKind::Converted) {
            const JsonConverter& c = ConverterOf(settings_, slot, path_);
            Guarded(path_, [&] { c.ReadJson(token, *slot.Converted().type, slot.value, serializer_); });
            return;
        }
        const OwnedOps& ops = slot.Owned();
        if (token.is_null()) {
            ops.reset(slot.value, nullptr);
            return;
        }
        if (!token.is_object()) Expected("an object or null", token);
        void* record = nullptr;
        const std::type_info* held = ops.type;
        if (const Json* t = TypeToken(token)) {
            const SerializableTypes::Entry& entry = Named(*t);
            record = entry.MakeAs(*ops.type);
            if (!record)
                FailCast(path_, "\"" + entry.name + "\" cannot be held as the field's " +
                                    TypeName::Of(*ops.type) +
                                    " (register it with SerializableTypes::Register<" +
                                    TypeName::Of(*entry.type) + ", " + TypeName::Of(*ops.type) + ">)");
            held = entry.type;
        } else {
            record = ops.make();
            if (!record)
                FailFormat(path_, "the field holds an abstract " + TypeName::Of(*ops.type) +
                                      ": the object needs a \"" + kTypeKey + "\"");
        }
        // Owned from here on, so a failure below frees it with the value being built.
        ops.reset(slot.value, record);
        Members(token, record, ops.fields, *held);
    }

    const JsonSerializer& serializer_;
    const JsonSerializerSettings& settings_;
    Path path_;
    std::vector<Level> levels_;
    const Json* element_ = nullptr;
};

// ---- Parsing ---------------------------------------------------------------------------------------

// Follows the parser through the text: the path of the value being parsed (for messages), repeated
// keys and the nesting limit.
class ParseWatch {
public:
    bool Event(int depth, nlohmann::json::parse_event_t event, Json& parsed) {
        using E = nlohmann::json::parse_event_t;
        switch (event) {
            case E::object_start:
            case E::array_start:
                BeginValue();
                if (depth >= kMaxDepth)
                    throw Base::FormatException(Text() + ": nesting deeper than " +
                                                std::to_string(kMaxDepth));
                frames_.push_back({event == E::array_start, 0, {}, {}});
                break;
            case E::object_end:
            case E::array_end:
                frames_.pop_back();
                break;
            case E::key: {
                Frame& f = frames_.back();
                const auto& key = parsed.get_ref<const std::string&>();
                if (!f.keys.insert(key).second)
                    throw Base::FormatException(Text(false) + ": the key \"" + key + "\" appears twice");
                f.key = key;
                f.hasKey = true;
                break;
            }
            case E::value:
                BeginValue();
                break;
        }
        return true;
    }

    // The path of the value being parsed; without the innermost key, the path of its object.
    std::string Text(bool innermostKey = true) const {
        std::string out = "$";
        for (size_t i = 0; i < frames_.size(); ++i) {
            const Frame& f = frames_[i];
            if (f.array) {
                if (f.count > 0) out += '[' + std::to_string(f.count - 1) + ']';
            } else if (f.hasKey && (innermostKey || i + 1 < frames_.size())) {
                AppendName(out, f.key);
            }
        }
        return out;
    }

private:
    struct Frame {
        bool array;
        size_t count;
        std::string key;
        std::unordered_set<std::string> keys;
        bool hasKey = false;
    };
    void BeginValue() {
        if (!frames_.empty() && frames_.back().array) ++frames_.back().count;
    }
    std::vector<Frame> frames_;
};

}  // namespace

Json JsonSerializer::Parse(std::string_view text) const {
    ParseWatch watch;
    try {
        return Json::parse(text.begin(), text.end(),
                           [&watch](int depth, nlohmann::json::parse_event_t event, Json& parsed) {
                               return watch.Event(depth, event, parsed);
                           });
    } catch (const nlohmann::json::exception& e) {
        // Parse errors, and also numbers too large for a double (out_of_range 406), which the
        // parser throws even when asked not to.
        std::string what = e.what();
        // Drop nlohmann's "[json.exception.parse_error.101] " tag; keep "parse error at line 1, ...".
        if (auto end = what.find("] "); what.rfind("[json.exception", 0) == 0 && end != std::string::npos)
            what.erase(0, end + 2);
        throw Base::FormatException(watch.Text() + ": not valid JSON: " + what);
    }
}

std::string JsonSerializer::Dump(const Json& token) const {
    return settings_.formatting == Formatting::Indented ? token.dump(2) : token.dump();
}

const char* JsonSerializer::KindName(const Json& token) {
    switch (token.type()) {
        case Json::value_t::null:
        case Json::value_t::discarded:
            return "null";
        case Json::value_t::boolean:
            return "a boolean";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float:
            return "a number";
        case Json::value_t::string:
            return "a string";
        case Json::value_t::array:
            return "an array";
        case Json::value_t::object:
            return "an object";
        case Json::value_t::binary:
            return "binary data";
    }
    return "a value";
}

Json JsonSerializer::Write(const JsonRoot& root) const {
    Writer writer(*this);
    return writer.Root(root);
}

void JsonSerializer::Read(const Json& token, const JsonRoot& root) const {
    Reader reader(*this);
    reader.Root(token, root);
}

}  // namespace Engine
