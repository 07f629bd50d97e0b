#include "platform/system/Resources.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/Log.h"

namespace Engine {

namespace fs = std::filesystem;

namespace {

std::string& RootSlot() {
    static std::string root = [] {
        if (const char* env = std::getenv("BR_ASSETS"); env && *env) return std::string(env);
#ifdef BR_ASSETS_DIR
        return std::string(BR_ASSETS_DIR);
#else
        return std::string("assets");
#endif
    }();
    return root;
}

bool Climbs(std::string_view path) {
    fs::path p{std::string(path)};
    if (p.is_absolute()) return true;
    for (const auto& part : p)
        if (part == "..") return true;
    return false;
}

}  // namespace

const std::string& Resources::Root() {
    return RootSlot();
}
void Resources::SetRoot(std::string root) {
    RootSlot() = std::move(root);
}

std::optional<std::string> Resources::Find(std::string_view path) {
    if (path.empty() || Climbs(path)) return std::nullopt;
    fs::path full = fs::path(Root()) / std::string(path);
    std::error_code ec;
    if (fs::is_regular_file(full, ec)) return full.string();  // given with its extension
    fs::path dir = full.parent_path();
    std::string stem = full.filename().string();
    if (!fs::is_directory(dir, ec)) return std::nullopt;
    // Several files may share the stem; take the first in name order so the answer is stable.
    std::optional<std::string> best;
    for (const auto& e : fs::directory_iterator(dir, ec)) {
        if (!e.is_regular_file(ec) || e.path().stem().string() != stem) continue;
        std::string candidate = e.path().string();
        if (!best || candidate < *best) best = candidate;
    }
    return best;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    std::optional<std::string> file = Find(path);
    if (!file) return std::nullopt;
    std::ifstream in(*file, std::ios::binary);
    if (!in) {
        Log::Error("resource " + std::string(path) + ": cannot open " + *file);
        return std::nullopt;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace Engine
