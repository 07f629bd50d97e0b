/*
 * Connects the serializer's public templates to the JSON library and to the field writer and
 * reader. Serialize runs Write and then Dump, Deserialize runs Parse and then Read, with a Json
 * tree between the two steps. Settings are only read here, so calls leave the serializer
 * unchanged.
 */
#include "platform/serialization/JsonSerializer.h"

#include "base/FormatException.h"
#include "platform/serialization/internal/JsonFieldReader.h"
#include "platform/serialization/internal/JsonFieldWriter.h"
#include "platform/serialization/internal/JsonParseWatch.h"

namespace Engine {

Json JsonSerializer::Parse(std::string_view text) const {
    // Declared outside the try so that the handler can still ask it for text to put before the
    // parser's message.
    JsonSerialization::ParseWatch watch;
    try {
        return Json::parse(text.begin(), text.end(),
                           [&watch](int depth, nlohmann::json::parse_event_t event, Json& parsed) {
                               // The returned bool tells nlohmann whether to keep the parsed
                               // value. Exceptions that are not nlohmann's pass the handler below
                               // as they are.
                               return watch.Event(depth, event, parsed);
                           });
    } catch (const nlohmann::json::exception& e) {
        // Parse errors, and also numbers too large for a double (out_of_range 406), which the
        // parser throws even when asked not to.
        std::string what = e.what();
        // Drop nlohmann's "[json.exception.parse_error.101] " tag; keep "parse error at line 1, ...".
        if (auto end = what.find("] "); what.rfind("[json.exception", 0) == 0 && end != std::string::npos)
            what.erase(0, end + 2);
        throw Base::FormatException(watch.Text() + ": not valid JSON: " + what);
    }
}

std::string JsonSerializer::Dump(const Json& token) const {
    // The argument 2 is the indent per level; without it nlohmann writes everything on one line.
    return settings_.formatting == Formatting::Indented ? token.dump(2) : token.dump();
}

const char* JsonSerializer::KindName(const Json& token) {
    // The three number types share one name, so messages do not tell 1 from 1.0.
    switch (token.type()) {
        case Json::value_t::null:
        case Json::value_t::discarded:
            return "null";
        case Json::value_t::boolean:
            return "a boolean";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float:
            return "a number";
        case Json::value_t::string:
            return "a string";
        case Json::value_t::array:
            return "an array";
        case Json::value_t::object:
            return "an object";
        case Json::value_t::binary:
            return "binary data";
    }
    return "a value";
}

Json JsonSerializer::Write(const JsonRoot& root) const {
    return JsonSerialization::WriteFields(*this, root);
}

void JsonSerializer::Read(const Json& token, const JsonRoot& root) const {
    JsonSerialization::ReadFields(*this, token, root);
}

}  // namespace Engine
