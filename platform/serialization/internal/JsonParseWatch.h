/*
 * Keeps a stack with one frame for each object or array still open, and takes the path, the key
 * check and the depth check from it. The parser callback hands its events to Event, which pushes,
 * pops or updates the top frame, while Text only reads the stack and can be asked between events.
 * Nothing clears the frames at the start of a text, so an instance is meant to follow one text.
 */
#pragma once
// ParseWatch: follows the JSON parser through a text: the path of the value being parsed (for
// messages), repeated keys (refused) and the nesting limit. Internal to platform/.

#include <nlohmann/json.hpp>
#include <string>
#include <unordered_set>
#include <vector>

#include "base/FormatException.h"
#include "platform/serialization/Json.h"
#include "platform/serialization/internal/JsonFieldForms.h"
#include "platform/serialization/internal/JsonPath.h"

namespace Engine::JsonSerialization {

class ParseWatch {
public:
    bool Event(int depth, nlohmann::json::parse_event_t event, Json& parsed) {
        using E = nlohmann::json::parse_event_t;
        switch (event) {
            case E::object_start:
            case E::array_start:
                // Counted before the push: the new container is an element of its parent, and
                // after the push back() would be the container itself.
                BeginValue();
                // The library passes depth 0 for the outermost container, so 256 nested levels (0
                // to 255) pass and the next one throws.
                if (depth >= kMaxDepth)
                    throw Base::FormatException(Text() + ": nesting deeper than " +
                                                std::to_string(kMaxDepth));
                frames_.push_back({event == E::array_start, 0, {}, {}});
                break;
            case E::object_end:
            case E::array_end:
                frames_.pop_back();
                break;
            case E::key: {
                Frame& f = frames_.back();
                const auto& key = parsed.get_ref<const std::string&>();
                // Text(false) leaves out this object's previous key, so a second "b" in
                // {"a":{"b":1,"b":2}} is reported at "$.a".
                if (!f.keys.insert(key).second)
                    throw Base::FormatException(Text(false) + ": the key \"" + key + "\" appears twice");
                f.key = key;
                f.hasKey = true;
                break;
            }
            case E::value:
                BeginValue();
                break;
        }
        // True tells the parser to keep the value; false would drop it from the result.
        return true;
    }

    // The path of the value being parsed; without the innermost key, the path of its object.
    std::string Text(bool innermostKey = true) const {
        std::string out = "$";
        for (size_t i = 0; i < frames_.size(); ++i) {
            const Frame& f = frames_[i];
            if (f.array) {
                // count is the number of elements begun, so the current index is one less; an
                // array with none yet adds nothing. While b is parsed in {"a":[5,{"b":1}]} the
                // path is "$.a[1].b".
                if (f.count > 0) out += '[' + std::to_string(f.count - 1) + ']';
            } else if (f.hasKey && (innermostKey || i + 1 < frames_.size())) {
                AppendName(out, f.key);
            }
        }
        return out;
    }

private:
    struct Frame {
        bool array;
        size_t count;
        std::string key;
        // Held per object, so sibling or nested objects may use the same key.
        std::unordered_set<std::string> keys;
        bool hasKey = false;
    };
    void BeginValue() {
        if (!frames_.empty() && frames_.back().array) ++frames_.back().count;
    }
    std::vector<Frame> frames_;
};

}  // namespace Engine::JsonSerialization
