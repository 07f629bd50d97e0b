/*
 * Fills C++ objects from a parsed JSON tree. Reader is a Reflector: a record's fields function
 * calls Visit or VisitExtra for its fields, Take finds the token, and Plain or Extra stores the
 * value, recursing through Members and List. levels_ holds the records being read, innermost last,
 * element_ the list element about to be visited, and path_ the position that error messages show.
 * Values are written as they are read, so a failure can leave the target partly filled.
 */
#include "platform/serialization/internal/JsonFieldReader.h"

#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <typeinfo>
#include <vector>

#include "base/ArgumentException.h"
#include "base/FormatException.h"
#include "base/InvalidCastException.h"
#include "base/InvalidOperationException.h"
#include "platform/data/SerializableTypes.h"
#include "platform/data/TypeName.h"
#include "platform/math/Mathf.h"
#include "platform/serialization/JsonConverter.h"
#include "platform/serialization/JsonSerializer.h"
#include "platform/serialization/internal/JsonFieldForms.h"
#include "platform/serialization/internal/JsonPath.h"
#include "platform/serialization/internal/JsonPathErrors.h"

namespace Engine::JsonSerialization {

namespace {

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
        // An absent member is not an error: the field keeps the value it had.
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
    // One record being read: its JSON members and, at the same index, whether a field asked for
    // each. Members uses the flags to find leftovers.
    struct Level {
        const Json::object_t* members;
        std::vector<bool> read;
    };

    bool Honours() const { return settings_.typeNameHandling != TypeNameHandling::None; }
    bool RequiresNames() const { return settings_.typeNameHandling == TypeNameHandling::All; }

    // The token of the next field: a member of the record being read, or the list element.
    const Json* Take(const char* name) {
        // A null name is how a list element asks for its token. element_ is cleared as it is
        // handed out, so a second nameless visit for the same element gets nothing and leaves its
        // value alone.
        if (!name) {
            const Json* t = element_;
            element_ = nullptr;
            return t;
        }
        if (levels_.empty()) return nullptr;
        Level& level = levels_.back();
        size_t i = 0;
        // A linear search, so fields may be visited in an order different from the JSON's; the
        // flag at index i belongs to the member at i.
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
        // Unsigned comes first because nlohmann's is_number_integer is true for unsigned numbers
        // too. 9223372036854775808 is one past the long long maximum, so it fails here rather than
        // turning negative in the cast.
        if (token.is_number_unsigned()) {
            auto u = token.get<unsigned long long>();
            if (u > static_cast<unsigned long long>(std::numeric_limits<long long>::max()))
                FailCast(path_, "the number " + std::to_string(u) + " is out of range for " + what);
            n = static_cast<long long>(u);
        } else if (token.is_number_integer()) {
            n = token.get<long long>();
        } else if (token.is_number_float()) {
            double d = token.get<double>();
            // A float token passes when it is whole: 3.0 reads as 3, 3.5 fails.
            if (std::trunc(d) != d)
                FailCast(path_, std::string("expected ") + what + ", got " + token.dump());
            // The bounds sit a little inside the long long range (about 9.223e18), so the cast
            // below is defined; infinity, which the trunc test lets through, stops here.
            if (!(d >= -9.2e18 && d <= 9.2e18))
                FailCast(path_, "the number " + token.dump() + " is out of range for " + what);
            n = static_cast<long long>(d);
        } else {
            Expected(what, token);
        }
        // Narrows to the caller's range: 3000000000 fits a long long but is out of range for an
        // int field.
        if (n < min || n > max)
            FailCast(path_, "the number " + std::to_string(n) + " is out of range for " + what);
        return n;
    }

    double Real(const Json& token, double limit, const char* what) const {
        if (token.is_number()) {
            double d = token.get<double>();
            // Written as a negated <= so that NaN fails as well as values too large.
            if (!(std::fabs(d) <= limit))
                FailCast(path_, "the number " + token.dump() + " is out of range for " + what);
            return d;
        }
        if (token.is_string()) {
            const auto& s = token.get_ref<const std::string&>();
            // JSON numbers cannot express these three, so they arrive as strings with this exact
            // spelling and skip the limit.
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
        // The length must match exactly: missing components are not filled in and extra ones are
        // not dropped. An array of the wrong length is reported with its length, any other token
        // with its kind.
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
        // Settings converters come before the built-in forms, even for a bool or an int. The type
        // lookup is skipped when there are none.
        if (!settings_.converters.empty()) {
            const std::type_info& type = TypeOfSlot(slot);
            if (const JsonConverter* c = SettingsConverter(settings_, type)) {
                CallAddingPath(path_, [&] { c->ReadJson(token, type, slot.value, serializer_); });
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
                // Checked before any field is written, so a wrong type name leaves the record
                // untouched.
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
            // Names match exactly, including case. An enum with no names accepts only integers, so
            // a string there is reported as the wrong kind of token rather than as an unknown
            // name.
            for (const EnumName& e : ops.names())
                if (s == e.name) {
                    ops.set(slot.value, e.value);
                    return;
                }
            if (ops.names().empty()) Expected("an integer", token);
            FailCast(path_, "\"" + s + "\" is not a name of " + TypeName::Of(*ops.type));
        }
        const std::string what = "an integer of " + TypeName::Of(*ops.type);
        // An integer has to lie within ops.min to ops.max but need not equal a named value.
        ops.set(slot.value, Integer(token, ops.min, ops.max, what.c_str()));
    }

    void List(const Json& token, const FieldSlot& slot) {
        const ListOps& ops = slot.List();
        const Json* values = &token;
        bool wrapped = false;
        // A collection comes either as a bare array or wrapped in an object that holds the array
        // under kValuesKey, beside the type name. The wrapped form is accepted in every mode; the
        // bare one fails when names are required.
        if (token.is_object() && token.contains(kValuesKey)) {
            wrapped = true;
            // Checked whatever unknownMembers says: these members belong to the wrapper, not to a
            // record.
            for (const auto& member : token.items())
                if (member.key() != kTypeKey && member.key() != kValuesKey)
                    FailFormat(path_, "unknown member \"" + member.key() + "\" in a collection (it has \"" +
                                          kTypeKey + "\" and \"" + kValuesKey + "\")");
            // The type name is compared as text with the one built from the field's own type; it
            // is not looked up in SerializableTypes.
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
        // Sized to the token before any element is read, so the indices visited below exist. If an
        // element then fails, the list already has its new length.
        ops.resize(slot.value, n);
        for (size_t i = 0; i < n; ++i) {
            PathScope scope(path_, i);
            // Set anew for every element, since Take clears it and a nested list uses the same
            // member.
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
        // With names switched off a type member is ignored, not checked, and the field's declared
        // type is read.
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
        // An exact comparison: a derived type fails as well, since a value field has room only for
        // its declared type.
        if (*entry.type != type)
            FailCast(path_, "\"" + entry.name + "\" cannot be read into the field's " + TypeName::Of(type));
    }

    void Members(const Json& object, void* record, void (*fields)(void*, Reflector&),
                 const std::type_info& type) {
        const auto& members = object.get_ref<const Json::object_t&>();
        // The new level directs named lookups to this object until it is popped; the pop on the
        // failing path keeps the stack matched with the calls.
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
            // read[i++] stands first so that the index advances for every member, kTypeKey
            // included. The type member itself is never reported as unknown, which lets data
            // written with names be read with names off.
            if (!read[i++] && member.first != kTypeKey) {
                // A second run of fields, this time with a NameList, gathers the field names for
                // the message.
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
            CallAddingPath(path_,
                           [&] { c.ReadJson(token, *slot.Converted().type, slot.value, serializer_); });
            return;
        }
        const OwnedOps& ops = slot.Owned();
        if (token.is_null()) {
            // Null empties the owner; an absent member, by contrast, never gets here and leaves
            // the old object in place.
            ops.reset(slot.value, nullptr);
            return;
        }
        if (!token.is_object()) Expected("an object or null", token);
        void* record = nullptr;
        const std::type_info* held = ops.type;
        if (const Json* t = TypeToken(token)) {
            const SerializableTypes::Entry& entry = Named(*t);
            // A null result means the named type is registered but not for this base; a name not
            // registered at all has already failed in Named.
            record = entry.MakeAs(*ops.type);
            if (!record)
                FailCast(path_, "\"" + entry.name + "\" cannot be held as the field's " +
                                    TypeName::Of(*ops.type) +
                                    " (register it with SerializableTypes::Register<" +
                                    TypeName::Of(*entry.type) + ", " + TypeName::Of(*ops.type) + ">)");
            held = entry.type;
        } else {
            // Without a name the declared type itself is built, which fails for an abstract one.
            record = ops.make();
            if (!record)
                FailFormat(path_, "the field holds an abstract " + TypeName::Of(*ops.type) +
                                      ": the object needs a \"" + kTypeKey + "\"");
        }
        // Owned from here on, so a failure below frees it with the value being built.
        ops.reset(slot.value, record);
        // ops.fields is the declared type's function whatever was created; held only names the
        // actual type in errors. Members absent from the token keep the new object's initial
        // values, not those of the object it replaced.
        Members(token, record, ops.fields, *held);
    }

    const JsonSerializer& serializer_;
    const JsonSerializerSettings& settings_;
    Path path_;
    std::vector<Level> levels_;
    const Json* element_ = nullptr;
};

}  // namespace

void ReadFields(const JsonSerializer& serializer, const Json& token, const JsonRoot& root) {
    Reader reader(serializer);
    reader.Root(token, root);
}

}  // namespace Engine::JsonSerialization
