#pragma once
// SceneFieldReader: reads one component's (or record's) fields from a scene file's JSON object
// through its field list, checking each value against the field's form; references go to the file
// reader to be resolved once the whole file exists. Internal to platform/.

#include <string>
#include <vector>

#include "platform/data/JsonDocument.h"
#include "platform/data/Reflector.h"

namespace Engine {

class Component;
class SceneFileReader;

class SceneFieldReader final : public Reflector {
public:
    explicit SceneFieldReader(SceneFileReader& file) : file_(file) {}

    // Reads c's fields from obj; returns how many of obj's keys were fields.
    size_t Read(Component* c, JsonDocument::Value obj);

    std::string FieldPath() const;

protected:
    void Visit(const char* name, const FieldSlot& slot) override;

private:
    struct Part {
        const char* name;
        size_t index;
    };
    [[noreturn]] void Fail(const std::string& reason) const;
    void ReadValue(JsonDocument::Value v, const FieldSlot& slot);
    void ReadRef(JsonDocument::Value v, const FieldSlot& slot);
    void ReadList(JsonDocument::Value v, const FieldSlot& slot);
    void ReadRecord(JsonDocument::Value v, const FieldSlot& slot);
    void ReadActions(JsonDocument::Value v, const FieldSlot& slot);
    float ReadFloat(JsonDocument::Value v, const char* what) const;
    template <int N>
    void ReadFloats(JsonDocument::Value v, float* out, const char* what) const;

    SceneFileReader& file_;
    Component* component_ = nullptr;
    JsonDocument::Value current_;
    JsonDocument::Value element_;  // the list element the next nameless Visit reads
    size_t hits_ = 0;
    std::vector<Part> path_;
};

}  // namespace Engine
