#pragma once
// SceneReferenceResolver: the references of one scene or template file, resolved once the whole
// file exists: paths to objects ("Level/Player", "../Stick", "Row[2]#1"), template roots and
// actions' targets with their arguments checked against the method. Looking a name up under an
// object with many children goes through a table built once per object. Internal to platform/.

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/data/ReferencePath.h"
#include "platform/data/internal/PendingReference.h"

namespace Engine {

class GameObject;
class SceneFileReader;

class SceneReferenceResolver {
public:
    explicit SceneReferenceResolver(const SceneFileReader& file);

    void Add(PendingReference p) { pending_.push_back(std::move(p)); }
    // Resolves every reference added so far; throws SceneFileError at the first that does not fit.
    void ResolveAll();

private:
    struct ChildTable {
        std::vector<GameObject*> children;
        std::unordered_map<std::string_view, std::vector<GameObject*>> byName;
        bool indexed = false;
    };
    void ResolveOne(const PendingReference& p);
    GameObject* FindPath(const PendingReference& p, const ReferencePath& rp);
    GameObject* Match(const GameObject* owner, const ReferencePath::Segment& seg, const PendingReference& p,
                      const std::string& where);
    ChildTable& TableOf(const GameObject* owner);

    const SceneFileReader& file_;
    std::vector<PendingReference> pending_;
    std::unordered_map<const GameObject*, ChildTable> tables_;
};

}  // namespace Engine
