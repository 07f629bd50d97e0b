#pragma once
// OpenAppWindow: the window an app opens for a windowed run (AppConfig::openWindow): the SDL window
// module with the size, input and screenshot the app asks for.

#include <string>

#include "platform/app/AppConfig.h"

namespace Engine {

class World;

bool OpenAppWindow(World& world, const WindowRequest& request, std::string& error);

}  // namespace Engine
