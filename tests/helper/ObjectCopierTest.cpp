// Deep copies through JSON, the serializable mark, and the save-game settings they use.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "base/ArgumentException.h"
#include "helper/ObjectCopier.h"
#include "helper/SerializationManager.h"
#include "helper/idle/CurrencyData.h"
#include "helper/idle/GrowingCurrencyData.h"
#include "helper/idle/HugeNumber.h"
#include "helper/idle/PaidValueData.h"
#include "numerics/BigRational.h"
#include "platform/data/Reflector.h"
#include "platform/serialization/IsSerializable.h"

namespace CopierTesting {

// A record without the mark.
struct Note {
    // Having Fields makes the record describable to a Reflector, but that alone does not make it
    // serializable; the mark is separate.
    void Fields(Engine::Reflector& r) { r.Field("text", text); }
    std::string text;
};

// Derived from a marked record without a mark of its own: not marked.
class Vault : public Bramble::Helper::Idle::CurrencyData {};

}  // namespace CopierTesting

namespace {

using namespace Bramble::Helper::Idle;
using Bramble::Helper::ObjectCopier;
using Bramble::Helper::SerializationManager;
using CopierTesting::Note;
using CopierTesting::Vault;
using Thistle::Numerics::BigRational;

// Checked at compile time. A unique_ptr counts as serializable when the type it points to does,
// and standard values such as strings and vectors of int need no mark.
static_assert(Engine::IsSerializableV<CurrencyData> && Engine::IsSerializableV<GrowingCurrencyData> &&
              Engine::IsSerializableV<PaidValueData> &&
              Engine::IsSerializableV<std::unique_ptr<CurrencyData>> &&
              Engine::IsSerializableV<std::vector<int>> && Engine::IsSerializableV<std::string>);
// A mark does not pass to derived classes, so each new record type needs its own. HugeNumber has
// none and cannot be copied by itself, although marked records contain it and save it as a string.
static_assert(!Engine::IsSerializableV<Note> && !Engine::IsSerializableV<Vault> &&
              !Engine::IsSerializableV<std::unique_ptr<Note>> && !Engine::IsSerializableV<HugeNumber>);

// The settings are static, so they are reset after each test; the last test here relies on
// starting without them.
class ObjectCopierTest : public ::testing::Test {
protected:
    void TearDown() override { SerializationManager::Reset(); }
};

// Expects Clone to refuse the source with an ArgumentException that names the parameter. An
// exception of another kind is not caught here and fails the calling test.
template <class T>
void ExpectNotSerializable(const T& source) {
    try {
        (void)ObjectCopier::Clone(source);
        ADD_FAILURE() << "copied a " << typeid(T).name();
    } catch (const Base::ArgumentException& e) {
        EXPECT_EQ(e.Message(), "The type must be serializable.");
        EXPECT_EQ(e.ParamName(), "source");
    }
}

// The order of the last calls matters: Upgrade doubles the income from 3 to 6 first, so Product
// then adds 6 to the initial 2 and gives 8. No cost factor is set, so the upgrade leaves the cost
// at 10.
GrowingCurrencyData Gold() {
    GrowingCurrencyData g;
    g.initialAmount = 2;
    g.productionIncome.initialValue = 3;
    g.productionIncome.valueFactor = 2;
    g.productionIncome.valueFactorType = FactorType::Exponantial;
    g.productionIncome.initialUpgradeCost = 10;
    g.Init();
    g.Upgrade();
    g.Product(1);
    return g;
}

}  // namespace

// The mark is tested before the null, so a null of an unmarked type fails too.
TEST_F(ObjectCopierTest, AnUnmarkedTypeFailsEvenWhenNull) {
    ExpectNotSerializable(Note{"hi"});
    ExpectNotSerializable(std::unique_ptr<Note>());
    ExpectNotSerializable(Vault());
    ExpectNotSerializable(HugeNumber(3));
}

TEST_F(ObjectCopierTest, ANullCopiesAsNull) {
    // The declared type is marked, so the null passes that test and comes back as null instead of
    // an error.
    EXPECT_EQ(ObjectCopier::Clone(std::unique_ptr<CurrencyData>()), nullptr);
}

TEST_F(ObjectCopierTest, ACopyOwnsItsOwnRecordsAndStartsAtLevelOne) {
    const GrowingCurrencyData source = Gold();
    ASSERT_EQ(source.productionIncome.GetLevel(), 2);
    GrowingCurrencyData copy = ObjectCopier::Clone(source);
    EXPECT_TRUE(copy.GetAmount().IsEqual(HugeNumber(8)));
    EXPECT_TRUE(copy.productionIncome.GetValue().IsEqual(HugeNumber(6)));
    EXPECT_TRUE(copy.productionIncome.GetUpgradeCost().IsEqual(HugeNumber(10)));
    EXPECT_EQ(copy.productionIncome.GetLevel(), 1);  // what a save keeps
    // Would take a shared income from 6 to 12; the source must still read 6.
    copy.Upgrade();
    EXPECT_TRUE(source.productionIncome.GetValue().IsEqual(HugeNumber(6)));
    // A copy keeps three decimals, as a save does.
    GrowingCurrencyData third;
    third.Set(HugeNumber(BigRational(1, 3)));
    // The copy goes through the saved text, where 1/3 becomes 0.333 and reads back as 333/1000.
    // Amounts with more than three decimals are therefore not copied exactly.
    EXPECT_TRUE(ObjectCopier::Clone(third).GetAmount().IsEqual(HugeNumber(BigRational(333, 1000))));
}

// A record held through its base is copied as its own type, with or without the settings' type names.
TEST_F(ObjectCopierTest, ACopyKeepsTheTypeOfARecordHeldThroughItsBase) {
    // The run without Init must come first, because Init stays in effect until TearDown.
    for (bool init : {false, true}) {
        SCOPED_TRACE(init ? "after Init" : "before Init");
        if (init) SerializationManager::Init();
        const std::unique_ptr<CurrencyData> source = std::make_unique<GrowingCurrencyData>(Gold());
        const std::unique_ptr<CurrencyData> copy = ObjectCopier::Clone(source);
        ASSERT_NE(copy, nullptr);
        // Rules out a result that merely points at the source record.
        ASSERT_NE(copy.get(), source.get());
        const CurrencyData& record = *copy;
        ASSERT_EQ(typeid(record), typeid(GrowingCurrencyData));
        EXPECT_TRUE(static_cast<const GrowingCurrencyData&>(record).productionIncome.GetValue().IsEqual(
            HugeNumber(6)));
    }
}

TEST_F(ObjectCopierTest, TheSettingsAreAbsentUntilInit) {
    EXPECT_FALSE(SerializationManager::Settings().has_value());
    // Kept as the reference for the comparison after Reset at the end.
    const std::string plain = SerializationManager::SerializeObject(CurrencyData());
    EXPECT_EQ(plain, R"({"initialAmount":0.0,"currencyType":0,"amount":"0.000"})");
    SerializationManager::Init();
    ASSERT_TRUE(SerializationManager::Settings().has_value());
    EXPECT_EQ(SerializationManager::Settings()->typeNameHandling, Engine::TypeNameHandling::All);
    // The same record as above; the setting adds the type name in front and changes nothing else.
    EXPECT_EQ(
        SerializationManager::SerializeObject(CurrencyData()),
        R"({"$type":"Bramble.Helper.Idle.CurrencyData, Bramble.Helper","initialAmount":0.0,"currencyType":0,)"
        R"("amount":"0.000"})");
    // Reset must bring back the plain form, not just leave the settings empty.
    SerializationManager::Reset();
    EXPECT_EQ(SerializationManager::SerializeObject(CurrencyData()), plain);
}
