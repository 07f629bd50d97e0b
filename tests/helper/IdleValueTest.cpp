// Idle values: levels, paid and explicit upgrades, growth by factor type, resets and independent
// clones.

#include <gtest/gtest.h>

#include <memory>
#include <typeinfo>
#include <vector>

#include "helper/idle/CurrencyType.h"
#include "helper/idle/FactorType.h"
#include "helper/idle/HugeNumber.h"
#include "helper/idle/PaidValueData.h"
#include "helper/idle/RewardType.h"
#include "helper/idle/RewardValueData.h"
#include "helper/idle/ValueData.h"
#include "numerics/BigRational.h"

using namespace Bramble::Helper::Idle;
using Thistle::Numerics::BigInteger;
using Thistle::Numerics::BigRational;

namespace {

::testing::AssertionResult Holds(const HugeNumber& huge, const BigInteger& num, const BigInteger& den) {
    // Compares numerator and denominator separately, so 8/1 and 80000/10000 count as different
    // although they are equal as numbers. This is how a test sees whether a result was reduced.
    const BigRational& v = huge.GetValue();
    if (v.Numerator() == num && v.Denominator() == den) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "holds " << v << ", expected " << num << " / " << den;
}

// Sets all six public fields and then calls Init, which takes the starting value and cost from
// them. The result is at level 1 with no upgrades applied.
PaidValueData Paid(float value, float factor, FactorType type, float cost, float costFactor,
                   FactorType costType) {
    PaidValueData paid;
    paid.initialValue = value;
    paid.valueFactor = factor;
    paid.valueFactorType = type;
    paid.initialUpgradeCost = cost;
    paid.upgradeCostFactor = costFactor;
    paid.upgradeCostFactorType = costType;
    paid.Init();
    return paid;
}

}  // namespace

// No Init here: these are the defaults of a newly constructed record.
TEST(IdleValueTest, RecordsStartAtZeroAndLevelOne) {
    const PaidValueData paid;
    EXPECT_TRUE(paid.GetValue().IsZero());
    EXPECT_TRUE(paid.GetUpgradeCost().IsZero());
    EXPECT_EQ(paid.GetLevel(), 1);
    EXPECT_EQ(paid.valueFactorType, FactorType::Linear);
}

// Value doubling, cost rising by 5: the value is multiplied unreduced, the cost added and reduced.
TEST(IdleValueTest, PaidValueGrowsValueAndCostAtEachUpgrade) {
    // Three upgrades take the value 1, 2, 4, 8 and the cost 10, 15, 20, 25.
    PaidValueData paid = Paid(1, 2, FactorType::Exponantial, 10, 5, FactorType::Linear);
    for (int i = 0; i < 3; ++i)
        paid.Upgrade();
    EXPECT_TRUE(paid.GetValue().IsEqual(HugeNumber(8)));
    // IsEqual above compares by value and cannot tell this fraction from 8/1, so the stored form
    // is checked on its own.
    EXPECT_TRUE(Holds(paid.GetValue(), 80000, 10000));
    EXPECT_TRUE(Holds(paid.GetUpgradeCost(), 25, 1));
    EXPECT_EQ(paid.GetLevel(), 4);
}

TEST(IdleValueTest, GrowthFollowsTheFactorType) {
    struct Case {
        float initial, factor;
        FactorType type;
        int upgrades;
        BigRational expected;
    };
    // Worked out: 1.5 + 4 * 0.25 = 2.5; 1.5 * 1.15 three times = 2.2813125; 3 * 0.5 * 0.5 = 0.75;
    // 3 - 5 = -2, so a value may fall below zero. The second case expects exactly 115/100 per
    // step, which means the float counts as the decimal 1.15 and not as its nearest binary
    // fraction.
    const std::vector<Case> cases = {
        {1.5f, 0.25f, FactorType::Linear, 4, BigRational(5, 2)},
        {1.5f, 1.15f, FactorType::Exponantial, 3, BigRational(15 * 115 * 115 * 115, 10 * 100 * 100 * 100)},
        {3, 0.5f, FactorType::Exponantial, 2, BigRational(3, 4)},
        {3, -1, FactorType::Linear, 5, BigRational(-2)},
    };
    for (const Case& c : cases) {
        ValueData value;
        value.initialValue = c.initial;
        value.valueFactor = c.factor;
        value.valueFactorType = c.type;
        value.Init();
        for (int i = 0; i < c.upgrades; ++i)
            value.Upgrade();
        // An exact comparison with no tolerance; rounding in any step would fail it.
        EXPECT_TRUE(value.GetRationalValue() == c.expected) << value.GetRationalValue();
        EXPECT_EQ(value.GetLevel(), c.upgrades + 1);
    }
}

// A factor type read from a save as an integer outside the enumeration changes nothing but the level.
TEST(IdleValueTest, AnUnknownFactorTypeLeavesValueAndCost) {
    const auto unknown = static_cast<FactorType>(7);
    PaidValueData paid = Paid(4, 2, unknown, 10, 3, unknown);
    // Upgrade without arguments works on both value and cost, so both must ignore the unknown
    // type.
    paid.Upgrade();
    EXPECT_TRUE(paid.GetValue().IsEqual(HugeNumber(4)));
    EXPECT_TRUE(paid.GetUpgradeCost().IsEqual(HugeNumber(10)));
    EXPECT_EQ(paid.GetLevel(), 2);
}

TEST(IdleValueTest, ExplicitUpgradeChangesTheValueOnly) {
    PaidValueData paid = Paid(4, 2, FactorType::Linear, 10, 3, FactorType::Linear);
    // This overload uses the factor and type passed in, not the stored linear 2: 4 * 3 = 12 rather
    // than 6. It leaves the cost alone but still counts as a level.
    paid.Upgrade(3.0f, FactorType::Exponantial);
    EXPECT_TRUE(paid.GetValue().IsEqual(HugeNumber(12)));
    EXPECT_TRUE(paid.GetUpgradeCost().IsEqual(HugeNumber(10)));
    // Halves the cost from 10 to 5 and does not count as a level, so the level below is 2 from the
    // one upgrade.
    paid.UpgradeCost(0.5f, FactorType::Exponantial);
    EXPECT_TRUE(paid.GetUpgradeCost().IsEqual(HugeNumber(5)));
    EXPECT_EQ(paid.GetLevel(), 2);
}

// After two upgrades the value is 4 and the cost 20. Init puts back 1 and 10 from the initial
// fields, while the level keeps its count of 3.
TEST(IdleValueTest, InitResetsTheAmountsButNotTheLevel) {
    PaidValueData paid = Paid(1, 2, FactorType::Exponantial, 10, 5, FactorType::Linear);
    paid.Upgrade();
    paid.Upgrade();
    paid.Init();
    EXPECT_TRUE(paid.GetValue().IsEqual(HugeNumber(1)));
    EXPECT_TRUE(paid.GetUpgradeCost().IsEqual(HugeNumber(10)));
    EXPECT_EQ(paid.GetLevel(), 3);
}

TEST(IdleValueTest, CloneKeepsTheTypeAndIsIndependent) {
    PaidValueData paid = Paid(1, 2, FactorType::Exponantial, 10, 5, FactorType::Linear);
    paid.Upgrade();
    // Cloning through the base shows that the object's own type decides what is created, not the
    // type of the reference.
    const ValueData& base = paid;
    const std::unique_ptr<ValueData> clone = base.Clone();
    auto* copy = dynamic_cast<PaidValueData*>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->initialValue, 1);
    EXPECT_EQ(copy->valueFactor, 2);
    EXPECT_EQ(copy->valueFactorType, FactorType::Exponantial);
    EXPECT_EQ(copy->initialUpgradeCost, 10);
    EXPECT_EQ(copy->upgradeCostFactor, 5);
    EXPECT_EQ(copy->upgradeCostFactorType, FactorType::Linear);
    // The running amounts are carried over, not rebuilt from the initial fields, which would give
    // 1 and 10.
    EXPECT_TRUE(copy->GetValue().IsEqual(HugeNumber(2)));
    EXPECT_TRUE(copy->GetUpgradeCost().IsEqual(HugeNumber(15)));
    EXPECT_EQ(copy->GetLevel(), 1);  // a new object, like a loaded one, counts its own upgrades

    // Upgrading the copy takes it from 2 to 4; the checks on the original show that the two share
    // no state.
    copy->Upgrade();
    EXPECT_TRUE(copy->GetValue().IsEqual(HugeNumber(4)));
    EXPECT_TRUE(paid.GetValue().IsEqual(HugeNumber(2)));
    EXPECT_TRUE(paid.GetUpgradeCost().IsEqual(HugeNumber(15)));
    EXPECT_EQ(paid.GetLevel(), 2);
}

TEST(IdleValueTest, RewardCloneCarriesItsTags) {
    RewardValueData reward;
    reward.initialValue = 2.5f;
    reward.valueFactor = 1;
    reward.currencyType = CurrencyType::MINT;
    reward.Init();
    const ValueData& base = reward;
    const std::unique_ptr<ValueData> clone = base.Clone();
    auto* copy = dynamic_cast<RewardValueData*>(clone.get());
    ASSERT_NE(copy, nullptr);
    // The test never sets rewardType, so this is the default carried through the clone.
    EXPECT_EQ(copy->rewardType, RewardType::CURRENCY);
    EXPECT_EQ(copy->currencyType, CurrencyType::MINT);
    EXPECT_TRUE(copy->GetValue().IsEqual(HugeNumber(BigRational(5, 2))));

    const ValueData plain;
    const std::unique_ptr<ValueData> plainClone = plain.Clone();
    const ValueData& cloned = *plainClone;
    // Compares the exact type, because a dynamic_cast to ValueData would accept a derived object
    // as well.
    EXPECT_EQ(typeid(cloned), typeid(ValueData));
}
