// The current culture: invariant by default, set and restored by a scope, earlier references kept
// valid.

#include "base/Culture.h"

#include <gtest/gtest.h>

#include "base/CultureScope.h"

using Base::Culture;
using Base::CultureScope;

// Checks what the current culture holds at the start, inside scopes and after direct replacement.
// That culture is shared state, so the tests that change it put the invariant one back, and the
// first test depends on that.
TEST(CultureTest, InvariantIsCurrentByDefault) {
    const Culture& c = Culture::Current();
    EXPECT_EQ(c, Culture::Invariant());
    EXPECT_EQ(c.NumberDecimalSeparator(), ".");
    EXPECT_EQ(c.NumberGroupSeparator(), ",");
    EXPECT_EQ(c.CurrencyDecimalSeparator(), ".");
    EXPECT_EQ(c.NaNSymbol(), "NaN");
    EXPECT_EQ(c.PositiveInfinitySymbol(), "Infinity");
    EXPECT_EQ(c.NegativeInfinitySymbol(), "-Infinity");
    EXPECT_EQ(c.NegativeSign(), "-");
    EXPECT_EQ(c.Name(), "");
}

TEST(CultureTest, ScopeSetsAndRestoresTheCurrentCulture) {
    // The arguments are the name, the decimal separator and the group separator; the currency
    // separators take the same two values.
    Culture german("de-DE", ",", ".");
    german.SetPositiveInfinitySymbol("∞");
    {
        const CultureScope scope(german);
        EXPECT_EQ(Culture::Current().NumberDecimalSeparator(), ",");
        EXPECT_EQ(Culture::Current().CurrencyGroupSeparator(), ".");
        EXPECT_EQ(Culture::Current().PositiveInfinitySymbol(), "∞");
        {
            // Leaving the inner scope must bring back the German culture, the one it found, not
            // the default.
            const CultureScope inner(Culture::Invariant());
            EXPECT_EQ(Culture::Current().NumberDecimalSeparator(), ".");
        }
        EXPECT_EQ(Culture::Current().Name(), "de-DE");
    }
    EXPECT_EQ(Culture::Current(), Culture::Invariant());
}

TEST(CultureTest, SetCurrentKeepsEarlierReferencesValid) {
    // Taken before the changes: it must show each new value, so SetCurrent has to alter the object
    // in place.
    const Culture& current = Culture::Current();
    Culture::SetCurrent(Culture("x", ";", "'"));
    EXPECT_EQ(current.NumberDecimalSeparator(), ";");
    Culture::SetCurrent(Culture::Current());  // assigning itself changes nothing
    EXPECT_EQ(current.Name(), "x");
    Culture::SetCurrent(Culture::Invariant());
    EXPECT_EQ(current.NumberDecimalSeparator(), ".");
}
