/*
 * Passes row data straight to the referenced image and labels, skipping a part that is not set;
 * the row keeps no copy of its name, points or highlight state.
 */
#include "helper/ui/LeaderboardInstanceUI.h"

#include "platform/data/Reflector.h"
#include "platform/scene/Transform.h"

namespace Bramble::Helper::UI {

void LeaderboardInstanceUI::Fields(Engine::Reflector& r) {
    r.Field("_image", _image);
    r.Field("_nameText", _nameText);
    r.Field("_pointText", _pointText);
    r.Field("_uniqueTextColor", _uniqueTextColor);
}

void LeaderboardInstanceUI::SetIcon(Engine::Sprite* sprite) {
    if (Engine::Image* image = _image.Get()) image->SetSprite(sprite);
}

void LeaderboardInstanceUI::SetNameText(std::string name) {
    if (Engine::Text* label = _nameText.Get()) label->SetText(std::move(name));
}

void LeaderboardInstanceUI::SetPoints(int points) {
    if (Engine::Text* label = _pointText.Get()) label->SetText(std::to_string(points));
}

void LeaderboardInstanceUI::SetSiblingIndex(int index) {
    GetTransform()->SetSiblingIndex(index);
}

void LeaderboardInstanceUI::SetUnique(bool unique) {
    // Turning the highlight off sets white, not the colour the label had before. Rows don't know
    // of each other, so moving the highlight takes a call on the old row as well.
    if (Engine::Text* label = _pointText.Get())
        label->SetColor(unique ? _uniqueTextColor : Engine::Color::white());
}

}  // namespace Bramble::Helper::UI
