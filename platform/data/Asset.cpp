/*
 * Names an asset by a view into its path, valid until SetPath or destruction.
 */
#include "platform/data/Asset.h"

namespace Engine {

Asset::~Asset() = default;

std::string_view Asset::Name() const {
    std::string_view p = path_;
    size_t slash = p.rfind('/');
    return slash == std::string_view::npos ? p : p.substr(slash + 1);
}

}  // namespace Engine
