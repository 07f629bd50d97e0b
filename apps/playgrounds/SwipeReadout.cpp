/*
 * Listens to a swipe source and turns each non-zero swipe into a count, a last value and label
 * text. Counting goes on even if the label is gone.
 */
#include "apps/playgrounds/SwipeReadout.h"

#include <cstdio>

#include "helper/world/PlayerSwerve.h"

namespace Playgrounds {

void SwipeReadout::Setup(Bramble::Helper::Runner::PlayerSwerve* source, Engine::Text* label,
                         std::string swipesWord, std::string lastWord) {
    // Drops any earlier subscription, so that a repeated Setup neither counts swipes twice nor
    // leaves the old source attached. The count itself is not reset.
    OnDestroy();
    source_ = source;
    label_ = label;
    swipesWord_ = std::move(swipesWord);
    lastWord_ = std::move(lastWord);
    if (source) source->OnSwerve.Add(this, &SwipeReadout::Show);
}

void SwipeReadout::OnDestroy() {
    if (auto* source = source_.Get()) source->OnSwerve.Remove(this, &SwipeReadout::Show);
    source_ = nullptr;
}

void SwipeReadout::Show(Engine::Vector2 swipe) {
    // A held finger that does not move reports a zero swipe every frame: not worth counting.
    if (swipe.SqrMagnitude() == 0.0f) return;
    ++count_;
    last_ = swipe;
    if (Engine::Text* label = label_.Get()) {
        char numbers[64];
        std::snprintf(numbers, sizeof numbers, "(%.1f, %.1f)", swipe.x, swipe.y);
        label->SetText(swipesWord_ + ": " + std::to_string(count_) + "   " + lastWord_ + " " + numbers);
    }
}

}  // namespace Playgrounds
