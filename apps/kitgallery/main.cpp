// kitgallery: the kit's widgets, one page per family, to look at and poke with the mouse or a
// finger. Pages: bars, counters, fades, social, dialogue, language, idle, yard, lane.
//
//   kitgallery                          the first page, in a window
//   kitgallery --page dialogue          that page first
//   kitgallery --headless --frames 300  no window, 300 frames on the simulated clock
//   kitgallery --page social --frames 90 --screenshot social.png
//
// Every other option is the game's (--data-dir, --record, --input, --help ...).

#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "apps/kitgallery/GalleryPages.h"
#include "platform/app/App.h"
#include "platform/app/AppWindow.h"

int main(int argc, char** argv) {
    std::vector<std::string> args;
    std::string page;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--page" || arg.substr(0, 7) == "--page=") {
            if (!page.empty()) {
                std::cerr << "kitgallery: --page given twice\n";
                return Engine::App::kExitUsage;
            }
            if (arg == "--page") {
                if (i + 1 >= argc) {
                    std::cerr << "kitgallery: --page needs a page name (" << KitGallery::GalleryPages::Names()
                              << ")\n";
                    return Engine::App::kExitUsage;
                }
                page = argv[++i];
            } else {
                page = std::string(arg.substr(7));
            }
            continue;
        }
        if (arg == "--help")
            std::cout << "kitgallery [--page NAME] [game options]\n  pages: "
                      << KitGallery::GalleryPages::Names() << "\n";
        args.emplace_back(arg);
    }
    int first = 0;
    if (!page.empty() && (first = KitGallery::GalleryPages::IndexOf(page)) < 0) {
        std::cerr << "kitgallery: no page \"" << page << "\"; the pages are "
                  << KitGallery::GalleryPages::Names() << "\n";
        return Engine::App::kExitUsage;
    }
    KitGallery::GalleryPages::RegisterComponents();
    Engine::AppConfig config;
    config.program = "kitgallery";
    config.buildList = KitGallery::GalleryPages::BuildList(first);
    config.openWindow = Engine::OpenAppWindow;
    return Engine::App(std::move(config)).Main(args);
}
