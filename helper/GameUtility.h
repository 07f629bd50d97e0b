// GameUtility: the kit's stateless helpers: angle arithmetic, ratio mapping, random choices, screen
// and canvas conversions, alpha changes of graphics, a camera snapshot, a blend-shape lookup and the
// compact number text of counters. They work on their arguments and on the engine's main camera,
// screen, pointer and shared random generator only. Missing objects (a null graphic, no main
// camera) make a function do nothing and return its neutral value.
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Random.h"
#include "platform/input/KeyCode.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Transform.h"

namespace Engine {
class Camera;
class GraphicRaycaster;
class Image;
class MaskableGraphic;
class NavigationAgent;
class RectTransform;
class SkinnedMeshRenderer;
class SpriteRenderer;
class Text;
class Texture2D;
}  // namespace Engine

namespace Bramble::Helper {

// A matrix of integers indexed [x][y]: the first index runs along x, the second along y.
using IntMatrix = std::vector<std::vector<int>>;

class GameUtility {
public:
    GameUtility() = delete;

    // ---- angles and ratios ----

    // Keeps an angle inside the arc from min to max, which may cross 0/360. The result is wrapped
    // into [0, 360): a bound of -45 comes back as 315; an angle equal to a bound comes back as it.
    static float ClampAngle(float angle, float min, float max);
    // (max - min) * ratio + min, unclamped.
    static float GetValueFromRatio(float ratio, float min, float max);
    // (value - min) / (max - min), unclamped; not finite when min equals max.
    static float GetRatioFromValue(float value, float min, float max);
    // Degrees of a 2D direction from +x (90 along +y, -90 along -y).
    static float DirectionToAngle(Engine::Vector2 dir);
    // Euler angles of the rotation that looks from source to target with world up as the up hint.
    static Engine::Vector3 GetLookAtEulerAngles(Engine::Vector3 source, Engine::Vector3 target);
    // atan2(p2.z - p1.z, p2.x - p1.x) in degrees: the heading on the ground from p1 to p2.
    static float GetAngleFromTwoPoints(Engine::Vector3 p1, Engine::Vector3 p2);
    // (cos r, 0, sin r).
    static Engine::Vector3 RadianToVector3(float radian);
    static Engine::Vector3 DegreeToVector3(float degree);
    // Distance with the heights ignored.
    static float DistanceXZ(Engine::Vector3 posA, Engine::Vector3 posB);
    // Sum of the distances between consecutive corners; 0 for fewer than two.
    static float CalculateLengthOfPath(const std::vector<Engine::Vector3>& corners);

    // ---- random choices (the engine's shared generator) ----

    // A uniform draw from [0, n) that skips the listed values, which must be in ascending order.
    // Values at or above n never match, so they simply take no part. With no value left to draw (n
    // not above the number of exclusions) the answer is the first value past the exclusions.
    static int RandomIntExcept(int n, const std::vector<int>& excepts);
    // 1 or 0, 1 or -1, with even chances.
    static int RandomOneOrZero();
    static int RandomMinusOrPlus();
    // start .. start+count-1 ordered by a random key per element drawn from [start, start+count);
    // the sort is stable, so equal keys keep ascending order.
    static std::vector<int> GetNonRepeatingArray(int start, int count);
    // min .. min+length-1, shuffled.
    static std::vector<int> GetRandomOrderedIntArray(int min, int length);
    // Fisher-Yates in place: for each i from 0 to count-2, swaps i with a uniform index in [i, count).
    template <class T>
    static void Shuffle(std::vector<T>& items);

    // ---- screen, canvas and pointer ----

    // The main camera's viewport point of worldPos, as a position from the centre of canvasRect in
    // its units. A point behind the camera has no place on the view: it gives the point on the
    // canvas's border in the direction the point lies (never the mirrored position in front); a
    // point in the camera's own position gives the centre.
    static Engine::Vector2 GetCanvasPositionFromWorldPosition(Engine::Vector3 worldPos,
                                                              const Engine::RectTransform* canvasRect);
    // The world point under the pointer on the plane at height z along world z (the ray from the main
    // camera through the pointer, cut at that plane); its z is z. A plane the ray never meets in
    // front of the camera gives the point at the camera's distance to the plane along its view.
    static Engine::Vector3 MouseWorldPosition(float z);
    // The main camera's screen point of the position over the screen's width and height.
    static Engine::Vector2 GetScreenRatioOfWorldPosition(Engine::Vector3 worldPosition);
    // Screen width over height.
    static float GetAspectRatio();
    // A new screen-sized RGB snapshot of what the camera sees, owned by the caller. The camera's own
    // target and the active render texture are put back as they were; the render target used for
    // the copy is released.
    static std::unique_ptr<Engine::Texture2D> GetCameraTexture(Engine::Camera* camera);
    // The rectangle of the topmost UI element under the pointer whose object has the tag (or the
    // name), among the raycaster's canvas, or every canvas when raycaster is null; else nullptr.
    static Engine::RectTransform* GetUIElementOnMouse(const Engine::GraphicRaycaster* raycaster,
                                                      std::string_view tag);
    static Engine::RectTransform* GetUIElementOnMouseByName(const Engine::GraphicRaycaster* raycaster,
                                                            std::string_view objectName);
    // The first key in the engine's key order that went down this frame; KeyCode::None otherwise.
    static Engine::KeyCode GetPressedKey();

    // ---- graphics ----

    // Index of the first blend shape of the renderer's mesh named bsName (exact); -1 for none.
    static int GetBSIndexByName(const Engine::SkinnedMeshRenderer* faceMeshRenderer, std::string_view bsName);
    // Replace the colour's alpha (0 transparent .. 1 opaque), keeping red, green and blue.
    static void ChangeAlphaSprite(Engine::SpriteRenderer* renderer, float alpha);
    static void ChangeAlphaImage(Engine::Image* image, float alpha);
    static void ChangeAlphaMaskableGraphic(Engine::MaskableGraphic* graphic, float alpha);
    static void ChangeAlphaText(Engine::Text* text, float alpha);
    // Each channel's difference, scaled by 255 and truncated, is at most threshold.
    static bool ApproximatelyColor(Engine::Color color1, Engine::Color color2, int threshold);

    // ---- text ----

    // The compact count of number displays: below 1000 the value truncated ("999", "-5"), else three
    // digits cut (never rounded) with a suffix: "1.23K", "12.3M", "123B", "1.00T", "1.00Q". From
    // 10^18 up, the whole number of Q ("1000Q"). "NaN", "Infinity" and "-Infinity" for non-finite
    // values.
    static std::string FormatFloatToReadableString(float value);
    // x, y and z in the float's general form (up to seven significant digits), separated by " ".
    static std::string GetDetailedVector3String(Engine::Vector3 vector);
    // True for a text of exactly one letter A-Z, in either case.
    static bool IsStringLetter(std::string_view text);
    // Writes the message to the engine's log.
    static void Print(std::string_view message);
    // Logs the matrix as one text: a line per y from the highest down to 0, each holding the values
    // for x = 0, 1, ... each followed by " ", each line ending with "\r\n".
    static void PrintMatrix(const IntMatrix& mat);

    // ---- grids and paths ----

    // Four-neighbour flood fill from (x, y): cells equal to prevV become newV, reaching out through
    // (x+1, y), (x-1, y), (x, y+1), (x, y-1). Works on a stack of its own, so a large region cannot
    // overflow the call stack; prevV equal to newV changes nothing.
    static void FloodFillMatrix(IntMatrix& mat, int x, int y, int prevV, int newV);
    // A routine on the agent: every 0.2 s of game time sets its destination to the target's position,
    // until the two are at most minDistance apart on the ground (or either is gone).
    static Engine::Routine AgentFollowTarget(Engine::NavigationAgent* agent, Engine::Transform* target,
                                             float minDistance);

    // ---- containers ----

    template <class T>
    static bool ArrayContains(const std::vector<T>& array, const T& element);
    // The element whose transform is nearest to (farthest from) source; nullptr for an empty list.
    // Null elements are skipped; on a tie the first wins.
    template <class T>
    static T* GetNearest(Engine::Vector3 source, const std::vector<T*>& array);
    template <class T>
    static T* GetFarthest(Engine::Vector3 source, const std::vector<T*>& array);

private:
    template <class T, class Better>
    static T* PickByDistance(Engine::Vector3 source, const std::vector<T*>& array, Better better);
};

template <class T>
void GameUtility::Shuffle(std::vector<T>& items) {
    const int count = int(items.size());
    for (int i = 0; i < count - 1; ++i) {
        int r = Engine::Random::Range(i, count);
        std::swap(items[size_t(i)], items[size_t(r)]);
    }
}

template <class T>
bool GameUtility::ArrayContains(const std::vector<T>& array, const T& element) {
    return std::find(array.begin(), array.end(), element) != array.end();
}

template <class T, class Better>
T* GameUtility::PickByDistance(Engine::Vector3 source, const std::vector<T*>& array, Better better) {
    T* best = nullptr;
    float bestDistance = 0.0f;
    for (T* item : array) {
        if (!item) continue;
        float d = (item->GetTransform()->Position() - source).SqrMagnitude();
        if (!best || better(d, bestDistance)) {
            best = item;
            bestDistance = d;
        }
    }
    return best;
}

template <class T>
T* GameUtility::GetNearest(Engine::Vector3 source, const std::vector<T*>& array) {
    return PickByDistance(source, array, [](float d, float best) { return d < best; });
}

template <class T>
T* GameUtility::GetFarthest(Engine::Vector3 source, const std::vector<T*>& array) {
    return PickByDistance(source, array, [](float d, float best) { return d > best; });
}

}  // namespace Bramble::Helper
