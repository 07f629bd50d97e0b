#pragma once
// The engine layer's registration for scene files: its component types and asset loaders (the
// core's, physics', drawing and UI's, audio's, paths'). Static
// registration does not survive static libraries, so the app and tests call this (and the other
// layers' own registration functions) before reading files. Calling it again is harmless.

namespace Engine {

void RegisterEngineComponents();

}  // namespace Engine
