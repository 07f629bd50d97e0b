#pragma once
// Path: the JSON path of the value the serializer writes or reads, for its messages ("$",
// "$.productionIncome.upgradeCost", "$.wallets.$values[2]"), with PathScope to step in and out of
// a member or an element. Internal to platform/.

#include <string>
#include <string_view>
#include <vector>

namespace Engine::JsonSerialization {

// Appends ".name", or "['na.me']" for a name that is not a plain identifier.
void AppendName(std::string& out, std::string_view name);

// Names are the field lists' own literals, so the parts are not copied.
class Path {
public:
    void Push(const char* name) { parts_.push_back({name, 0}); }
    void Push(size_t index) { parts_.push_back({nullptr, index}); }
    void Pop() { parts_.pop_back(); }

    std::string Text() const {
        std::string out = "$";
        for (const Part& p : parts_) {
            if (p.name)
                AppendName(out, p.name);
            else
                out += '[' + std::to_string(p.index) + ']';
        }
        return out;
    }

private:
    struct Part {
        const char* name;
        size_t index;
    };
    std::vector<Part> parts_;
};

class PathScope {
public:
    PathScope(Path& path, const char* name) : path_(name ? &path : nullptr) {
        if (path_) path_->Push(name);
    }
    PathScope(Path& path, size_t index) : path_(&path) { path_->Push(index); }
    ~PathScope() {
        if (path_) path_->Pop();
    }
    PathScope(const PathScope&) = delete;
    PathScope& operator=(const PathScope&) = delete;

private:
    Path* path_;
};
}  // namespace Engine::JsonSerialization
