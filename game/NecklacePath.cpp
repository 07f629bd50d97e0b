/*
 * Registers the path reference and hands it out; callers must expect null.
 */
#include "game/NecklacePath.h"

#include "platform/data/Reflector.h"
#include "platform/path/BezierPath.h"

Engine::BezierPath* NecklacePath::GetPath() const {
    return _path.Get();
}

void NecklacePath::Fields(Engine::Reflector& r) {
    r.Field("_path", _path);
}
