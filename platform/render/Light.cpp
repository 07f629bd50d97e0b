/*
 * Registers the light with RenderRegistry on enable and takes it out on disable and again on
 * destruction, so the list Sun reads keeps no pointer to a dead light.
 */
#include "platform/render/Light.h"

#include "platform/data/Reflector.h"
#include "platform/render/RenderRegistry.h"

namespace Engine {

Light::~Light() {
    RenderRegistry::Remove(this);
}

Light* Light::Sun() {
    const auto& l = RenderRegistry::Lights();
    return l.empty() ? nullptr : l.front();
}

void Light::OnEnable() {
    RenderRegistry::Add(this);
}

void Light::OnDisable() {
    RenderRegistry::Remove(this);
}

void Light::Fields(Reflector& r) {
    r.Field("color", color_);
    r.Field("intensity", intensity_);
}

}  // namespace Engine
