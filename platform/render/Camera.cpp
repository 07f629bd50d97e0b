/*
 * Maps points between world, viewport and screen space for one camera, and lists the camera in
 * RenderRegistry while it is enabled. Going out, a point passes through the view matrix, the
 * projection and PixelRect. Coming back, ViewportToWorldPoint rebuilds the view-space point from
 * the field of view or orthographic size instead of inverting matrices. Nothing is cached here, so
 * a changed target or screen size counts from the next call.
 */
#include "platform/render/Camera.h"

#include <cmath>

#include "platform/data/Reflector.h"
#include "platform/math/Mathf.h"
#include "platform/render/RenderEnumNames.h"
#include "platform/render/RenderModule.h"
#include "platform/render/RenderRegistry.h"
#include "platform/render/RenderTexture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/system/Screen.h"

namespace Engine {

Camera::~Camera() {
    // The registry hands out plain pointers, so a destroyed camera must not stay listed.
    RenderRegistry::Remove(this);
}

Camera* Camera::Main() {
    for (Camera* c : RenderRegistry::Cameras())
        if (c->CompareTag("MainCamera")) return c;
    return nullptr;
}

int Camera::AllCamerasCount() {
    return int(RenderRegistry::Cameras().size());
}

void Camera::OnEnable() {
    RenderRegistry::Add(this);
}

void Camera::OnDisable() {
    RenderRegistry::Remove(this);
}

Rect Camera::PixelRect() const {
    float w = target_ ? float(target_->Width()) : float(Screen::Width());
    float h = target_ ? float(target_->Height()) : float(Screen::Height());
    // A rectangle {0.5, 0, 0.5, 1} on an 800 by 600 target gives {400, 0, 400, 600}.
    return {rect_.x * w, rect_.y * h, rect_.width * w, rect_.height * h};
}

int Camera::PixelWidth() const {
    return int(std::lround(PixelRect().width));
}

int Camera::PixelHeight() const {
    return int(std::lround(PixelRect().height));
}

float Camera::Aspect() const {
    Rect r = PixelRect();
    // A viewport without height counts as square, which keeps the division by zero out of the
    // projection.
    return r.height > 0 ? r.width / r.height : 1.0f;
}

Matrix4x4 Camera::WorldToCameraMatrix() const {
    const Transform* t = GetTransform();
    // Scale is not part of a view: a scaled camera object still sees the world at its true size.
    return Matrix4x4::TRS(t->Position(), t->Rotation(), Vector3::one()).Inverse();
}

Matrix4x4 Camera::ProjectionMatrix() const {
    if (orthographic_) {
        float h = orthographicSize_, w = h * Aspect();
        return Matrix4x4::Orthographic(-w, w, -h, h, near_, far_);
    }
    return Matrix4x4::Perspective(fieldOfView_, Aspect(), near_, far_);
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    Vector3 view = WorldToCameraMatrix().MultiplyPoint3x4(world);
    Vector4 clip = ProjectionMatrix() * Vector4(view.x, view.y, view.z, 1.0f);
    // Under perspective w is 0 in the camera's own plane, hence the floor. Behind the camera w is
    // negative and x and y come out mirrored, so callers must look at the sign of z.
    float w = std::fabs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    return {(clip.x / w) * 0.5f + 0.5f, (clip.y / w) * 0.5f + 0.5f, view.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 v) const {
    Rect r = PixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
    Rect r = PixelRect();
    return {r.width > 0 ? (s.x - r.x) / r.width : 0, r.height > 0 ? (s.y - r.y) / r.height : 0, s.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
    // The point at view depth v.z on the line through the viewport point.
    float nx = v.x * 2.0f - 1.0f, ny = v.y * 2.0f - 1.0f;
    Vector3 view;
    if (orthographic_) {
        float h = orthographicSize_, w = h * Aspect();
        view = {nx * w, ny * h, v.z};
    } else {
        // Half the view's height at depth z is t * z: with 90 degrees t is 1, so viewport y = 1 at
        // depth 10 lies 10 units above the axis.
        float t = std::tan(fieldOfView_ * Mathf::Deg2Rad * 0.5f);
        view = {nx * t * Aspect() * v.z, ny * t * v.z, v.z};
    }
    const Transform* tr = GetTransform();
    // Scale is left out here just as in WorldToCameraMatrix; the two must agree for a round trip
    // to return the same point.
    return tr->Position() + tr->Rotation() * view;
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(Vector3 v) const {
    Vector3 a = ViewportToWorldPoint({v.x, v.y, near_});
    if (orthographic_) return Ray(a, GetTransform()->Forward());
    // A second point one unit deeper on the same line of sight gives the direction. Orthographic
    // lines of sight are parallel, so there Forward is enough.
    Vector3 b = ViewportToWorldPoint({v.x, v.y, near_ + 1.0f});
    return Ray(a, b - a);
}

Ray Camera::ScreenPointToRay(Vector3 screen) const {
    return ViewportPointToRay(ScreenToViewportPoint(screen));
}

void Camera::Render() {
    if (RenderModule* m = RenderModule::Find()) {
        m->RenderCamera(*this);
        return;
    }
    // No drawing module: what a headless camera can honestly draw is its clear.
    if (RenderTexture* t = target_.Get()) {
        // With the other clear flags the old pixels stay.
        if (clearFlags_ == CameraClearFlags::SolidColor) t->FillCpu(background_);
    }
}

void Camera::Fields(Reflector& r) {
    r.Field("fieldOfView", fieldOfView_);
    r.Field("nearClipPlane", near_);
    r.Field("farClipPlane", far_);
    r.Field("orthographic", orthographic_);
    r.Field("orthographicSize", orthographicSize_);
    r.Field("clearFlags", clearFlags_);
    r.Field("backgroundColor", background_);
    r.Field("depth", depth_);
    r.Field("cullingMask", cullingMask_);
}

}  // namespace Engine
