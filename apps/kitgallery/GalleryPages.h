// GalleryPages: the kit gallery's pages, one scene each, in the order the previous and next buttons
// walk them. `kitgallery --page NAME` opens one of them first.
//
// Adding a page:
//   1. Write a class with `static void Build();` that makes the page's objects (see BarsPage.cpp):
//      call GalleryUI::Stage() first, then place widgets with GalleryUI, and GalleryUI::Frame(...)
//      last so that the frame draws over the page.
//   2. Add one line to the table in GalleryPages.cpp: {"name", "TITLE_CODE", "Title", &MyPage::Build}.
//   3. Put the title's code (and the codes of the page's labels) in assets/Localization/EN/UI.csv
//      and TR/UI.csv; the gallery's tests load every page of the table headless.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/SceneManager.h"

namespace KitGallery {

struct GalleryPage {
    const char* name;       // --page NAME, and the scene's name
    const char* titleCode;  // the title's code in the UI table
    const char* titleFallback;
    void (*build)();
};

class GalleryPages {
public:
    static const std::vector<GalleryPage>& All();
    // Position of the page called name, or -1.
    static int IndexOf(std::string_view name);
    // One scene per page, starting with page `first` and going round.
    static std::vector<Engine::SceneEntry> BuildList(int first = 0);
    // "bars, counters, ..." for messages.
    static std::string Names();
    // Registers every component type the pages use (engine, kit, UI kit, world, localization).
    static void RegisterComponents();
};

}  // namespace KitGallery
