// GalleryScript: a page's own glue, as a component: runs a callback on its first frame (once every
// widget of the page has woken) and, when given, another one every frame.
#pragma once

#include <functional>

#include "platform/scene/Component.h"

namespace KitGallery {

class GalleryScript : public Engine::Component {
public:
    void OnStart(std::function<void()> f) { start_ = std::move(f); }
    void OnUpdate(std::function<void()> f) { update_ = std::move(f); }

    void Start() override {
        if (start_) start_();
    }
    void Update() override {
        if (update_) update_();
    }

    // A script on a new object of the page.
    static GalleryScript* Make(const char* name = "Page Script");

private:
    std::function<void()> start_;
    std::function<void()> update_;
};

}  // namespace KitGallery
