/*
 * Keeps one table of pages and derives the rest from it: the scene list, positions by name and the
 * names for messages. The table's order is the order of navigation, and a page's name doubles as
 * its scene's name, which is how GalleryUI finds the page on screen. RegisterComponents stands
 * apart and fills the component registry.
 */
#include "apps/kitgallery/GalleryPages.h"

#include "animation/CharacterAnimationRegistration.h"
#include "apps/kitgallery/BarsPage.h"
#include "apps/kitgallery/CountersPage.h"
#include "apps/kitgallery/DialoguePage.h"
#include "apps/kitgallery/FadesPage.h"
#include "apps/kitgallery/IdleIncomeFormat.h"
#include "apps/kitgallery/IdlePage.h"
#include "apps/kitgallery/LanePage.h"
#include "apps/kitgallery/LanguagePage.h"
#include "apps/kitgallery/SocialPage.h"
#include "apps/kitgallery/YardPage.h"
#include "helper/HelperRegistration.h"
#include "helper/ui/HelperUIRegistration.h"
#include "helper/world/HelperWorldRegistration.h"
#include "localization/LocalizationRegistration.h"
#include "platform/EngineRegistration.h"
#include "platform/data/ComponentRegistry.h"

namespace KitGallery {

// The table is built on the first call and lives to the end of the run, so callers may keep the
// reference.
const std::vector<GalleryPage>& GalleryPages::All() {
    static const std::vector<GalleryPage> pages = {
        {"bars", "PAGE_BARS", "Bars and timers", &BarsPage::Build},
        {"counters", "PAGE_COUNTERS", "Counters and currency", &CountersPage::Build},
        {"fades", "PAGE_FADES", "Fades and lights", &FadesPage::Build},
        {"social", "PAGE_SOCIAL", "Social screens", &SocialPage::Build},
        {"dialogue", "PAGE_DIALOGUE", "Dialogue", &DialoguePage::Build},
        {"language", "PAGE_LANGUAGE", "Language", &LanguagePage::Build},
        {"idle", "PAGE_IDLE", "Idle economy", &IdlePage::Build},
        {"yard", "PAGE_YARD", "Third-person yard", &YardPage::Build},
        {"lane", "PAGE_LANE", "Runner lane", &LanePage::Build},
    };
    return pages;
}

// Compares the characters, case included; if a name were repeated, the first page would win.
int GalleryPages::IndexOf(std::string_view name) {
    const auto& pages = All();
    for (size_t i = 0; i < pages.size(); ++i)
        if (name == pages[i].name) return static_cast<int>(i);
    return -1;
}

// first must be 0 or more, so an IndexOf result of -1 has to be caught beforehand. With nine pages
// and first = 7, the list runs yard, lane, bars and on to idle.
std::vector<Engine::SceneEntry> GalleryPages::BuildList(int first) {
    const auto& pages = All();
    std::vector<Engine::SceneEntry> list;
    for (size_t k = 0; k < pages.size(); ++k) {
        const GalleryPage& page = pages[(size_t(first) + k) % pages.size()];
        // Copies the function pointer into the callback; Build takes no scene, so the argument is
        // dropped.
        list.push_back({page.name, "", [build = page.build](Engine::Scene&) { build(); }});
    }
    return list;
}

std::string GalleryPages::Names() {
    std::string names;
    // names is empty only before the first name, so the list gets no leading comma.
    for (const GalleryPage& page : All())
        names += (names.empty() ? "" : ", ") + std::string(page.name);
    return names;
}

void GalleryPages::RegisterComponents() {
    Engine::RegisterEngineComponents();
    Bramble::Helper::RegisterHelperComponents();
    Bramble::Helper::UI::RegisterHelperUIComponents();
    Bramble::Helper::World::RegisterHelperWorldComponents();
    Bramble::Helper::RegisterCharacterAnimationComponents();
    RegisterLocalizationComponents();
    // The gallery's own, for its scene files.
    Engine::ComponentRegistry::Register<IdleIncomeFormat>("IdleIncomeFormat");
}

}  // namespace KitGallery
