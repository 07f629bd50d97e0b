// The kit's registrations: its component types for scene files (with the methods a button's wired
// click may call) and its records for save games with type names. Static registration does not
// survive static libraries, so the app and tests call these before reading files; calling them again
// is harmless.
#pragma once

namespace Bramble::Helper {

// The kit's component types ("AudioPool" with "StopClipByName" and "StopManualLoop", "SceneLoader"
// with "LoadScene", "PrefabReferencer", "ParticleGenerator", "FramePerSecond", "IdleExample",
// "SimpleIdleButton" with its "OnClick"), and its records.
void RegisterHelperComponents();
// The idle records under "Bramble.Helper.Idle.<Type>, Bramble.Helper", each with the bases it may be
// held as (CurrencyData, ValueData).
void RegisterHelperRecords();

}  // namespace Bramble::Helper
