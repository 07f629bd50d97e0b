// GalleryUI: the gallery's building blocks for pages made in code: a 1080 x 1920 canvas (a phone in
// portrait, scaled to the screen), rounded panels, labels that follow the language, buttons that
// run a callback, fill images, and the page frame (title, previous and next page, language switch).
//
// Positions are canvas units from the top centre of the parent (y grows downwards): Place(parent,
// {0, 300}, {800, 60}) centres an 800 x 60 element 300 units below the parent's top edge.
#pragma once

#include <functional>
#include <string>

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace KitGallery {

class GalleryUI {
public:
    // The look, in one place.
    static constexpr Engine::Color kBackground{0.93f, 0.95f, 0.98f, 1};
    static constexpr Engine::Color kInk{0.13f, 0.17f, 0.28f, 1};
    static constexpr Engine::Color kMutedInk{0.38f, 0.43f, 0.55f, 1};
    static constexpr Engine::Color kCard{1, 1, 1, 1};
    static constexpr Engine::Color kAccent{0.25f, 0.52f, 0.96f, 1};
    static constexpr Engine::Color kAccentSoft{0.85f, 0.9f, 1.0f, 1};
    static constexpr Engine::Color kGood{0.2f, 0.75f, 0.45f, 1};
    static constexpr Engine::Color kWarn{0.96f, 0.62f, 0.18f, 1};
    static constexpr Engine::Color kBad{0.92f, 0.3f, 0.32f, 1};
    static constexpr Engine::Color kTrack{0.82f, 0.85f, 0.9f, 1};
    static constexpr Engine::Color kGold{1.0f, 0.78f, 0.2f, 1};

    // The page's camera (clearing to the background, looking at the origin from -10 z) and its
    // canvas; returns the canvas.
    static Engine::GameObject* Stage();
    // The canvas of the page being built.
    static Engine::Transform* Canvas();

    // An empty element centred at `at` below the parent's top centre.
    static Engine::RectTransform* Place(Engine::Transform* parent, Engine::Vector2 at, Engine::Vector2 size,
                                        const char* name = "Element");
    // A rounded panel (the "sprites/panel" sprite, nine-sliced) or a plain rectangle.
    static Engine::Image* Panel(Engine::Transform* parent, Engine::Vector2 at, Engine::Vector2 size,
                                Engine::Color color, bool rounded = true, const char* name = "Panel");
    // A round image ("sprites/circle").
    static Engine::Image* Circle(Engine::Transform* parent, Engine::Vector2 at, float diameter,
                                 Engine::Color color, const char* name = "Circle");
    // A label with a fixed text.
    static Engine::Text* Label(Engine::Transform* parent, Engine::Vector2 at, Engine::Vector2 size,
                               std::string text, int fontSize, Engine::Color color = kInk,
                               Engine::TextAnchor alignment = Engine::TextAnchor::MiddleCenter);
    // A label that shows the UI table's text for `code` in the current language (its fallback when
    // the table has none) and follows every change of language.
    static Engine::Text* Localized(Engine::Transform* parent, Engine::Vector2 at, Engine::Vector2 size,
                                   const char* code, std::string fallback, int fontSize,
                                   Engine::Color color = kInk,
                                   Engine::TextAnchor alignment = Engine::TextAnchor::MiddleCenter);
    // A rounded button with a localized caption that runs onClick.
    static Engine::Button* Button(Engine::Transform* parent, Engine::Vector2 at, Engine::Vector2 size,
                                  const char* code, std::string fallback, std::function<void()> onClick,
                                  Engine::Color color = kAccent);
    // The same with a caption that stays as given (set from code).
    static Engine::Button* TextButton(Engine::Transform* parent, Engine::Vector2 at, Engine::Vector2 size,
                                      std::string caption, std::function<void()> onClick,
                                      Engine::Color color = kAccent);
    // A filled image (horizontal from the left, or vertical from the bottom), starting at `fill`.
    static Engine::Image* Fill(Engine::Transform* parent, Engine::Vector2 at, Engine::Vector2 size,
                               Engine::Color color, Engine::FillMethod method, float fill);
    // A section card with a small heading; children are placed inside it.
    static Engine::Transform* Card(Engine::Vector2 at, Engine::Vector2 size, const char* code,
                                   std::string fallback);

    // The frame every page has: its title, buttons to the previous and next pages, its place among
    // the pages, and the language switch.
    static void Frame(const std::string& page, const char* titleCode, const std::string& titleFallback);

    // The current UI text of a code (for labels set from code).
    static std::string Text(const char* code, const std::string& fallback);
};

}  // namespace KitGallery
