/*
 * Turns a value into a Json tree by walking its field list. Writer is handed to each record's
 * fields function, which calls back Visit or VisitExtra; Plain or Extra builds the field's value,
 * recursing through List and Object, and Emit stores it. The recursion shares a path for error
 * messages, a stack of the objects being filled, and one holding place for nameless list elements.
 * WriteFields makes a new Writer per call, so a converter that calls the serializer again starts
 * with its own state.
 */
#include "platform/serialization/internal/JsonFieldWriter.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <typeinfo>
#include <vector>

#include "base/ArgumentException.h"
#include "base/FloatText.h"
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

class Writer final : public Reflector {
public:
    explicit Writer(const JsonSerializer& serializer)
        : serializer_(serializer), settings_(serializer.Settings()) {}

    // The root value is returned straight from Plain or Extra without passing Emit, so it needs
    // neither a name nor an open record.
    Json Root(const JsonRoot& root) { return root.IsExtra() ? Extra(root.Extra()) : Plain(root.Plain()); }

protected:
    void Visit(const char* name, const FieldSlot& slot) override {
        // The scope stays open through Emit, so a refused name is reported at the field's own
        // path.
        PathScope scope(path_, name);
        Emit(name, Plain(slot));
    }
    void VisitExtra(const char* name, const ExtraSlot& slot) override {
        PathScope scope(path_, name);
        Emit(name, Extra(slot));
    }

private:
    bool AllNames() const { return settings_.typeNameHandling == TypeNameHandling::All; }

    // A null name marks a list element, left in element_ for List to collect; a named value goes
    // into the innermost open object. The contains check is needed because emplace would silently
    // keep the first of two equal names. A type name stored by Object counts as a name already
    // taken.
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
        // JSON has no literal for these, and nlohmann would dump them as null, so they become
        // strings.
        if (std::isnan(d)) return "NaN";
        if (std::isinf(d)) return d > 0 ? "Infinity" : "-Infinity";
        return d;
    }
    // The float's shortest text read as a double, so the file shows the number the float was set to.
    Json Number(float f) const {
        if (!std::isfinite(f)) return Number(double(f));
        return Base::FloatText::DecimalValue(f);
    }
    Json Floats(std::initializer_list<float> values) const {
        Json a = Json::array();
        for (float f : values)
            a.push_back(Number(f));
        return a;
    }

    Json Plain(const FieldSlot& slot) {
        // Settings converters are asked before the switch, so they can replace the form of any
        // kind, even one that is refused below. The first match writes the whole value and its
        // result is not wrapped or named here.
        if (!settings_.converters.empty()) {
            const std::type_info& type = TypeOfSlot(slot);
            if (const JsonConverter* c = SettingsConverter(settings_, type))
                return CallAddingPath(path_, [&] { return c->WriteJson(slot.value, type, serializer_); });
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
                // Checked while the path is known; otherwise nlohmann's dump would throw on the
                // bad bytes later, without saying which field held them.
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
                // A record held by value is exactly its declared type, so only All names it; Auto
                // has nothing to add.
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
            // Reset first, so an element for which visit emits nothing is written as null. A
            // nested list uses the same element_, but it has finished before Emit stores its
            // result here: for [[1],[2]] the inner 1 is moved out before [1] is put in.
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
        // Fields emitted from here on land in this object, until a nested record pushes its own.
        // The pointer refers to a local, so it is popped on both the normal and the throwing exit.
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
            return CallAddingPath(
                path_, [&] { return c.WriteJson(slot.value, *slot.Converted().type, serializer_); });
        }
        const OwnedOps& ops = slot.Owned();
        void* record = ops.get(slot.value);
        // An empty owner is written as null; this must come before dynamicType, which needs a
        // record to inspect.
        if (!record) return nullptr;
        const std::type_info& held = ops.dynamicType(record);
        // Under Auto, a field declared as a base and holding a derived record is named, while one
        // holding exactly the base is not. Under None neither is.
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

}  // namespace

Json WriteFields(const JsonSerializer& serializer, const JsonRoot& root) {
    Writer writer(serializer);
    return writer.Root(root);
}

}  // namespace Engine::JsonSerialization
