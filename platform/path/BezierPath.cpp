#include "platform/path/BezierPath.h"

#include <algorithm>
#include <cmath>

#include "platform/data/Reflector.h"
#include "platform/math/Mathf.h"
#include "platform/scene/Transform.h"

namespace Engine {

namespace {

Vector3 Bezier(const Vector3 c[4], float t) {
    float u = 1 - t;
    float b0 = u * u * u, b1 = 3 * u * u * t, b2 = 3 * u * t * t, b3 = t * t * t;
    return c[0] * b0 + c[1] * b1 + c[2] * b2 + c[3] * b3;
}

Vector3 BezierDerivative(const Vector3 c[4], float t) {
    float u = 1 - t;
    return (c[1] - c[0]) * (3 * u * u) + (c[2] - c[1]) * (6 * u * t) + (c[3] - c[2]) * (3 * t * t);
}

// Length of the curve between parameters a and b: three-point Gauss-Legendre on the speed, which is
// exact for the cubic's polynomial pieces well beyond what a span of a 32nd needs.
float SpanLength(const Vector3 c[4], float a, float b) {
    static constexpr float kNode = 0.7745966692f;  // sqrt(3/5)
    float mid = (a + b) * 0.5f, half = (b - a) * 0.5f;
    float s = BezierDerivative(c, mid - half * kNode).Magnitude() * (5.0f / 9.0f) +
              BezierDerivative(c, mid).Magnitude() * (8.0f / 9.0f) +
              BezierDerivative(c, mid + half * kNode).Magnitude() * (5.0f / 9.0f);
    return s * half;
}

}  // namespace

void BezierPath::Fields(Reflector& r) {
    r.Field("points", points_);
    r.Field("closed", closed_);
    r.Field("up", up_);
    dirty_ = true;
}

void BezierPath::SetControlPoints(std::vector<BezierControlPoint> points) {
    points_ = std::move(points);
    dirty_ = true;
}

void BezierPath::SetControlPoint(int index, const BezierControlPoint& point) {
    if (index < 0 || index >= int(points_.size())) return;
    points_[size_t(index)] = point;
    dirty_ = true;
}

void BezierPath::SetClosed(bool closed) {
    if (closed_ == closed) return;
    closed_ = closed;
    dirty_ = true;
}

int BezierPath::SegmentCount() const {
    int n = int(points_.size());
    if (n < 2) return 0;
    return closed_ ? n : n - 1;
}

void BezierPath::SegmentControls(int segment, Vector3 out[4]) const {
    const BezierControlPoint& a = points_[size_t(segment)];
    const BezierControlPoint& b = points_[size_t((segment + 1) % int(points_.size()))];
    out[0] = a.position;
    out[1] = a.position + a.outHandle;
    out[2] = b.position + b.inHandle;
    out[3] = b.position;
}

Vector3 BezierPath::EvaluateLocal(int segment, float t) const {
    if (segment < 0 || segment >= SegmentCount()) return points_.empty() ? Vector3() : points_[0].position;
    Vector3 c[4];
    SegmentControls(segment, c);
    return Bezier(c, t);
}

Vector3 BezierPath::DerivativeLocal(int segment, float t) const {
    if (segment < 0 || segment >= SegmentCount()) return Vector3();
    Vector3 c[4];
    SegmentControls(segment, c);
    return BezierDerivative(c, t);
}

void BezierPath::Rebuild() const {
    dirty_ = false;
    int segments = SegmentCount();
    controls_.resize(size_t(segments) * 4);
    for (int s = 0; s < segments; ++s)
        SegmentControls(s, &controls_[size_t(s) * 4]);
    polynomials_.resize(controls_.size());
    for (int s = 0; s < segments; ++s) {
        const Vector3* c = &controls_[size_t(s) * 4];
        Vector3* pc = &polynomials_[size_t(s) * 4];
        pc[0] = c[3] - c[0] + (c[1] - c[2]) * 3.0f;
        pc[1] = (c[0] - c[1] * 2.0f + c[2]) * 3.0f;
        pc[2] = (c[1] - c[0]) * 3.0f;
        pc[3] = c[0];
    }
    int spans = segments * kSpansPerSegment;
    cumulative_.assign(size_t(spans) + 1, 0.0f);
    double total = 0;  // summed in double: 400 spans of float would drift in the last digits
    for (int k = 0; k < spans; ++k) {
        const Vector3* c = &controls_[size_t(k / kSpansPerSegment) * 4];
        float a = float(k % kSpansPerSegment) / kSpansPerSegment;
        float b = float(k % kSpansPerSegment + 1) / kSpansPerSegment;
        total += SpanLength(c, a, b);
        cumulative_[size_t(k) + 1] = float(total);
    }
    localLength_ = float(total);
    inverseLength_ = localLength_ > 0 ? 1.0f / localLength_ : 0.0f;
    spans_.resize(size_t(spans));
    for (int k = 0; k < spans; ++k) {
        float len = cumulative_[size_t(k) + 1] - cumulative_[size_t(k)];
        spans_[size_t(k)] = {cumulative_[size_t(k)], len > 0 ? 1.0f / len : 0.0f,
                             float(k % kSpansPerSegment) / kSpansPerSegment, k / kSpansPerSegment};
    }
    // Rotations at the span ends, each on the same side as the one before so that blending two
    // neighbours never goes the long way round.
    rotations_.assign(size_t(spans) + 1, Quaternion::identity());
    for (int k = 0; spans > 0 && k <= spans; ++k) {
        int segment = std::min(k / kSpansPerSegment, segments - 1);
        float t = float(k - segment * kSpansPerSegment) / kSpansPerSegment;
        const Vector3* c = &controls_[size_t(segment) * 4];
        Vector3 tangent = BezierDerivative(c, t);
        if (tangent.SqrMagnitude() < 1e-12f) tangent = c[3] - c[0];
        Quaternion q = Quaternion::LookRotation(tangent, up_);
        if (k > 0 && Quaternion::Dot(q, rotations_[size_t(k) - 1]) < 0) q = {-q.x, -q.y, -q.z, -q.w};
        rotations_[size_t(k)] = q;
    }
    // Twice as many steps as spans: a step then rarely holds more than one span end.
    int steps = 2 * spans;
    std::vector<int> begins(size_t(std::max(steps, 1)) + 1, std::max(spans - 1, 0));
    stepLength_ = steps > 0 ? localLength_ / float(steps) : 0.0f;
    inverseStep_ = stepLength_ > 0 ? 1.0f / stepLength_ : 0.0f;
    int k = 0;
    for (int j = 0; j < steps; ++j) {
        float d = stepLength_ * float(j);
        while (k + 1 < spans && cumulative_[size_t(k) + 1] <= d)
            ++k;
        begins[size_t(j)] = k;
    }
    steps_.resize(begins.size() - 1);
    for (size_t j = 0; j < steps_.size(); ++j)
        steps_[j] = {begins[j], begins[j + 1], spans > 0 ? cumulative_[size_t(begins[j]) + 1] : 0.0f};
}

float BezierPath::Scale() const {
    return std::fabs(GetTransform()->LossyScale().x);
}

float BezierPath::Length() const {
    if (dirty_) Rebuild();
    return localLength_ * Scale();
}

bool BezierPath::LocalAt(float d, EndOfPathRule rule, Vector3& point, Vector3* tangent,
                         Quaternion* rotation) const {
    if (dirty_) Rebuild();
    int spans = int(cumulative_.size()) - 1;
    if (spans <= 0 || !(localLength_ > 0.0f)) {
        point = points_.empty() ? Vector3() : points_[0].position;
        if (tangent) *tangent = Vector3();
        if (rotation) *rotation = Quaternion::identity();
        return false;
    }
    if (!std::isfinite(d)) d = 0;
    if (rule == EndOfPathRule::Loop) {
        // floor rather than fmod: the same wrap at a fraction of the cost, on the look-up's hot path.
        d -= std::floor(d * inverseLength_) * localLength_;
        if (d >= localLength_ || d < 0) d = 0;
    } else {
        d = std::clamp(d, 0.0f, localLength_);
    }
    // The span lies between the one this step of distance begins in and the one the next begins in;
    // those are nearly always the same or neighbours, and then one compare, without a branch,
    // picks it (a look-up at a random distance would mispredict a loop's exit every other time).
    const Step& step = steps_[size_t(std::min(int(d * inverseStep_), int(steps_.size()) - 1))];
    int k = step.span;
    if (step.last - k <= 1) k += int(k < step.last) & int(step.spanEnd < d);
    // What is left (a step across many short spans; a distance a rounding past its step) walks on,
    // as rarely as the branch is then taken.
    while (k + 1 < spans && cumulative_[size_t(k) + 1] < d)
        ++k;
    const Span& span = spans_[size_t(k)];
    float f = std::clamp((d - span.start) * span.inverseLength, 0.0f, 1.0f);
    int segment = span.segment;
    float t = span.t0 + f * (1.0f / kSpansPerSegment);
    // The segment as a polynomial, evaluated by Horner's rule.
    const Vector3* pc = &polynomials_[size_t(segment) * 4];
    point = ((pc[0] * t + pc[1]) * t + pc[2]) * t + pc[3];
    if (tangent) {
        const Vector3* c = &controls_[size_t(segment) * 4];
        *tangent = BezierDerivative(c, t);
        if (tangent->SqrMagnitude() < 1e-12f) *tangent = c[3] - c[0];  // a cusp: head for the segment's end
    }
    if (rotation) {
        // Between the span's two end rotations: a span turns the tangent by a fraction of a degree,
        // so the blend is as good as a fresh look-rotation at a fraction of its cost.
        Quaternion q0 = rotations_[size_t(k)], q1 = rotations_[size_t(k) + 1];
        Quaternion q{q0.x + (q1.x - q0.x) * f, q0.y + (q1.y - q0.y) * f, q0.z + (q1.z - q0.z) * f,
                     q0.w + (q1.w - q0.w) * f};
        // Neighbours are close, so the blend is within a hair of unit length and one Newton step
        // from 1 gives 1 / length to float precision, without the square root and division that
        // would otherwise be the slowest part of the look-up; a span that turns sharply takes them.
        const float n2 = Quaternion::Dot(q, q);
        const float inv = std::fabs(1.0f - n2) < 1e-3f ? 1.5f - 0.5f * n2 : 1.0f / std::sqrt(n2);
        *rotation = {q.x * inv, q.y * inv, q.z * inv, q.w * inv};
    }
    return true;
}

void BezierPath::SampleAtDistance(float distance, EndOfPathRule rule, Vector3* point, Vector3* direction,
                                  Quaternion* rotation) const {
    const Transform* t = GetTransform();
    float scale = Scale();
    Vector3 p, tangent;
    Quaternion local;
    // Most paths are not scaled: no division then.
    const float localDistance = scale == 1.0f ? distance : (scale > 0 ? distance / scale : 0.0f);
    bool ok = LocalAt(localDistance, rule, p, direction ? &tangent : nullptr, rotation ? &local : nullptr);
    const Matrix4x4& m = t->LocalToWorldMatrix();
    if (point) *point = m.MultiplyPoint3x4(p);
    if (direction) *direction = ok ? m.MultiplyVector(tangent).Normalized() : Vector3();
    if (rotation) {
        *rotation = ok ? t->Rotation() * local : t->Rotation();
    }
}

Vector3 BezierPath::GetPointAtDistance(float distance, EndOfPathRule rule) const {
    Vector3 p;
    SampleAtDistance(distance, rule, &p, nullptr, nullptr);
    return p;
}

Vector3 BezierPath::GetDirectionAtDistance(float distance, EndOfPathRule rule) const {
    Vector3 d;
    SampleAtDistance(distance, rule, nullptr, &d, nullptr);
    return d;
}

Quaternion BezierPath::GetRotationAtDistance(float distance, EndOfPathRule rule) const {
    Quaternion q;
    SampleAtDistance(distance, rule, nullptr, nullptr, &q);
    return q;
}

}  // namespace Engine
