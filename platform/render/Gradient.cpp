/*
 * Holds two separate key tracks, one for colour and one for alpha, and samples each on its own
 * before joining the results, so the alpha inside a colour key has no effect on Evaluate. The
 * constructor, SetKeys and Fields each leave both tracks non-empty and sorted by time. Sample
 * depends on that: it reads the first and last key unchecked and stops at the first key at or past
 * the asked time.
 */
#include "platform/render/Gradient.h"

#include <algorithm>
#include "platform/data/Reflector.h"

namespace Engine {

Gradient::Gradient() {
    colorKeys_ = {{Color::white(), 0}, {Color::white(), 1}};
    alphaKeys_ = {{1, 0}, {1, 1}};
}

Gradient Gradient::TwoColors(Color a, Color b) {
    Gradient g;
    g.SetKeys({{a, 0}, {b, 1}}, {{a.a, 0}, {b.a, 1}});
    return g;
}

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
    // Stable, so keys that share a time keep the order given and form a hard step: with red then
    // blue at 0.5, exactly 0.5 gives red and anything just after starts from blue.
    std::stable_sort(colorKeys.begin(), colorKeys.end(), [](auto& a, auto& b) { return a.time < b.time; });
    std::stable_sort(alphaKeys.begin(), alphaKeys.end(), [](auto& a, auto& b) { return a.time < b.time; });
    colorKeys_ =
        colorKeys.empty() ? std::vector<GradientColorKey>{{Color::white(), 0}} : std::move(colorKeys);
    alphaKeys_ = alphaKeys.empty() ? std::vector<GradientAlphaKey>{{1, 0}} : std::move(alphaKeys);
}

namespace {

template <class Key, class Get>
auto Sample(const std::vector<Key>& keys, float t, Get get) {
    if (t <= keys.front().time) return get(keys.front());
    if (t >= keys.back().time) return get(keys.back());
    for (size_t i = 1; i < keys.size(); ++i)
        if (t <= keys[i].time) {
            const Key& a = keys[i - 1];
            const Key& b = keys[i];
            float span = b.time - a.time;
            // Keys at 0.2 and 0.6 with t at 0.3 give 0.1 / 0.4 = 0.25, a quarter of the way.
            float f = span > 0 ? (t - a.time) / span : 1.0f;
            return get(a) + (get(b) - get(a)) * f;
        }
    // Reached when t is NaN, since every comparison above is then false.
    return get(keys.back());
}

}  // namespace

Color Gradient::Evaluate(float time) const {
    Color c = Sample(colorKeys_, time, [](const GradientColorKey& k) { return k.color; });
    float a = Sample(alphaKeys_, time, [](const GradientAlphaKey& k) { return k.alpha; });
    return {c.r, c.g, c.b, a};
}

void GradientColorKey::Fields(Reflector& r) {
    r.Field("color", color);
    r.Field("time", time);
}

void GradientAlphaKey::Fields(Reflector& r) {
    r.Field("alpha", alpha);
    r.Field("time", time);
}

void Gradient::Fields(Reflector& r) {
    r.Field("colorKeys", colorKeys_);
    r.Field("alphaKeys", alphaKeys_);
    // Files may list keys in any order; Evaluate wants them sorted.
    std::stable_sort(colorKeys_.begin(), colorKeys_.end(), [](auto& a, auto& b) { return a.time < b.time; });
    std::stable_sort(alphaKeys_.begin(), alphaKeys_.end(), [](auto& a, auto& b) { return a.time < b.time; });
    if (colorKeys_.empty()) colorKeys_ = {{Color::white(), 0}};
    if (alphaKeys_.empty()) alphaKeys_ = {{1, 0}};
}

}  // namespace Engine
