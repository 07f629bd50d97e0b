#pragma once
// Asset: the base of everything a scene file refers to by asset path (materials, textures, sprites,
// audio clips, particle effects, text). An asset is an engine Object, so Ref<T> fields hold it and
// read as null once it is gone; its path is the resource path without extension ("materials/bead").
// Assets are found through the AssetDatabase, where each module registers a loader per asset type.

#include <string>
#include <string_view>

#include "platform/core/Object.h"

namespace Engine {

class Asset : public Object {
public:
    ~Asset() override;

    // Resource path without extension; empty for an asset made in code and never given one.
    const std::string& Path() const { return path_; }
    // The last part of the path ("bead" for "materials/bead").
    std::string_view Name() const;

    void SetPath(std::string path) { path_ = std::move(path); }

protected:
    Asset() = default;
    explicit Asset(std::string path) : path_(std::move(path)) {}

private:
    std::string path_;
};

}  // namespace Engine
