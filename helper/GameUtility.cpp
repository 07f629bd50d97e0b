/*
 * Computes angles, random picks, screen conversions, snapshots, number text and grid fills in
 * static calls that keep nothing between them. Shared work sits in file-local templates and
 * functions: the angle helpers serve ClampAngle, one template serves the four alpha setters, and
 * one raycast search serves both pointer lookups. The functions that need the main camera fetch it
 * afresh on each call and return a fallback without one. GetCameraTexture borrows the camera's
 * target and the active render texture, so the order of its steps matters. AgentFollowTarget alone
 * runs over time, as a coroutine that may outlive its objects.
 */
#include "helper/GameUtility.h"

#include <cmath>
#include <cstdlib>
#include <utility>

#include "base/FloatText.h"
#include "base/NumberText.h"
#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/input/Input.h"
#include "platform/math/Mathf.h"
#include "platform/math/Plane.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Rect.h"
#include "platform/physics/NavigationAgent.h"
#include "platform/render/Camera.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture2D.h"
#include "platform/scene/GameObject.h"
#include "platform/system/Screen.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/MaskableGraphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Bramble::Helper {

using Engine::Vector2;
using Engine::Vector3;

namespace {

// The kit writes pi to single precision in its angle conversions.
constexpr float kPi = 3.1415927f;

// Negative angles come up into the circle too: -45 becomes 315, and 360 becomes 0.
float WrapAngle(float t) {
    return Engine::Mathf::Repeat(t, 360.0f);
}

// An angle above 180 seen from the other half of the circle, so that two angles on either side of
// 180 compare as they lie on the arc.
float HalfTurn(float a) {
    // Exactly 180 stays as it is, which matches the strict "> 180" tests in ClampAngle; 270
    // becomes 90.
    return a > 180.0f ? a - 180.0f : a;
}

// Fits every type with GetColor and SetColor. The alpha is stored as given, without a clamp to
// 0..1.
template <class G>
void ReplaceAlpha(G* graphic, float alpha) {
    if (!graphic) return;
    Engine::Color c = graphic->GetColor();
    c.a = alpha;
    graphic->SetColor(c);
}

// The matcher is a plain function pointer, so the lambdas passed in cannot capture anything; that
// is why the tag or name travels separately as key.
Engine::RectTransform* FirstUIElementOnMouse(const Engine::GraphicRaycaster* raycaster,
                                             bool (*matches)(const Engine::GameObject&, std::string_view),
                                             std::string_view key) {
    Vector3 mouse = Engine::Input::MousePosition();
    Vector2 point(mouse.x, mouse.y);
    std::vector<Engine::RaycastResult> hits;
    if (raycaster) {
        raycaster->Raycast(point, hits);
    } else {
        hits = Engine::GraphicRaycaster::RaycastAll(point);
    }
    // The hits are taken in the order the raycast lists them, and the first match ends the search
    // even if its object has no RectTransform.
    for (const Engine::RaycastResult& hit : hits)
        if (hit.gameObject && matches(*hit.gameObject, key))
            return hit.gameObject->GetComponent<Engine::RectTransform>();
    return nullptr;
}

}  // namespace

// ---- angles and ratios ----------------------------------------------------------------------------

float GameUtility::ClampAngle(float angle, float min, float max) {
    // Example with min -60 and max 60, so lo is 300 and hi is 60: an angle of 10 passes both tests
    // and stays 10; 100 passes the first (100 < 120) but fails the second (100 < 60) and becomes
    // 60; 200 fails the first (20 > 120) and becomes 300.
    float a = WrapAngle(angle);
    const float lo = WrapAngle(min);
    const float hi = WrapAngle(max);
    // The tests are strict: an angle on a bound is replaced by the bound, the same value wrapped.
    bool inverse = (lo > 180.0f) != (a > 180.0f);
    // On the same half of the circle the larger angle is further on. On opposite halves the
    // comparison turns round: from lo = 300 to a = 10 is 70 degrees forward, and 10 < 120 holds.
    bool passes = inverse ? HalfTurn(a) < HalfTurn(lo) : HalfTurn(a) > HalfTurn(lo);
    if (!passes) a = lo;
    // The angle may have just been replaced by lo, so the half it lies on has to be worked out
    // again.
    inverse = (a > 180.0f) != (hi > 180.0f);
    passes = inverse ? HalfTurn(a) > HalfTurn(hi) : HalfTurn(a) < HalfTurn(hi);
    if (!passes) a = hi;
    return a;
}

float GameUtility::GetValueFromRatio(float ratio, float min, float max) {
    return (max - min) * ratio + min;
}

// The inverse of GetValueFromRatio: with min 10 and max 20, a value of 25 gives 1.5, and a ratio
// of 1.5 gives 25 back.
float GameUtility::GetRatioFromValue(float value, float min, float max) {
    return (value - min) / (max - min);
}

// The result lies between -180 and 180, unlike that of ClampAngle, which is never negative.
float GameUtility::DirectionToAngle(Vector2 dir) {
    return std::atan2(dir.y, dir.x) * 180.0f / kPi;
}

Vector3 GameUtility::GetLookAtEulerAngles(Vector3 source, Vector3 target) {
    return Engine::Quaternion::LookRotation(target - source, Vector3::up()).EulerAngles();
}

// Measured from +x towards +z, the same sense as DegreeToVector3: a p2 straight along +z from p1
// gives 90, and DegreeToVector3(90) points along +z.
float GameUtility::GetAngleFromTwoPoints(Vector3 p1, Vector3 p2) {
    return std::atan2(p2.z - p1.z, p2.x - p1.x) * 180.0f / kPi;
}

Vector3 GameUtility::RadianToVector3(float radian) {
    return {std::cos(radian), 0.0f, std::sin(radian)};
}

Vector3 GameUtility::DegreeToVector3(float degree) {
    // The factor is pi / 180.
    return RadianToVector3(degree * 0.017453292f);
}

float GameUtility::DistanceXZ(Vector3 posA, Vector3 posB) {
    float dx = posA.x - posB.x, dz = posA.z - posB.z;
    return std::sqrt(dx * dx + dz * dz);
}

float GameUtility::CalculateLengthOfPath(const std::vector<Vector3>& corners) {
    float length = 0.0f;
    // Starting at 1 keeps the loop from running for an empty path, with no unsigned size() - 1
    // that could wrap.
    for (size_t i = 1; i < corners.size(); ++i)
        length += (corners[i] - corners[i - 1]).Magnitude();
    return length;
}

// ---- random choices -------------------------------------------------------------------------------

int GameUtility::RandomIntExcept(int n, const std::vector<int>& excepts) {
    const int k = int(excepts.size());
    // Draws a rank among the values that are left, which the loop turns into a value. With n = 5
    // and exclusions 1 and 3 the draw is 0, 1 or 2, giving 0, 2 or 4. Each entry counts towards k,
    // so the list must hold no duplicates and nothing outside [0, n) if the draw is to cover all
    // that is left.
    int r = Engine::Random::Range(0, n - k);
    // Each exclusion at or below the running value pushes the draw one further up; the list is taken
    // as it stands (ascending), never sorted here.
    for (int i = 0; i < k; ++i)
        if (r + i < excepts[size_t(i)]) return r + i;
    return r + k;
}

int GameUtility::RandomOneOrZero() {
    return Engine::Random::Value() > 0.5f ? 1 : 0;
}

// The test runs the other way from RandomOneOrZero: a draw of 0.7 gives -1 here and 1 there.
int GameUtility::RandomMinusOrPlus() {
    return Engine::Random::Value() <= 0.5f ? 1 : -1;
}

std::vector<int> GameUtility::GetNonRepeatingArray(int start, int count) {
    std::vector<std::pair<int, int>> keyed;  // (key, value)
    // A negative count would turn into a huge size_t and make reserve throw; clamped, it yields an
    // empty list.
    keyed.reserve(size_t(std::max(count, 0)));
    for (int i = 0; i < count; ++i)
        keyed.emplace_back(Engine::Random::Range(start, start + count), start + i);
    // Only the keys are random and may repeat; each value occurs once. With start 5 and count 3,
    // keys 7, 5, 5 for the values 5, 6, 7 give the order 6, 7, 5.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<int> out;
    out.reserve(keyed.size());
    for (const auto& [key, value] : keyed)
        out.push_back(value);
    return out;
}

std::vector<int> GameUtility::GetRandomOrderedIntArray(int min, int length) {
    std::vector<int> out;
    out.reserve(size_t(std::max(length, 0)));
    for (int i = 0; i < length; ++i)
        out.push_back(min + i);
    Shuffle(out);
    return out;
}

// ---- screen, canvas and pointer -------------------------------------------------------------------

Vector2 GameUtility::GetCanvasPositionFromWorldPosition(Vector3 worldPos,
                                                        const Engine::RectTransform* canvasRect) {
    const Engine::Camera* camera = Engine::Camera::Main();
    if (!camera || !canvasRect) return Vector2::zero();
    const Vector2 size = canvasRect->Size();
    const Vector2 half = size * 0.5f;
    Vector3 v = camera->WorldToViewportPoint(worldPos);
    // Viewport coordinates run from 0 to 1, so subtracting half the canvas puts the origin at its
    // centre: on an 800 by 600 canvas, (0.75, 0.5) gives (200, 0). An orthographic camera has no
    // perspective divide, so its points behind need no special case.
    if (v.z > 0.0f || camera->Orthographic()) return {v.x * size.x - half.x, v.y * size.y - half.y};

    // Behind the camera the perspective divide flips the point through the centre. Its direction
    // from the view axis is still right: scale that out to the canvas's border.
    Vector3 view = camera->WorldToCameraMatrix().MultiplyPoint3x4(worldPos);
    // t is half the view's height at depth 1, and t times the aspect is half its width. Dividing
    // by these alone, not by the depth, puts the direction in canvas units and keeps its sign.
    float t = std::tan(camera->FieldOfView() * Engine::Mathf::Deg2Rad * 0.5f);
    Vector2 dir(view.x / (t * camera->Aspect()) * half.x, view.y / t * half.y);
    float ax = std::fabs(dir.x), ay = std::fabs(dir.y);
    // A point on the view axis has no direction, and both ratios below would be infinite, giving
    // NaN when multiplied by zero.
    if (ax <= 0.0f && ay <= 0.0f) return Vector2::zero();
    // The border reached first sets the scale. With half (400, 300) and dir (800, 150) the ratios
    // are 0.5 and 2, so the result is (400, 75) on the right edge. INFINITY takes an axis without
    // any offset out of the choice.
    float reach = std::min(ax > 0.0f ? half.x / ax : INFINITY, ay > 0.0f ? half.y / ay : INFINITY);
    return dir * reach;
}

Vector3 GameUtility::MouseWorldPosition(float z) {
    const Engine::Camera* camera = Engine::Camera::Main();
    if (!camera) return {0.0f, 0.0f, z};
    Vector3 mouse = Engine::Input::MousePosition();
    Engine::Ray ray = camera->ScreenPointToRay(mouse);
    Engine::Plane plane(Vector3::forward(), Vector3(0.0f, 0.0f, z));
    float enter = 0.0f;
    Vector3 point;
    if (plane.Raycast(ray, enter)) {
        point = ray.GetPoint(enter);
    } else {
        float depth = std::fabs(z - camera->GetTransform()->Position().z);
        point = camera->ScreenToWorldPoint({mouse.x, mouse.y, depth});
    }
    // Pins z exactly, since rounding on the ray or the fallback under a tilted camera can end
    // beside the plane.
    point.z = z;
    return point;
}

Vector2 GameUtility::GetScreenRatioOfWorldPosition(Vector3 worldPosition) {
    const Engine::Camera* camera = Engine::Camera::Main();
    if (!camera) return Vector2::zero();
    Vector3 s = camera->WorldToScreenPoint(worldPosition);
    // Not clamped: a point off the screen gives a ratio below 0 or above 1.
    return {s.x / float(Engine::Screen::Width()), s.y / float(Engine::Screen::Height())};
}

float GameUtility::GetAspectRatio() {
    return float(Engine::Screen::Width()) / float(Engine::Screen::Height());
}

std::unique_ptr<Engine::Texture2D> GameUtility::GetCameraTexture(Engine::Camera* camera) {
    if (!camera) return nullptr;
    const int width = Engine::Screen::Width(), height = Engine::Screen::Height();
    // Lives only for the copy: released (with its GPU copy) when this returns.
    Engine::RenderTexture target(width, height, 24);
    // Both must be saved before anything is redirected, as they are put back below.
    Engine::RenderTexture* previousTarget = camera->TargetTexture();
    Engine::RenderTexture* previousActive = Engine::RenderTexture::Active();
    camera->SetTargetTexture(&target);
    auto texture = std::make_unique<Engine::Texture2D>(width, height, Engine::TextureFormat::RGB24, false);
    camera->Render();
    // ReadPixels copies from the active render texture, not from the camera, so the target has to
    // be made active after rendering and before the read.
    Engine::RenderTexture::SetActive(&target);
    texture->ReadPixels(Engine::Rect(0, 0, float(width), float(height)), 0, 0);
    texture->Apply();
    // Has to happen before the return: target is a local, and the camera and the active slot would
    // otherwise keep pointing at a destroyed object.
    camera->SetTargetTexture(previousTarget);
    Engine::RenderTexture::SetActive(previousActive);
    return texture;
}

Engine::RectTransform* GameUtility::GetUIElementOnMouse(const Engine::GraphicRaycaster* raycaster,
                                                        std::string_view tag) {
    return FirstUIElementOnMouse(
        raycaster, [](const Engine::GameObject& o, std::string_view t) { return o.CompareTag(t); }, tag);
}

Engine::RectTransform* GameUtility::GetUIElementOnMouseByName(const Engine::GraphicRaycaster* raycaster,
                                                              std::string_view objectName) {
    return FirstUIElementOnMouse(
        raycaster, [](const Engine::GameObject& o, std::string_view n) { return o.Name() == n; }, objectName);
}

Engine::KeyCode GameUtility::GetPressedKey() {
    for (Engine::KeyCode key : Engine::AllKeyCodes())
        if (Engine::Input::GetKeyDown(key)) return key;
    return Engine::KeyCode::None;
}

// ---- graphics -------------------------------------------------------------------------------------

int GameUtility::GetBSIndexByName(const Engine::SkinnedMeshRenderer* faceMeshRenderer,
                                  std::string_view bsName) {
    const Engine::Mesh* mesh = faceMeshRenderer ? faceMeshRenderer->SharedMesh() : nullptr;
    if (!mesh) return -1;
    for (int i = 0; i < mesh->BlendShapeCount(); ++i)
        if (mesh->GetBlendShapeName(i) == bsName) return i;
    return -1;
}

void GameUtility::ChangeAlphaSprite(Engine::SpriteRenderer* renderer, float alpha) {
    ReplaceAlpha(renderer, alpha);
}

void GameUtility::ChangeAlphaImage(Engine::Image* image, float alpha) {
    ReplaceAlpha(image, alpha);
}

void GameUtility::ChangeAlphaMaskableGraphic(Engine::MaskableGraphic* graphic, float alpha) {
    ReplaceAlpha(graphic, alpha);
}

void GameUtility::ChangeAlphaText(Engine::Text* text, float alpha) {
    ReplaceAlpha(text, alpha);
}

bool GameUtility::ApproximatelyColor(Engine::Color color1, Engine::Color color2, int threshold) {
    // The cut drops the fraction: channels 0.01 apart differ by 2.55, which counts as 2. Even a
    // threshold of 0 therefore accepts differences smaller than 1/255.
    auto close = [threshold](float a, float b) { return std::abs(int((a - b) * 255.0f)) <= threshold; };
    return close(color1.r, color2.r) && close(color1.g, color2.g) && close(color1.b, color2.b) &&
           close(color1.a, color2.a);
}

// ---- text -----------------------------------------------------------------------------------------

std::string GameUtility::FormatFloatToReadableString(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0.0f ? "Infinity" : "-Infinity";
    char buffer[64];
    // Negative values of every size take this branch too, so -5000 becomes "-5000" with no suffix.
    if (value < 1000.0f) {
        // Cut before formatting, because a format with no decimals could round 999.9 up to 1000.
        double whole = std::trunc(double(value));
        if (whole == 0.0) return "0";  // no "-0" for values between -1 and 0
        return Base::FloatText::Format(whole, Base::FloatText::Form::Fixed, 0);
    }

    // Seven significant digits, "d.dddddde+XX": the first three digits of the plain form are
    // buffer[0], buffer[2] and buffer[3], since the value has at least four digits before the point.
    // The text ends in a terminator, which the exponent's atoi below needs.
    *Base::FloatText::ToChars(buffer, buffer + sizeof buffer - 1, double(value),
                              Base::FloatText::Form::Scientific, 6)
         .ptr = '\0';
    auto digit = [&buffer](int i) { return buffer[i == 0 ? 0 : i + 1]; };  // past the point
    std::string text;
    if (value >= 1e18f) {
        // Past the last suffix: the whole number of Q, cut from the same seven digits.
        int exponent = std::atoi(&buffer[9]);
        // buffer[9] is the exponent's sign, just after the 'e'. Q stands for 10^15, so 2.5e19 has
        // 19 - 15 + 1 = 5 digits and reads "25000Q". Places beyond the seven known digits are
        // filled with zeros.
        int count = exponent - 15 + 1;
        text.reserve(size_t(count) + 1);
        for (int i = 0; i < count; ++i)
            text.push_back(i < 7 ? digit(i) : '0');
        text.push_back('Q');
        return text;
    }

    // Used only to place the point; the digits themselves come from the buffer. For 1234567 the
    // buffer holds "1.234567e+06" and scaled ends near 1.23, so one whole digit is followed by the
    // point: "1.23M".
    float scaled = value;
    do {
        scaled /= 1000.0f;
    } while (scaled >= 1000.0f);
    const char suffix = value >= 1e15f   ? 'Q'
                        : value >= 1e12f ? 'T'
                        : value >= 1e9f  ? 'B'
                        : value >= 1e6f  ? 'M'
                                         : 'K';
    const int wholeDigits = scaled >= 100.0f ? 3 : scaled >= 10.0f ? 2 : 1;
    text.reserve(5);
    for (int i = 0; i < 3; ++i) {
        text.push_back(digit(i));
        // The i < 2 test keeps a point from trailing three whole digits, as in "123B".
        if (i + 1 == wholeDigits && i < 2) text.push_back('.');
    }
    text.push_back(suffix);
    return text;
}

std::string GameUtility::GetDetailedVector3String(Vector3 vector) {
    return Base::NumberText::FormatFloat(vector.x) + " " + Base::NumberText::FormatFloat(vector.y) + " " +
           Base::NumberText::FormatFloat(vector.z);
}

bool GameUtility::IsStringLetter(std::string_view text) {
    // Counts bytes, so an accented letter in UTF-8, which takes at least two, is refused here.
    if (text.size() != 1) return false;
    char c = text[0];
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

void GameUtility::Print(std::string_view message) {
    Engine::Log::Info(message);
}

void GameUtility::PrintMatrix(const IntMatrix& mat) {
    size_t height = 0;
    for (const auto& column : mat)
        height = std::max(height, column.size());
    std::string text;
    // Counts down with an unsigned index: the test sees y before the decrement, so the body runs
    // from height - 1 to 0 and an empty matrix gives no lines. The columns {1, 2} and {3} print "2
    // " and then "1 3 ".
    for (size_t y = height; y-- > 0;) {
        for (const auto& column : mat) {
            // A ragged matrix leaves a short column's missing cells blank, keeping the others in place.
            if (y < column.size()) text += std::to_string(column[y]);
            text += ' ';
        }
        text += "\r\n";
    }
    Engine::Log::Info(text);
}

// ---- grids and paths ------------------------------------------------------------------------------

void GameUtility::FloodFillMatrix(IntMatrix& mat, int x, int y, int prevV, int newV) {
    // With equal values a filled cell would match again and the fill would never end.
    if (prevV == newV) return;
    std::vector<std::pair<int, int>> stack{{x, y}};
    while (!stack.empty()) {
        auto [cx, cy] = stack.back();
        stack.pop_back();
        // Bounds are checked when a cell is taken off the stack, so neighbours are pushed
        // unchecked and a start outside the grid changes nothing. The sign test must come before
        // the cast to size_t.
        if (cx < 0 || size_t(cx) >= mat.size()) continue;
        std::vector<int>& column = mat[size_t(cx)];
        if (cy < 0 || size_t(cy) >= column.size() || column[size_t(cy)] != prevV) continue;
        // Also marks the cell as visited: one that was pushed several times no longer equals prevV
        // when it is popped again.
        column[size_t(cy)] = newV;
        // Pushed in reverse, so that (x+1, y) is taken first, as a recursive fill would.
        stack.emplace_back(cx, cy - 1);
        stack.emplace_back(cx, cy + 1);
        stack.emplace_back(cx - 1, cy);
        stack.emplace_back(cx + 1, cy);
    }
}

Engine::Routine GameUtility::AgentFollowTarget(Engine::NavigationAgent* agent, Engine::Transform* target,
                                               float minDistance) {
    // The coroutine keeps running after the caller has moved on, so it holds handles that read as
    // gone once their object is destroyed. The raw pointers must not be used after a wait.
    Engine::Ref<Engine::NavigationAgent> agentRef = agent;
    Engine::Ref<Engine::Transform> targetRef = target;
    while (agentRef && targetRef) {
        // Tested before a destination is set, so an agent already close enough gets no new one.
        // Ending here does not clear the last destination. A negative minDistance is never
        // reached, which leaves the loss of either object as the only end.
        if (DistanceXZ(targetRef->Position(), agentRef->GetTransform()->Position()) <= minDistance) co_return;
        agentRef->SetDestination(targetRef->Position());
        co_await Engine::WaitForSeconds(0.2);
    }
}

}  // namespace Bramble::Helper
