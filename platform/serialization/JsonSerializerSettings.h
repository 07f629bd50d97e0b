#pragma once
// JsonSerializerSettings: how a JsonSerializer writes and reads. The defaults write no type names,
// compact text, and refuse members that no field reads.

#include <vector>

namespace Engine {

class JsonConverter;

// Which values carry the name of their type.
enum class TypeNameHandling {
    // None: no names; reading builds the declared type of every field and ignores "$type" members.
    None,
    // Auto: only a record held through a base pointer whose own type is not the declared one carries
    // "$type" (enough to rebuild the same types; deep copies use it).
    Auto,
    // All: every object written has "$type" first, "Namespace.Type, Assembly", and every collection
    // is an object {"$type": ..., "$values": [...]}; reading requires and honours them.
    All,
};

enum class Formatting {
    None,      // one line
    Indented,  // two spaces a level, one member a line
};

// Members of an object that no field of the record reads.
enum class UnknownMemberHandling {
    Error,   // refused with FormatException naming the member and the record's fields
    Ignore,  // skipped
};

struct JsonSerializerSettings {
    TypeNameHandling typeNameHandling = TypeNameHandling::None;
    Formatting formatting = Formatting::None;
    UnknownMemberHandling unknownMembers = UnknownMemberHandling::Error;
    // Asked in order for every plain and converted value, after the field's own converter and
    // before the converter attached to the value's type. Not owned (see JsonConverter).
    std::vector<const JsonConverter*> converters;
};

}  // namespace Engine
