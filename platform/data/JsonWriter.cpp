/*
 * Builds JSON text in one growing string, with a stack that holds one level per open container.
 * Open and Close push and pop levels, and a value passes through BeforeValue first, which puts the
 * comma, line break and indent in front of it. Key does that job for an object member and sets
 * afterKey_, so the value that follows stays on the key's line. Calls must nest, with a key before
 * each member's value.
 */
#include "platform/data/JsonWriter.h"

#include <nlohmann/json.hpp>

#include "base/FloatText.h"

namespace Engine {

void JsonWriter::NewLine() {
    out_ += '\n';
    out_.append(stack_.size() * 2, ' ');
}

void JsonWriter::BeforeValue() {
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (stack_.empty()) return;
    Level& l = stack_.back();
    if (l.count++ > 0) out_ += l.inlined ? ", " : ",";
    if (!l.inlined) NewLine();
}

void JsonWriter::Key(std::string_view key) {
    Level& l = stack_.back();
    if (l.count++ > 0) out_ += l.inlined ? ", " : ",";
    if (!l.inlined) NewLine();
    Quoted(key);
    out_ += ": ";
    afterKey_ = true;
}

void JsonWriter::Open(char c, bool array, bool inlined) {
    BeforeValue();
    // Inlining is inherited: a container inside an inlined one must not break its parent's line.
    bool parentInline = !stack_.empty() && stack_.back().inlined;
    out_ += c;
    stack_.push_back({array, inlined || parentInline, 0});
}

void JsonWriter::Close(char c) {
    Level l = stack_.back();
    // Popped before NewLine runs, so the closing bracket is indented like the line that opened it.
    // An empty container closes as {} or [] with no break.
    stack_.pop_back();
    if (l.count > 0 && !l.inlined) NewLine();
    out_ += c;
    if (stack_.empty()) out_ += '\n';
}

void JsonWriter::Null() {
    BeforeValue();
    out_ += "null";
}

void JsonWriter::Bool(bool v) {
    BeforeValue();
    out_ += v ? "true" : "false";
}

void JsonWriter::Int(long long v) {
    BeforeValue();
    out_ += std::to_string(v);
}

void JsonWriter::Float(float v) {
    BeforeValue();
    v += 0.0f;  // -0 reads back the same and is noise in a file
    char buf[Base::FloatText::kShortestSize];
    auto r = Base::FloatText::ToChars(buf, buf + sizeof buf, v);
    out_.append(buf, r.ptr);
}

void JsonWriter::Double(double v) {
    BeforeValue();
    v += 0.0;
    char buf[Base::FloatText::kShortestSize];
    auto r = Base::FloatText::ToChars(buf, buf + sizeof buf, v);
    out_.append(buf, r.ptr);
}

void JsonWriter::String(std::string_view v) {
    BeforeValue();
    Quoted(v);
}

void JsonWriter::Quoted(std::string_view v) {
    // nlohmann escapes; invalid UTF-8 becomes U+FFFD so that the file stays valid JSON.
    out_ += nlohmann::json(std::string(v)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace Engine
