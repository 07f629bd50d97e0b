#pragma once
// SceneFileReader: builds the objects of one scene or template file (names, tags, layers, poses,
// components and their fields, children, template instances), then has the file's references
// resolved; on any fault it destroys what it built and throws SceneFileError naming the file, the
// object path and the field. Internal to platform/: SceneReader is its public face.

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/data/JsonDocument.h"
#include "platform/data/SceneFileError.h"
#include "platform/data/internal/PendingReference.h"
#include "platform/data/internal/SceneFieldReader.h"
#include "platform/data/internal/SceneFileText.h"
#include "platform/data/internal/SceneReferenceResolver.h"

namespace Engine {

class Component;
struct ComponentType;
class GameObject;
class Transform;

class SceneFileReader {
public:
    SceneFileReader(const std::string& label, Transform* rootParent)
        : label_(label), rootParent_(rootParent), fields_(*this), references_(*this) {}

    std::vector<GameObject*> Scene(std::string_view text);
    void Template(std::string_view text, Ref<GameObject>& root);

    // Message helpers: "<file>: <context>: <reason>".
    [[noreturn]] void Fail(const std::string& context, const std::string& reason) const {
        throw SceneFileError(label_ + ": " + (context.empty() ? "" : context + ": ") + reason);
    }
    std::string ObjectContext() const { return "object " + SceneFileText::Quote(BuildingPath()); }
    std::string ComponentContext(const std::string& type) const {
        return ObjectContext() + ", component " + SceneFileText::Quote(type);
    }
    std::string PathOf(const GameObject* o) const;
    std::string RefContext(const PendingReference& p) const {
        std::string c = "object " + SceneFileText::Quote(PathOf(p.origin));
        if (p.component) c += ", component " + SceneFileText::Quote(*p.component);
        return c + ", field " + SceneFileText::Quote(p.field);
    }

    GameObject* Building() const { return building_; }
    void AddPending(PendingReference p) { references_.Add(std::move(p)); }
    const std::string& Label() const { return label_; }
    // The file's root objects so far, and the transform they hang under (the template holder, or
    // nullptr for a scene).
    const std::vector<GameObject*>& Roots() const { return roots_; }
    Transform* RootParent() const { return rootParent_; }

private:
    void Parse(std::string_view text);
    void CheckTopKeys(JsonDocument::Value top, std::string_view wanted, std::string_view other);
    GameObject* BuildObject(JsonDocument::Value node, Transform* parent, size_t indexInParent);
    void ReadObjectKeys(JsonDocument::Value node, GameObject* o, bool instance);
    void ReadComponents(JsonDocument::Value list, GameObject* o, bool instance);
    void ReadComponent(JsonDocument::Value node, GameObject* o, bool instance,
                       std::vector<const ComponentType*>& seen);
    void ReadFields(Component* c, JsonDocument::Value node);
    void Cleanup();
    std::string BuildingPath() const;

    std::string label_;
    Transform* rootParent_;
    Ref<GameObject>* templateRoot_ = nullptr;
    JsonDocument doc_;
    SceneFieldReader fields_;
    std::vector<GameObject*> roots_;
    std::vector<ObjectId> rootIds_;
    std::vector<std::string_view> names_;  // path of the object being built
    GameObject* building_ = nullptr;
    SceneReferenceResolver references_;
};

}  // namespace Engine
