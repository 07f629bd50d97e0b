#pragma once
// InputRecorder: writes a session as it runs - the world's random seed and screen size, then each
// frame's time and raw input events - in the InputRecording format, so that --input can play the
// same run again frame for frame.
//
//   InputRecorder recorder(path);     // throws when the file cannot be created
//   recorder.Attach(world);           // before the first frame
//   ... frames ...
//   recorder.Finish();                // writes the "end" line; false when writing failed
//
// Frames are streamed as they happen, so a run that crashes leaves a file without its "end" line,
// which replays refuse as truncated.

#include <memory>
#include <string>

namespace Engine {

class World;

class InputRecorder {
public:
    explicit InputRecorder(std::string path);
    ~InputRecorder();
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    // Writes the header and records every frame of the world from now on.
    void Attach(World& world);
    // Ends the file. False, with the reason in Error(), when something could not be written.
    bool Finish();

    const std::string& Path() const { return path_; }
    const std::string& Error() const;
    size_t FramesWritten() const;

private:
    struct State;
    std::string path_;
    // Shared with the world's frame observer, so that either may go first.
    std::shared_ptr<State> state_;
};

}  // namespace Engine
