#include "apps/sandbox/SandboxHopper.h"

#include "apps/sandbox/SandboxText.h"
#include "platform/core/Random.h"
#include "platform/math/Mathf.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"

namespace Engine {

void SandboxHopper::Start() {
    StartRoutine(Hop());
}

Routine SandboxHopper::Hop() {
    for (;;) {
        Transform* t = GetTransform();
        Vector3 from = t->Position();
        // One draw a statement: in one argument list the compiler would choose their order, and a
        // recording made by one build would hop elsewhere on another.
        const float x = Random::Range(-2.0f, 2.0f);
        const float z = Random::Range(0.0f, 4.0f);
        Vector3 to(x, 0.0f, z);
        for (float elapsed = 0; elapsed < hopSeconds;) {
            co_await NextFrame();
            elapsed += Time::DeltaTime();
            float k = Mathf::Clamp01(elapsed / hopSeconds);
            Vector3 p = Vector3::Lerp(from, to, Mathf::SmoothStep(0.0f, 1.0f, k));
            p.y = hopHeight * 4.0f * k * (1.0f - k);  // a parabola up and down again
            t->SetPosition(p);
        }
        t->SetPosition(to);
        ++hops_;
        if (out_)
            *out_ << "frame " << Time::FrameCount() << ": hopper landed at " << SandboxText::Of(to) << '\n';
        co_await WaitForSeconds(Random::Range(0.25f, 0.75f));
    }
}

}  // namespace Engine
