#pragma once
// SwipeReadout: shows on a label what a swipe source reports: how many swipes so far and the last
// one, so that a playground makes the swipes visible.

#include <string>

#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"
#include "platform/scene/Component.h"
#include "platform/ui/Text.h"

namespace Bramble::Helper::Runner {
class PlayerSwerve;
}

namespace Playgrounds {

class SwipeReadout : public Engine::Component {
public:
    // The label reads "<swipes>: N   <last> (x, y)".
    void Setup(Bramble::Helper::Runner::PlayerSwerve* source, Engine::Text* label,
               std::string swipesWord = "swipes", std::string lastWord = "last");
    int Count() const { return count_; }
    Engine::Vector2 Last() const { return last_; }

    void OnDestroy() override;

private:
    void Show(Engine::Vector2 swipe);

    Engine::Ref<Bramble::Helper::Runner::PlayerSwerve> source_;
    Engine::Ref<Engine::Text> label_;
    std::string swipesWord_;
    std::string lastWord_;
    int count_ = 0;
    Engine::Vector2 last_;
};

}  // namespace Playgrounds
