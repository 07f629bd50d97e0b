// LanguagePage: the gallery page of localization: the game's own labels and its tutorial hints in
// the current language, all rewritten at once by the language switch (English and Turkish).
#pragma once

namespace KitGallery {

class LanguagePage {
public:
    static void Build();
};

}  // namespace KitGallery
