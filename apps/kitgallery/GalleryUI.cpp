/*
 * Makes the common parts of a page: camera, light, canvas and fader in Stage, then widgets, then
 * the title bar and footer in Frame. Stage stores its canvas in a static slot that Canvas reads,
 * so it must run before the other builders. Widgets build on one another: Place makes the
 * rectangle, Panel, Circle and Label add a graphic, and buttons and cards combine those. The
 * footer and title bar find the page through the GalleryPages table, and their arrows load its
 * neighbour through SceneLoader.
 */
#include "apps/kitgallery/GalleryUI.h"

#include <algorithm>

#include "apps/kitgallery/CaptionFitter.h"
#include "apps/kitgallery/GalleryPages.h"
#include "helper/SceneLoader.h"
#include "helper/ui/FaderUI.h"
#include "localization/LocalizationManager.h"
#include "localization/LocalizedTextComponent.h"
#include "platform/core/Ref.h"
#include "platform/data/AssetDatabase.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Sprite.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/GraphicRaycaster.h"

namespace KitGallery {

namespace {

// One slot for the whole program, overwritten by each Stage, so it points to the canvas of the
// page built last.
Engine::Ref<Engine::Transform>& CanvasSlot() {
    static Engine::Ref<Engine::Transform> canvas;
    return canvas;
}

// The page after (step 1) or before (step -1) the one showing, going round.
void GoTo(int step) {
    // The scene's name is the page's name, as BuildList sets it, so the page on screen can be
    // found in the table.
    Engine::SceneManager& scenes = Engine::World::Current().Scenes();
    // Signed, so that the sum below can mix it with a step of -1. Adding count keeps the remainder
    // from going negative: from page 0 of 9, step -1 gives (0 - 1 + 9) % 9 = 8, the last page.
    const int count = static_cast<int>(GalleryPages::All().size());
    const int here = GalleryPages::IndexOf(scenes.GetActiveScene().Name());
    // A scene that is not in the table has no neighbours, so nothing is loaded.
    if (here < 0) return;
    // Behind the fader, as a game changes scene.
    Bramble::Helper::SceneLoader::Instance()->LoadScene(
        GalleryPages::All()[size_t((here + step + count) % count)].name);
}

}  // namespace

Engine::GameObject* GalleryUI::Stage() {
    // A page left while the game was frozen must not leave the next one frozen.
    Engine::Time::SetTimeScale(1);
    Engine::GameObject* cam = Engine::GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->GetTransform()->SetPosition({0, 0, -10});
    auto* camera = cam->AddComponent<Engine::Camera>();
    camera->SetBackgroundColor(kBackground);
    Engine::GameObject* sun = Engine::GameObject::Create("Directional Light");
    sun->GetTransform()->SetEulerAngles({40, -30, 0});
    sun->AddComponent<Engine::Light>()->SetIntensity(0.8f);

    Engine::GameObject* canvas = Engine::GameObject::Create("Canvas");
    canvas->AddComponent<Engine::RectTransform>();
    canvas->AddComponent<Engine::Canvas>();
    canvas->AddComponent<Engine::CanvasScaler>();  // 1080 x 1920 canvas units on any portrait screen
    canvas->AddComponent<Engine::GraphicRaycaster>();
    // From here on Canvas() gives this page's canvas, to which Place falls back when it gets no
    // parent.
    CanvasSlot() = canvas->GetTransform();

    // The screen fader the pages change behind. The first one made stays for the whole run; those of
    // later pages remove themselves.
    Engine::GameObject* fader = Engine::GameObject::Create("Fader", canvas->GetTransform());
    auto* rect = fader->AddComponent<Engine::RectTransform>();
    // Anchored to all four corners with no extra size, the fader covers the canvas whatever its
    // dimensions.
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({0, 0});
    auto* image = fader->AddComponent<Engine::Image>();
    // Ink with alpha 0, so the page is visible until the fader closes.
    image->SetColor({kInk.r, kInk.g, kInk.b, 0});
    // The image covers the whole page and would otherwise take the taps meant for the buttons.
    image->SetRaycastTarget(false);
    fader->AddComponent<Bramble::Helper::UI::FaderUI>()->faderImage = image;
    return canvas;
}

Engine::Transform* GalleryUI::Canvas() {
    return CanvasSlot().Get();
}

// Positions count from the parent's top centre, x to the right and y down, and give the widget's
// centre. The title bar shows it: at y 95 with height 190 it spans 0 to 190. A null parent means
// the canvas.
Engine::RectTransform* GalleryUI::Place(Engine::Transform* parent, Engine::Vector2 at, Engine::Vector2 size,
                                        const char* name) {
    Engine::GameObject* o = Engine::GameObject::Create(name, parent ? parent : Canvas());
    auto* rect = o->AddComponent<Engine::RectTransform>();
    // Both anchors are the same point, so the size delta is the size itself. The engine's y points
    // up, hence the minus: {0, 370} is stored as {0, -370}.
    rect->SetAnchors({0.5f, 1}, {0.5f, 1});
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition({at.x, -at.y});
    return rect;
}

Engine::Image* GalleryUI::Panel(Engine::Transform* parent, Engine::Vector2 at, Engine::Vector2 size,
                                Engine::Color color, bool rounded, const char* name) {
    auto* image = Place(parent, at, size, name)->GetGameObject()->AddComponent<Engine::Image>();
    if (rounded)
        if (Engine::Sprite* sprite = Engine::AssetDatabase::Load<Engine::Sprite>("sprites/panel")) {
            // Slicing keeps the corners of the sprite unstretched at any panel size. If the sprite
            // can't be loaded, the panel stays a plain rectangle.
            image->SetSprite(sprite);
            image->SetType(Engine::ImageType::Sliced);
        }
    image->SetColor(color);
    // Panels let taps through unless a caller turns this on again, as TextButton does.
    image->SetRaycastTarget(false);
    return image;
}

Engine::Image* GalleryUI::Circle(Engine::Transform* parent, Engine::Vector2 at, float diameter,
                                 Engine::Color color, const char* name) {
    auto* image =
        Place(parent, at, {diameter, diameter}, name)->GetGameObject()->AddComponent<Engine::Image>();
    // Without the sprite the image keeps its square shape.
    if (Engine::Sprite* sprite = Engine::AssetDatabase::Load<Engine::Sprite>("sprites/circle"))
        image->SetSprite(sprite);
    image->SetColor(color);
    image->SetRaycastTarget(false);
    return image;
}

Engine::Text* GalleryUI::Label(Engine::Transform* parent, Engine::Vector2 at, Engine::Vector2 size,
                               std::string text, int fontSize, Engine::Color color,
                               Engine::TextAnchor alignment) {
    auto* label = Place(parent, at, size, "Label")->GetGameObject()->AddComponent<Engine::Text>();
    label->SetText(std::move(text));
    label->SetFontSize(fontSize);
    label->SetColor(color);
    label->SetAlignment(alignment);
    label->SetRaycastTarget(false);
    return label;
}

// The label starts with the fallback, and the component then looks after the text for code. The
// object is named after the code too, so it can be told apart from plain labels.
Engine::Text* GalleryUI::Localized(Engine::Transform* parent, Engine::Vector2 at, Engine::Vector2 size,
                                   const char* code, std::string fallback, int fontSize, Engine::Color color,
                                   Engine::TextAnchor alignment) {
    Engine::Text* label = Label(parent, at, size, std::move(fallback), fontSize, color, alignment);
    label->GetGameObject()->SetName(code);
    label->GetGameObject()->AddComponent<LocalizedTextComponent>()->SetLocalizedCode(code);
    return label;
}

Engine::Button* GalleryUI::TextButton(Engine::Transform* parent, Engine::Vector2 at, Engine::Vector2 size,
                                      std::string caption, std::function<void()> onClick,
                                      Engine::Color color) {
    Engine::Image* face = Panel(parent, at, size, color, true, "Button");
    // Panel has just turned this off, and without it the button would get no taps.
    face->SetRaycastTarget(true);
    auto* button = face->GetGameObject()->AddComponent<Engine::Button>();
    // Callers may pass an empty function, as the dialogue's arrow and answers do; calling an empty
    // std::function would throw.
    if (onClick) button->OnClick().Add(std::move(onClick));
    // Half the height puts the caption in the middle of the face: {0, 42} for a button 84 high.
    // Heights from 96 up get font size 40, lower ones 34. The caption must stay the face's first
    // child, because Button and DialoguePage fetch it with GetChild(0).
    Engine::Text* label = Label(face->GetTransform(), {0, size.y * 0.5f}, size, std::move(caption),
                                size.y >= 96 ? 40 : 34, Engine::Color::white());
    // Overflow keeps a long caption on one line instead of wrapping it; CaptionFitter then shrinks
    // the font until it fits or reaches its floor.
    label->SetHorizontalOverflow(Engine::HorizontalWrapMode::Overflow);
    label->GetGameObject()->AddComponent<CaptionFitter>();
    return button;
}

Engine::Button* GalleryUI::Button(Engine::Transform* parent, Engine::Vector2 at, Engine::Vector2 size,
                                  const char* code, std::string fallback, std::function<void()> onClick,
                                  Engine::Color color) {
    Engine::Button* button = TextButton(parent, at, size, std::move(fallback), std::move(onClick), color);
    button->GetGameObject()->SetName(code);
    // The caption made by TextButton; localization goes on it and not on the face, since it holds
    // the Text.
    Engine::GameObject* caption = button->GetTransform()->GetChild(0)->GetGameObject();
    caption->SetName(code);
    caption->AddComponent<LocalizedTextComponent>()->SetLocalizedCode(code);
    return button;
}

// The rectangle keeps its full size while the fill amount, from 0 to 1, sets how much of it shows,
// so a bar is updated through SetFillAmount alone.
Engine::Image* GalleryUI::Fill(Engine::Transform* parent, Engine::Vector2 at, Engine::Vector2 size,
                               Engine::Color color, Engine::FillMethod method, float fill) {
    Engine::Image* image = Panel(parent, at, size, color, false, "Fill");
    image->SetType(Engine::ImageType::Filled);
    image->SetFillMethod(method);
    image->SetFillOrigin(0);
    image->SetFillAmount(fill);
    return image;
}

// Returns the card's transform as the parent for its contents, whose positions then count from the
// card's top centre. A card at y 370 with height 320 starts at 210, so a child at 140 lies at 350
// on the page. The title takes the width less 30 at each side.
Engine::Transform* GalleryUI::Card(Engine::Vector2 at, Engine::Vector2 size, const char* code,
                                   std::string fallback) {
    Engine::Image* card = Panel(Canvas(), at, size, kCard, true, "Card");
    Localized(card->GetTransform(), {0, 44}, {size.x - 60, 60}, code, std::move(fallback), 36, kMutedInk,
              Engine::TextAnchor::MiddleLeft);
    return card->GetTransform();
}

// The bar covers 0 to 190 and the footer 1780 to 1920, so a page has the space between them for
// its content.
void GalleryUI::Frame(const std::string& page, const char* titleCode, const std::string& titleFallback) {
    Engine::Transform* canvas = Canvas();
    Engine::Image* bar = Panel(canvas, {0, 95}, {1080, 190}, kInk, false, "Title Bar");
    Localized(bar->GetTransform(), {0, 95}, {720, 120}, titleCode, titleFallback, 56, Engine::Color::white());
    Button(
        bar->GetTransform(), {-440, 95}, {150, 120}, "BACK_ARROW", "<", [] { GoTo(-1); }, kAccent);
    Button(
        bar->GetTransform(), {440, 95}, {150, 120}, "NEXT_ARROW", ">", [] { GoTo(1); }, kAccent);

    // page must be the name from the table: "fades" has index 2 and shows as 3 / 9, while an
    // unknown name would show as 0 / 9.
    const int index = GalleryPages::IndexOf(page);
    const int count = static_cast<int>(GalleryPages::All().size());
    Engine::Image* foot = Panel(canvas, {0, 1850}, {1080, 140}, kInk, false, "Footer");
    Label(foot->GetTransform(), {-400, 70}, {200, 80},
          std::to_string(index + 1) + " / " + std::to_string(count), 34, {0.75f, 0.8f, 0.9f, 1});
    // A localized label whose text is the language's own name, so the switch beside it changes
    // this too.
    Localized(foot->GetTransform(), {0, 70}, {300, 80}, "LANGUAGE_NAME", "English", 40,
              Engine::Color::white());
    Button(
        foot->GetTransform(), {330, 70}, {340, 96}, "SWITCH_LANGUAGE", "Switch language",
        [] { LocalizationManager::Instance()->SwitchCurrentLocalizationData(); }, kAccent);
}

// A single lookup: the string does not follow a later language switch as a Localized label does,
// so call it at the moment the text is shown.
std::string GalleryUI::Text(const char* code, const std::string& fallback) {
    return LocalizationManager::Instance()->GetUIStringFromCode(code, fallback);
}

}  // namespace KitGallery
