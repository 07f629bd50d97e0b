/*
 * Turns the catalogue file into a key-to-template map and fills in templates on request. A lookup
 * first makes sure the one-time load has run, then takes the current map from shared state and
 * formats from it. Loading reads and parses into a map of its own and publishes the result, or the
 * error that stopped it, in one step under a mutex. A published map is not changed afterwards,
 * only replaced.
 */
#include "numerics/Resources/ResourceManager.h"

#include <cstdlib>
#include <exception>
#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>

#include "base/ArgumentException.h"
#include "base/Exception.h"
#include "base/FormatException.h"
#include "base/InvalidOperationException.h"
#include "base/KeyNotFoundException.h"
#include "base/StringUtil.h"

namespace Thistle::Numerics::Resources {

namespace {

using Base::StringUtil;

// `mutex` guards `messages` and `failure`, which are written as a pair: after a load one of them
// is set and the other is null.
struct CatalogueState {
    std::once_flag once;
    std::mutex mutex;
    std::shared_ptr<const ResourceManager::MessageMap> messages;
    std::exception_ptr failure;
};

// A function-local static is built on first use, so a lookup made while other files' statics are
// still being initialised finds it ready.
CatalogueState& State() {
    static CatalogueState state;
    return state;
}

std::string ReadResource() {
    const std::string path = ResourceManager::ResourcePath();
    std::ifstream in(path, std::ios::binary);
    if (!in) throw Base::Exception("The message catalogue could not be opened: " + path);
    std::ostringstream text;
    // An empty file gives an empty string here, which LoadMessages then rejects for having no root
    // element.
    text << in.rdbuf();
    if (in.bad()) throw Base::Exception("The message catalogue could not be read: " + path);
    return text.str();
}

// Loads and publishes; on failure records the cause and returns it.
std::exception_ptr Load() {
    std::shared_ptr<const ResourceManager::MessageMap> loaded;
    std::exception_ptr failure;
    try {
        loaded = std::make_shared<const ResourceManager::MessageMap>(
            ResourceManager::LoadMessages(ReadResource()));
    } catch (...) {
        // `loaded` stays null on this path, and that null is what GetMessageWith recognises as a
        // failed load.
        failure = std::current_exception();
    }
    // The file has been read and parsed before the lock is taken, so lookups wait only for the two
    // assignments.
    CatalogueState& state = State();
    const std::lock_guard<std::mutex> lock(state.mutex);
    state.messages = std::move(loaded);
    state.failure = failure;
    return failure;
}

// Load hands its failure back instead of throwing, so call_once counts a failed first load as
// done. An escaping exception would make the next lookup read the file again.
void EnsureLoaded() {
    std::call_once(State().once, [] { Load(); });
}

[[noreturn]] void BadShape(const std::string& why) {
    throw Base::FormatException("The message catalogue is not in the expected shape: " + why + ".");
}

}  // namespace

std::string ResourceManager::ResourcePath() {
    std::string root;
    // The variable is read at each call, so a changed value takes effect with the next
    // UpdateMessages.
    if (const char* env = std::getenv("BR_ASSETS"); env != nullptr && *env != '\0') {
        root = env;
    } else {
#ifdef BR_ASSETS_DIR
        root = BR_ASSETS_DIR;
#else
        root = "assets";
#endif
    }
    return root + "/numerics/" + std::string(ResourceName);
}

std::string ResourceManager::GetMessageWith(std::string_view key,
                                            std::initializer_list<std::string_view> args) {
    EnsureLoaded();
    std::shared_ptr<const MessageMap> messages;
    std::exception_ptr failure;
    {
        // Holding a shared pointer of its own keeps this map alive while another thread publishes
        // a new one; the search and the formatting then need no lock.
        CatalogueState& state = State();
        const std::lock_guard<std::mutex> lock(state.mutex);
        messages = state.messages;
        failure = state.failure;
    }
    if (!messages) throw Base::InvalidOperationException("Unknown Error", failure);
    const auto found = messages->find(key);
    if (found == messages->end()) {
        throw Base::KeyNotFoundException("The message key \"" + std::string(key) +
                                         "\" is not in the message catalogue " + std::string(ResourceName) +
                                         ".");
    }
    return StringUtil::Format(found->second, args);
}

void ResourceManager::UpdateMessages() {
    // The one-time load must have run first, or a later first lookup would run it and replace what
    // this call loaded.
    EnsureLoaded();
    // The returned failure belongs to this call's own load, whereas the shared state may already
    // hold another thread's result.
    if (std::exception_ptr failure = Load()) throw Base::InvalidOperationException("Unknown Error", failure);
}

ResourceManager::MessageMap ResourceManager::LoadMessages(std::string_view text) {
    // A byte-order mark is not part of the text.
    if (text.size() >= 3 && text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);

    // The root's opening tag must come after the declaration, hence the search from the third character.
    const std::size_t rootOpen = text.size() > 2 ? text.find('<', 2) : std::string_view::npos;
    if (rootOpen == std::string_view::npos) BadShape("no root element after the XML declaration");
    const std::size_t rootOpenEnd = text.find('>', rootOpen + 1);
    if (rootOpenEnd == std::string_view::npos) {
        BadShape("the root element's opening tag at character " + std::to_string(rootOpen) +
                 " is not closed");
    }
    const std::size_t innerStart = rootOpenEnd + 1;
    // The last '<' in the text is taken as the start of the root's closing tag. If the root's
    // opening tag is the only one left, this finds that tag again, and the position check below
    // rejects it.
    const std::size_t rootClose = text.rfind('<');
    if (rootClose == std::string_view::npos || rootClose < innerStart) {
        BadShape("the root element opened at character " + std::to_string(rootOpen) + " has no closing tag");
    }

    std::string inner(text.substr(innerStart, rootClose - innerStart));
    // Line breaks vanish without a space in their place: a template broken between "ab" and "cd"
    // becomes "abcd".
    inner = StringUtil::ReplaceAll(inner, "\r", "");
    inner = StringUtil::ReplaceAll(inner, "\n", "");
    inner = StringUtil::ReplaceAll(inner, "</message>", "");

    const std::string langAttribute = "lang=\"" + std::string(Language) + "\"";
    MessageMap messages;
    const std::vector<std::string> pieces = StringUtil::Split(inner, "<message");
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const std::string_view piece = pieces[i];
        const std::size_t tagEnd = piece.find('>');
        const std::size_t lang = StringUtil::IndexOfIgnoreCase(piece, langAttribute);
        // The attribute has to stand before the tag's '>', so a template that merely quotes it
        // does not count. This also skips entries in other languages and text ahead of the first
        // entry.
        if (tagEnd == std::string_view::npos || lang == std::string_view::npos || lang > tagEnd) continue;

        const std::string where =
            "message entry " + std::to_string(i) + " (\"" + StringUtil::Excerpt(piece) + "\")";
        const std::size_t code = StringUtil::IndexOfIgnoreCase(piece, "code=\"");
        if (code == std::string_view::npos) BadShape(where + " has no code attribute");
        // 6 is the length of `code="`. In ` code="K" lang="de">Text` the attribute is at 1, the
        // key runs from 7 up to the quote at 8, and the template starts at 20, after the '>' at
        // 19.
        const std::size_t keyStart = code + 6;
        const std::size_t keyEnd = piece.find('"', keyStart);
        if (keyEnd == std::string_view::npos) BadShape(where + " does not close its code attribute");
        const std::string key(StringUtil::Trim(piece.substr(keyStart, keyEnd - keyStart)));
        if (key.empty()) BadShape(where + " has an empty code");
        std::string message(StringUtil::Trim(piece.substr(tagEnd + 1)));
        // emplace leaves an existing entry alone and reports false, so a repeated key fails the
        // whole load instead of one template silently winning.
        if (!messages.emplace(key, std::move(message)).second) {
            throw Base::ArgumentException("The message key \"" + key +
                                              "\" appears twice for the language \"" + std::string(Language) +
                                              "\" (" + where + ").",
                                          "key");
        }
    }
    return messages;
}

}  // namespace Thistle::Numerics::Resources
