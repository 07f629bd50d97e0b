#pragma once
// JsonWriter: writes JSON text for files people also edit by hand: one member per line, short
// arrays of numbers on one line ([1, 2, 3]), floats in their shortest exact form (0.1, not
// 0.10000000149011612).

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class JsonWriter {
public:
    // Inline containers go on one line.
    void BeginObject(bool inlined = false) { Open('{', false, inlined); }
    void EndObject() { Close('}'); }
    void BeginArray(bool inlined = false) { Open('[', true, inlined); }
    void EndArray() { Close(']'); }
    void Key(std::string_view key);

    void Null();
    void Bool(bool v);
    void Int(long long v);
    // Non-finite numbers have no JSON form; callers refuse them first.
    void Float(float v);
    void Double(double v);
    void String(std::string_view v);

    const std::string& Text() const { return out_; }

private:
    struct Level {
        bool array;
        bool inlined;
        int count;
    };
    void Open(char c, bool array, bool inlined);
    void Close(char c);
    void BeforeValue();
    void NewLine();
    void Quoted(std::string_view v);

    std::string out_;
    std::vector<Level> stack_;
    bool afterKey_ = false;
};

}  // namespace Engine
