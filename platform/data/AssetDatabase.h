#pragma once
// AssetDatabase: finds assets by type and path for scene files and code. Each module registers a
// loader per asset type it makes (the drawing module: Material, Texture, Sprite; audio: AudioClip):
//
//     AssetDatabase::RegisterLoader<Material>("Material", [](const std::string& path) -> Asset* {
//         return Material::Load(path);  // nullptr when there is none; may throw with the reason
//     });
//
// A loader keeps what it makes alive (its own cache, or AssetDatabase::Keep). The database remembers
// each asset it found by (type, path), so a path is loaded once while the asset lives. Loaders and
// cache are process-wide, like the types they serve.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>

#include "platform/data/Asset.h"

namespace Engine {

class AssetDatabase {
public:
    using Loader = std::function<Asset*(const std::string& path)>;

    template <class T>
    static void RegisterLoader(std::string typeName, Loader loader) {
        static_assert(std::is_base_of_v<Asset, T>, "assets derive from Asset");
        RegisterLoader(typeid(T), std::move(typeName), std::move(loader));
    }
    static void RegisterLoader(const std::type_info& type, std::string typeName, Loader loader);
    static bool HasLoader(const std::type_info& type);

    // The asset of type T at path, or nullptr (the reason is logged).
    template <class T>
    static T* Load(std::string_view path) {
        return dynamic_cast<T*>(LoadLogged(typeid(T), path));
    }
    // The asset of the exact type at path, loading it on first use; nullptr with the reason in error
    // (never throws: a loader's exception becomes the reason).
    static Asset* Find(const std::type_info& type, std::string_view path, std::string* error);

    // Makes an asset made in code findable by its type and path (not owned).
    template <class T>
    static T* Add(T* asset) {
        AddAs(typeid(T), asset);
        return asset;
    }
    // The database owns the asset for the rest of the run; it is findable by its type and path.
    template <class T>
    static T* Keep(std::unique_ptr<T> asset) {
        T* raw = asset.get();
        KeepOwned(std::unique_ptr<Asset>(asset.release()));
        return Add(raw);
    }

    // The registered name of an asset type, or its C++ name.
    static std::string TypeName(const std::type_info& type);

private:
    static Asset* LoadLogged(const std::type_info& type, std::string_view path);
    static void AddAs(const std::type_info& type, Asset* asset);
    static void KeepOwned(std::unique_ptr<Asset> asset);
};

}  // namespace Engine
