/*
 * Turns JSON text or curves built in code into an animation clip and samples its bones' rotation,
 * position and scale at a given time. FromJson and AddCurve both leave rotation keys at unit
 * length and on matching sides, which the blending relies on. Prepare then expands cubic channels
 * into polynomial pieces, kept in slopes_ in the order of curves_; SampleAs runs it when the clip
 * is not prepared. That writes the cache from a const method, so threads sharing a clip need
 * Prepare to have run first. Sampling clamps to the end keys, finds the span around the time and
 * evaluates it linearly, spherically or by its cubic piece.
 */
#include "platform/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/data/AssetDatabase.h"

namespace Engine {

namespace {

using Json = nlohmann::json;

float Number(const Json& v, const std::string& where) {
    if (!v.is_number()) throw std::runtime_error(where + ": expected a number");
    double d = v.get<double>();
    // The limit lies just under the largest float, so the cast below cannot overflow to infinity.
    if (!std::isfinite(d) || std::fabs(d) > 3.0e38) throw std::runtime_error(where + ": out of range");
    return float(d);
}

// One key: [t, values...] with `count` values after the time.
void ReadKey(const Json& v, size_t count, const std::string& where, float& time, float out[4]) {
    // The count must match exactly: a rotation key has 5 entries, a position or scale key 4.
    // Entries of out beyond count are left alone, so the caller sets them beforehand.
    if (!v.is_array() || v.size() != count + 1)
        throw std::runtime_error(where + ": expected [time, " + std::to_string(count) + " numbers]");
    time = Number(v[0], where + "[0]");
    for (size_t i = 0; i < count; ++i)
        out[i] = Number(v[i + 1], where + "[" + std::to_string(i + 1) + "]");
}

// Equal times are allowed and make a jump: with keys at 0, 1, 1, 2 the look-up at 1 lands on the
// later of the two. Times going backwards are refused because FindSpan's binary search needs them
// sorted.
void CheckTime(float t, float previous, float length, const std::string& where) {
    if (t < 0 || t > length)
        throw std::runtime_error(where + ": time " + std::to_string(t) + " is outside the clip's 0.." +
                                 std::to_string(length) + " s");
    if (t < previous) throw std::runtime_error(where + ": time " + std::to_string(t) + " goes backwards");
}

// Neighbouring rotation keys on the same side, so that blending two never goes the long way round.
void AlignRotations(std::vector<Quaternion>& q) {
    // q and -q are the same rotation, so flipping a key changes no pose. The order front to back
    // matters, as each key is compared with a predecessor that has already been settled.
    for (size_t i = 1; i < q.size(); ++i)
        if (Quaternion::Dot(q[i - 1], q[i]) < 0) q[i] = {-q[i].x, -q[i].y, -q[i].z, -q[i].w};
}

// Plain four-component arithmetic, so that Slope and Pieces can treat rotations and vectors alike;
// ToVec pads a vector with 0 and ToVector drops that entry again.
struct Vec4 {
    float v[4];
    Vec4 operator+(const Vec4& o) const {
        return {{v[0] + o.v[0], v[1] + o.v[1], v[2] + o.v[2], v[3] + o.v[3]}};
    }
    Vec4 operator-(const Vec4& o) const {
        return {{v[0] - o.v[0], v[1] - o.v[1], v[2] - o.v[2], v[3] - o.v[3]}};
    }
    Vec4 operator*(float s) const { return {{v[0] * s, v[1] * s, v[2] * s, v[3] * s}}; }
    Vec4 operator/(float s) const { return *this * (1.0f / s); }
};

Vec4 ToVec(Quaternion q) {
    return {{q.x, q.y, q.z, q.w}};
}
Vec4 ToVec(Vector3 v) {
    return {{v.x, v.y, v.z, 0}};
}
Vector3 ToVector(const Vec4& a) {
    return {a.v[0], a.v[1], a.v[2]};
}

// The key value at `i` seen from the key at `from` (same side for rotations).
template <class V>
Vec4 KeyFrom(const std::vector<V>& values, size_t i, size_t from) {
    Vec4 k = ToVec(values[i]);
    if constexpr (std::is_same_v<V, Quaternion>) {
        Vec4 f = ToVec(values[from]);
        float d = k.v[0] * f.v[0] + k.v[1] * f.v[1] + k.v[2] * f.v[2] + k.v[3] * f.v[3];
        // Neighbours in the list are aligned already, but the seam of a loop pairs keys from both
        // ends, which may lie on opposite sides. Without the flip the difference in Slope would be
        // far too large.
        if (d < 0) k = k * -1.0f;
    }
    return k;
}

// The slope at key i: from its two neighbours; across the seam of a looping clip whose keys run from
// 0 to its length (the first and last keys are the same pose); one-sided at the ends otherwise.
template <class V>
Vec4 Slope(const std::vector<float>& times, const std::vector<V>& values, size_t i, bool periodic,
           float length) {
    size_t n = times.size();
    size_t prev = i, next = i;
    float tPrev = times[i], tNext = times[i];
    if (i > 0) {
        prev = i - 1;
        tPrev = times[prev];
    } else if (periodic) {
        // The last key repeats the first, so the true predecessor is the one before it, moved back
        // by one clip length. With length 2 and keys at 0, 0.5, 1.5, 2, key 0 gets neighbours at
        // -0.5 and 0.5; key 3 gets 1.5 and 2.5. Both use the same two poses and the same dt of 1,
        // so the motion runs smoothly through the seam.
        prev = n - 2;
        tPrev = times[prev] - length;
    }
    if (i + 1 < n) {
        next = i + 1;
        tNext = times[next];
    } else if (periodic) {
        next = 1;
        tNext = times[next] + length;
    }
    float dt = tNext - tPrev;
    // Keys at practically the same time have no usable slope; a flat one avoids dividing by almost
    // nothing.
    if (!(dt > 1e-6f)) return Vec4{{0, 0, 0, 0}};
    return (KeyFrom(values, next, i) - KeyFrom(values, prev, i)) / dt;
}

// The cubic pieces of a channel, four coefficients per span between keys (highest power first, in
// the span's own 0..1 parameter); empty unless it is cubic with three keys or more.
template <class V>
std::vector<V> Pieces(const std::vector<float>& times, const std::vector<V>& values, bool cubic, bool loop,
                      float length) {
    std::vector<V> out;
    // An empty result tells SampleChannel to blend straight between keys, which is also what a
    // cubic channel with one or two keys gets.
    if (!cubic || times.size() < 3) return out;
    // The seam is bridged only if keys sit at both ends of the clip, give or take 1e-5 s;
    // otherwise the end slopes are one-sided.
    bool periodic = loop && times.front() <= 1e-5f && times.back() >= length - 1e-5f;
    out.reserve((times.size() - 1) * 4);
    Vec4 m0 = Slope(times, values, 0, periodic, length);
    for (size_t i = 0; i + 1 < times.size(); ++i) {
        Vec4 m1 = Slope(times, values, i + 1, periodic, length);
        float h = times[i + 1] - times[i];
        Vec4 p0 = ToVec(values[i]), p1 = ToVec(values[i + 1]);
        // Slopes are per second, while s runs 0..1 over a span of h seconds, so they are scaled by
        // h.
        Vec4 t0 = m0 * h, t1 = m1 * h;
        // The Hermite curve through p0, p1 with slopes t0, t1, expanded into powers of s.
        Vec4 c[4] = {p0 * 2.0f - p1 * 2.0f + t0 + t1, p1 * 3.0f - p0 * 3.0f - t0 * 2.0f - t1, t0, p0};
        // With p0 = 0, p1 = 1 and flat slopes the coefficients are -2, 3, 0, 0, and s = 0.5 gives
        // -0.25 + 0.75 = 0.5. A span of zero length still gets its four entries, so that span i
        // always starts at i * 4.
        for (const Vec4& k : c) {
            if constexpr (std::is_same_v<V, Quaternion>)
                out.push_back({k.v[0], k.v[1], k.v[2], k.v[3]});
            else
                out.push_back(ToVector(k));
        }
        // The two spans that meet at a key share its slope, which keeps the speed from jumping
        // there.
        m0 = m1;
    }
    return out;
}

// The span i with times[i] <= t < times[i + 1] (t inside the keys), the one upper_bound finds. A
// player samples at times that move on a little each frame, so the span of the last look-up, or the
// next one, is nearly always it: the cursor keeps that span and the search runs only on a jump.
inline size_t FindSpan(const std::vector<float>& times, float t, uint16_t* cursor) {
    const size_t n = times.size();
    if (cursor) {
        size_t c = *cursor;
        // The stored span is only a hint and is checked against the list and t before use. A jump
        // back, as when a loop restarts, fails the test and falls through to the search.
        if (c + 1 < n && times[c] <= t) {
            if (t < times[c + 1]) return c;
            if (c + 2 < n && t < times[c + 2] && times[c + 1] <= t) {
                *cursor = uint16_t(c + 1);
                return c + 1;
            }
        }
    }
    // upper_bound finds the first key after t, so the one before it starts the span. SampleChannel
    // has handled times at or beyond the end keys, which keeps i within 0 .. n - 2.
    size_t i = size_t(std::upper_bound(times.begin(), times.end(), t) - times.begin()) - 1;
    // A span above 65535 does not fit the cursor and is stored as 65535; since the hint is checked
    // on the next call, that costs at most a search.
    if (cursor) *cursor = uint16_t(std::min<size_t>(i, UINT16_MAX));
    return i;
}

// normalise: rotations come out unit length; the player skips it, since its blend normalises once.
template <class V>
V SampleChannel(const std::vector<float>& times, const std::vector<V>& values, const std::vector<V>& pieces,
                float t, bool normalise, uint16_t* cursor) {
    size_t n = times.size();
    // Outside the keys the nearest key's value holds, even in a looping clip: time is not wrapped
    // here. The list must have at least one key, which SampleAs checks.
    if (n == 1 || t <= times[0]) return values[0];
    if (t >= times[n - 1]) return values[n - 1];
    size_t i = FindSpan(times, t, cursor);
    float h = times[i + 1] - times[i];
    // The share of the span covered: keys at 2 and 4 with t = 2.5 give s = 0.25.
    float s = h > 0 ? (t - times[i]) / h : 0.0f;
    if constexpr (std::is_same_v<V, Quaternion>) {
        // Straight between two rotations is at an even angular rate: the spherical blend.
        if (pieces.empty()) return Quaternion::SlerpUnclamped(values[i], values[i + 1], s);
    }
    // Neighbouring rotation keys are on the same side already (AlignRotations).
    V r;
    if constexpr (!std::is_same_v<V, Quaternion>) {
        if (pieces.empty()) return values[i] + (values[i + 1] - values[i]) * s;
    }
    {
        const V* c = &pieces[i * 4];
        if constexpr (std::is_same_v<V, Quaternion>) {
            // Horner's scheme on one component at a time, chosen by member pointer. The four
            // results are not a unit quaternion in general, hence the normalising step below.
            auto horner = [&](float V::*m) { return ((c[0].*m * s + c[1].*m) * s + c[2].*m) * s + c[3].*m; };
            r = {horner(&V::x), horner(&V::y), horner(&V::z), horner(&V::w)};
        } else {
            r = ((c[0] * s + c[1]) * s + c[2]) * s + c[3];
        }
    }
    if constexpr (std::is_same_v<V, Quaternion>)
        return normalise ? r.Normalized() : r;
    else
        return r;
}

}  // namespace

// Rebuilds the pieces of every curve from scratch, one entry per curve, because SampleAs uses the
// same index for curves_ and slopes_. The flag is set last, so an exception on the way leaves a
// clip that was unprepared still unprepared.
void AnimationClip::Prepare() const {
    slopes_.clear();
    slopes_.reserve(curves_.size());
    for (const BoneCurve& c : curves_) {
        bool cubic = c.interpolation == KeyInterpolation::Cubic;
        slopes_.push_back({Pieces(c.rotationTimes, c.rotations, cubic, loop_, length_),
                           Pieces(c.positionTimes, c.positions, cubic, loop_, length_),
                           Pieces(c.scaleTimes, c.scales, cubic, loop_, length_)});
    }
    prepared_ = true;
}

int AnimationClip::Sample(int index, float time, Quaternion* rotation, Vector3* position,
                          Vector3* scale) const {
    return SampleAs(index, time, rotation, position, scale, true);
}

// Returns a bit mask of what was written: 1 rotation, 2 position, 4 scale, so a bone with rotation
// and scale keys gives 5. A channel without keys, or with a null target, leaves its output
// untouched, and the caller must supply the value itself. An index out of range writes nothing and
// returns 0.
int AnimationClip::SampleAs(int index, float time, Quaternion* rotation, Vector3* position, Vector3* scale,
                            bool normalise, KeyCursor* cursor) const {
    if (index < 0 || index >= int(curves_.size())) return 0;
    if (!prepared_) Prepare();
    const BoneCurve& c = curves_[size_t(index)];
    const ChannelSlopes& slopes = slopes_[size_t(index)];
    int written = 0;
    if (rotation && !c.rotations.empty()) {
        *rotation = SampleChannel(c.rotationTimes, c.rotations, slopes.rotation, time, normalise,
                                  cursor ? &cursor->rotation : nullptr);
        written |= 1;
    }
    if (position && !c.positions.empty()) {
        *position = SampleChannel(c.positionTimes, c.positions, slopes.position, time, normalise,
                                  cursor ? &cursor->position : nullptr);
        written |= 2;
    }
    if (scale && !c.scales.empty()) {
        *scale = SampleChannel(c.scaleTimes, c.scales, slopes.scale, time, normalise,
                               cursor ? &cursor->scale : nullptr);
        written |= 4;
    }
    return written;
}

std::unique_ptr<AnimationClip> AnimationClip::FromJson(std::string_view text, const std::string& label) {
    Json j;
    try {
        j = Json::parse(text);
    } catch (const std::exception& e) {
        // Wraps the parser's error so that the label tells which clip failed.
        throw std::runtime_error(label + ": not valid JSON (" + e.what() + ")");
    }
    if (!j.is_object()) throw std::runtime_error(label + ": expected an object");
    auto clip = std::make_unique<AnimationClip>();
    const Json* curves = nullptr;
    bool haveLength = false;
    for (auto it = j.begin(); it != j.end(); ++it) {
        std::string where = label + ": \"" + it.key() + "\"";
        if (it.key() == "length") {
            float length = Number(*it, where);
            if (!(length > 0)) throw std::runtime_error(where + ": must be above 0 seconds");
            clip->length_ = length;
            haveLength = true;
        } else if (it.key() == "loop") {
            if (!it->is_boolean()) throw std::runtime_error(where + ": expected true or false");
            clip->loop_ = it->get<bool>();
        } else if (it.key() == "groundSpeed") {
            float speed = Number(*it, where);
            if (!(speed >= 0)) throw std::runtime_error(where + ": must be 0 or more metres a second");
            clip->groundSpeed_ = speed;
        } else if (it.key() == "curves") {
            if (!it->is_array()) throw std::runtime_error(where + ": expected a list of curves");
            // Only remembered here, because the key times are checked against the clip's length.
            // The JSON library walks object keys in alphabetical order by default, so "curves"
            // comes before "length" wherever the text puts it. The pointer stays good since j is
            // not changed afterwards.
            curves = &*it;
        } else {
            throw std::runtime_error(label + ": unknown key \"" + it.key() +
                                     "\" (length, loop, groundSpeed, curves)");
        }
    }
    if (!haveLength) throw std::runtime_error(label + ": \"length\" is missing");
    // Without "curves" the loop does not run and the clip is simply empty.
    for (size_t ci = 0; curves && ci < curves->size(); ++ci) {
        const Json& cj = (*curves)[ci];
        std::string at = label + ": \"curves\"[" + std::to_string(ci) + "]";
        if (!cj.is_object()) throw std::runtime_error(at + ": expected an object");
        BoneCurve curve;
        bool havePath = false;
        for (auto it = cj.begin(); it != cj.end(); ++it) {
            const std::string& k = it.key();
            std::string where = at + "." + k;
            if (k == "path") {
                if (!it->is_string()) throw std::runtime_error(where + ": expected a bone path");
                curve.path = it->get<std::string>();
                havePath = true;
            } else if (k == "interpolation") {
                // A value that is not a string ends in the same error as an unknown word.
                std::string v = it->is_string() ? it->get<std::string>() : "";
                if (v == "Linear")
                    curve.interpolation = KeyInterpolation::Linear;
                else if (v == "Cubic")
                    curve.interpolation = KeyInterpolation::Cubic;
                else
                    throw std::runtime_error(where + ": expected \"Linear\" or \"Cubic\"");
            } else if (k == "rotation" || k == "position" || k == "scale") {
                if (!it->is_array()) throw std::runtime_error(where + ": expected a list of keys");
                bool rot = k == "rotation";
                auto& times =
                    rot ? curve.rotationTimes : (k == "position" ? curve.positionTimes : curve.scaleTimes);
                // Each channel starts afresh, so rotation, position and scale may have keys at
                // different times.
                float previous = 0;
                for (size_t i = 0; i < it->size(); ++i) {
                    std::string kw = where + "[" + std::to_string(i) + "]";
                    float t, v[4] = {0, 0, 0, 0};
                    ReadKey((*it)[i], rot ? 4 : 3, kw, t, v);
                    CheckTime(t, previous, clip->length_, kw);
                    previous = t;
                    times.push_back(t);
                    if (rot) {
                        Quaternion q{v[0], v[1], v[2], v[3]};
                        // A squared length under 1e-8 means a length under 0.0001, too short to
                        // give a direction. Longer ones are scaled: (0, 0, 0, 2) is stored as (0,
                        // 0, 0, 1).
                        if (Quaternion::Dot(q, q) < 1e-8f)
                            throw std::runtime_error(kw + ": not a rotation (length 0)");
                        curve.rotations.push_back(q.Normalized());
                    } else if (k == "position") {
                        curve.positions.push_back({v[0], v[1], v[2]});
                    } else {
                        curve.scales.push_back({v[0], v[1], v[2]});
                    }
                }
            } else {
                throw std::runtime_error(at + ": unknown key \"" + k +
                                         "\" (path, interpolation, rotation, position, scale)");
            }
        }
        if (!havePath) throw std::runtime_error(at + ": \"path\" is missing");
        AlignRotations(curve.rotations);
        clip->curves_.push_back(std::move(curve));
    }
    return clip;
}

// For curves built in code. Key times are not examined: the caller must give them in ascending
// order, with as many times as values in each channel, since sampling uses one index for both
// lists.
void AnimationClip::AddCurve(BoneCurve curve) {
    for (Quaternion& q : curve.rotations)
        q = q.Normalized();
    AlignRotations(curve.rotations);
    curves_.push_back(std::move(curve));
    // The cached pieces no longer match curves_, so the next sample has to rebuild them.
    prepared_ = false;
}

// Goes through the asset database and returns its raw pointer, whereas FromJson hands ownership to
// the caller.
AnimationClip* AnimationClip::Load(std::string_view path) {
    return AssetDatabase::Load<AnimationClip>(path);
}

}  // namespace Engine
