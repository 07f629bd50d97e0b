#include "helper/FramePerSecond.h"

#include <cmath>
#include <cstdio>

#include "base/Culture.h"
#include "platform/math/Rect.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Lifetime.h"
#include "platform/system/Screen.h"
#include "platform/time/Time.h"
#include "platform/ui/GUI.h"

namespace Bramble::Helper {

void FramePerSecond::ShowOverEveryScene(bool shown) {
    SetOverlayShown(shown);
    if (!shown || kept_) return;
    Engine::GameObject* object = Engine::GameObject::Create("FramePerSecond");
    kept_ = object->AddComponent<FramePerSecond>();
    Engine::DontDestroyOnLoad(object);
}

void FramePerSecond::Update() {
    _deltaTime += (Engine::Time::UnscaledDeltaTime() - _deltaTime) * 0.1f;
}

std::string FramePerSecond::Text() const {
    // No frame measured yet reads as 0 fps rather than infinity.
    const double fps = _deltaTime > 0.0f ? 1.0 / double(_deltaTime) : 0.0;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.1f ms (%.0f fps)", double(_deltaTime) * 1000.0, fps);
    std::string text = buffer;
    const std::string& separator = Base::Culture::Current().NumberDecimalSeparator();
    if (size_t point = text.find('.'); point != std::string::npos) text.replace(point, 1, separator);
    return text;
}

void FramePerSecond::OnGUI() {
    if (!shown_) return;
    // Another overlay has drawn this frame. Frame numbers start over with each world: the drawer's
    // handle, which reads as gone once its world has ended, tells this world's frame from the last.
    const long frame = Engine::Time::FrameCount();
    if (drawnFrame_ == frame && drawer_) return;
    drawer_ = this;
    drawnFrame_ = frame;

    const int w = Engine::Screen::Width(), h = Engine::Screen::Height();
    Engine::GUIStyle style;
    style.alignment = Engine::TextAnchor::UpperLeft;
    style.fontSize = h * 4 / 100;
    style.normal.textColor = Engine::Color(0.0f, 0.0f, 0.5f, 1.0f);
    Engine::GUI::Label(Engine::Rect(0, 0, float(w), float(h * 2 / 100)), Text(), style);
}

}  // namespace Bramble::Helper
