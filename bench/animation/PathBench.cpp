// The cost of one look-up on a Bezier path: point and rotation at a distance.

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

#include "platform/engine/World.h"
#include "platform/path/BezierPath.h"
#include "platform/scene/GameObject.h"

using namespace Engine;

namespace {

// Point and rotation at a random distance on a closed 16-segment path (a wavy ring), reported per
// look-up. The distances are drawn beforehand so that the loop measures the path alone.
void BM_PathPointAtDistance(benchmark::State& state) {
    WorldOptions o;
    o.volatilePreferences = true;
    World world(std::move(o));
    auto* path = GameObject::Create("Path")->AddComponent<BezierPath>();
    std::vector<BezierControlPoint> points;
    constexpr int kSegments = 16;
    for (int i = 0; i < kSegments; ++i) {
        float a = 6.2831853f * float(i) / kSegments;
        float r = 3.0f + (i % 2 ? 0.5f : -0.5f);
        Vector3 p{r * std::cos(a), 0.3f * float(i % 3), r * std::sin(a)};
        Vector3 tangent{-std::sin(a), 0, std::cos(a)};
        points.push_back({p, tangent * -0.4f, tangent * 0.4f});
    }
    path->SetControlPoints(points);
    path->SetClosed(true);
    path->GetTransform()->SetPosition({1, 2, 3});
    const float length = path->Length();
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> pick(-length, 2 * length);
    std::vector<float> distances(4096);
    for (float& d : distances)
        d = pick(rng);
    size_t i = 0;
    for (auto _ : state) {
        Vector3 p;
        Quaternion q;
        path->SampleAtDistance(distances[i++ & 4095], EndOfPathRule::Loop, &p, nullptr, &q);
        benchmark::DoNotOptimize(p);
        benchmark::DoNotOptimize(q);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PathPointAtDistance);

}  // namespace
