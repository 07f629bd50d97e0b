// Idle currencies: income per second, exact fractional production, purchases and upgrades, sessions
// and clones.

#include <gtest/gtest.h>

#include <memory>
#include <typeinfo>

#include "helper/idle/CurrencyData.h"
#include "helper/idle/CurrencyType.h"
#include "helper/idle/FactorType.h"
#include "helper/idle/GrowingCurrencyData.h"
#include "helper/idle/HugeNumber.h"
#include "numerics/BigRational.h"

using namespace Bramble::Helper::Idle;
using Thistle::Numerics::BigInteger;
using Thistle::Numerics::BigRational;

namespace {

::testing::AssertionResult Holds(const HugeNumber& huge, const BigInteger& num, const BigInteger& den) {
    // Looks at the stored parts as well as the value, because these tests tell reduced amounts
    // from unreduced incomes.
    const BigRational& v = huge.GetValue();
    if (v.Numerator() == num && v.Denominator() == den) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "holds " << v << ", expected " << num << " / " << den;
}

bool IsReduced(const BigRational& v) {
    BigInteger g;
    const BigInteger num = v.Numerator();
    const BigInteger den = v.Denominator();
    mpz_gcd(g.get_mpz_t(), num.get_mpz_t(), den.get_mpz_t());
    // GMP never returns a negative divisor, so 1 is the only value to test for. The gcd of 0 and d
    // is d, so a zero counts as reduced only over 1 or -1.
    return g == 1;
}

// A currency earning `income` per second, whose income upgrades cost `cost` and both grow by `factor`.
class GoldFixture : public ::testing::Test {
protected:
    // The same factor and type drive both the income and the upgrade cost, so one upgrade moves
    // them by the same rule.
    void Make(float amount, float income, float cost, float factor, FactorType type) {
        gold.initialAmount = amount;
        gold.currencyType = CurrencyType::CASH;
        gold.productionIncome.initialValue = income;
        gold.productionIncome.valueFactor = factor;
        gold.productionIncome.valueFactorType = type;
        gold.productionIncome.initialUpgradeCost = cost;
        gold.productionIncome.upgradeCostFactor = factor;
        gold.productionIncome.upgradeCostFactorType = type;
        // Must come last: Init takes the starting amount, income and cost from the fields set
        // above.
        gold.Init();
    }

    // The purchase a buy button makes.
    bool Buy() {
        // A refused purchase returns before anything is touched, so amount, income and cost keep
        // their values.
        if (!gold.CanBeUpgrade()) return false;
        // The cost has to be paid before the upgrade, which raises it. With a linear factor of 2
        // and a cost of 10, the other order would charge 12.
        gold.Spend(gold.productionIncome.GetUpgradeCost());
        gold.Upgrade();
        return true;
    }

    GrowingCurrencyData gold;
};

}  // namespace

TEST(IdleCurrencyTest, PlainCurrencyInitAndClone) {
    CurrencyData cash;
    EXPECT_TRUE(cash.GetAmount().IsZero());  // usable before Init
    cash.initialAmount = 12.5f;
    cash.currencyType = CurrencyType::TYPE2;
    cash.Init();
    // 12.5f is read by its decimal text and stored as 125/10, not reduced to 25/2.
    EXPECT_TRUE(Holds(cash.GetAmount(), 125, 10));
    const std::unique_ptr<CurrencyData> clone = cash.Clone();
    const CurrencyData& cloned = *clone;
    // Taken through a reference, typeid gives the type of the object itself, so this shows that a
    // plain currency clones to a plain one.
    EXPECT_EQ(typeid(cloned), typeid(CurrencyData));
    EXPECT_EQ(clone->initialAmount, 12.5f);
    EXPECT_EQ(clone->currencyType, CurrencyType::TYPE2);
    EXPECT_TRUE(clone->GetAmount().IsEqual(cash.GetAmount()));
}

// Product adds to the amount, while GetProductableAmount only works out what a time span would
// bring.
TEST_F(GoldFixture, ProductionAddsTheIncomePerSecond) {
    Make(0, 3, 10, 2, FactorType::Linear);
    gold.Product(1);
    gold.Product(1);
    EXPECT_TRUE(Holds(gold.GetAmount(), 6, 1));  // the sums are reduced
    const HugeNumber productable = gold.GetProductableAmount(2.5f);
    // 3.0f is 30/10 and 2.5f is 25/10, so the product is 750/100, or 7.5.
    EXPECT_TRUE(Holds(productable, 750, 100));  // the float multiply is not
    EXPECT_TRUE(productable.IsEqual(HugeNumber(BigRational(15, 2))));
    // Still 6: asking for the productable amount has not paid it out.
    EXPECT_TRUE(gold.GetAmount().IsEqual(HugeNumber(6)));
    EXPECT_TRUE(gold.productionIncome.GetValue().IsEqual(HugeNumber(3)));
}

TEST_F(GoldFixture, FractionalSecondsAndIncomesAreExact) {
    Make(0, 1.15f, 10, 2, FactorType::Linear);
    gold.Product(0.1f);
    // 115/100 times 1/10 is 115/1000, and adding it to the amount reduces it to 23/200. No float
    // rounding creeps in, however short the time step.
    EXPECT_TRUE(Holds(gold.GetAmount(), 23, 200));
    gold.Gain(HugeNumber(BigRational(1, 200)));
    // Gain reduces too: 23/200 and 1/200 make 24/200, which is 3/25.
    EXPECT_TRUE(Holds(gold.GetAmount(), 3, 25));
}

TEST_F(GoldFixture, InitSetsTheAmountAndTheIncome) {
    Make(7, 3, 10, 2, FactorType::Linear);
    gold.Product(1);
    gold.Upgrade();
    // By now the amount is 10, the income 5 and the cost 12. A second Init puts all three back to
    // their configured values.
    gold.Init();
    EXPECT_TRUE(gold.GetAmount().IsEqual(HugeNumber(7)));
    EXPECT_TRUE(gold.productionIncome.GetValue().IsEqual(HugeNumber(3)));
    EXPECT_TRUE(gold.productionIncome.GetUpgradeCost().IsEqual(HugeNumber(10)));
}

TEST_F(GoldFixture, CanBeUpgradeAtExactlyTheCost) {
    Make(0, 3, 10, 2, FactorType::Linear);
    // 9.999, a thousandth short of the cost, must not be rounded up to enough.
    gold.Set(HugeNumber(BigRational(9999, 1000)));
    EXPECT_FALSE(gold.CanBeUpgrade());
    gold.Set(HugeNumber(10));  // 10/1 against the cost's 100/10
    // The amount only has to reach the cost, not pass it, and the two are compared by value, so
    // their different denominators do not matter.
    EXPECT_TRUE(gold.CanBeUpgrade());
    gold.Gain(HugeNumber(BigRational(1, 1000)));
    EXPECT_TRUE(gold.CanBeUpgrade());
}

TEST_F(GoldFixture, APurchaseSpendsTheOldCostAndGrowsIncomeAndCost) {
    Make(0, 3, 10, 2, FactorType::Linear);
    gold.Set(HugeNumber(9));
    EXPECT_FALSE(Buy());
    EXPECT_TRUE(gold.GetAmount().IsEqual(HugeNumber(9)));
    EXPECT_TRUE(gold.productionIncome.GetValue().IsEqual(HugeNumber(3)));
    EXPECT_TRUE(gold.productionIncome.GetUpgradeCost().IsEqual(HugeNumber(10)));

    // The old cost of 10 leaves 15. The linear factor is added, not multiplied: income 3 + 2 = 5
    // and cost 10 + 2 = 12.
    gold.Set(HugeNumber(25));
    EXPECT_TRUE(Buy());
    EXPECT_TRUE(gold.GetAmount().IsEqual(HugeNumber(15)));
    EXPECT_TRUE(gold.productionIncome.GetValue().IsEqual(HugeNumber(5)));
    EXPECT_TRUE(gold.productionIncome.GetUpgradeCost().IsEqual(HugeNumber(12)));
    // The level counts from 1, so the first purchase makes it 2.
    EXPECT_EQ(gold.productionIncome.GetLevel(), 2);
}

TEST_F(GoldFixture, UpgradeItselfSpendsNothingAndSpendMayGoNegative) {
    Make(4, 3, 10, 2, FactorType::Linear);
    // Upgrade does not check the amount: 4 is less than the cost of 10 and it still goes through.
    // The caller has to ask CanBeUpgrade first.
    gold.Upgrade();
    EXPECT_TRUE(gold.GetAmount().IsEqual(HugeNumber(4)));
    gold.Spend(gold.productionIncome.GetUpgradeCost());
    // The cost has grown to 12 by now, and 4 - 12 = -8. Spend does not stop at zero.
    EXPECT_TRUE(gold.GetAmount().IsEqual(HugeNumber(-8)));
    EXPECT_TRUE(gold.GetAmount().IsNegative());
}

// Exponential upgrades keep every factor's denominator, while production and purchases stay reduced.
TEST_F(GoldFixture, ASessionKeepsTheAmountReducedAndTheIncomeUnreduced) {
    // Here each upgrade multiplies both income and cost by 1.15, so the cost stays at 50 times the
    // income.
    Make(0, 1, 50, 1.15f, FactorType::Exponantial);
    const int upgrades = 20;
    for (int step = 1; step <= 100 * upgrades; ++step) {
        gold.Product(1);
        // Every hundredth second buys one upgrade, after that second's production has been added.
        // A block earns twice its cost, so no purchase may be refused, and the first refusal ends
        // the test.
        if (step % 100 == 0) {
            ASSERT_TRUE(Buy()) << step;
        }
    }
    BigInteger n115, n100;
    mpz_ui_pow_ui(n115.get_mpz_t(), 115, upgrades);
    mpz_ui_pow_ui(n100.get_mpz_t(), 100, upgrades);
    // The income starts as 10/10 and gains 115/100 with each upgrade, with nothing cancelled.
    EXPECT_TRUE(Holds(gold.productionIncome.GetValue(), 10 * n115, 10 * n100));
    // 50.0f reads "50": two places, 5000/100.
    EXPECT_TRUE(Holds(gold.productionIncome.GetUpgradeCost(), 5000 * n115, 100 * n100));
    EXPECT_TRUE(IsReduced(gold.GetAmount().GetValue()));

    // Each block of 100 seconds earns 100 v and buys at 50 v, v = 1.15^k: the amount is 50 (1 + ... +
    // 1.15^(n-1)) = 50 (1.15^n - 1) / 0.15.
    const BigRational ratio(n115, n100);
    // One upgrade checks the formula: 100 earned less 50 spent is 50, and 50 * (1.15 - 1) / 0.15
    // is 50 as well.
    const BigRational expected = BigRational(50) * (ratio - BigRational(1)) / BigRational(15, 100);
    EXPECT_TRUE(gold.GetAmount().GetValue() == expected) << gold.GetAmount().GetValue();
}

TEST_F(GoldFixture, ACloneOwnsItsIncome) {
    Make(5, 3, 10, 2, FactorType::Exponantial);
    gold.Product(1);
    gold.Upgrade();
    const CurrencyData& base = gold;
    // Cloned through the base type, as code that holds mixed currencies would do. The cast below
    // proves that the growing part came along.
    const std::unique_ptr<CurrencyData> clone = base.Clone();
    auto* copy = dynamic_cast<GrowingCurrencyData*>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->initialAmount, 5);
    EXPECT_EQ(copy->currencyType, CurrencyType::CASH);
    // 5 at the start and 3 from one second make 8. The exponential upgrade then doubled the income
    // to 6 and the cost to 20, and the clone takes these current values, not the initial ones.
    EXPECT_TRUE(copy->GetAmount().IsEqual(HugeNumber(8)));
    EXPECT_TRUE(copy->productionIncome.GetValue().IsEqual(HugeNumber(6)));
    EXPECT_TRUE(copy->productionIncome.GetUpgradeCost().IsEqual(HugeNumber(20)));
    EXPECT_EQ(copy->productionIncome.upgradeCostFactorType, FactorType::Exponantial);
    // The clone counts its level from 1 again, although it carries the grown income and cost.
    EXPECT_EQ(copy->productionIncome.GetLevel(), 1);

    copy->Upgrade();
    copy->Product(1);
    EXPECT_TRUE(copy->productionIncome.GetValue().IsEqual(HugeNumber(12)));
    // With a shared income object this would read 12 after the clone's upgrade. The original must
    // keep its income, cost, amount and level.
    EXPECT_TRUE(gold.productionIncome.GetValue().IsEqual(HugeNumber(6)));
    EXPECT_TRUE(gold.productionIncome.GetUpgradeCost().IsEqual(HugeNumber(20)));
    EXPECT_TRUE(gold.GetAmount().IsEqual(HugeNumber(8)));
    EXPECT_EQ(gold.productionIncome.GetLevel(), 2);
}
