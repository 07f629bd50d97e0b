// The maths library's message catalogue: every rejected argument takes its text from here, by key.
//
// Where the catalogue lives: it is a data file beside the library, the resource
// "Thistle.Numerics.Resources.Messages.xml" under the folder numerics/ of the asset root, that is
// assets/numerics/Thistle.Numerics.Resources.Messages.xml in the repository. The asset root is the
// environment variable BR_ASSETS when it is set and not empty (ctest sets it; a shipped program sets it
// to where it put its assets), else the folder compiled in as BR_ASSETS_DIR. ResourcePath() tells the
// file that will be read.
//
// The file is an XML declaration and one root element holding `<message code="Key" lang="de">text
// </message>` entries. It is read with the catalogue's own small rules, not an XML parser: line breaks
// are dropped, templates are taken verbatim (no entity decoding), only lang="de" entries are kept, and
// a key may appear once per language. Templates use composite placeholders {0}, {1} ...
//
// Loading happens once, on the first GetMessage (safe when two threads race to it); only an explicit
// UpdateMessages() reloads, replacing the whole map at once. A failed load leaves the catalogue
// unusable: every GetMessage then raises InvalidOperationException "Unknown Error" whose inner error is
// the cause, until an UpdateMessages() succeeds.
#pragma once

#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>

namespace Thistle::Numerics::Resources {

class ResourceManager {
public:
    using MessageMap = std::map<std::string, std::string, std::less<>>;

    static constexpr std::string_view ResourceName = "Thistle.Numerics.Resources.Messages.xml";
    static constexpr std::string_view Language = "de";

    ResourceManager() = delete;

    // The template stored under `key` with {0}, {1} ... replaced by the arguments (texts). A key the
    // catalogue does not hold raises KeyNotFoundException; a placeholder beyond the arguments
    // FormatException.
    template <class... Args>
    static std::string GetMessage(std::string_view key, const Args&... args) {
        return GetMessageWith(key, {std::string_view(args)...});
    }
    static std::string GetMessageWith(std::string_view key, std::initializer_list<std::string_view> args);

    // Reloads the catalogue from its file and replaces the whole map. On failure raises (and keeps
    // raising from GetMessage) InvalidOperationException "Unknown Error" with the cause as inner error.
    static void UpdateMessages();

    // The catalogue rules applied to a text: the "de" entries as key -> template. Raises the cause
    // itself (FormatException for a text not in the catalogue's shape, ArgumentException for a key
    // repeated within the language); UpdateMessages wraps it.
    static MessageMap LoadMessages(std::string_view text);

    // The file UpdateMessages reads.
    static std::string ResourcePath();
};

}  // namespace Thistle::Numerics::Resources
