/*
 * Loads template files on demand and keeps each one's root in a map keyed by normalized path. Get
 * answers from the map while the root is alive; otherwise it reads the file under the inactive
 * holder, and a template met during that read comes back into Get. The chain of paths being loaded
 * follows this recursion and limits its depth.
 */
#include "platform/data/TemplateLibrary.h"

#include <filesystem>
#include <memory>

#include "platform/data/SceneFileError.h"
#include "platform/data/SceneReader.h"
#include "platform/engine/World.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Lifetime.h"
#include "platform/scene/Transform.h"
#include "platform/system/Resources.h"

namespace Engine {

TemplateLibrary& TemplateLibrary::Of(World& world) {
    if (auto* lib = world.GetModule<TemplateLibrary>()) return *lib;
    return *static_cast<TemplateLibrary*>(world.AddModule(std::make_unique<TemplateLibrary>()));
}

TemplateLibrary& TemplateLibrary::Current() {
    return Of(World::Current());
}

Transform* TemplateLibrary::Holder() {
    // Once the holder has been destroyed this yields null, and a new one is made.
    if (GameObject* h = holder_.Get()) return h->GetTransform();
    // Inactive, so nothing under it wakes or is found; kept across loads, so templates load once.
    GameObject* h = GameObject::Create("Templates");
    h->SetActive(false);
    DontDestroyOnLoad(h);
    holder_ = h;
    return h->GetTransform();
}

namespace {

// "templates//bead" and "templates/./bead" name the same file; one key keeps it loaded once.
std::string Normal(std::string_view path) {
    // Works on the text alone, without touching the disk. A path that shrinks to nothing useful,
    // such as "a/..", is kept as given.
    std::string n = std::filesystem::path(std::string(path)).lexically_normal().generic_string();
    return n.empty() || n == "." ? std::string(path) : n;
}

}  // namespace

namespace {

// "a -> b -> c", with the middle of a long chain left out.
std::string ChainText(const std::vector<std::string>& chain, const std::string& next) {
    std::vector<std::string> all = chain;
    all.push_back(next);
    std::string out;
    constexpr size_t kEnds = 4;
    for (size_t i = 0; i < all.size(); ++i) {
        // Up to 9 names are written in full. With 12, the first 4 are followed by "... (4 more)",
        // then i becomes 7 and the loop's increment resumes at index 8, the first of the last 4.
        if (all.size() > 2 * kEnds + 1 && i == kEnds) {
            out += " -> ... (" + std::to_string(all.size() - 2 * kEnds) + " more)";
            i = all.size() - kEnds - 1;
            continue;
        }
        out += (i ? " -> " : "") + all[i];
    }
    return out;
}

}  // namespace

GameObject* TemplateLibrary::Get(std::string_view given) {
    std::string path = Normal(given);
    auto it = entries_.find(path);
    if (it != entries_.end()) {
        if (GameObject* root = it->second.root.Get()) return root;
        entries_.erase(it);  // destroyed by someone: load it again
    }
    // Checked after the map, so a template already loaded or loading never counts against the
    // limit. A chain of exactly kMaxChain still passes.
    if (chain_.size() >= kMaxChain)
        throw TemplateChainError("template '" + path + "' would make a chain of " +
                                 std::to_string(chain_.size() + 1) +
                                 " templates that load templates, deeper than the " +
                                 std::to_string(kMaxChain) + " allowed: " + ChainText(chain_, path));
    std::string error;
    std::optional<std::string> file = Resources::Find(path, ResourceKinds::Template, &error);
    std::optional<std::string> text = file ? Resources::ReadFile(*file, &error) : std::nullopt;
    if (!text) throw SceneFileError(error);
    std::string label = Resources::Label(path, *file);
    // The reference outlives nested Get calls, because inserting or erasing other keys leaves a
    // map's elements in place.
    Entry& entry = entries_[path];
    entry.loading = true;
    chain_.push_back(path);
    try {
        // The root goes straight into the entry, which is how a nested Get for the same path can
        // find it before the read ends.
        SceneReader::ReadTemplate(*text, label, Holder(), entry.root);
    } catch (...) {
        chain_.pop_back();
        // Without this the failed entry would stay marked as loading; erased, the next Get reads
        // the file afresh.
        entries_.erase(path);
        throw;
    }
    chain_.pop_back();
    entry.loading = false;
    return entry.root.Get();
}

bool TemplateLibrary::IsLoading(std::string_view path) const {
    auto it = entries_.find(Normal(path));
    return it != entries_.end() && it->second.loading;
}

const std::string* TemplateLibrary::PathOf(const GameObject* root) const {
    if (!root) return nullptr;
    // A linear search by live root. The result points at the map's own key, so it lasts only as
    // long as that entry.
    for (const auto& [path, e] : entries_)
        if (e.root.Get() == root) return &path;
    return nullptr;
}

bool TemplateLibrary::IsHolder(const GameObject* object) const {
    return object && object == holder_.Get();
}

bool TemplateLibrary::Contains(const GameObject* object) const {
    GameObject* h = holder_.Get();
    return object && h && object != h && object->GetTransform()->IsChildOf(h->GetTransform());
}

void TemplateLibrary::Clear() {
    // The holder itself stays and takes the templates loaded next.
    for (auto& [path, e] : entries_)
        if (GameObject* root = e.root.Get()) DestroyImmediate(root);
    entries_.clear();
}

}  // namespace Engine
