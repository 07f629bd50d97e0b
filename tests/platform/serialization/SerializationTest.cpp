// The JSON serializer: the form of each field kind, type names (none, auto, all) with records held
// through a base, converters and which one wins, and bad input refused with its kind and JSON path.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <random>
#include <span>
#include <string>
#include <typeinfo>
#include <vector>

#include "base/ArgumentOutOfRangeException.h"
#include "base/BitCast.h"
#include "base/Exception.h"
#include "base/FormatException.h"
#include "base/InvalidCastException.h"
#include "base/InvalidOperationException.h"
#include "platform/data/Reflector.h"
#include "platform/data/SerializableTypes.h"
#include "platform/serialization/JsonConverter.h"
#include "platform/serialization/JsonSerializer.h"

namespace Kennel {

// Checks the JSON serializer on a small family of records: exact text, type names, converters,
// number round trips and refusals. Each record's Fields list names its members once, and
// JsonSerializer walks that list both to write and to read. Records held through a base pointer
// need a registered type name to come back as themselves, so the fixture calls RegisterKennel
// before each test. Most tests start from Sample or an empty House, change the settings, and
// compare the text, the rebuilt object or the exception's kind and message.
enum class Size : int { Small = 0, Large = 1 };

// The argument only selects the overload by its type; its value is not used. The table is static,
// so the returned span stays valid after the call. These names are what let a reader take "Large"
// where a writer puts 1.
inline std::span<const Engine::EnumName> EnumNamesOf(Size) {
    static constexpr Engine::EnumName names[] = {{"Small", 0}, {"Large", 1}};
    return names;
}

class Pet {
public:
    virtual ~Pet() = default;
    // The order of the calls is the order of the members in the written text, and the order in
    // which an unknown-member error lists the fields.
    virtual void Fields(Engine::Reflector& r) {
        r.Field("name", name);
        r.Field("age", age);
    }
    std::string name;
    int age = 0;
};

class Dog : public Pet {
public:
    // The base's fields go first, so a Dog is written as name, age, size, weight.
    void Fields(Engine::Reflector& r) override {
        Pet::Fields(r);
        r.Field("size", size);
        r.Field("weight", weight);
    }
    Size size = Size::Small;
    float weight = 0;
};

class Cat : public Pet {
public:
    void Fields(Engine::Reflector& r) override {
        Pet::Fields(r);
        r.Field("indoor", indoor);
    }
    bool indoor = false;
};

// Abstract, so without a "$type" the reader has nothing it could build for a field of this type
// and refuses the object.
class Shape {
public:
    virtual ~Shape() = default;
    virtual void Fields(Engine::Reflector& r) = 0;
};

class Circle : public Shape {
public:
    void Fields(Engine::Reflector& r) override { r.Field("radius", radius); }
    double radius = 0;
};

// Has no base and no virtual functions, so it stays an aggregate and tests can fill it as {3, 4}.
struct Point {
    void Fields(Engine::Reflector& r) {
        r.Field("x", x);
        r.Field("y", y);
    }
    double x = 0, y = 0;
};

// Money keeps cents and has a converter attached to its type: "12.34".
struct Money {
    long long cents = 0;
};

class MoneyText final : public Engine::JsonConverter {
public:
    // Built on the first call, so it is ready whenever another static object asks for it during
    // start-up.
    static const MoneyText& Instance() {
        static const MoneyText instance;
        return instance;
    }
    bool CanConvert(const std::type_info& type) const override { return type == typeid(Money); }
    Engine::Json WriteJson(const void* value, const std::type_info&,
                           const Engine::JsonSerializer&) const override {
        long long c = static_cast<const Money*>(value)->cents;
        // The extra "0" keeps two digits after the point: 1205 cents gives 12 and a remainder of
        // 5, written "12.05" and not "12.5".
        return std::to_string(c / 100) + "." + (c % 100 < 10 ? "0" : "") + std::to_string(c % 100);
    }
    void ReadJson(const Engine::Json& token, const std::type_info&, void* value,
                  const Engine::JsonSerializer&) const override {
        // A token that is not a string makes get throw here. The serializer turns that into an
        // InvalidCastException carrying the value's path, which
        // ConverterErrorsKeepTheirKindAndGetThePath checks with the number 12.
        const std::string s = token.get<std::string>();  // a number here is the converter's problem
        const size_t dot = s.find('.');
        // The part before the dot counts hundreds and the part after it is added: "3.07" gives 3 *
        // 100 + 7 = 307.
        static_cast<Money*>(value)->cents =
            std::stoll(s.substr(0, dot)) * 100 + std::stoll(s.substr(dot + 1));
    }
};

}  // namespace Kennel

namespace Engine {

// Makes MoneyText the converter of last resort for Money: it is used when neither the field nor
// the settings supply one.
template <>
struct JsonTypeConverter<Kennel::Money> {
    static const JsonConverter& Get() { return Kennel::MoneyText::Instance(); }
};

}  // namespace Engine

namespace Kennel {

// The same values as plain numbers of cents; refuses more than a million.
class MoneyCents final : public Engine::JsonConverter {
public:
    bool CanConvert(const std::type_info& type) const override { return type == typeid(Money); }
    Engine::Json WriteJson(const void* value, const std::type_info&,
                           const Engine::JsonSerializer&) const override {
        return static_cast<const Money*>(value)->cents;
    }
    void ReadJson(const Engine::Json& token, const std::type_info&, void* value,
                  const Engine::JsonSerializer&) const override {
        long long c = token.get<long long>();
        // The limit is in cents: 100000000 is exactly a million and still passes, 200000000
        // throws. "cents" is the parameter name that must survive when the serializer adds the
        // path to the message.
        if (c > 100000000) throw Base::ArgumentOutOfRangeException("more than a million", "cents");
        static_cast<Money*>(value)->cents = c;
    }
};

// Strings upper-cased on the way out (a field's own converter).
class Shout final : public Engine::JsonConverter {
public:
    bool CanConvert(const std::type_info& type) const override { return type == typeid(std::string); }
    Engine::Json WriteJson(const void* value, const std::type_info&,
                           const Engine::JsonSerializer&) const override {
        std::string s = *static_cast<const std::string*>(value);
        // The cast to unsigned char is needed because toupper has undefined behaviour for negative
        // values, which a plain char can hold.
        for (char& c : s)
            c = char(std::toupper(static_cast<unsigned char>(c)));
        return s;
    }
    void ReadJson(const Engine::Json& token, const std::type_info&, void* value,
                  const Engine::JsonSerializer&) const override {
        *static_cast<std::string*>(value) = token.get<std::string>();
    }
};

// Given by address to the settings and by reference to Shop's "owner" field, so it has to outlive
// every serializer that uses it.
const Shout kShout;

struct House {
    House() = default;
    // The unique_ptr members make House movable only. Declaring the copy operations, even as
    // deleted, stops the compiler from supplying the default constructor and the moves, so these
    // are asked for by name.
    House(const House&) = delete;
    House& operator=(const House&) = delete;
    House(House&&) = default;
    House& operator=(House&&) = default;

    // WritesEachFieldFormWithoutTypeNames compares the whole text, and one refusal quotes the
    // start of this list, so adding, renaming or moving a field means changing those expectations
    // too.
    void Fields(Engine::Reflector& r) {
        r.Field("address", address);
        r.Field("open", open);
        r.Field("rooms", rooms);
        r.Field("area", area);
        r.Field("height", height);
        r.Field("door", door);
        r.Field("paint", paint);
        r.Field("origin", origin);
        r.Field("numbers", numbers);
        r.Field("points", points);
        r.Field("guard", guard);
        r.Field("pets", pets);
        r.Field("roof", roof);
    }
    std::string address;
    bool open = false;
    int rooms = 0;
    double area = 0;
    float height = 0;
    Engine::Vector3 door;
    Engine::Color paint;
    Point origin;
    std::vector<int> numbers;
    std::vector<Point> points;
    std::unique_ptr<Pet> guard;
    std::vector<std::unique_ptr<Pet>> pets;
    std::unique_ptr<Shape> roof;
};

// One field for each way of choosing a converter: "owner" brings its own, "price" takes the one
// tied to Money unless the settings override it, and "tip" has none.
struct Shop {
    void Fields(Engine::Reflector& r) {
        r.Field("owner", owner, kShout);
        r.Field("price", price);
        r.Field("tip", tip);
    }
    std::string owner;
    Money price;
    int tip = 0;
};

// Not registered: it cannot be named in "$type".
struct Stray {
    void Fields(Engine::Reflector& r) { r.Field("n", n); }
    int n = 0;
};
// Also left out of RegisterKennel, so writing it with type names already fails at the outer
// object, before "stray" is reached.
struct Strays {
    void Fields(Engine::Reflector& r) { r.Field("stray", stray); }
    Stray stray;
};

// A field list that names a field twice.
struct Twice {
    void Fields(Engine::Reflector& r) {
        r.Field("n", a);
        r.Field("n", b);
    }
    int a = 0, b = 0;
};

}  // namespace Kennel

namespace {

using namespace Kennel;
using Engine::Json;
using Engine::JsonSerializer;
using Engine::JsonSerializerSettings;
using Engine::TypeNameHandling;

// The second template argument is the base through which the type may be held; Dog without Pet
// there could not be read into a Pet field. Shape itself is not registered, since it cannot be
// built. This runs before every test in the same process, so registering the same type again in
// the same way has to be accepted.
void RegisterKennel() {
    using Engine::SerializableTypes;
    SerializableTypes::Register<Pet>("Tests");
    SerializableTypes::Register<Dog, Pet>("Tests");
    SerializableTypes::Register<Cat, Pet>("Tests");
    SerializableTypes::Register<Circle, Shape>("Tests");
    SerializableTypes::Register<Point>("Tests");
    SerializableTypes::Register<House>("Tests");
    SerializableTypes::Register<Shop>("Tests");
}

JsonSerializer With(TypeNameHandling names) {
    JsonSerializerSettings s;
    s.typeNameHandling = names;
    return JsonSerializer(s);
}

// Fills every field so that one object covers the cases: a Dog held as a Pet, and a list with a
// derived record, a null and a plain Pet. House cannot be copied, so the records are moved in and
// the result is moved or built in place for the caller.
House Sample() {
    House h;
    h.address = "Elm 5";
    h.open = true;
    h.rooms = 4;
    h.area = 0.1;
    // 1.15 has no exact float. Written with a double's digits it would come out as
    // 1.149999976158142, so the expected text "1.15" shows that floats are written at their own
    // precision.
    h.height = 1.15f;
    h.door = {1, 0.5f, -2};
    h.paint = {1, 0, 0.25f, 1};
    h.origin = {3, 4};
    h.numbers = {7, -1};
    h.points = {{1, 2}};
    auto dog = std::make_unique<Dog>();
    dog->name = "Rex";
    dog->age = 3;
    dog->size = Size::Large;
    dog->weight = 30.5f;
    h.guard = std::move(dog);
    auto cat = std::make_unique<Cat>();
    cat->name = "Tom";
    cat->indoor = true;
    h.pets.push_back(std::move(cat));
    h.pets.push_back(nullptr);
    auto pet = std::make_unique<Pet>();
    pet->name = "Bob";
    h.pets.push_back(std::move(pet));
    auto circle = std::make_unique<Circle>();
    circle->radius = 2.5;
    h.roof = std::move(circle);
    return h;
}

class SerializationTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterKennel(); }
};

// Checks, all through the tree, that every object but a collection's wrapper has "$type" first,
// and that wrappers have exactly "$type" and "$values".
void ExpectNamedEverywhere(const Json& j, const std::string& where) {
    // Each call checks one object and then goes into its members, so the elements under "$values"
    // are reached as well. Numbers, strings, booleans and null end the walk. The ASSERT on an
    // empty object leaves only the current call, and does so before begin() is dereferenced.
    if (j.is_object()) {
        ASSERT_FALSE(j.empty()) << where;
        EXPECT_EQ(j.begin().key(), "$type") << where;
        if (j.contains("$values")) {
            EXPECT_EQ(j.size(), 2u) << where;
            EXPECT_TRUE(j["$values"].is_array()) << where;
        }
        for (const auto& m : j.items())
            ExpectNamedEverywhere(m.value(), where + "." + m.key());
    } else if (j.is_array()) {
        for (size_t i = 0; i < j.size(); ++i)
            ExpectNamedEverywhere(j[i], where + "[" + std::to_string(i) + "]");
    }
}

}  // namespace

TEST_F(SerializationTest, WritesEachFieldFormWithoutTypeNames) {
    const House h = Sample();
    // Enums are written as integers (Large is 1), whole floating-point values keep a ".0", and a
    // null pointer in a list holds its place as null.
    EXPECT_EQ(
        JsonSerializer().Serialize(h),
        R"({"address":"Elm 5","open":true,"rooms":4,"area":0.1,"height":1.15,"door":[1.0,0.5,-2.0],)"
        R"("paint":[1.0,0.0,0.25,1.0],"origin":{"x":3.0,"y":4.0},"numbers":[7,-1],"points":[{"x":1.0,"y":2.0}],)"
        R"("guard":{"name":"Rex","age":3,"size":1,"weight":30.5},)"
        R"("pets":[{"name":"Tom","age":0,"indoor":true},null,{"name":"Bob","age":0}],"roof":{"radius":2.5}})");
}

TEST_F(SerializationTest, TypeNamesAllMarkEveryObjectAndCollection) {
    const Json j = With(TypeNameHandling::All).ToJson(Sample());
    ExpectNamedEverywhere(j, "$");
    // A type name is the C++ name with dots, then the group given to Register. A collection is
    // named after its declared element type, so the list of pets says Kennel.Pet although its
    // first element is a Cat.
    EXPECT_EQ(j["$type"], "Kennel.House, Tests");
    EXPECT_EQ(j["origin"]["$type"], "Kennel.Point, Tests");
    EXPECT_EQ(j["numbers"]["$type"], "std.vector<int>, std");
    EXPECT_EQ(j["points"]["$type"], "std.vector<Kennel.Point>, std");
    EXPECT_EQ(j["guard"]["$type"], "Kennel.Dog, Tests");
    EXPECT_EQ(j["pets"]["$type"], "std.vector<Kennel.Pet>, std");
    EXPECT_EQ(j["pets"]["$values"][0]["$type"], "Kennel.Cat, Tests");
    EXPECT_TRUE(j["pets"]["$values"][1].is_null());
    EXPECT_EQ(j["pets"]["$values"][2]["$type"], "Kennel.Pet, Tests");
    EXPECT_EQ(j["roof"]["$type"], "Kennel.Circle, Tests");
    // Value arrays are not collections.
    EXPECT_EQ(j["door"], Json::parse("[1.0, 0.5, -2.0]"));
}

TEST_F(SerializationTest, TypeNamesRebuildTheSameTypesThroughTheirBases) {
    // Both modes have to give back the real types: All names every object, Auto only those that
    // differ from the field's declared type.
    for (TypeNameHandling names : {TypeNameHandling::All, TypeNameHandling::Auto}) {
        const JsonSerializer s = With(names);
        const std::string text = s.Serialize(Sample());
        const House back = s.Deserialize<House>(text);
        ASSERT_NE(back.guard, nullptr);
        // typeid looks at the real object only through a reference or a dereferenced pointer to a
        // polymorphic class; asking the unique_ptr would just give the pointer's type.
        const Pet& guard = *back.guard;
        ASSERT_EQ(typeid(guard), typeid(Dog));
        EXPECT_EQ(static_cast<const Dog&>(guard).size, Size::Large);
        EXPECT_EQ(static_cast<const Dog&>(guard).weight, 30.5f);
        ASSERT_EQ(back.pets.size(), 3u);
        const Pet& first = *back.pets[0];
        EXPECT_EQ(typeid(first), typeid(Cat));
        EXPECT_TRUE(static_cast<const Cat&>(first).indoor);
        EXPECT_EQ(back.pets[1], nullptr);
        const Pet& last = *back.pets[2];
        EXPECT_EQ(typeid(last), typeid(Pet));
        const Shape& roof = *back.roof;
        EXPECT_EQ(typeid(roof), typeid(Circle));
        EXPECT_EQ(back.height, 1.15f);
        EXPECT_EQ(back.area, 0.1);
        EXPECT_EQ(back.paint.b, 0.25f);
        // Everything else as well: writing the copy gives the same text.
        EXPECT_EQ(s.Serialize(back), text);
    }
}

TEST_F(SerializationTest, AutoNamesOnlyRecordsHeldAsAnotherType) {
    const Json j = With(TypeNameHandling::Auto).ToJson(Sample());
    // The outer type is known from the reading call and "origin" is held by value, so neither can
    // be anything else and neither needs a name. The guard is a Dog in a Pet field and does.
    EXPECT_FALSE(j.contains("$type"));
    EXPECT_FALSE(j["origin"].contains("$type"));
    EXPECT_TRUE(j["numbers"].is_array());
    EXPECT_EQ(j["guard"].begin().key(), "$type");
    EXPECT_EQ(j["pets"][0]["$type"], "Kennel.Cat, Tests");
    EXPECT_FALSE(j["pets"][2].contains("$type"));  // a Pet held as a Pet
}

// Without type names a record held through its base reads back as the base; its own members are then
// refused rather than dropped, unless the settings ignore unknown members.
TEST_F(SerializationTest, WithoutTypeNamesReadingBuildsTheDeclaredTypes) {
    const JsonSerializer plain;
    House h;
    // Plain Pets are used because they have no members beyond what the declared type can take.
    h.guard = std::make_unique<Pet>();
    h.guard->name = "Rex";
    h.pets.push_back(std::make_unique<Pet>());
    const House back = plain.Deserialize<House>(plain.Serialize(h));
    const Pet& guard = *back.guard;
    EXPECT_EQ(typeid(guard), typeid(Pet));
    EXPECT_EQ(guard.name, "Rex");
    EXPECT_EQ(back.roof, nullptr);

    House withDog;
    // Takes the Dog out of a temporary House. Its text carries "size" and "weight", which a Pet
    // does not have.
    withDog.guard = std::move(Sample().guard);
    const std::string dogText = plain.Serialize(withDog);
    try {
        (void)plain.Deserialize<House>(R"({"guard": {"name": "Rex", "size": 1}})");
        ADD_FAILURE() << "read a Dog's member into a Pet";
    } catch (const Base::FormatException& e) {
        EXPECT_EQ(e.Message(), R"($.guard: unknown member "size" (Kennel.Pet's fields: name, age))");
    }
    JsonSerializerSettings lenient;
    // With unknown members ignored, the Dog's extra members are dropped and what remains is a
    // plain Pet with its name.
    lenient.unknownMembers = Engine::UnknownMemberHandling::Ignore;
    const House sliced = JsonSerializer(lenient).Deserialize<House>(dogText);
    const Pet& slicedGuard = *sliced.guard;
    EXPECT_EQ(typeid(slicedGuard), typeid(Pet));
    EXPECT_EQ(slicedGuard.name, "Rex");
}

// A save written with type names still reads without them: "$type" is ignored and collections are
// read from their "$values".
TEST_F(SerializationTest, WithoutTypeNamesATypedSaveStillReads) {
    House h;
    h.numbers = {1, 2, 3};
    h.points = {{5, 6}};
    // A plain Pet again: a Dog's own members would be refused here, because ignoring "$type"
    // leaves only the declared type to build.
    h.guard = std::make_unique<Pet>();
    const std::string typed = With(TypeNameHandling::All).Serialize(h);
    const House back = JsonSerializer().Deserialize<House>(typed);
    EXPECT_EQ(back.numbers, (std::vector<int>{1, 2, 3}));
    ASSERT_EQ(back.points.size(), 1u);
    EXPECT_EQ(back.points[0].y, 6);
    EXPECT_NE(back.guard, nullptr);
}

TEST_F(SerializationTest, NonFiniteNumbersAreWrittenAsTheirNames) {
    House h;
    h.height = std::numeric_limits<float>::infinity();
    h.area = -std::numeric_limits<double>::infinity();
    h.origin.x = std::numeric_limits<double>::quiet_NaN();
    const Json j = JsonSerializer().ToJson(h);
    // JSON has no number for infinity or NaN, so they are written as strings, and a number field
    // must accept those same strings when read.
    EXPECT_EQ(j["height"], "Infinity");
    EXPECT_EQ(j["area"], "-Infinity");
    EXPECT_EQ(j["origin"]["x"], "NaN");
    const House back = JsonSerializer().FromJson<House>(j);
    EXPECT_EQ(back.height, std::numeric_limits<float>::infinity());
    EXPECT_EQ(back.area, -std::numeric_limits<double>::infinity());
    // NaN is not equal to anything, itself included, so EXPECT_EQ would fail even after a correct
    // read.
    EXPECT_TRUE(std::isnan(back.origin.x));
}

// Every finite float reads back as itself, the largest too, whose shortest text lies above FLT_MAX.
TEST_F(SerializationTest, ExtremeFloatsReadBackUnchanged) {
    // The largest float is about 3.40282347e38 and its shortest text, 3.4028235e38, is slightly
    // more as a double, yet rounds back to it. A range check that compared the double with FLT_MAX
    // would refuse it. BadInputIsRefusedWithItsKindAndPath holds the other side: 3.4028236e38 lies
    // past the rounding point and is refused.
    const float cases[] = {std::numeric_limits<float>::max(),
                           -std::numeric_limits<float>::max(),
                           std::nextafter(std::numeric_limits<float>::max(), 0.0f),
                           std::numeric_limits<float>::min(),
                           std::numeric_limits<float>::denorm_min(),
                           -0.0f};
    for (float f : cases) {
        SCOPED_TRACE(f);
        House h;
        h.height = f;
        h.door = {f, -f, 0};
        const House back = JsonSerializer().Deserialize<House>(JsonSerializer().Serialize(h));
        EXPECT_EQ(back.height, f);
        // -0.0 compares equal to 0.0, so only the sign bit shows whether the minus survived.
        EXPECT_EQ(std::signbit(back.height), std::signbit(f));
        EXPECT_EQ(back.door.y, -f);
    }
}

// Random doubles and floats over every exponent, subnormals among them, read back bit for bit: the
// save game is the same file on every build.
TEST_F(SerializationTest, RandomNumbersReadBackBitForBit) {
    std::mt19937_64 rng(99);
    for (int i = 0; i < 3000; ++i) {
        // Taking random bits instead of a random range spreads the values over all exponents. The
        // fixed seed gives every run the same sequence, so a failure can be repeated.
        double d = Base::BitCast<double>(std::uint64_t(rng()));
        float f = Base::BitCast<float>(std::uint32_t(rng()));
        // Patterns with all exponent bits set are infinities or NaNs, about one double in 2048 and
        // one float in 256. They are skipped because a NaN written by name cannot keep its bits.
        if (!std::isfinite(d) || !std::isfinite(f)) continue;
        House h;
        h.area = d;
        h.height = f;
        const std::string text = JsonSerializer().Serialize(h);
        const House back = JsonSerializer().Deserialize<House>(text);
        // Comparing the bits is stricter than ==, which would let a lost minus sign on zero
        // through.
        ASSERT_EQ(Base::BitCast<std::uint64_t>(back.area), Base::BitCast<std::uint64_t>(d)) << text;
        ASSERT_EQ(Base::BitCast<std::uint32_t>(back.height), Base::BitCast<std::uint32_t>(f)) << text;
    }
}

TEST_F(SerializationTest, EnumsAreWrittenAsIntegersAndReadByNameToo) {
    Dog large;
    large.size = Size::Large;
    // The Dog is wrapped in a unique_ptr<Pet> so that the writer meets it through its base and
    // still has to write the Dog's "size".
    EXPECT_EQ(JsonSerializer().ToJson(std::unique_ptr<Pet>(new Dog(large)))["size"], 1);
    // Auto is needed so that "$type" is obeyed and a Dog is built; without type names "size" would
    // be an unknown member of a Pet.
    const JsonSerializer s = With(TypeNameHandling::Auto);
    // These are pieces of JSON text, so the second carries its own quotes: one run reads the
    // number 1, the other the string "Large".
    for (const char* size : {"1", "\"Large\""}) {
        const auto back = s.Deserialize<std::unique_ptr<Pet>>(
            std::string(R"({"$type": "Kennel.Dog, Tests", "size": )") + size + "}");
        const Pet& pet = *back;
        ASSERT_EQ(typeid(pet), typeid(Dog)) << size;
        EXPECT_EQ(static_cast<const Dog&>(pet).size, Size::Large) << size;
    }
    // "Huge" is not in the table from EnumNamesOf, and an unknown name must not quietly turn into
    // some value.
    EXPECT_THROW(
        (void)s.Deserialize<std::unique_ptr<Pet>>(R"({"$type": "Kennel.Dog, Tests", "size": "Huge"})"),
        Base::InvalidCastException);
}

TEST_F(SerializationTest, IndentedFormattingPutsOneMemberALine) {
    JsonSerializerSettings s;
    s.formatting = Engine::Formatting::Indented;
    Point p{1, 2};
    // Two spaces of indent and no line break after the closing brace.
    EXPECT_EQ(JsonSerializer(s).Serialize(p), "{\n  \"x\": 1.0,\n  \"y\": 2.0\n}");
}

// A field's own converter, then the settings', then the type's.
TEST_F(SerializationTest, ConvertersApplyFieldFirstThenSettingsThenType) {
    Shop shop;
    shop.owner = "ann";
    shop.price.cents = 1205;
    shop.tip = 3;
    // Shout turns "ann" into "ANN", MoneyText turns 1205 into "12.05", and the tip, which has no
    // converter, stays a number.
    EXPECT_EQ(JsonSerializer().Serialize(shop), R"({"owner":"ANN","price":"12.05","tip":3})");
    EXPECT_EQ(JsonSerializer().Deserialize<Shop>(R"({"price":"3.07"})").price.cents, 307);

    // The settings hold addresses, so the converter is declared ahead of the serializer and
    // outlives it.
    const MoneyCents cents;
    JsonSerializerSettings s;
    s.converters = {&cents, &kShout};
    const JsonSerializer withSettings(s);
    // The settings' converter replaces the type's; the settings' string converter reaches plain
    // string fields, while "owner" keeps its own.
    EXPECT_EQ(withSettings.Serialize(shop), R"({"owner":"ANN","price":1205,"tip":3})");
    // 99 is a number, which MoneyText would refuse, so this also shows that the settings'
    // converter wins when reading.
    EXPECT_EQ(withSettings.Deserialize<Shop>(R"({"price":99})").price.cents, 99);
    Point p;
    EXPECT_EQ(withSettings.Serialize(p), R"({"x":0.0,"y":0.0})");  // no converter takes doubles
}

TEST_F(SerializationTest, ConverterErrorsKeepTheirKindAndGetThePath) {
    const MoneyCents cents;
    JsonSerializerSettings s;
    s.converters = {&cents};
    try {
        (void)JsonSerializer(s).Deserialize<Shop>(R"({"price": 200000000})");
        ADD_FAILURE() << "no error";
    } catch (const Base::ArgumentOutOfRangeException& e) {
        // The serializer puts the path before the converter's own message but keeps the
        // exception's type and parameter name, and stores the first exception as the inner one.
        EXPECT_EQ(e.Message(), "$.price: more than a million");
        EXPECT_EQ(e.ParamName(), "cents");
        EXPECT_TRUE(e.InnerException());
    }
    // A converter that reads a token as what it is not fails as a cast, at the value's path.
    try {
        (void)JsonSerializer().Deserialize<Shop>(R"({"price": 12})");
        ADD_FAILURE() << "no error";
    } catch (const Base::InvalidCastException& e) {
        // Checks only that the message starts with the path: rfind with position 0 can match
        // nowhere but at the beginning. The rest of the text is left open.
        EXPECT_EQ(e.Message().rfind("$.price: ", 0), 0u) << e.Message();
    }
}

namespace {

struct BadCase {
    TypeNameHandling names;
    const char* json;
    // Compared with the exception's TypeName, so a case fixes the exact class and not just a base
    // that would also be caught.
    const char* kind;
    const char* message;  // the whole message, or its start when it ends with "..."
};

void ExpectRefused(const BadCase& c) {
    SCOPED_TRACE(c.json);
    try {
        (void)With(c.names).Deserialize<House>(c.json);
        ADD_FAILURE() << "read without an error";
    } catch (const Base::Exception& e) {
        EXPECT_EQ(e.TypeName(), c.kind) << e.Message();
        std::string expected = c.message;
        // A trailing "..." turns the comparison into one of beginnings: "$[0][0][0]..." asks only
        // that the message start with "$[0][0][0]". Expected text of three characters or fewer is
        // compared whole.
        if (expected.size() > 3 && expected.compare(expected.size() - 3, 3, "...") == 0)
            EXPECT_EQ(e.Message().substr(0, expected.size() - 3), expected.substr(0, expected.size() - 3));
        else
            EXPECT_EQ(e.Message(), expected);
    }
}

}  // namespace

TEST_F(SerializationTest, BadInputIsRefusedWithItsKindAndPath) {
    using enum TypeNameHandling;
    // Kept in a named string because the table stores only its c_str() pointer, which must stay
    // valid until the last case has run.
    const std::string deep = std::string(300, '[') + std::string(300, ']');
    const char* kFormat = "Base::FormatException";
    const char* kCast = "Base::InvalidCastException";
    // Broken text, repeated keys, unknown or missing members and unregistered type names give a
    // FormatException; a value or a known type that does not fit its field gives an
    // InvalidCastException. The large numbers show the border: 1e39 is a valid double but too big
    // for a float, so the cast fails, while 55555554e003362505 overflows a double and is refused
    // as JSON. 3000000000 is above the int limit of 2147483647.
    const BadCase cases[] = {
        {None, "", kFormat, "$: not valid JSON: parse error at line 1, column 1..."},
        {None, "{} x", kFormat, "$: not valid JSON: parse error at line 1, column 4..."},
        {None, R"({"points": [{"x": 1}, {"y": tru}]})", kFormat, "$.points[1].y: not valid JSON: ..."},
        {None, R"({"rooms": 1, "rooms": 2})", kFormat, R"($: the key "rooms" appears twice)"},
        {None, R"({"points": [{"x": 1, "x": 2}]})", kFormat, R"($.points[0]: the key "x" appears twice)"},
        {None, deep.c_str(), kFormat, "$[0][0][0]..."},
        {None, R"({"rooms": "3"})", kCast, "$.rooms: expected an int, got a string"},
        {None, R"({"rooms": 2.5})", kCast, "$.rooms: expected an int, got 2.5"},
        {None, R"({"rooms": 3000000000})", kCast,
         "$.rooms: the number 3000000000 is out of range for an int"},
        {None, R"({"height": 1e39})", kCast, "$.height: the number 1e+39 is out of range for a float"},
        {None, R"({"height": 3.4028236e38})", kCast,
         "$.height: the number 3.4028236e+38 is out of range for a float"},
        {None, R"({"height": 55555554e003362505})", kFormat, "$.height: not valid JSON: number overflow..."},
        {None, R"({"open": 1})", kCast, "$.open: expected true or false, got a number"},
        {None, R"({"address": null})", kCast, "$.address: expected a string, got null"},
        {None, R"({"door": [1, 2]})", kCast, "$.door: expected an array of 3 numbers, got an array of 2"},
        {None, R"({"door": [1, "x", 3]})", kCast, "$.door[1]: expected a number, got a string"},
        {None, R"({"points": [{"x": 1, "y": null}]})", kCast, "$.points[0].y: expected a number, got null"},
        {None, R"({"origin": []})", kCast, "$.origin: expected an object, got an array"},
        {None, R"({"numbers": {"a": 1}})", kCast, "$.numbers: expected an array, got an object"},
        {None, R"({"guard": 5})", kCast, "$.guard: expected an object or null, got a number"},
        {None, R"({"guard": {"size": "Large"}})", kFormat,
         R"($.guard: unknown member "size" (Kennel.Pet's fields: name, age))"},
        {None, R"({"colour": 1})", kFormat,
         R"($: unknown member "colour" (Kennel.House's fields: address, open, ...)"},
        {None, R"({"roof": {"radius": 1}})", kFormat,
         R"($.roof: the field holds an abstract Kennel.Shape: the object needs a "$type")"},
        {None, R"({"numbers": {"$values": [1], "extra": 2}})", kFormat,
         R"($.numbers: unknown member "extra" in a collection (it has "$type" and "$values"))"},
        {None, R"({"numbers": {"$values": 5}})", kCast, "$.numbers.$values: expected an array, got a number"},
        {All, R"({"$type": "Kennel.House, Tests", "numbers": {"$type": "std.vector<int>, std"}})", kFormat,
         R"($.numbers: missing "$values" in a collection (it has "$type" and "$values"))"},
        {All, R"({"address": "x"})", kFormat,
         R"($: missing "$type" (written with type names, every object has one))"},
        {All, R"({"$type": "Kennel.House, Tests", "numbers": [1]})", kFormat,
         R"($.numbers: missing "$type": ...)"},
        {All, R"({"$type": "Kennel.House, Tests", "numbers": {"$values": [1]}})", kFormat,
         R"($.numbers: missing "$type" (expected "std.vector<int>, std"))"},
        {All, R"({"$type": "Kennel.Nope, Tests"})", kFormat,
         R"($.$type: unknown type "Kennel.Nope, Tests" (types are registered with SerializableTypes::Register))"},
        {All, R"({"$type": 5})", kCast, "$.$type: expected a string, got a number"},
        {All, R"({"$type": "Kennel.Dog, Tests"})", kCast,
         R"($: "Kennel.Dog, Tests" cannot be read into the field's Kennel.House)"},
        {Auto, R"({"guard": {"$type": "Kennel.Point, Tests"}})", kCast,
         R"($.guard: "Kennel.Point, Tests" cannot be held as the field's Kennel.Pet (register it with ...)"},
        {Auto, R"({"numbers": {"$type": "std.vector<float>, std", "$values": []}})", kCast,
         R"($.numbers.$type: "std.vector<float>, std" is not the field's type "std.vector<int>, std")"},
    };
    for (const BadCase& c : cases)
        ExpectRefused(c);
}

TEST_F(SerializationTest, ValuesWithoutASaveFormAreRefusedWhenWritten) {
    struct Holder {
        void Fields(Engine::Reflector& r) {
            r.Field("n", n);
            // A Ref to a GameObject has no save form, so this field makes the record fail at run
            // time, and only when the serializer has to handle it.
            r.Field("target", target);
        }
        int n = 0;
        Engine::Ref<Engine::GameObject> target;
    };
    EXPECT_THROW((void)JsonSerializer().Serialize(Holder()), Base::InvalidOperationException);
    // Naming the key is enough to be refused, even with null as its value. The next check leaves
    // the key out, and the read succeeds.
    EXPECT_THROW((void)JsonSerializer().Deserialize<Holder>(R"({"target": null})"),
                 Base::InvalidOperationException);
    EXPECT_EQ(JsonSerializer().Deserialize<Holder>(R"({"n": 2})").n, 2);  // absent, it is left alone

    try {
        (void)With(TypeNameHandling::All).Serialize(Strays());
        ADD_FAILURE() << "named an unregistered type";
    } catch (const Base::InvalidOperationException& e) {
        EXPECT_EQ(e.Message().rfind("$: Kennel.Strays has no type name to write: register it", 0), 0u)
            << e.Message();
    }
    try {
        (void)JsonSerializer().Serialize(Twice());
        ADD_FAILURE() << "wrote a name twice";
    } catch (const Base::InvalidOperationException& e) {
        // The second use of "n" is refused while writing, because the result would be an object
        // with a repeated key, which the reader refuses as well.
        EXPECT_EQ(e.Message(), R"($.n: the field list names "n" twice)");
    }
    House h;
    // The byte 0xff cannot occur in UTF-8, and JSON text has to be valid UTF-8, so the string is
    // refused when written, not when somebody reads the save.
    h.address = "bad \xff text";
    EXPECT_THROW((void)JsonSerializer().Serialize(h), Base::InvalidOperationException);
}

TEST_F(SerializationTest, NestingBeyondTheLimitIsRefused) {
    // Parse has no target type, so the refusal here depends on depth alone. 300 levels are past
    // the limit of 256, and the 200 at the end are within it.
    const std::string deep = std::string(300, '[') + std::string(300, ']');
    try {
        (void)JsonSerializer().Parse(deep);
        ADD_FAILURE() << "parsed";
    } catch (const Base::FormatException& e) {
        const std::string m = e.Message();
        // The message begins with a long path of "[0]" steps, so only the part after it is looked
        // for.
        EXPECT_NE(m.find(": nesting deeper than 256"), std::string::npos) << m;
    }
    EXPECT_NO_THROW((void)JsonSerializer().Parse(std::string(200, '[') + std::string(200, ']')));
}

TEST_F(SerializationTest, RegisteringTheSameNameForAnotherTypeIsRefused) {
    // Repeating the registration made in SetUp is harmless. The extra parentheses keep the macro
    // from splitting its argument at the comma between the template arguments.
    EXPECT_NO_THROW((Engine::SerializableTypes::Register<Dog, Pet>("Tests")));
    // Dog already has the name "Kennel.Dog, Tests"; another group would give it a second one, so
    // this throws.
    EXPECT_THROW(Engine::SerializableTypes::Register<Dog>("Other"), std::logic_error);
    const auto* dog = Engine::SerializableTypes::Find("Kennel.Dog, Tests");
    ASSERT_NE(dog, nullptr);
    // Holding follows the base given at registration, so a Dog fits a Pet field but not one of its
    // sibling Cat.
    EXPECT_TRUE(dog->CanBeHeldAs(typeid(Pet)));
    EXPECT_FALSE(dog->CanBeHeldAs(typeid(Cat)));
}
