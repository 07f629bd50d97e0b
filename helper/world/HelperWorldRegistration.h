// The world behaviours' and character controllers' registration: their component types for scene
// files. Static registration does not survive static libraries, so the apps and test worlds call it
// (after the engine's and the kit's) before reading files; calling it again is harmless.
#pragma once

namespace Bramble::Helper::World {

void RegisterHelperWorldComponents();

}  // namespace Bramble::Helper::World
