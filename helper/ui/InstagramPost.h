// InstagramPost: a mock social-media post that dresses a game result up: a snapshot of the game
// view with an account name, a tag line and a like count, shown over a dimming image with a punch,
// and a camera-flash effect. One per scene (InstagramPost::Instance()).
//
//   post->Sipsak();                       // the flash
//   post->UpdateInstagramImage();         // the snapshot, at the screen's proportions
//   post->UpdateInformation("you", "#win", "1,024 likes");
//   post->Show();                          // ... later post->Hide();
//
// The post owns its snapshot: a new one frees the one it replaces.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "helper/LocalSingleton.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"
#include "platform/render/Texture2D.h"
#include "platform/routine/Routine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Bramble::Helper::UI {

class InstagramPost : public LocalSingleton<InstagramPost> {
public:
    // The editor fields in one, for posts built in code.
    struct Parts {
        Engine::Image* sipsakImage = nullptr;
        Engine::RawImage* rawImage = nullptr;
        Engine::Image* fader = nullptr;
        Engine::RectTransform* postPanel = nullptr;
        Engine::Text* nameText = nullptr;
        Engine::Text* tagText = nullptr;
        Engine::Text* likeText = nullptr;
        std::vector<Engine::GameObject*> otherGOs;
    };
    void SetParts(const Parts& parts);

    // "_sipsakImage", "_rawImage", "_fader", "_postPanel", "_nameText", "_tagText", "_likeText",
    // "_otherGOs".
    void Fields(Engine::Reflector& r) override;

    // Shows the fader, the post and the extra objects, with a punch of the post.
    void Show();
    // Hides them, the post at its resting scale.
    void Hide();
    bool IsHidden() const;

    // A snapshot of the main camera in the picture, as wide as the screen's proportions make it at
    // the picture's height. Without a main camera nothing changes.
    void UpdateInstagramImage();
    void UpdateInformation(std::string name, std::string tag, std::string like);
    void SetPictureAnchorPos(Engine::Vector2 position);
    // The flash: the white image to opaque in 0.1 s, then clear in 0.5 s.
    void Sipsak();
    Engine::Routine SipsakCo();

    // The snapshot shown now, or nullptr.
    const Engine::Texture2D* Snapshot() const { return _snapshot.get(); }

private:
    Engine::Ref<Engine::Image> _sipsakImage;
    Engine::Ref<Engine::RawImage> _rawImage;
    Engine::Ref<Engine::Image> _fader;
    Engine::Ref<Engine::RectTransform> _postPanel;
    Engine::Ref<Engine::Text> _nameText;
    Engine::Ref<Engine::Text> _tagText;
    Engine::Ref<Engine::Text> _likeText;
    std::vector<Engine::Ref<Engine::GameObject>> _otherGOs;
    std::unique_ptr<Engine::Texture2D> _snapshot;
};

}  // namespace Bramble::Helper::UI
