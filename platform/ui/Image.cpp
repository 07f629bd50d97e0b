/*
 * Turns a sprite, or a plain colour when there is none, into triangles for one rectangle.
 * PopulateMesh picks the texture and its coordinates, narrows the rectangle if the aspect is to be
 * kept, and hands both to Simple, Sliced or Filled. Filled crops a quad for straight fills and
 * builds a fan for radial ones, working in a unit square that is scaled to the rectangle at the
 * end.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/data/Reflector.h"
#include "platform/math/Mathf.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIEnumNames.h"

namespace Engine {

namespace {

// Sprites are authored for 100 pixels per canvas unit.
constexpr float kReferencePixelsPerUnit = 100.0f;

Vector2 MapUv(Rect r, Vector4 uv, Vector2 p) {
    // A rectangle 200 wide at x = 10 with u from 0 to 0.5 maps p.x = 60 to 0.25 of the way, so u =
    // 0.125. A zero width or height takes the low edge instead of dividing by zero.
    float tx = r.width != 0 ? (p.x - r.x) / r.width : 0;
    float ty = r.height != 0 ? (p.y - r.y) / r.height : 0;
    return {uv.x + (uv.z - uv.x) * tx, uv.y + (uv.w - uv.y) * ty};
}

struct RadialSetup {
    Vector2 centre;  // in 0..1 of the rectangle
    float cwStart;   // degrees; a clockwise fill sweeps downwards from here
    float sweep;     // 90, 180 or 360
};

RadialSetup Radial(FillMethod m, int origin) {
    // Wraps any origin into 0 to 3, negative ones too: 5 becomes 1 and -1 becomes 3.
    origin = ((origin % 4) + 4) % 4;
    switch (m) {
        case FillMethod::Radial90: {
            const RadialSetup s[4] = {
                {{0, 0}, 90, 90}, {{0, 1}, 0, 90}, {{1, 1}, -90, 90}, {{1, 0}, 180, 90}};
            return s[origin];
        }
        case FillMethod::Radial180: {
            const RadialSetup s[4] = {
                {{0.5f, 0}, 180, 180}, {{0, 0.5f}, 90, 180}, {{0.5f, 1}, 0, 180}, {{1, 0.5f}, -90, 180}};
            return s[origin];
        }
        default: {
            const RadialSetup s[4] = {{{0.5f, 0.5f}, 270, 360},
                                      {{0.5f, 0.5f}, 0, 360},
                                      {{0.5f, 0.5f}, 90, 360},
                                      {{0.5f, 0.5f}, 180, 360}};
            return s[origin];
        }
    }
}

// Where the ray from c at angle a (degrees) leaves the unit square.
Vector2 RayToSquare(Vector2 c, float a) {
    float dx = std::cos(a * Mathf::Deg2Rad), dy = std::sin(a * Mathf::Deg2Rad);
    float best = 1e9f;
    auto consider = [&](float t) {
        // Distances at or below zero belong to edges behind the ray or to the edge the centre lies
        // on. The nearest remaining edge is the exit: from (0.5, 0.5) at 45 degrees that is the
        // corner (1, 1).
        if (t > 1e-6f && t < best) best = t;
    };
    if (std::fabs(dx) > 1e-7f) {
        consider((0 - c.x) / dx);
        consider((1 - c.x) / dx);
    }
    if (std::fabs(dy) > 1e-7f) {
        consider((0 - c.y) / dy);
        consider((1 - c.y) / dy);
    }
    if (best > 1e8f) best = 0;
    return {Mathf::Clamp01(c.x + dx * best), Mathf::Clamp01(c.y + dy * best)};
}

}  // namespace

void Image::SetFillAmount(float amount) {
    fillAmount_ = Mathf::Clamp01(amount);
}

void Image::SetNativeSize() {
    Sprite* s = sprite_.Get();
    RectTransform* rt = GetRectTransform();
    if (!s || !rt) return;
    // A sprite 64 pixels wide at 50 pixels per unit gets k = 2 and a width of 128.
    float k = kReferencePixelsPerUnit / s->PixelsPerUnit();
    Rect r = s->GetRect();
    rt->SetSizeWithCurrentAnchors(RectAxis::Horizontal, r.width * k);
    rt->SetSizeWithCurrentAnchors(RectAxis::Vertical, r.height * k);
}

void Image::PopulateMesh(UIMesh& mesh, const UIBuildContext&) {
    RectTransform* rt = GetRectTransform();
    if (!rt) return;
    Rect r = rt->GetRect();
    Sprite* s = sprite_.Get();
    Vector4 uv{0, 0, 1, 1};
    if (s) {
        mesh.texture = s->GetTexture();
        uv = s->UvRect();
        if (preserveAspect_ && s->GetRect().height > 0 && r.height > 0) {
            float want = s->GetRect().width / s->GetRect().height;
            float have = r.width / r.height;
            // The spare room is split by the pivot so that the pivot point stays put. A square
            // sprite in a 200 by 100 rectangle becomes 100 wide, and with pivot 0.5 its left edge
            // moves in by 50.
            Vector2 pivot = rt->Pivot();
            if (have > want) {
                float w = r.height * want;
                r.x += (r.width - w) * pivot.x;
                r.width = w;
            } else {
                float h = r.width / want;
                r.y += (r.height - h) * pivot.y;
                r.height = h;
            }
        }
    }
    switch (type_) {
        case ImageType::Sliced:
            // A sprite without borders has nothing to slice and is stretched as a simple image.
            if (s && (s->Border().x > 0 || s->Border().y > 0 || s->Border().z > 0 || s->Border().w > 0)) {
                Sliced(mesh, r, uv);
                return;
            }
            Simple(mesh, r, uv);
            return;
        case ImageType::Filled:
            Filled(mesh, r, uv);
            return;
        default:
            Simple(mesh, r, uv);
            return;
    }
}

void Image::Simple(UIMesh& mesh, Rect r, Vector4 uv) const {
    mesh.AddQuad(r.Min(), r.Max(), uv, GetColor());
}

void Image::Sliced(UIMesh& mesh, Rect r, Vector4 uv) const {
    const Sprite* s = sprite_.Get();
    Vector4 b = s->Border();  // left, bottom, right, top in texture pixels
    Rect sr = s->GetRect();
    float k = kReferencePixelsPerUnit / s->PixelsPerUnit();
    float l = b.x * k, bo = b.y * k, ri = b.z * k, t = b.w * k;
    // A rectangle smaller than its borders shrinks them in proportion.
    if (l + ri > r.width && l + ri > 0) {
        // Borders of 30 and 30 in a width of 40 get f = 2/3 and become 20 each, which leaves the
        // middle column empty.
        float f = r.width / (l + ri);
        l *= f;
        ri *= f;
    }
    if (bo + t > r.height && bo + t > 0) {
        float f = r.height / (bo + t);
        bo *= f;
        t *= f;
    }
    const float xs[4] = {r.x, r.x + l, r.x + r.width - ri, r.x + r.width};
    const float ys[4] = {r.y, r.y + bo, r.y + r.height - t, r.y + r.height};
    // The texture side uses the borders before any shrinking, so a shrunk border shows its whole
    // strip squeezed, not cut off.
    const float du = (uv.z - uv.x) / sr.width, dv = (uv.w - uv.y) / sr.height;
    const float us[4] = {uv.x, uv.x + b.x * du, uv.z - b.z * du, uv.z};
    const float vs[4] = {uv.y, uv.y + b.y * dv, uv.w - b.w * dv, uv.w};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            // Skips cells without area, such as the columns of a zero border or a middle that the
            // borders have used up.
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            mesh.AddQuad({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j], us[i + 1], vs[j + 1]},
                         GetColor());
        }
}

void Image::Filled(UIMesh& mesh, Rect r, Vector4 uv) const {
    const float f = fillAmount_;
    if (f <= 0) return;
    const Color c = GetColor();
    if (fillMethod_ == FillMethod::Horizontal || fillMethod_ == FillMethod::Vertical) {
        Vector2 lo = r.Min(), hi = r.Max();
        bool horizontal = fillMethod_ == FillMethod::Horizontal;
        // Origin 1 means the right or top edge; every other value fills from the left or bottom.
        bool fromEnd = fillOrigin_ == 1;
        if (horizontal) {
            float w = r.width * f;
            if (fromEnd)
                lo.x = hi.x - w;
            else
                hi.x = lo.x + w;
        } else {
            float h = r.height * f;
            if (fromEnd)
                lo.y = hi.y - h;
            else
                hi.y = lo.y + h;
        }
        // The texture is cropped along with the quad, so a partial fill uncovers the sprite
        // instead of squeezing it.
        Vector2 a = MapUv(r, uv, lo), b = MapUv(r, uv, hi);
        mesh.AddQuad(lo, hi, {a.x, a.y, b.x, b.y}, c);
        return;
    }
    if (f >= 1) {
        Simple(mesh, r, uv);
        return;
    }
    // Radial: a fan from the centre through the square's boundary, with the corners inside the swept
    // arc as extra points so that the straight edges stay straight.
    RadialSetup s = Radial(fillMethod_, fillOrigin_);
    // The counter-clockwise fill begins at the other end of the same sweep. For Radial90 at origin
    // 0 and half fill, clockwise runs from 90 to 45 degrees and counter-clockwise from 0 to 45.
    float start = fillClockwise_ ? s.cwStart : s.cwStart - s.sweep;
    float span = s.sweep * f * (fillClockwise_ ? -1.0f : 1.0f);
    float end = start + span;
    std::vector<float> angles{start, end};
    const Vector2 corners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    float lo = std::min(start, end), hi = std::max(start, end);
    for (Vector2 k : corners) {
        Vector2 d = k - s.centre;
        // The corner that is itself the centre has no direction and needs no extra point.
        if (d.SqrMagnitude() < 1e-8f) continue;
        float a = std::atan2(d.y, d.x) * Mathf::Rad2Deg;
        // atan2 answers within -180 to 180, but an arc can run as far as 270 or -270, so the same
        // direction is tried at whole turns. The small margin keeps a corner at either end of the
        // arc from being added twice.
        for (float cand : {a - 720, a - 360, a, a + 360, a + 720})
            if (cand > lo + 1e-4f && cand < hi - 1e-4f) angles.push_back(cand);
    }
    // Ascending order makes neighbouring points share a triangle and gives both fill directions
    // the same winding.
    std::sort(angles.begin(), angles.end());
    auto toLocal = [&](Vector2 n) { return Vector2{r.x + n.x * r.width, r.y + n.y * r.height}; };
    Vector2 centre = toLocal(s.centre);
    uint32_t ci = mesh.AddVertex(centre, MapUv(r, uv, centre), c);
    uint32_t prev = 0;
    for (size_t i = 0; i < angles.size(); ++i) {
        Vector2 p = toLocal(RayToSquare(s.centre, angles[i]));
        uint32_t vi = mesh.AddVertex(p, MapUv(r, uv, p), c);
        // The first point only sets prev; each later one closes a triangle with the centre and the
        // point before it.
        if (i > 0) mesh.AddTriangle(ci, prev, vi);
        prev = vi;
    }
}

void Image::Fields(Reflector& r) {
    Graphic::Fields(r);
    r.Field("sprite", sprite_);
    r.Field("imageType", type_);
    r.Field("fillMethod", fillMethod_);
    r.Field("fillAmount", fillAmount_);
    r.Field("fillOrigin", fillOrigin_);
    r.Field("fillClockwise", fillClockwise_);
    r.Field("preserveAspect", preserveAspect_);
    // The reflector works on the field directly and bypasses SetFillAmount, so the 0 to 1 limit is
    // applied again here.
    fillAmount_ = Mathf::Clamp01(fillAmount_);
}

}  // namespace Engine
