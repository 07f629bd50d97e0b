#pragma once
// The engine layer's registration for scene files: every platform folder's component types, enum
// names, tween kinds and asset loaders, in the folders' order. Static registration does not survive
// static libraries, so the app and the test worlds (the composition root) call this, and the other
// layers' own registration functions, before reading files. Calling it again is harmless.
//
// The definition is made by the build from the folder list in platform/CMakeLists.txt: a folder
// with a <Name>Registration.h is called through its Register<Name>Components().

namespace Engine {

void RegisterEngineComponents();

}  // namespace Engine
