// LeaderboardInstanceUI: one row of a LeaderboardUI: an icon, a name and points, with the points in
// a colour of their own on the highlighted row (the player's).
#pragma once

#include <string>

#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Bramble::Helper::UI {

class LeaderboardInstanceUI : public Engine::Component {
public:
    // "_image", "_nameText", "_pointText", "_uniqueTextColor".
    void Fields(Engine::Reflector& r) override;

    void SetIcon(Engine::Sprite* sprite);
    void SetNameText(std::string name);
    // Shown as a plain decimal integer.
    void SetPoints(int points);
    // Its place among its siblings, which is its place in the list's layout.
    void SetSiblingIndex(int index);
    // The points in _uniqueTextColor, or white.
    void SetUnique(bool unique);

    // The editor fields, for rows built in code.
    void SetParts(Engine::Image* icon, Engine::Text* nameText, Engine::Text* pointText,
                  Engine::Color uniqueTextColor) {
        _image = icon;
        _nameText = nameText;
        _pointText = pointText;
        _uniqueTextColor = uniqueTextColor;
    }

private:
    Engine::Ref<Engine::Image> _image;
    Engine::Ref<Engine::Text> _nameText;
    Engine::Ref<Engine::Text> _pointText;
    Engine::Color _uniqueTextColor{1.0f, 0.8f, 0.2f, 1.0f};
};

}  // namespace Bramble::Helper::UI
