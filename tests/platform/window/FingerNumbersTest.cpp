// Finger numbers: a touch that comes down takes the lowest number free at that moment, keeps it
// until it lifts, and the number is free again afterwards; unknown touches have none.

#include "platform/window/FingerNumbers.h"

#include <gtest/gtest.h>

using Engine::FingerNumbers;

TEST(FingerNumbersTest, TheLowestFreeNumberGoesToEachNewTouch) {
    FingerNumbers f;
    EXPECT_EQ(f.Down(900), 0);  // the first finger is 0, as the mouse is
    EXPECT_EQ(f.Down(17), 1);
    EXPECT_EQ(f.Down(5), 2);
    EXPECT_EQ(f.Down(17), 1) << "a touch already down keeps its number";
    EXPECT_EQ(f.Up(900), 0);
    EXPECT_EQ(f.Down(42), 0) << "0 is free again and the lowest";
    EXPECT_EQ(f.Down(43), 3);
    EXPECT_EQ(f.Find(5), 2);
    EXPECT_FALSE(f.Find(900));
    EXPECT_FALSE(f.Up(900)) << "a touch lifts once";
    EXPECT_FALSE(f.Find(-1));
    f.Clear();
    EXPECT_FALSE(f.Find(42));
    EXPECT_EQ(f.Down(43), 0);
}
