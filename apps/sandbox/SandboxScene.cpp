/*
 * Builds the sandbox scene in code when the entry's function is called. It creates the spinner,
 * hopper, pulser and reporter, then hands SandboxVisuals a click callback that plays a sound and
 * prints a line. The hopper, the reporter and that callback share one output stream.
 */
#include "apps/sandbox/SandboxScene.h"

#include "apps/sandbox/SandboxHopper.h"
#include "apps/sandbox/SandboxPulser.h"
#include "apps/sandbox/SandboxReporter.h"
#include "apps/sandbox/SandboxSpinner.h"
#include "apps/sandbox/SandboxVisuals.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"

namespace Engine {

SceneEntry SandboxScene::Entry(std::ostream& out) {
    std::ostream* stream = &out;
    return {kName, "", [stream](Scene& scene) { Build(scene, *stream); }};
}

void SandboxScene::Build(Scene&, std::ostream& out) {
    GameObject* spinner = GameObject::Create("Spinner");
    spinner->GetTransform()->SetPosition({0, 1, 2});
    spinner->AddComponent<SandboxSpinner>();

    GameObject* hopper = GameObject::Create("Hopper");
    hopper->AddComponent<SandboxHopper>()->SetOutput(&out);

    GameObject* pulser = GameObject::Create("Pulser");
    pulser->GetTransform()->SetPosition({0, 1, 4});
    pulser->AddComponent<SandboxPulser>();

    GameObject* narrator = GameObject::Create("Reporter");
    auto* reporter = narrator->AddComponent<SandboxReporter>();
    reporter->SetOutput(&out);
    // These are the objects made above; SandboxVisuals creates another one also named "Spinner",
    // which the reporter does not watch.
    reporter->Watch(spinner->GetTransform(), hopper->GetTransform(), pulser->GetTransform());

    // What a window shows: a camera, turning, bouncing and fading shapes, a label and a button that
    // clicks.
    GameObject* speaker = GameObject::Create("Speaker");
    auto* click = speaker->AddComponent<AudioSource>();
    // The clip should sound on a click, not when the scene starts.
    click->SetPlayOnAwake(false);
    click->SetClip(AudioClip::Load("sounds/click"));
    // The callback checks this Ref at each click, so a null result costs only the sound, not the
    // printed line.
    Ref<AudioSource> sound(click);
    std::ostream* stream = &out;
    SandboxVisuals::Build([sound, stream] {
        if (AudioSource* s = sound.Get()) s->Play();
        *stream << "frame " << Time::FrameCount() << ": button clicked\n";
    });
}

}  // namespace Engine
