// The idle records in the save game: their JSON form, and what reads back with and without type
// names, through their own types and through their bases.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "base/ArgumentNullException.h"
#include "base/ArithmeticException.h"
#include "base/Exception.h"
#include "base/FormatException.h"
#include "base/InvalidCastException.h"
#include "helper/SerializationManager.h"
#include "helper/idle/CurrencyData.h"
#include "helper/idle/GrowingCurrencyData.h"
#include "helper/idle/HugeNumber.h"
#include "helper/idle/PaidValueData.h"
#include "helper/idle/RewardValueData.h"
#include "helper/idle/ValueData.h"
#include "numerics/BigRational.h"
#include "platform/data/Reflector.h"
#include "platform/data/SerializableTypes.h"

namespace IdleSaveTesting {

// A game's save: its wallet and upgrades held through their bases, and one currency by value.
struct IdleSave {
    using SerializableMark = IdleSave;
    // The names given here are the JSON keys, and they also appear in error paths such as
    // $.wallet. Renaming one changes the save format.
    void Fields(Engine::Reflector& r) {
        r.Field("wallet", wallet);
        r.Field("upgrades", upgrades);
        r.Field("gold", gold);
    }
    // May hold a derived record. Its real type survives a round trip when type names are written;
    // without them the reader has just the declared CurrencyData to go by.
    std::unique_ptr<Bramble::Helper::Idle::CurrencyData> wallet;
    std::vector<std::unique_ptr<Bramble::Helper::Idle::ValueData>> upgrades;
    // Held by value, so the declared type is the real one and it reads back with or without type
    // names.
    Bramble::Helper::Idle::GrowingCurrencyData gold;
};

}  // namespace IdleSaveTesting

namespace {

using namespace Bramble::Helper::Idle;
using Bramble::Helper::SerializationManager;
using IdleSaveTesting::IdleSave;
using Thistle::Numerics::BigRational;

// Builds the currency most tests here compare against. Its numbers have at most three decimals, so
// the saved amounts, written with three, read back exactly equal.
GrowingCurrencyData Gold() {
    GrowingCurrencyData g;
    g.initialAmount = 5;
    g.currencyType = CurrencyType::CASH;
    g.productionIncome.initialValue = 1.15f;
    g.productionIncome.valueFactor = 2;
    g.productionIncome.valueFactorType = FactorType::Exponantial;
    g.productionIncome.initialUpgradeCost = 50;
    g.productionIncome.upgradeCostFactor = 1.5f;
    g.productionIncome.upgradeCostFactorType = FactorType::Linear;
    // Init turns the initial fields into the running amount, value and cost, so it must come after
    // the assignments and before Product.
    g.Init();
    g.Product(1);  // 6.15
    return g;
}

// Builds a save that mixes exact and derived types behind base pointers. The order of the upgrades
// matters: the round-trip test expects the paid value at index 0, the reward at 1 and the plain
// value at 2.
IdleSave Save() {
    IdleSave s;
    s.wallet = std::make_unique<GrowingCurrencyData>(Gold());
    auto paid = std::make_unique<PaidValueData>();
    paid->initialValue = 2;
    paid->valueFactor = 3;
    paid->initialUpgradeCost = 7.25f;
    paid->Init();
    paid->Upgrade();  // value 5, cost 7.25 + 0 (linear by 0)
    s.upgrades.push_back(std::move(paid));
    auto reward = std::make_unique<RewardValueData>();
    reward->initialValue = 0.5f;
    reward->currencyType = CurrencyType::MINT;
    reward->Init();
    s.upgrades.push_back(std::move(reward));
    // Left without Init, so its value stays at zero.
    s.upgrades.push_back(std::make_unique<ValueData>());
    s.gold = Gold();
    // Doubles the income from 1.15 to 2.30 and raises its cost from 50 to 51.5. The running
    // amounts now differ from the initial fields, so a reader that rebuilt them from those fields
    // would be noticed.
    s.gold.Upgrade();
    return s;
}

// Compares the public fields and the three running amounts. The level is left out because a save
// does not carry it. The checks are non-fatal, so one run lists every difference.
void ExpectSameGold(const GrowingCurrencyData& a, const GrowingCurrencyData& b) {
    EXPECT_EQ(a.initialAmount, b.initialAmount);
    EXPECT_EQ(a.currencyType, b.currencyType);
    EXPECT_TRUE(a.GetAmount().IsEqual(b.GetAmount())) << a.GetAmount().ToFloatString(3);
    const PaidValueData& x = a.productionIncome;
    const PaidValueData& y = b.productionIncome;
    EXPECT_EQ(x.initialValue, y.initialValue);
    EXPECT_EQ(x.valueFactor, y.valueFactor);
    EXPECT_EQ(x.valueFactorType, y.valueFactorType);
    EXPECT_EQ(x.initialUpgradeCost, y.initialUpgradeCost);
    EXPECT_EQ(x.upgradeCostFactor, y.upgradeCostFactor);
    EXPECT_EQ(x.upgradeCostFactorType, y.upgradeCostFactorType);
    EXPECT_TRUE(x.GetValue().IsEqual(y.GetValue())) << x.GetValue().ToFloatString(3);
    EXPECT_TRUE(x.GetUpgradeCost().IsEqual(y.GetUpgradeCost())) << x.GetUpgradeCost().ToFloatString(3);
}

// Fixture for tests that share the global serialization settings. Each test begins without type
// names and calls Init itself when it wants them.
class IdleSaveGameTest : public ::testing::Test {
protected:
    // Runs before each test, so registering the same type again within one process has to be
    // harmless.
    void SetUp() override { Engine::SerializableTypes::Register<IdleSave>("Tests"); }
    // Init changes static settings that outlive the test. Without this reset, type names would
    // leak into later tests that expect the plain form.
    void TearDown() override { SerializationManager::Reset(); }
};

}  // namespace

TEST_F(IdleSaveGameTest, TheSaveFormIsThePublicFieldsAndTheThreeHugeNumbers) {
    const GrowingCurrencyData gold = Gold();
    // The expected text fixes the member order and number forms: floats keep at least one decimal,
    // enumerations are integers, and huge numbers are strings with three decimals. The %s marks
    // where the nested record's type name goes.
    const std::string fields =
        R"("initialAmount":5.0,"currencyType":1,"amount":"6.150","productionIncome":{%s"initialValue":1.15,)"
        R"("valueFactor":2.0,"valueFactorType":1,"value":"1.150","initialUpgradeCost":50.0,"upgradeCostFactor":1.5,)"
        R"("upgradeCostFactorType":0,"upgradeCost":"50.000"}})";
    // Builds the expected text from two insertions: outer goes right after the opening brace,
    // inner replaces %s. Since the first %s found is replaced, outer must not contain one.
    auto form = [&](const std::string& outer, const std::string& inner) {
        std::string s = "{" + outer + fields;
        s.replace(s.find("%s"), 2, inner);
        return s;
    };
    EXPECT_EQ(SerializationManager::SerializeObject(gold), form("", ""));
    SerializationManager::Init();
    // After Init the type name comes first in each object, including the nested income, although
    // that is held by value.
    EXPECT_EQ(SerializationManager::SerializeObject(gold),
              form(R"("$type":"Bramble.Helper.Idle.GrowingCurrencyData, Bramble.Helper",)",
                   R"("$type":"Bramble.Helper.Idle.PaidValueData, Bramble.Helper",)"));

    // Init is not called on this record, so its numbers are zero. The members of the base come
    // before the reward's own two, and TYPE3 is written as 6.
    RewardValueData reward;
    reward.rewardType = RewardType::CURRENCY;
    reward.currencyType = CurrencyType::TYPE3;
    EXPECT_EQ(
        SerializationManager::SerializeObject(reward),
        R"({"$type":"Bramble.Helper.Idle.RewardValueData, Bramble.Helper","initialValue":0.0,"valueFactor":0.0,)"
        R"("valueFactorType":0,"value":"0.000","rewardType":0,"currencyType":6})");
}

// With type names set up, the records come back as the same types with the same amounts and costs,
// also where they are held through their bases.
TEST_F(IdleSaveGameTest, WithTypeNamesTheSaveReadsBackIntoEqualRecords) {
    // Must precede both calls below: the writer needs the setting to add the names, and the reader
    // uses those names to choose the derived types.
    SerializationManager::Init();
    const IdleSave save = Save();
    const std::string text = SerializationManager::SerializeObject(save);
    const IdleSave back = SerializationManager::DeserializeObject<IdleSave>(text);

    ASSERT_NE(back.wallet, nullptr);
    const CurrencyData& wallet = *back.wallet;
    // typeid on a reference to a polymorphic class gives the type of the object itself, not that
    // of the pointer. The assertion ends the test on a mismatch, which the static_cast below
    // relies on.
    ASSERT_EQ(typeid(wallet), typeid(GrowingCurrencyData));
    ExpectSameGold(static_cast<const GrowingCurrencyData&>(wallet),
                   static_cast<const GrowingCurrencyData&>(*save.wallet));
    ExpectSameGold(back.gold, save.gold);

    // Fatal, because the elements are indexed below.
    ASSERT_EQ(back.upgrades.size(), 3u);
    const ValueData& paid = *back.upgrades[0];
    ASSERT_EQ(typeid(paid), typeid(PaidValueData));
    EXPECT_TRUE(paid.GetValue().IsEqual(HugeNumber(5)));
    // The cost 7.25 is 29/4. The upgrade in Save() added a factor of 0, so it is still the initial
    // cost.
    EXPECT_TRUE(
        static_cast<const PaidValueData&>(paid).GetUpgradeCost().IsEqual(HugeNumber(BigRational(29, 4))));
    const ValueData& reward = *back.upgrades[1];
    ASSERT_EQ(typeid(reward), typeid(RewardValueData));
    EXPECT_EQ(static_cast<const RewardValueData&>(reward).currencyType, CurrencyType::MINT);
    EXPECT_TRUE(reward.GetValue().IsEqual(HugeNumber(BigRational(1, 2))));
    const ValueData& plain = *back.upgrades[2];
    EXPECT_EQ(typeid(plain), typeid(ValueData));

    // The level is not saved: the loaded income starts again at 1 however often it was upgraded.
    EXPECT_EQ(save.gold.productionIncome.GetLevel(), 2);
    EXPECT_EQ(back.gold.productionIncome.GetLevel(), 1);
    // Writing the loaded save again must give the same text, which also covers members not
    // compared one by one above.
    EXPECT_EQ(SerializationManager::SerializeObject(back), text);
}

// Here the base pointer is itself the root of the document rather than a member of a record.
TEST_F(IdleSaveGameTest, ARecordHeldThroughItsBaseKeepsItsType) {
    SerializationManager::Init();
    std::unique_ptr<CurrencyData> held = std::make_unique<GrowingCurrencyData>(Gold());
    const std::string text = SerializationManager::SerializeObject(held);
    // rfind with position 0 can match nowhere but at the start, so comparing the result with 0 is
    // a prefix test. The other message checks in these tests work the same way.
    EXPECT_EQ(text.rfind(R"({"$type":"Bramble.Helper.Idle.GrowingCurrencyData, Bramble.Helper",)", 0), 0u)
        << text;
    // The caller names just the base; the $type in the text decides that a GrowingCurrencyData is
    // created.
    const auto back = SerializationManager::DeserializeObject<std::unique_ptr<CurrencyData>>(text);
    const CurrencyData& record = *back;
    ASSERT_EQ(typeid(record), typeid(GrowingCurrencyData));
    ExpectSameGold(static_cast<const GrowingCurrencyData&>(record),
                   static_cast<const GrowingCurrencyData&>(*held));
}

// Without type names every record reads back as the type its field declares.
TEST_F(IdleSaveGameTest, WithoutTypeNamesTheSaveReadsBackIntoTheDeclaredTypes) {
    // Each pointer in this save holds exactly its declared type, so the missing names lose
    // nothing.
    IdleSave save;
    save.wallet = std::make_unique<CurrencyData>();
    save.wallet->initialAmount = 3;
    save.wallet->Init();
    save.upgrades.push_back(std::make_unique<ValueData>());
    save.gold = Gold();
    const std::string text = SerializationManager::SerializeObject(save);
    EXPECT_EQ(text.find("$type"), std::string::npos);
    const IdleSave back = SerializationManager::DeserializeObject<IdleSave>(text);
    const CurrencyData& wallet = *back.wallet;
    EXPECT_EQ(typeid(wallet), typeid(CurrencyData));
    EXPECT_TRUE(wallet.GetAmount().IsEqual(HugeNumber(3)));
    ExpectSameGold(back.gold, save.gold);

    // A derived record written without its name cannot come back as its base without losing its
    // income: that is refused, not dropped.
    const std::string derived = SerializationManager::SerializeObject(Save());
    // The upgrades hold derived records too, but the wallet comes first in Fields, so the error is
    // reported there. The members a CurrencyData knows are accepted, and productionIncome is the
    // first one it does not.
    try {
        (void)SerializationManager::DeserializeObject<IdleSave>(derived);
        // Reached when nothing was thrown; without it the test would pass on a silent read.
        ADD_FAILURE() << "read a GrowingCurrencyData into a CurrencyData";
    } catch (const Base::FormatException& e) {
        EXPECT_EQ(e.Message().rfind(R"($.wallet: unknown member "productionIncome")", 0), 0u) << e.Message();
    }
}

// Enumerations are read as any 32-bit integer: a factor type outside the enumeration upgrades nothing.
TEST_F(IdleSaveGameTest, AnEnumValueOutsideTheEnumerationReadsAndUpgradesNothing) {
    // The running value is taken from the text: it is 4, not the initialValue of 1, because
    // reading does not call Init.
    auto value = SerializationManager::DeserializeObject<ValueData>(
        R"({"initialValue": 1, "valueFactor": 2, "valueFactorType": 7, "value": "4"})");
    EXPECT_EQ(static_cast<int>(value.valueFactorType), 7);
    // With factor 2, linear growth would give 6 and exponential growth 8. The value stays at 4 and
    // just the level moves, from 1 to 2.
    value.Upgrade();
    EXPECT_TRUE(value.GetValue().IsEqual(HugeNumber(4)));
    EXPECT_EQ(value.GetLevel(), 2);
}

// Each bad text must fail with a particular exception type and a message that begins with the path
// of the faulty member. A value of the wrong JSON kind or out of range is a cast error, an
// unparsable amount an arithmetic error, and broken structure a format error.
TEST_F(IdleSaveGameTest, ABadSaveFailsWithTheErrorOfItsKindAndPath) {
    struct Case {
        const char* json;
        const char* kind;
        const char* message;  // the start of the message
    };
    // The path names the innermost place known at the failure. An unknown or repeated key is
    // reported at the object that contains it, so the doubled amount gives $, while the text that
    // breaks off after amount gives $.amount. 4294967296 is 2 to the 32nd, just beyond 32 bits.
    const Case cases[] = {
        {R"({"productionIncome": {"upgradeCost": 5}})", "Base::InvalidCastException",
         "$.productionIncome.upgradeCost: expected a string, got a number"},
        {R"({"amount": "12.5x"})", "Base::ArithmeticException", "$.amount: "},
        {R"({"amount": ""})", "Base::ArgumentNullException", "$.amount: "},
        {R"({"initialAmount": "5"})", "Base::InvalidCastException",
         "$.initialAmount: expected a number, got a string"},
        {R"({"currencyType": 1.5})", "Base::InvalidCastException", "$.currencyType: expected an integer of "},
        {R"({"currencyType": 4294967296})", "Base::InvalidCastException",
         "$.currencyType: the number 4294967296 is out of range"},
        {R"({"productionIncome": [1]})", "Base::InvalidCastException",
         "$.productionIncome: expected an object, got an array"},
        {R"({"productionIncome": {"level": 3}})", "Base::FormatException",
         R"($.productionIncome: unknown member "level" (Bramble.Helper.Idle.PaidValueData's fields: initialValue, )"},
        {R"({"amount": "1", "amount": "2"})", "Base::FormatException",
         R"($: the key "amount" appears twice)"},
        {R"({"amount": "1")", "Base::FormatException", "$.amount: not valid JSON: "},
    };
    for (const Case& c : cases) {
        // Adds the JSON text to any failure below, since all cases share the same lines.
        SCOPED_TRACE(c.json);
        try {
            (void)SerializationManager::DeserializeObject<GrowingCurrencyData>(c.json);
            ADD_FAILURE() << "read";
        } catch (const Base::Exception& e) {
            // Catching the common base lets a wrong exception type show up as a mismatch of names,
            // with its message, instead of escaping the loop and hiding the remaining cases.
            EXPECT_EQ(e.TypeName(), c.kind) << e.Message();
            EXPECT_EQ(e.Message().rfind(c.message, 0), 0u) << e.Message();
        }
    }
}
