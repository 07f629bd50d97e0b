/*
 * Turns input events and periodic scene state into printed lines. Finger events arrive through
 * handlers added in Start and removed in OnDestroy, while Update polls the pointer buttons and
 * keys and adds the summary of the watched objects. Every line goes through Say, which adds the
 * frame number, so SetOutput must come before Start for the opening line to appear.
 */
#include "apps/sandbox/SandboxReporter.h"

#include "apps/sandbox/SandboxText.h"
#include "platform/engine/World.h"
#include "platform/input/Fingers.h"
#include "platform/input/Input.h"
#include "platform/scene/Transform.h"
#include "platform/system/Screen.h"
#include "platform/time/Time.h"

namespace Engine {

void SandboxReporter::Watch(Transform* spinner, Transform* hopper, Transform* pulser) {
    spinner_ = spinner;
    hopper_ = hopper;
    pulser_ = pulser;
}

void SandboxReporter::Say(const std::string& line) {
    // Without a stream the reporter stays silent, but input is still polled and Escape still
    // quits.
    if (!out_) return;
    *out_ << "frame " << Time::FrameCount() << ": " << line << '\n';
}

void SandboxReporter::Start() {
    Fingers::OnFingerDown().Add(this, &SandboxReporter::HandleFingerDown);
    Fingers::OnFingerUpdate().Add(this, &SandboxReporter::HandleFingerUpdate);
    Fingers::OnFingerUp().Add(this, &SandboxReporter::HandleFingerUp);
    listening_ = true;
    Say("sandbox started on a " + std::to_string(Screen::Width()) + " x " + std::to_string(Screen::Height()) +
        " screen");
}

void SandboxReporter::OnDestroy() {
    // Start may not have run, in which case no handler was added.
    if (!listening_) return;
    Fingers::OnFingerDown().Remove(this, &SandboxReporter::HandleFingerDown);
    Fingers::OnFingerUpdate().Remove(this, &SandboxReporter::HandleFingerUpdate);
    Fingers::OnFingerUp().Remove(this, &SandboxReporter::HandleFingerUp);
    listening_ = false;
}

void SandboxReporter::Update() {
    Vector2 pointer(Input::MousePosition());
    for (int b = 0; b < 3; ++b) {
        if (Input::GetMouseButtonDown(b))
            Say("pointer " + std::to_string(b) + " down at " + SandboxText::Of(pointer));
        if (Input::GetMouseButtonUp(b))
            Say("pointer " + std::to_string(b) + " up at " + SandboxText::Of(pointer));
    }
    // Pointer keys are left out because the button loop above already reports pointer presses.
    for (KeyCode k : AllKeyCodes())
        if (!IsPointerKey(k) && Input::GetKeyDown(k)) Say("key " + std::string(KeyCodeName(k)) + " down");
    if (Input::GetKeyDown(KeyCode::Escape)) {
        Say("Escape: quitting");
        World::Current().Quit();
    }
    long frame = Time::FrameCount();
    // Counts frames, not seconds: lines come at frames 60, 120 and so on, and frame 0 is skipped
    // although 0 % 60 is 0.
    if (frame > 0 && frame % 60 == 0) {
        std::string line = SandboxText::Number(Time::SinceStart()) + " s";
        // Each watched object is looked up again here, and one that yields null just drops its
        // part of the line.
        if (Transform* s = spinner_.Get())
            line += ", spinner at " + SandboxText::Number(s->EulerAngles().y) + " degrees";
        if (Transform* h = hopper_.Get()) line += ", hopper at " + SandboxText::Of(h->Position());
        if (Transform* p = pulser_.Get())
            line += ", pulser at scale " + SandboxText::Number(p->LocalScale().x);
        Say(line);
    }
}

void SandboxReporter::HandleFingerDown(const Finger& finger) {
    Say("finger " + std::to_string(finger.Index()) + " down at " + SandboxText::Of(finger.ScreenPosition()));
}

void SandboxReporter::HandleFingerUpdate(const Finger& finger) {
    // An update without movement prints nothing, so a finger held still does not flood the output.
    if (finger.ScreenDelta().SqrMagnitude() == 0.0f) return;
    Say("finger " + std::to_string(finger.Index()) + " drags to " + SandboxText::Of(finger.ScreenPosition()) +
        ", scaled delta " + SandboxText::Of(finger.ScaledDelta()));
}

void SandboxReporter::HandleFingerUp(const Finger& finger) {
    Say("finger " + std::to_string(finger.Index()) + " up at " + SandboxText::Of(finger.ScreenPosition()) +
        " after moving " + SandboxText::Of(finger.ScreenPosition() - finger.StartScreenPosition()));
}

}  // namespace Engine
