// NecklacePath: the scene's holder of the path round the receiving character's neck along which the
// beads travel at the finish; its start is where they join it.
#pragma once

#include "helper/LocalSingleton.h"
#include "platform/core/Ref.h"

namespace Engine {
class BezierPath;
}

class NecklacePath : public Bramble::Helper::LocalSingleton<NecklacePath> {
public:
    void Fields(Engine::Reflector& r) override;

    Engine::BezierPath* GetPath() const;

private:
    Engine::Ref<Engine::BezierPath> _path;
};
