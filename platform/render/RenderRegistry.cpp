/*
 * Keeps three process-wide lists of raw pointers that it does not own, so whatever adds itself
 * must leave before it is destroyed. Renderers remember their index and leave in constant time;
 * cameras and lights are searched for, and keep their order.
 */
#include "platform/render/RenderRegistry.h"

#include <algorithm>

#include "platform/render/Renderer.h"

namespace Engine {

namespace {

std::vector<Renderer*>& RendererList() {
    static std::vector<Renderer*> list;
    return list;
}
std::vector<Camera*>& CameraList() {
    static std::vector<Camera*> list;
    return list;
}
std::vector<Light*>& LightList() {
    static std::vector<Light*> list;
    return list;
}

}  // namespace

const std::vector<Renderer*>& RenderRegistry::Renderers() {
    return RendererList();
}
const std::vector<Camera*>& RenderRegistry::Cameras() {
    return CameraList();
}
const std::vector<Light*>& RenderRegistry::Lights() {
    return LightList();
}

void RenderRegistry::Add(Renderer* r, int& slot) {
    // A slot of 0 or more means already listed, so adding twice does nothing.
    if (slot >= 0) return;
    auto& l = RendererList();
    slot = int(l.size());
    l.push_back(r);
}

void RenderRegistry::Remove(Renderer* r, int& slot) {
    auto& l = RendererList();
    // In [A, B, C], removing A moves C to index 0 and updates its slot. Clearing slot comes last,
    // so it also holds when r itself is the last entry.
    if (slot < 0 || slot >= int(l.size()) || l[size_t(slot)] != r) return;
    // Swap with the last: order does not matter, the frame sorts by what it draws.
    Renderer* last = l.back();
    l[size_t(slot)] = last;
    last->registrySlot_ = slot;
    l.pop_back();
    slot = -1;
}

void RenderRegistry::Add(Camera* c) {
    auto& l = CameraList();
    if (std::find(l.begin(), l.end(), c) == l.end()) l.push_back(c);
}

void RenderRegistry::Remove(Camera* c) {
    std::erase(CameraList(), c);
}

void RenderRegistry::Add(Light* l) {
    auto& v = LightList();
    if (std::find(v.begin(), v.end(), l) == v.end()) v.push_back(l);
}

void RenderRegistry::Remove(Light* l) {
    std::erase(LightList(), l);
}

}  // namespace Engine
