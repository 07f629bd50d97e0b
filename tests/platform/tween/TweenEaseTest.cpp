// Eases: each starts at zero and ends at one, in-out forms are symmetric, names round-trip.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/tween/Easing.h"

using namespace Engine;

namespace {

// Inner values worked out by hand from the closed forms (quarter points for the InOut forms, where
// the half point is 0.5 by symmetry and would hide a wrong half).
struct EaseCase {
    Ease ease;
    float t;
    float expected;
};

constexpr EaseCase kCases[] = {
    {Ease::Linear, 0.3f, 0.3f},
    {Ease::InSine, 0.5f, 0.29289322f},  // 1 - cos(pi/4)
    {Ease::OutSine, 0.5f, 0.70710678f},
    {Ease::InOutSine, 0.25f, 0.14644661f},
    {Ease::InQuad, 0.5f, 0.25f},
    {Ease::OutQuad, 0.5f, 0.75f},
    {Ease::InOutQuad, 0.25f, 0.125f},
    {Ease::InCubic, 0.5f, 0.125f},
    {Ease::OutCubic, 0.5f, 0.875f},
    {Ease::InOutCubic, 0.25f, 0.0625f},
    {Ease::InQuart, 0.5f, 0.0625f},
    {Ease::OutQuart, 0.5f, 0.9375f},
    {Ease::InOutQuart, 0.25f, 0.03125f},
    {Ease::InQuint, 0.5f, 0.03125f},
    {Ease::OutQuint, 0.5f, 0.96875f},
    {Ease::InOutQuint, 0.25f, 0.015625f},
    {Ease::InExpo, 0.5f, 0.03125f},  // 2^-5
    {Ease::OutExpo, 0.5f, 0.96875f},
    {Ease::InOutExpo, 0.25f, 0.015625f},
    {Ease::InCirc, 0.5f, 0.13397460f},  // 1 - sqrt(3/4)
    {Ease::OutCirc, 0.5f, 0.86602540f},
    {Ease::InOutCirc, 0.25f, 0.066987298f},
    {Ease::InBack, 0.5f, -0.0876975f},  // 2.70158/8 - 1.70158/4: dips below 0
    {Ease::OutBack, 0.5f, 1.0876975f},
    {Ease::InOutBack, 0.25f, -0.0996818f},
    {Ease::InElastic, 0.5f, -0.015625f},  // -2^-5 * sin(pi/6)
    {Ease::OutElastic, 0.5f, 1.015625f},
    {Ease::InOutElastic, 0.25f, 0.0119694f},
    {Ease::InBounce, 0.5f, 0.234375f},
    {Ease::OutBounce, 0.5f, 0.765625f},  // second hop: 7.5625 * (1/22)^2 + 0.75
    {Ease::InOutBounce, 0.25f, 0.1171875f},
};

TEST(TweenEaseTest, EveryEaseStartsAtZeroEndsAtOneAndPassesItsInnerValue) {
    static_assert(std::size(kCases) == size_t(kEaseCount), "one case per ease");
    for (const EaseCase& c : kCases) {
        SCOPED_TRACE(std::string(Easing::Name(c.ease)));
        EXPECT_EQ(Easing::Evaluate(c.ease, 0.0f), 0.0f);
        EXPECT_EQ(Easing::Evaluate(c.ease, 1.0f), 1.0f);
        EXPECT_NEAR(Easing::Evaluate(c.ease, c.t), c.expected, 2e-6f);
        // Outside [0, 1] the ease holds its ends, so a late frame cannot fling a value past its end.
        EXPECT_EQ(Easing::Evaluate(c.ease, -0.5f), 0.0f);
        EXPECT_EQ(Easing::Evaluate(c.ease, 1.5f), 1.0f);
    }
}

TEST(TweenEaseTest, InOutFormsAreSymmetricAboutTheMiddle) {
    const Ease inOut[] = {Ease::InOutSine,    Ease::InOutQuad,  Ease::InOutCubic, Ease::InOutQuart,
                          Ease::InOutQuint,   Ease::InOutExpo,  Ease::InOutCirc,  Ease::InOutBack,
                          Ease::InOutElastic, Ease::InOutBounce};
    for (Ease e : inOut) {
        SCOPED_TRACE(std::string(Easing::Name(e)));
        for (float t : {0.1f, 0.3f, 0.45f})
            EXPECT_NEAR(Easing::Evaluate(e, t) + Easing::Evaluate(e, 1.0f - t), 1.0f, 1e-5f);
        EXPECT_NEAR(Easing::Evaluate(e, 0.5f), 0.5f, 1e-5f);
    }
}

TEST(TweenEaseTest, NamesRoundTrip) {
    for (int i = 0; i < kEaseCount; ++i) {
        Ease e = Ease(i);
        auto back = Easing::FromName(Easing::Name(e));
        ASSERT_TRUE(back.has_value()) << i;
        EXPECT_EQ(*back, e);
    }
    EXPECT_FALSE(Easing::FromName("outquad").has_value());  // names are exact
    EXPECT_EQ(Easing::Name(Ease(200)), "");
}

}  // namespace
