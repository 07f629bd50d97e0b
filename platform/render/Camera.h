#pragma once
// Camera: a view of the world (perspective with a vertical field of view, or orthographic) with
// clip planes, a clear colour and a viewport rectangle, drawing to the screen or into a render
// texture. The main camera is the first enabled camera on an object tagged "MainCamera".
//
// Coordinates: screen points are pixels from the bottom-left corner of the camera's target, with
// z the distance in world units in front of the camera; viewport points are the same over 0..1.
// The conversions are plain maths on the transform and the screen size, so they work headless.

#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Ray.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector3.h"
#include "platform/render/RenderTexture.h"
#include "platform/scene/Component.h"

namespace Engine {

enum class CameraClearFlags { SolidColor, Depth, Nothing };

class Camera : public Component {
public:
    // Editor-set fields, by the names scene files use.
    void Fields(Reflector& r) override;

    ~Camera() override;

    // The first enabled camera tagged "MainCamera", or nullptr.
    static Camera* Main();
    static int AllCamerasCount();

    float FieldOfView() const { return fieldOfView_; }
    void SetFieldOfView(float degrees) { fieldOfView_ = degrees; }
    float NearClipPlane() const { return near_; }
    void SetNearClipPlane(float d) { near_ = d; }
    float FarClipPlane() const { return far_; }
    void SetFarClipPlane(float d) { far_ = d; }
    bool Orthographic() const { return orthographic_; }
    void SetOrthographic(bool o) { orthographic_ = o; }
    // Half the view's height in world units, for orthographic cameras.
    float OrthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float s) { orthographicSize_ = s; }

    CameraClearFlags ClearFlags() const { return clearFlags_; }
    void SetClearFlags(CameraClearFlags f) { clearFlags_ = f; }
    Color BackgroundColor() const { return background_; }
    void SetBackgroundColor(Color c) { background_ = c; }
    // Cameras draw in increasing depth; later ones on top.
    float Depth() const { return depth_; }
    void SetDepth(float d) { depth_ = d; }
    // Layers drawn (bit i: layer i).
    int CullingMask() const { return cullingMask_; }
    void SetCullingMask(int mask) { cullingMask_ = mask; }
    // Normalised viewport rectangle on the target.
    Rect ViewportRect() const { return rect_; }
    void SetViewportRect(Rect r) { rect_ = r; }

    RenderTexture* TargetTexture() const { return target_.Get(); }
    void SetTargetTexture(RenderTexture* texture) { target_ = texture; }

    // Size of the target (render texture or screen) times the viewport rectangle, in pixels.
    int PixelWidth() const;
    int PixelHeight() const;
    Rect PixelRect() const;
    float Aspect() const;

    Matrix4x4 WorldToCameraMatrix() const;
    Matrix4x4 ProjectionMatrix() const;
    Matrix4x4 ViewProjectionMatrix() const { return ProjectionMatrix() * WorldToCameraMatrix(); }

    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    // From the near plane through the point (z ignored).
    Ray ViewportPointToRay(Vector3 viewport) const;
    Ray ScreenPointToRay(Vector3 screen) const;

    // Draws this camera now into its target texture (or the screen), outside the frame's drawing.
    void Render();

    void OnEnable() override;
    void OnDisable() override;

private:
    float fieldOfView_ = 60.0f;
    float near_ = 0.3f;
    float far_ = 1000.0f;
    bool orthographic_ = false;
    float orthographicSize_ = 5.0f;
    CameraClearFlags clearFlags_ = CameraClearFlags::SolidColor;
    Color background_{0.19f, 0.30f, 0.47f, 1.0f};
    float depth_ = -1.0f;
    int cullingMask_ = -1;
    Rect rect_{0, 0, 1, 1};
    Ref<RenderTexture> target_;
};

}  // namespace Engine
