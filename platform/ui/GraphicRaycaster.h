#pragma once
// GraphicRaycaster: finds the UI graphics of its canvas under a screen point: active, enabled
// graphics that are raycast targets and whose rectangle (as drawn) holds the point, topmost first.
// A fully transparent graphic still catches rays (a fader blocks taps while it is clear too,
// unless its raycast target is switched off).

#include <string_view>
#include <vector>

#include "platform/math/Vector2.h"
#include "platform/scene/Component.h"
#include "platform/ui/RaycastResult.h"

namespace Engine {

class Canvas;

class GraphicRaycaster : public Component {
public:
    // Appends this canvas's hits (topmost first) to results.
    void Raycast(Vector2 screenPoint, std::vector<RaycastResult>& results) const;

    // Every screen-space canvas, topmost canvas first.
    static std::vector<RaycastResult> RaycastAll(Vector2 screenPoint);
    // The topmost hit whose object has the tag / the name, or nullptr.
    static GameObject* FirstWithTag(Vector2 screenPoint, std::string_view tag);
    static GameObject* FirstWithName(Vector2 screenPoint, std::string_view name);
};

}  // namespace Engine
