/*
 * Runs frames back to back, then returns the finish step's code.
 */
#include "platform/app/MainLoop.h"

namespace Engine {

int MainLoop::Run(bool, Frame frame, Finish finish) {
    while (frame()) {
    }
    return finish();
}

}  // namespace Engine
