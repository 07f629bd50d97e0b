// Without a display, making a window fails with a message that says so and what to do, instead of
// SDL quietly drawing offscreen where no one sees the game.

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/window/WindowModule.h"

using namespace Engine;

namespace {

// Unsets a variable for the length of a test.
class Unset {
public:
    explicit Unset(const char* name) : name_(name) {
        if (const char* v = std::getenv(name)) old_ = v;
        unsetenv(name);
    }
    ~Unset() {
        if (old_) setenv(name_, old_->c_str(), 1);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(NoDisplayTest, AWindowWithoutADisplayIsRefusedWithWhatToDo) {
    if (SDL_WasInit(SDL_INIT_VIDEO)) GTEST_SKIP() << "SDL's video already runs in this process";
    Unset display("DISPLAY"), wayland("WAYLAND_DISPLAY"), driver("SDL_VIDEODRIVER");
    WindowOptions o;
    o.hidden = true;
    std::string error;
    std::unique_ptr<WindowModule> window = CreateWindowModule(o, &error);
    EXPECT_EQ(window, nullptr);
    EXPECT_NE(error.find("no display to open a window on"), std::string::npos) << error;
    EXPECT_NE(error.find("--headless"), std::string::npos) << error;
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u) << "SDL's video is shut again";
}

}  // namespace
