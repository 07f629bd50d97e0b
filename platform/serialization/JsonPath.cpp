/*
 * Appends one member name to a JSON path, as .name when it is a plain ASCII identifier and in
 * quoted brackets otherwise.
 */
#include "platform/serialization/internal/JsonPath.h"

namespace Engine::JsonSerialization {

namespace {

bool IsPlainName(std::string_view name) {
    if (name.empty()) return false;
    for (size_t i = 0; i < name.size(); ++i) {
        char c = name[i];
        bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '$';
        if (!letter && !(i > 0 && c >= '0' && c <= '9')) return false;
    }
    return true;
}

}  // namespace

// So a1 becomes .a1, 1a becomes ['1a'], an empty name becomes [''], and it's becomes ['it\'s'].
void AppendName(std::string& out, std::string_view name) {
    if (IsPlainName(name)) {
        out += '.';
        out += name;
        return;
    }
    out += "['";
    for (char c : name) {
        if (c == '\'' || c == '\\') out += '\\';
        out += c;
    }
    out += "']";
}

}  // namespace Engine::JsonSerialization
