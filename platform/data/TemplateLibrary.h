#pragma once
// TemplateLibrary: the level templates of one World (files under assets/, e.g. "templates/bead"),
// each loaded once and kept as an object tree that never wakes and that lookups never find: the
// trees hang under an inactive holder object kept across scene loads. A template's root is what
// Ref<GameObject> template fields hold and what Instantiate copies.
//
// The library is an engine module of the World, added on first use.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/data/JsonDocument.h"
#include "platform/data/SceneFileError.h"
#include "platform/engine/EngineModule.h"

namespace Engine {

class GameObject;
class Transform;
class World;

// A chain of templates loading templates too deep to follow. The readers of the chain's files pass
// it on as it is (each would otherwise add a copy of the chain's message); the file outside the
// chain says where it begins.
class TemplateChainError : public SceneFileError {
public:
    using SceneFileError::SceneFileError;
};

class TemplateLibrary final : public EngineModule {
public:
    static TemplateLibrary& Of(World& world);
    // The library of the current world.
    static TemplateLibrary& Current();

    // Templates that load templates (instances, template fields) form a chain; one deeper than a
    // file may nest its objects is refused rather than run the stack out.
    static constexpr size_t kMaxChain = JsonDocument::kMaxDepth;

    // The root of the template at path, loaded on first use. Throws SceneFileError when the file is
    // missing or does not fit, and TemplateChainError (naming the chain) when loading it would make
    // the chain of templates being loaded longer than kMaxChain. While a template is being loaded
    // its root already exists, so fields of the template may refer to the template itself.
    GameObject* Get(std::string_view path);
    // How many templates are being loaded, one inside another, right now.
    size_t ChainDepth() const { return chain_.size(); }
    // True while the template at path is being loaded (an instance of it now would be a cycle).
    bool IsLoading(std::string_view path) const;
    // The path of a template root, or nullptr (saving writes template references by path).
    const std::string* PathOf(const GameObject* root) const;
    // True for objects inside a template's tree.
    bool Contains(const GameObject* object) const;
    // True for the inactive object that holds the templates.
    bool IsHolder(const GameObject* object) const;
    bool HidesFromLookups(const GameObject& root) const override { return IsHolder(&root); }
    // Forgets and destroys every template (tools; tests that rewrite template files).
    void Clear();

    size_t Count() const { return entries_.size(); }

private:
    struct Entry {
        Ref<GameObject> root;
        bool loading = false;
    };
    Transform* Holder();

    std::map<std::string, Entry, std::less<>> entries_;
    std::vector<std::string> chain_;  // the templates being loaded, outermost first
    Ref<GameObject> holder_;
};

}  // namespace Engine
