#pragma once
// BezierPath: a chain of cubic Bezier segments through control points held in the object's space,
// open or closed, with its length and the point, direction and rotation at a distance along it.
//
// Distances are turned into curve parameters through an arc-length table (each segment split into
// short spans measured by Gauss-Legendre quadrature) rebuilt on the next query after the points
// change; a query is then a table look-up and one evaluation of the curve. Distances and the length
// are world units for an object scaled uniformly (the x scale is taken); points and rotations are
// in world space, so moving or turning the object carries the path along. Rotations are kept in the
// table too (at each span end, blended between), since a look-rotation per query would cost more
// than the rest of the look-up together.
//
// Fewer than two points make an empty path of length 0: every distance gives the first point (or
// the object's position) and the object's rotation.

#include <vector>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/path/BezierControlPoint.h"
#include "platform/path/EndOfPathRule.h"
#include "platform/scene/Component.h"

namespace Engine {

class BezierPath : public Component {
public:
    // Editor-set fields: "points" (records of position, inHandle, outHandle), "closed", "up" (the
    // up vector of rotations, in the object's space).
    void Fields(Reflector& r) override;

    const std::vector<BezierControlPoint>& ControlPoints() const { return points_; }
    void SetControlPoints(std::vector<BezierControlPoint> points);
    // Changes one point; an index outside the list is ignored.
    void SetControlPoint(int index, const BezierControlPoint& point);
    int ControlPointCount() const { return int(points_.size()); }
    bool Closed() const { return closed_; }
    // A closed path has a last segment from the last point back to the first.
    void SetClosed(bool closed);
    Vector3 Up() const { return up_; }
    void SetUp(Vector3 up) {
        up_ = up;
        dirty_ = true;
    }
    int SegmentCount() const;

    // Length of the whole path.
    float Length() const;
    // The point at `distance` along the path from its first point, in world space.
    Vector3 GetPointAtDistance(float distance, EndOfPathRule rule = EndOfPathRule::Loop) const;
    // The unit tangent there, in world space.
    Vector3 GetDirectionAtDistance(float distance, EndOfPathRule rule = EndOfPathRule::Loop) const;
    // A rotation whose forward is the tangent and whose up leans towards the path's up vector.
    Quaternion GetRotationAtDistance(float distance, EndOfPathRule rule = EndOfPathRule::Loop) const;
    // Point, direction and rotation at once (one look-up).
    void SampleAtDistance(float distance, EndOfPathRule rule, Vector3* point, Vector3* direction,
                          Quaternion* rotation) const;
    // The point at a fraction 0..1 of the length (the rule applies to fractions outside it).
    Vector3 GetPointAtTime(float fraction, EndOfPathRule rule = EndOfPathRule::Loop) const {
        return GetPointAtDistance(fraction * Length(), rule);
    }

    // The point and first derivative of segment `segment` at parameter t (0..1), in the object's
    // space: the curve itself, without the arc-length mapping.
    Vector3 EvaluateLocal(int segment, float t) const;
    Vector3 DerivativeLocal(int segment, float t) const;

private:
    static constexpr int kSpansPerSegment = 32;  // a power of two: its divisions are exact multiplications

    void Rebuild() const;
    // Local point and tangent at a distance in the object's space; false for an empty path.
    bool LocalAt(float localDistance, EndOfPathRule rule, Vector3& point, Vector3* tangent,
                 Quaternion* rotation) const;
    void SegmentControls(int segment, Vector3 out[4]) const;
    float Scale() const;

    std::vector<BezierControlPoint> points_;
    bool closed_ = false;
    Vector3 up_{0, 1, 0};

    // One span of the arc-length table: span k covers parameters k / kSpansPerSegment ..
    // (k + 1) / kSpansPerSegment of the whole chain. What a look-up needs of it sits together.
    struct Span {
        float start;          // distance along the path where it begins
        float inverseLength;  // 1 / its length (0 for an empty one)
        float t0;             // its first parameter within its segment
        int segment;
    };
    // One of the equal steps of distance: the span it begins in, the span the next step begins in
    // (the look-up's span lies between), and where the first of them ends.
    struct Step {
        int span;
        int last;
        float spanEnd;
    };

    // The arc-length table: cumulative length at each span end, the spans, and the steps, so that a
    // look-up starts at its span or next to it.
    mutable std::vector<float> cumulative_;
    mutable std::vector<Span> spans_;
    mutable std::vector<Step> steps_;
    mutable std::vector<Vector3> controls_;      // four per segment
    mutable std::vector<Vector3> polynomials_;   // the same as cubic coefficients, t^3 first
    mutable std::vector<Quaternion> rotations_;  // in the object's space, at each span end
    mutable float localLength_ = 0;
    mutable float stepLength_ = 0;
    mutable float inverseStep_ = 0;
    mutable float inverseLength_ = 0;
    mutable bool dirty_ = true;
};

}  // namespace Engine
