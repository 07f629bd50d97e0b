/*
 * Maps touch ids to finger numbers, scanning the numbers in use for the lowest free one: with 0
 * and 2 held, a new touch gets 1. Down has to see a touch before Find or Up can return its number.
 */
#include "platform/window/FingerNumbers.h"

#include <algorithm>

namespace Engine {

int FingerNumbers::Down(long long touchId) {
    if (auto known = Find(touchId)) return *known;
    int n = 0;
    while (std::any_of(numbers_.begin(), numbers_.end(), [n](const auto& kv) { return kv.second == n; }))
        ++n;
    numbers_[touchId] = n;
    return n;
}

std::optional<int> FingerNumbers::Find(long long touchId) const {
    auto it = numbers_.find(touchId);
    if (it == numbers_.end()) return std::nullopt;
    return it->second;
}

std::optional<int> FingerNumbers::Up(long long touchId) {
    auto it = numbers_.find(touchId);
    if (it == numbers_.end()) return std::nullopt;
    const int n = it->second;
    numbers_.erase(it);
    return n;
}

}  // namespace Engine
