/*
 * Runs one frame from pointer input to backend. Draw feeds pointers to the installed UI pass,
 * PrepareFrame fills frame_ with lighting, camera passes and UI, and the backend then receives
 * that frame. RenderCamera goes the same way for a single camera but uses its own FrameData, so
 * LastFrame still describes the last whole frame. There is a backend at all times, because a null
 * one is replaced by NullRenderBackend.
 */
#include "platform/render/RenderModule.h"

#include <algorithm>

#include "platform/engine/World.h"
#include "platform/input/InputManager.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderRegistry.h"
#include "platform/render/UiPass.h"

namespace Engine {

RenderModule::RenderModule(std::unique_ptr<RenderBackend> backend) : backend_(std::move(backend)) {
    if (!backend_) backend_ = std::make_unique<NullRenderBackend>();
    if (UiPass* ui = UiPass::Installed()) ui->Reset();
    // The pointer callbacks of colliders need what is under the pointer: the main camera's ray
    // through it, met by the physics. Without a camera or a physics world nothing is under it.
    if (World* w = World::CurrentOrNull())
        InputManager::Of(*w).SetPointerPicker([](Vector3 screenPoint) -> GameObject* {
            // Camera and world are looked up at each call and nothing is captured, so the picker
            // holds no pointer that could go stale.
            Camera* camera = Camera::Main();
            World* world = World::CurrentOrNull();
            if (!camera || !world || !world->GetModule<PhysicsWorld>()) return nullptr;
            return Physics::PickObject(camera->ScreenPointToRay(screenPoint));
        });
}

RenderModule::~RenderModule() {
    // The world or its input module may already be gone here, so both are checked before the
    // picker is taken out.
    if (World* w = World::CurrentOrNull())
        if (auto* input = w->GetModule<InputManager>()) input->SetPointerPicker(nullptr);
}

RenderModule* RenderModule::Find() {
    World* w = World::CurrentOrNull();
    return w ? w->GetModule<RenderModule>() : nullptr;
}

void RenderModule::SetBackend(std::unique_ptr<RenderBackend> backend) {
    backend_ = backend ? std::move(backend) : std::make_unique<NullRenderBackend>();
}

std::vector<PointerState> RenderModule::PointersFromInput() {
    World* w = World::CurrentOrNull();
    if (!w) return {};
    const InputManager& in = InputManager::Of(*w);
    PointerState p;
    p.id = 0;
    Vector3 m = in.MousePosition();
    p.position = {m.x, m.y};
    p.pressed = in.GetMouseButtonDown(0);
    p.held = in.GetMouseButton(0);
    p.released = in.GetMouseButtonUp(0);
    return {p};
}

void RenderModule::Draw() {
    // Pointers go first, so that whatever a click changes is already in the frame prepared below.
    if (UiPass* ui = UiPass::Installed())
        ui->ProcessPointers(pointerSource_ ? pointerSource_() : PointersFromInput());
    PrepareFrame();
    backend_->Submit(frame_);
    ++framesDrawn_;
}

void RenderModule::PrepareFrame() {
    frame_.Clear();
    FramePreparer::FillLighting(frame_);
    // Cameras drawing into textures first, then the screen's, each group by depth.
    std::vector<Camera*> cameras = RenderRegistry::Cameras();
    // Works on a copy, leaving the registry in enabling order. A texture camera of depth 5 comes
    // before a screen camera of depth 0, so its picture is ready for use; equal depths keep their
    // enabling order.
    std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) {
        bool ta = a->TargetTexture() != nullptr, tb = b->TargetTexture() != nullptr;
        if (ta != tb) return ta;
        return a->Depth() < b->Depth();
    });
    for (Camera* c : cameras)
        preparer_.PrepareCamera(*c, frame_);
    if (UiPass* ui = UiPass::Installed()) {
        ui->BuildScreen(frame_);
        ui->RunOverlay(frame_);
    }
    frame_.stats.drawCalls += int(frame_.uiDraws.size());
}

void RenderModule::RenderCamera(Camera& camera) {
    single_.Clear();
    FramePreparer::FillLighting(single_);
    preparer_.PrepareCamera(camera, single_);
    backend_->Submit(single_);
}

void RenderModule::ReadBack(RenderTexture& texture) {
    backend_->ReadBack(texture);
}

void RenderModule::ReadScreen(std::vector<uint8_t>& rgba, int& width, int& height) {
    if (!backend_->ReadScreen(rgba, width, height)) {
        rgba.clear();
        width = height = 0;
    }
}

}  // namespace Engine
