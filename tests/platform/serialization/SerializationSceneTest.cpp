// The save-game field forms (converted values, records owned through a base) as the scene formats see
// them: copies by Instantiate, scene files written and read, debug dumps.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>

#include "platform/EngineRegistration.h"
#include "platform/TestWorld.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/Instantiate.h"
#include "platform/data/ObjectDump.h"
#include "platform/data/Reflector.h"
#include "platform/data/SceneFileError.h"
#include "platform/data/SceneFiles.h"
#include "platform/data/SerializableTypes.h"
#include "platform/serialization/JsonConverter.h"
#include "platform/serialization/JsonSerializer.h"

namespace Stable {

// Sends a component with a converted int, a converted value type and a record owned through its
// base through Instantiate, SceneFiles and ObjectDump, then writes the same kinds of field with
// JsonSerializer. One Fields list names each member for all of these. The scene formats pass over
// the converters and show the int plainly, while the save form goes through OatsConverter. SetUp
// registers the component and both record types before a test copies, writes or reads them.
class Horse {
public:
    virtual ~Horse() = default;
    virtual void Fields(Engine::Reflector& r) { r.Field("name", name); }
    std::string name;
};

class Pony : public Horse {
public:
    void Fields(Engine::Reflector& r) override {
        // Puts "name" ahead of "height". Without this call a Pony's name would be missing from its
        // copies and its saved text.
        Horse::Fields(r);
        r.Field("height", height);
    }
    float height = 0;
};

// A value with no scene form of its own: its save form is its converter's.
struct Oats {
    int kilos = 0;
};

class OatsConverter final : public Engine::JsonConverter {
public:
    // One converter serves both an int field and the Oats type, so the type passed along is the
    // only sign of what the void pointer points at. Both methods below must test it before they
    // cast.
    bool CanConvert(const std::type_info& type) const override {
        return type == typeid(Oats) || type == typeid(int);
    }
    Engine::Json WriteJson(const void* value, const std::type_info& type,
                           const Engine::JsonSerializer&) const override {
        int kilos =
            type == typeid(int) ? *static_cast<const int*>(value) : static_cast<const Oats*>(value)->kilos;
        return std::to_string(kilos) + " kg";
    }
    void ReadJson(const Engine::Json& token, const std::type_info& type, void* value,
                  const Engine::JsonSerializer&) const override {
        // stoi reads the leading digits and stops at the space, so "9 kg" gives 9. Text that does
        // not start with a number makes it throw.
        int kilos = std::stoi(token.get<std::string>());
        if (type == typeid(int))
            *static_cast<int*>(value) = kilos;
        else
            static_cast<Oats*>(value)->kilos = kilos;
    }
};

// Lives at namespace scope because the field lists and the specialization below hand out
// references to it.
const OatsConverter kOats;

}  // namespace Stable

namespace Engine {

// Ties kOats to the type, so a plain Field("_oats", _oats) finds the converter without being given
// one. It has to be declared before the first use that would instantiate the general template for
// Oats.
template <>
struct JsonTypeConverter<Stable::Oats> {
    static const JsonConverter& Get() { return Stable::kOats; }
};

}  // namespace Engine

namespace Stable {

class Keeper : public Engine::Component {
public:
    // Starts with a plain Horse, so a scene file that only gives "name" has a record to put it in.
    Keeper() : _horse(std::make_unique<Horse>()) {}
    void Fields(Engine::Reflector& r) override {
        r.Field("_hay", _hay, kOats);  // an int: scene files see it as one
        r.Field("_oats", _oats);
        r.Field("_horse", _horse);
    }
    int _hay = 0;
    Oats _oats;
    std::unique_ptr<Horse> _horse;
};

}  // namespace Stable

namespace {

using namespace Engine;
using Engine::Testing::TestWorld;
using Stable::Horse;
using Stable::Keeper;
using Stable::Pony;

class SerializationSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterEngineComponents();
        ComponentRegistry::Register<Keeper>("Keeper");
        SerializableTypes::Register<Horse>("Tests");
        SerializableTypes::Register<Pony, Horse>("Tests");
    }

    Keeper* MakeKeeper() {
        GameObject* o = GameObject::Create("Barn");
        auto* k = o->AddComponent<Keeper>();
        // Every value differs from its default, so a field lost on the way shows up as 0 or an
        // empty name. 1.25 is exact in a float, which allows the comparison with == and the search
        // for its text.
        k->_hay = 5;
        k->_oats.kilos = 12;
        auto pony = std::make_unique<Pony>();
        pony->name = "Star";
        pony->height = 1.25f;
        k->_horse = std::move(pony);
        return k;
    }

    TestWorld world;
};

}  // namespace

TEST_F(SerializationSceneTest, InstantiateCopiesOwnedRecordsDeeplyAndKeepsTheirType) {
    Keeper* source = MakeKeeper();
    GameObject* copy = Instantiate(source->GetGameObject());
    auto* k = copy->GetComponent<Keeper>();
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->_hay, 5);
    EXPECT_EQ(k->_oats.kilos, 12);
    ASSERT_NE(k->_horse, nullptr);
    // Each component must own its own record: the same address in both would mean two unique_ptrs
    // deleting one object.
    ASSERT_NE(k->_horse.get(), source->_horse.get());
    const Horse& horse = *k->_horse;
    ASSERT_EQ(typeid(horse), typeid(Pony));
    EXPECT_EQ(horse.name, "Star");
    EXPECT_EQ(static_cast<const Pony&>(horse).height, 1.25f);

    k->_horse->name = "Moon";
    EXPECT_EQ(source->_horse->name, "Star");
}

TEST_F(SerializationSceneTest, SceneFilesSeeConvertedValuesPlainlyAndOwnedRecordsAsTheirFields) {
    Keeper* source = MakeKeeper();
    const std::string saved = SceneFiles::SaveTemplate(*source->GetGameObject());
    EXPECT_NE(saved.find("\"_hay\": 5"), std::string::npos) << saved;
    // Oats has no field list, so it is written as an empty object and the 12 kilos do not reach
    // the file. "height" does, because the record is written by its real type, Pony.
    EXPECT_NE(saved.find("\"_oats\": {}"), std::string::npos) << saved;
    EXPECT_NE(saved.find("\"height\": 1.25"), std::string::npos) << saved;

    // A file sets the fields of the record the component holds; the converted value keeps its own.
    const std::vector<GameObject*> made = SceneFiles::LoadText(
        R"({"objects": [{"name": "Loft", "components": [
            {"type": "Keeper", "_hay": 7, "_oats": {}, "_horse": {"name": "Dusk"}}]}]})",
        "scenes/loft.json");
    ASSERT_EQ(made.size(), 1u);
    auto* k = made[0]->GetComponent<Keeper>();
    EXPECT_EQ(k->_hay, 7);
    EXPECT_EQ(k->_oats.kilos, 0);
    EXPECT_EQ(k->_horse->name, "Dusk");
    EXPECT_NE(ObjectDump::Tree(*made[0]).find("name = \"Dusk\""), std::string::npos);

    // "12 kg" is the form the converter writes into a save. A scene file must refuse it, with an
    // error that names the field.
    try {
        SceneFiles::LoadText(R"({"objects": [{"components": [{"type": "Keeper", "_oats": "12 kg"}]}]})",
                             "scenes/bad.json");
        ADD_FAILURE() << "read a converted value from a scene file";
    } catch (const SceneFileError& e) {
        EXPECT_NE(std::string(e.what()).find("field '_oats'"), std::string::npos) << e.what();
    }
}

// The same component's fields in a save game: each through its converter.
TEST_F(SerializationSceneTest, TheSameListWritesTheSaveForm) {
    struct Box {
        void Fields(Reflector& r) {
            r.Field("hay", hay, Stable::kOats);
            r.Field("oats", oats);
            r.Field("horse", horse);
        }
        int hay = 3;
        Stable::Oats oats{4};
        std::unique_ptr<Horse> horse;
    };
    EXPECT_EQ(JsonSerializer().Serialize(Box()), R"({"hay":"3 kg","oats":"4 kg","horse":null})");
    // Reading starts from a default Box and sets only the members present: hay goes from 3 to 9,
    // and the horse that is not mentioned stays null.
    const Box back = JsonSerializer().Deserialize<Box>(R"({"hay":"9 kg","oats":"8 kg"})");
    EXPECT_EQ(back.hay, 9);
    EXPECT_EQ(back.oats.kilos, 8);
}
