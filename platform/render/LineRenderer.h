#pragma once
// LineRenderer: a polyline through an ordered list of points, drawn as a flat strip that faces the
// camera, with a width and colour blended from start to end.

#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/render/Renderer.h"

namespace Engine {

class LineRenderer : public Renderer {
public:
    // Editor-set fields, by the names scene files use.
    void Fields(Reflector& r) override;

    LineRenderer() : Renderer(RendererKind::Line) {}

    int PositionCount() const { return int(positions_.size()); }
    // Growing adds points at the origin; shrinking drops the last ones. Negative counts read as 0.
    void SetPositionCount(int count);
    // An index outside 0..PositionCount()-1 is reported in the log and changes nothing.
    void SetPosition(int index, Vector3 position);
    Vector3 GetPosition(int index) const;
    // Copies up to out.size() points into out and returns how many were copied.
    int GetPositions(std::vector<Vector3>& out) const;
    const std::vector<Vector3>& Positions() const { return positions_; }
    // Replaces every point (and the count).
    void SetPositions(std::vector<Vector3> positions) { positions_ = std::move(positions); }

    // Points are world positions, or relative to the object's transform when false.
    bool UseWorldSpace() const { return useWorldSpace_; }
    void SetUseWorldSpace(bool v) { useWorldSpace_ = v; }
    bool Loop() const { return loop_; }
    void SetLoop(bool v) { loop_ = v; }

    float StartWidth() const { return startWidth_; }
    float EndWidth() const { return endWidth_; }
    void SetStartWidth(float w) { startWidth_ = w; }
    void SetEndWidth(float w) { endWidth_ = w; }
    void SetWidth(float w) { startWidth_ = endWidth_ = w; }
    Color StartColor() const { return startColor_; }
    Color EndColor() const { return endColor_; }
    void SetStartColor(Color c) { startColor_ = c; }
    void SetEndColor(Color c) { endColor_ = c; }

private:
    std::vector<Vector3> positions_;
    bool useWorldSpace_ = true;
    bool loop_ = false;
    float startWidth_ = 0.1f;
    float endWidth_ = 0.1f;
    Color startColor_ = Color::white();
    Color endColor_ = Color::white();
};

}  // namespace Engine
