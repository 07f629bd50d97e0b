#pragma once
// FieldNameCollector: collects the names a Fields function declares (the scene reader lists them
// in its messages about unknown fields). Internal to platform/.

#include <string>
#include <vector>

#include "platform/data/Reflector.h"

namespace Engine {

class FieldNameCollector final : public Reflector {
public:
    std::vector<std::string> names;

protected:
    void Visit(const char* name, const FieldSlot&) override {
        if (name) names.emplace_back(name);
    }
};

}  // namespace Engine
