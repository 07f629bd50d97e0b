#pragma once
// MainLoop: what drives the frames of a run. Natively, and in every headless run, a plain loop calls
// frames until one says the run is over. A windowed run in a browser cannot loop: the page must get
// control back to draw and to deliver input, so the browser calls one frame per display refresh
// after Run has returned, and the run, on the heap, ends in the last of those calls.

#include <functional>

namespace Engine {

class MainLoop {
public:
    // One frame of the run: false once the run is over.
    using Frame = std::function<bool()>;
    // Ends the run, returning its exit code.
    using Finish = std::function<int()>;

    // Calls frame until it returns false, then finish, and returns finish's code. A windowed web run
    // returns 0 at once and leaves the frames, and finish, to the browser.
    static int Run(bool windowed, Frame frame, Finish finish);
};

}  // namespace Engine
