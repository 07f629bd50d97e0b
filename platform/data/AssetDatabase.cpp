/*
 * Turns an asset type and a path into a live asset, loading it on first request and reusing it
 * while it lives. Find can load only types given to RegisterLoader beforehand; AddAs enters an
 * existing asset under its own path, which needs no loader. The table records ids and owns
 * nothing, so lifetime is decided elsewhere, or by KeepOwned, which holds an asset until the
 * program exits.
 */
#include "platform/data/AssetDatabase.h"

#include <exception>
#include <filesystem>
#include <map>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/core/Log.h"
#include "platform/scene/Component.h"

namespace Engine {

namespace {

struct LoaderEntry {
    std::string name;
    AssetDatabase::Loader load;
};

struct Database {
    std::map<std::type_index, LoaderEntry> loaders;
    // Keyed by type as well as path, so assets of two types may share one path.
    std::map<std::pair<std::type_index, std::string>, ObjectId, std::less<>> found;
};

Database& Db() {
    static Database db;
    return db;
}

// Made on first Keep, after the object table exists, so it is torn down before that table.
std::vector<std::unique_ptr<Asset>>& Owned() {
    static std::vector<std::unique_ptr<Asset>> owned;
    return owned;
}

}  // namespace

void AssetDatabase::RegisterLoader(const std::type_info& type, std::string typeName, Loader loader) {
    // Registering a type again replaces its loader; assets already found stay cached.
    Db().loaders[std::type_index(type)] = {std::move(typeName), std::move(loader)};
}

bool AssetDatabase::HasLoader(const std::type_info& type) {
    return Db().loaders.count(std::type_index(type)) != 0;
}

std::string AssetDatabase::TypeName(const std::type_info& type) {
    auto it = Db().loaders.find(std::type_index(type));
    return it != Db().loaders.end() ? it->second.name : ShortTypeName(type.name());
}

Asset* AssetDatabase::Find(const std::type_info& type, std::string_view given, std::string* error) {
    auto fail = [&](std::string reason) -> Asset* {
        if (error) *error = std::move(reason);
        return nullptr;
    };
    if (given.empty()) return fail("an asset path cannot be empty");
    // "sounds//click" and "sounds/./click" are one asset.
    std::string path = std::filesystem::path(std::string(given)).lexically_normal().generic_string();
    // A path such as "sounds/.." normalises to "."; the caller's own text is put back so that the
    // loader and the messages get that instead.
    if (path.empty() || path == ".") path = std::string(given);
    Database& db = Db();
    std::type_index key(type);
    auto cached = db.found.find(std::make_pair(key, path));
    if (cached != db.found.end()) {
        // The id of a dead asset resolves to null; its entry is then dropped and the loader runs
        // again.
        if (Object* o = Object::FromId(cached->second)) return static_cast<Asset*>(o);
        db.found.erase(cached);
    }
    auto it = db.loaders.find(key);
    if (it == db.loaders.end())
        return fail("no loader for assets of type " + TypeName(type) +
                    " (its module registers one with AssetDatabase::RegisterLoader)");
    Asset* asset = nullptr;
    // A throwing loader becomes an ordinary failure, with the exception's message passed on in the
    // error text.
    try {
        asset = it->second.load(path);
    } catch (const std::exception& e) {
        return fail(it->second.name + " '" + std::string(path) + "' could not be loaded: " + e.what());
    } catch (...) {
        return fail(it->second.name + " '" + std::string(path) + "' could not be loaded");
    }
    if (!asset) return fail("no " + it->second.name + " asset at '" + std::string(path) + "'");
    // Recorded only on success, so a failed path is tried again at the next request.
    db.found[std::make_pair(key, path)] = asset->Id();
    return asset;
}

Asset* AssetDatabase::LoadLogged(const std::type_info& type, std::string_view path) {
    std::string error;
    Asset* a = Find(type, path, &error);
    if (!a) Log::Error("AssetDatabase: " + error);
    return a;
}

void AssetDatabase::AddAs(const std::type_info& type, Asset* asset) {
    if (!asset) return;
    if (asset->Path().empty()) {
        Log::Warning("AssetDatabase::Add: an asset without a path cannot be found; give it one with SetPath");
        return;
    }
    Db().found[std::make_pair(std::type_index(type), asset->Path())] = asset->Id();
}

void AssetDatabase::KeepOwned(std::unique_ptr<Asset> asset) {
    Owned().push_back(std::move(asset));
}

}  // namespace Engine
