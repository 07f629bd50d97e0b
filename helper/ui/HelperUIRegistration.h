// The UI kit's registration: its component types for scene files (with the methods a button's
// wired click may call). Static registration does not survive static libraries, so the apps and
// test worlds call it (after the engine's and the kit's) before reading files; calling it again is
// harmless.
#pragma once

namespace Bramble::Helper::UI {

void RegisterHelperUIComponents();

}  // namespace Bramble::Helper::UI
