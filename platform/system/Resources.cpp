/*
 * Turns a resource path into one file on disk and reads it. LookUp decides without logging: it
 * refuses empty and climbing paths, tries the path as given, then matches its last part against a
 * cached listing of its folder. Find adds the reporting, and LoadText hands the file it gives to
 * ReadFile. The root and the listings are process-wide and shared by these calls.
 */
#include "platform/system/Resources.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <unordered_map>
#include <vector>

#include "platform/core/Log.h"

namespace Engine {

namespace fs = std::filesystem;

namespace {

std::string& RootSlot() {
    // Chosen once, on first use: a later change of the environment variable is not seen, only
    // SetRoot changes it. An empty variable counts as unset.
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
    // Joining an absolute path to the root with "/" would discard the root altogether.
    if (p.is_absolute()) return true;
    // Compared part by part: "a/../b" is refused even though it stays inside, while a name like
    // "a..b" passes.
    for (const auto& part : p)
        if (part == "..") return true;
    return false;
}

// The regular files of one folder by stem, as read at `stamp` (the folder's modification time):
// a folder whose time moved on is read again, so files added or removed are seen.
struct Listing {
    fs::file_time_type stamp;
    std::unordered_map<std::string, std::vector<std::string>> byStem;  // file names, in name order
};

std::unordered_map<std::string, Listing>& Listings() {
    static std::unordered_map<std::string, Listing> listings;
    return listings;
}

// The listing of dir, read now when it is new or changed (or when `fresh` asks for it); nullptr
// when dir is not a folder.
const Listing* ListingOf(const fs::path& dir, bool fresh) {
    std::error_code ec;
    // Read before the folder's contents, so a file added during the reading leaves the folder
    // newer than the stamp and the next call reads it again.
    fs::file_time_type stamp = fs::last_write_time(dir, ec);
    if (ec || !fs::is_directory(dir, ec)) return nullptr;
    std::string key = dir.string();
    auto& listings = Listings();
    auto it = listings.find(key);
    if (it != listings.end() && it->second.stamp == stamp && !fresh) return &it->second;
    Listing l;
    l.stamp = stamp;
    for (const auto& e : fs::directory_iterator(dir, ec)) {
        std::error_code fileEc;
        if (!e.is_regular_file(fileEc)) continue;
        // Only the last extension is cut off: "level.json" is filed under "level", "notes.v2.txt"
        // under "notes.v2".
        l.byStem[e.path().stem().string()].push_back(e.path().filename().string());
    }
    // Directory order is unspecified; sorting makes the message about an ambiguous path the same
    // on each run.
    for (auto& [stem, names] : l.byStem)
        std::sort(names.begin(), names.end());
    // Map elements stay where they are when others are added, so the pointer holds until this
    // folder is read again or SetRoot clears the map.
    return &(listings[key] = std::move(l));
}

// A caller that passes error gets every reason; without it only faults are logged and plain
// absence stays silent.
void Report(std::string* error, const std::string& why, bool fault) {
    if (error)
        *error = why;
    else if (fault)
        Log::Error(why);
}

}  // namespace

std::string Resources::Label(std::string_view path, const std::string& file) {
    const std::string ext = fs::path(file).extension().string();
    // A path that already ends in the extension is returned as it is, so "templates/bead.json"
    // does not become "templates/bead.json.json". The size test keeps substr within range.
    if (path.size() >= ext.size() && path.substr(path.size() - ext.size()) == ext) return std::string(path);
    return std::string(path) + ext;
}

const std::string& Resources::Root() {
    return RootSlot();
}
void Resources::SetRoot(std::string root) {
    RootSlot() = std::move(root);
    // The keys are folder paths built from the root, so the old root's listings are of no more
    // use.
    Listings().clear();
}

Resources::Lookup Resources::LookUp(std::string_view path, const ResourceKind& kind) {
    Lookup out;
    const std::string quoted = "\"" + std::string(path) + "\"";
    if (path.empty()) {
        out.error = "no " + std::string(kind.name) + " path given";
        return out;
    }
    if (Climbs(path)) {
        out.error = std::string(kind.name) + " " + quoted +
                    ": a resource path is relative to the assets folder and stays inside it";
        return out;
    }
    fs::path full = fs::path(Root()) / std::string(path);
    std::error_code ec;
    // Given with its extension.
    if (kind.Reads(full.extension().string()) && fs::is_regular_file(full, ec)) {
        out.file = full.string();
        return out;
    }
    // The whole last part, not its stem: "notes.v2" must keep its ".v2" to match the key of
    // "notes.v2.txt".
    const std::string stem = full.filename().string();
    std::vector<std::string> found;
    // The first pass may use the cache and the second forces a new listing. A hit usually costs no
    // folder read, but each lookup of an absent file reads the folder again.
    for (bool fresh : {false, true}) {
        const Listing* listing = ListingOf(full.parent_path(), fresh);
        if (!listing) break;
        found.clear();
        if (auto it = listing->byStem.find(stem); it != listing->byStem.end())
            for (const std::string& name : it->second)
                if (kind.Reads(fs::path(name).extension().string())) found.push_back(name);
        // A file made within the folder's last time stamp would be missed: look again once.
        if (!found.empty()) break;
    }
    if (found.size() == 1) {
        out.file = (full.parent_path() / found[0]).string();
    } else if (found.empty()) {
        // Set for this outcome alone; Find uses it to tell absence from a fault.
        out.missing = true;
        out.error = "no " + std::string(kind.name) + " file " + quoted + " under " + Root() + " (" +
                    std::string(kind.name) + " files end in " + kind.ExtensionList() + ")";
    } else {
        // Three files are joined as "a, b and c": the last one, where i + 1 equals the size, gets
        // " and ".
        std::string names;
        for (size_t i = 0; i < found.size(); ++i)
            names += (i ? (i + 1 == found.size() ? " and " : ", ") : "") +
                     (full.parent_path() / found[i]).string();
        out.error = std::string(kind.name) + " " + quoted + " is ambiguous: " + names +
                    (found.size() == 2 ? " are both " : " are all ") + std::string(kind.name) +
                    " files; remove or rename all but one";
    }
    return out;
}

std::optional<std::string> Resources::Find(std::string_view path, const ResourceKind& kind,
                                           std::string* error) {
    Lookup l = LookUp(path, kind);
    if (!l.file) Report(error, l.error, !l.missing);
    return l.file;
}

std::optional<std::string> Resources::LoadText(std::string_view path, const ResourceKind& kind,
                                               std::string* error) {
    std::optional<std::string> file = Find(path, kind, error);
    // Find has already reported the reason, so nothing is added here.
    if (!file) return std::nullopt;
    return ReadFile(*file, error);
}

std::optional<std::string> Resources::ReadFile(const std::string& file, std::string* error) {
    // One read into a string of the file's size: large scenes make no copies on the way.
    std::FILE* f = std::fopen(file.c_str(), "rb");
    if (f) {
        std::string text;
        char buf[1 << 16];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
            text.append(buf, n);
        // fread returns 0 both at the end and on an error, so the stream must be asked which it
        // was before it is closed.
        const bool failed = std::ferror(f) != 0;
        std::fclose(f);
        if (!failed) return text;
    }
    Report(error, "cannot read " + file + " (" + std::strerror(errno) + ")", true);
    return std::nullopt;
}

}  // namespace Engine
