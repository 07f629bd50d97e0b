#pragma once
// The data folder's registration: the Transform's name in files and the text asset loader.

namespace Engine {

void RegisterDataComponents();

}  // namespace Engine
