// The localization layer's component types for scene files: "LocalizationManager" (with its
// "SwitchCurrentLocalizationData" for a button's wired click) and "LocalizedTextComponent". Static
// registration does not survive static libraries, so the app and tests call this before reading
// files; calling it again is harmless.
#pragma once

void RegisterLocalizationComponents();
