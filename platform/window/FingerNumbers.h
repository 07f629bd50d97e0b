#pragma once
// FingerNumbers: the engine's finger numbers for the system's touch ids. A touch that comes down gets
// the lowest number free at that moment, so the first finger is 0, as the mouse is; the number is
// free again once that touch lifts.

#include <map>
#include <optional>

namespace Engine {

class FingerNumbers {
public:
    // The number of a touch that came down (a touch already down keeps its number).
    int Down(long long touchId);
    // The number of a touch that is down, or nothing for one never seen coming down.
    std::optional<int> Find(long long touchId) const;
    // The number of a touch that lifted (nothing for an unknown one); the number is free again.
    std::optional<int> Up(long long touchId);
    // Forgets every touch (the window lost them all, as when it is hidden).
    void Clear() { numbers_.clear(); }

private:
    std::map<long long, int> numbers_;
};

}  // namespace Engine
