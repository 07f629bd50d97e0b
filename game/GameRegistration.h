// The game's registration: its component types for scene files, with the methods that the buttons'
// wired clicks may call. Static registration does not survive static libraries, so the app and the
// test worlds call it (after the layers below) before reading the game's scenes; calling it again is
// harmless.
#pragma once

void RegisterGameComponents();
