#pragma once
// Screenshots: the screen as last drawn, written as a PNG file.

#include <string>

namespace Engine {

class RenderModule;

class Screenshot {
public:
    // Reads the screen from the drawing module and writes it; false with the reason on failure.
    static bool Write(RenderModule& module, const std::string& path, std::string* error = nullptr);
};

}  // namespace Engine
