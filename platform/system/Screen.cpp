/*
 * Holds the size and density as process-wide values that start at the defaults and are limited
 * when set, so readers get at least 1 pixel each way.
 */
#include "platform/system/Screen.h"

namespace Engine {

namespace {

int gWidth = Screen::kDefaultWidth;
int gHeight = Screen::kDefaultHeight;
float gDpi = 0.0f;

}  // namespace

int Screen::Width() {
    return gWidth;
}

int Screen::Height() {
    return gHeight;
}

float Screen::Dpi() {
    return gDpi;
}

void Screen::SetSize(int width, int height) {
    gWidth = width < 1 ? 1 : width;
    gHeight = height < 1 ? 1 : height;
}

void Screen::SetDpi(float dpi) {
    // A negative density is stored as 0, the value for unknown.
    gDpi = dpi < 0 ? 0 : dpi;
}

void Screen::Reset() {
    gWidth = kDefaultWidth;
    gHeight = kDefaultHeight;
    gDpi = 0.0f;
}

}  // namespace Engine
