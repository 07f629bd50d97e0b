// Colours from hex text: both lengths and cases, and every malformed text refused without a change.

#include <gtest/gtest.h>

#include "platform/math/Color.h"

using namespace Engine;

TEST(ColorTest, FromHexReadsBothFormsAndRefusesTheRest) {
    struct Case {
        const char* text;
        bool ok;
        Color want;
    };
    // Two hex digits make one channel over 255: 80 is 128 / 255, and 40 as the fourth pair is
    // alpha 64 / 255. Six digits leave alpha at 1.
    const Case cases[] = {
        {"#FF8000", true, {1, 128 / 255.0f, 0, 1}},
        {"#ff800040", true, {1, 128 / 255.0f, 0, 64 / 255.0f}},
        {"#000000", true, {0, 0, 0, 1}},
        {"FF8000", false, {}},
        {"#FF800", false, {}},
        {"#FF80000", false, {}},
        {"#GG8000", false, {}},
        {"", false, {}},
    };
    for (const Case& c : cases) {
        // Starts from a colour no row wants, so a refused text that still wrote a channel fails
        // below.
        Color out{0.25f, 0.25f, 0.25f, 0.25f};
        EXPECT_EQ(Color::FromHex(c.text, out), c.ok) << c.text;
        EXPECT_EQ(out, c.ok ? c.want : Color(0.25f, 0.25f, 0.25f, 0.25f)) << c.text;
    }
}
