#pragma once
// JsonDocument: a parsed JSON text held in flat arrays (nodes, child indices, strings) and read
// through small Value handles. Scene files are read through it rather than through a tree of
// nlohmann::json values: keeping the values flat makes a large scene several times cheaper to hold,
// keeps object keys in file order and keeps duplicate keys, so that the reader can refuse them by
// name. Plainly valid text is read by a fast strict parser; anything else goes to nlohmann's
// parser, which is the reference for what is valid and words the messages.
//
// Comments (// and /* */) are allowed: scene files are written by hand too.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class JsonDocument {
public:
    enum class Type : uint8_t { Null, Bool, Int, UInt, Float, String, Array, Object };

    // Nesting beyond this is refused: no scene needs it and the reader walks trees recursively.
    static constexpr int kMaxDepth = 256;

private:
    struct Node {
        Type type = Type::Null;
        uint32_t a = 0;  // string index, or first child in kids_
        uint32_t n = 0;  // element / member count
        union {
            bool b;
            long long i;
            unsigned long long u;
            double d = 0.0;
        };
    };

public:
    class Value {
    public:
        Value() = default;
        // False for the Value of a key that is not there.
        bool Valid() const { return doc_ != nullptr; }
        Type GetType() const { return node().type; }
        bool IsNull() const { return GetType() == Type::Null; }
        bool IsBool() const { return GetType() == Type::Bool; }
        bool IsNumber() const {
            return GetType() == Type::Int || GetType() == Type::UInt || GetType() == Type::Float;
        }
        bool IsString() const { return GetType() == Type::String; }
        bool IsArray() const { return GetType() == Type::Array; }
        bool IsObject() const { return GetType() == Type::Object; }

        bool Bool() const { return node().b; }
        // Any number as a double.
        double Number() const;
        // The value when it is a whole number that fits (1.0 counts as whole); false otherwise.
        bool WholeNumber(long long& out) const;
        std::string_view String() const;

        // Elements of an array, members of an object.
        size_t Size() const { return node().n; }
        Value At(size_t i) const;
        std::string_view KeyAt(size_t i) const;
        Value ValueAt(size_t i) const;
        // The first member with that key, or an invalid Value.
        Value Find(std::string_view key) const;

        // "a string", "an object", ...: for messages.
        const char* KindName() const;

    private:
        friend class JsonDocument;
        Value(const JsonDocument* doc, uint32_t index) : doc_(doc), index_(index) {}
        const Node& node() const;
        const JsonDocument* doc_ = nullptr;
        uint32_t index_ = 0;
    };

    // Parses text; on failure returns false with the reason (with line and column) in error.
    bool Parse(std::string_view text, std::string& error);
    // Parses with nlohmann's parser only: the reference that Parse must agree with (tests, fuzzing).
    bool ParseWithLibrary(std::string_view text, std::string& error);
    // Same values, types, keys and order (tests, fuzzing).
    bool SameAs(const JsonDocument& other) const;
    Value Root() const { return nodes_.empty() ? Value() : Value(this, 0); }

private:
    friend class JsonSaxBuilder;
    void Clear();
    std::vector<Node> nodes_;
    std::vector<uint32_t> kids_;  // arrays: node indices; objects: (key string, value node) pairs
    struct Text {
        uint32_t offset, length;
    };
    std::vector<Text> strings_;  // into chars_: no allocation per string
    std::string chars_;
};

inline const JsonDocument::Node& JsonDocument::Value::node() const {
    return doc_->nodes_[index_];
}
inline std::string_view JsonDocument::Value::String() const {
    const Text& t = doc_->strings_[node().a];
    return std::string_view(doc_->chars_).substr(t.offset, t.length);
}
inline JsonDocument::Value JsonDocument::Value::At(size_t i) const {
    return {doc_, doc_->kids_[node().a + i]};
}
inline std::string_view JsonDocument::Value::KeyAt(size_t i) const {
    const Text& t = doc_->strings_[doc_->kids_[node().a + 2 * i]];
    return std::string_view(doc_->chars_).substr(t.offset, t.length);
}
inline JsonDocument::Value JsonDocument::Value::ValueAt(size_t i) const {
    return {doc_, doc_->kids_[node().a + 2 * i + 1]};
}

}  // namespace Engine
