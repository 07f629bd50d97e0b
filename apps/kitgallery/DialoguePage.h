// DialoguePage: the gallery page of the dialogue system: a message typed out letter by letter that
// waits for the arrow, and a question with three answers whose result the page then shows, both
// driven from one routine the way a game's script drives them.
#pragma once

namespace KitGallery {

class DialoguePage {
public:
    static void Build();
};

}  // namespace KitGallery
