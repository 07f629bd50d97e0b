/*
 * Goes round the list of names on a countdown: Update lowers it by the frame time and calls Next
 * at zero, and Next refills it, plays the clip, sets the label and tells the listeners.
 */
#include "animation/ClipCycler.h"

#include "platform/data/Reflector.h"
#include "platform/time/Time.h"

namespace Bramble::Helper {

using namespace Engine;

void ClipCycler::Fields(Reflector& r) {
    r.Field("_animator", _animator);
    r.Field("_names", _names);
    r.Field("_seconds", _seconds);
    r.Field("_label", _label);
}

const std::string& ClipCycler::Playing() const {
    static const std::string none;
    return index_ >= 0 && index_ < int(_names.size()) ? _names[size_t(index_)] : none;
}

void ClipCycler::Start() {
    Next();
}

void ClipCycler::Update() {
    left_ -= Time::DeltaTime();
    if (left_ <= 0) Next();
}

void ClipCycler::Next() {
    left_ = _seconds;
    if (_names.empty()) return;
    // The index starts at -1, so the first call gives 0; with five names, 4 is followed by 0.
    index_ = (index_ + 1) % int(_names.size());
    const std::string& name = _names[size_t(index_)];
    if (TPS::SimpleClipAnimator* a = _animator.Get()) {
        a->SetFadeDuration(0.25f);
        a->PlayAnimation(name);
        a->SetSpeed(1);
        // Read after PlayAnimation so that it concerns the new clip. A 1.2 s clip that does not
        // loop stays for 2.2 s, even when _seconds is 3.
        if (AnimationState* s = a->CurrentState(); s && !s->IsLooping()) left_ = s->Length() + 1.0f;
    }
    if (Text* t = _label.Get()) t->SetText(name);
    OnNext.Invoke(name);
}

}  // namespace Bramble::Helper
