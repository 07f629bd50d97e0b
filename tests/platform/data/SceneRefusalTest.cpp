// Files that do not fit are refused with a message naming the file, the object path and the field,
// and nothing of them stays: the previous scene is intact and no object of the failed file lives.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <vector>

#include "FieldKindTypes.h"
#include "platform/EngineRegistration.h"
#include "platform/TestWorld.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/Reflector.h"
#include "platform/data/SceneFileError.h"
#include "platform/data/SceneFiles.h"
#include "platform/data/TemplateLibrary.h"
#include "platform/data/TextAsset.h"
#include "platform/system/Resources.h"

using namespace Engine;
using namespace Engine::Testing;
namespace fs = std::filesystem;

namespace {

// Writes faulty scene and template files into a scratch folder, loads them through a test world
// and checks the error text, the surviving scene and the number of live objects. The component
// types are registered under the names the JSON uses; their Fields methods tie JSON keys to
// members, and several Awake methods bump this one counter, which shows whether a refused load
// woke anything. The tests that read files register the types, point Resources at the scratch
// folder, then create a world, install SceneFiles in it and set its scene list, in that order. The
// last test passes its text in directly and needs no folder.
int gAwakes = 0;

// Carries one field of each kind that the cases spoil: a float, an int, an enum, references to an
// object, a component and an asset, and a list of records.
class RfMover : public Component {
public:
    float _speed = 1;
    int _count = 0;
    RfMode _mode = RfMode::Walk;
    Ref<GameObject> _target;
    Ref<RfMover> _mover;
    Ref<TextAsset> _notes;
    std::vector<RfGroup> _groups;
    void Awake() override { ++gAwakes; }
    // The strings are the keys in the JSON and the names in the messages. The unknown-field case
    // expects "its fields: _speed, _count", so those two must stay first and in this order.
    void Fields(Reflector& r) override {
        r.Field("_speed", _speed);
        r.Field("_count", _count);
        r.Field("_mode", _mode);
        r.Field("_target", _target);
        r.Field("_mover", _mover);
        r.Field("_notes", _notes);
        r.Field("_groups", _groups);
    }
};

// The target of the action cases. Its two methods have empty bodies because only their registered
// names and argument types matter: NextLevel takes nothing, SetLevel takes an int.
class RfManager : public Component {
public:
    void Awake() override { ++gAwakes; }
    void NextLevel() {}
    void SetLevel(int) {}
};

// Holds the action list, whose entries name a target, a component type, a method and sometimes an
// argument. Errors in it are reported by index, as in 'onClick[0]'.
class RfButton : public Component {
public:
    ActionList onClick;
    void Awake() override { ++gAwakes; }
    void Fields(Reflector& r) override { r.Field("onClick", onClick); }
};

// Its field clashes with the entry's own "type" key.
class RfReserved : public Component {
public:
    int type = 0;
    void Fields(Reflector& r) override { r.Field("type", type); }
};

// A type name in the JSON is found through this registration, and so is an action's method: "Jump"
// is refused because no Method call names it. Every test here calls this first, so the same names
// may be registered more than once in one process.
void RegisterTypes() {
    RegisterEngineComponents();
    ComponentRegistry::Register<RfReserved>("RfReserved");
    ComponentRegistry::Register<RfMover>("RfMover");
    ComponentRegistry::Register<RfManager>("RfManager")
        .Method("NextLevel", &RfManager::NextLevel)
        .Method("SetLevel", &RfManager::SetLevel);
    ComponentRegistry::Register<RfButton>("RfButton");
}

// A scratch assets folder with the templates the cases use.
class ScratchAssets {
public:
    ScratchAssets() : old_(Resources::Root()) {
        // mkdtemp replaces the X characters in place, so the pattern has to be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/scene-refusal-XXXXXX";
        dir_ = mkdtemp(pattern);
        fs::create_directories(dir_ / "scenes");
        fs::create_directories(dir_ / "templates");
        Write("templates/good.json", R"({"root": {"name": "Good", "components": [{"type": "RfMover"}]}})");
        // Valid JSON with a wrong value type, so the error comes from reading the field and must
        // name this template as well as the scene that uses it.
        Write("templates/broken.json",
              R"({"root": {"name": "Broken", "components": [{"type": "RfMover", "_speed": "fast"}]}})");
        // The child is an instance of the very template that holds it, the shortest possible
        // cycle.
        Write("templates/loop.json",
              R"({"root": {"name": "Loop", "children": [{"template": "templates/loop"}]}})");
        Resources::SetRoot(dir_.string());
    }
    // The earlier root goes back first, so Resources no longer points at the folder when it is
    // removed. The error_code overload keeps a failed removal from throwing out of the destructor.
    ~ScratchAssets() {
        Resources::SetRoot(old_);
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    // The temporary stream is closed at the end of the statement, so the text is on disk before
    // any load reads it. An existing file is replaced, but a missing folder is not created.
    void Write(const std::string& path, const std::string& text) { std::ofstream(dir_ / path) << text; }

private:
    std::string old_;
    fs::path dir_;
};

// A level around the entry under test: Level/Player carries the fields most cases spoil.
std::string Level(const std::string& playerComponents, const std::string& more = "") {
    // The extra text lands right after Player, inside Level's children, so it must begin with a
    // comma. With ', {"name": "Twin"}, {"name": "Twin"}' Level gets three children: Player and two
    // objects named Twin.
    return R"({"objects": [{"name": "Level", "children": [{"name": "Player", "components": [)" +
           playerComponents + "]}" + more + "]}]}";
}

// The text is the whole scene file. Each expected fragment must occur somewhere in the message, in
// no set order, which leaves the wording between them free.
struct Case {
    const char* name;
    std::string text;
    std::vector<std::string> expected;  // fragments of the message
};

std::vector<Case> Cases() {
    // The 300 arrays sit inside five containers of the scene itself (the top object, "objects",
    // the object, "components" and the entry), so the text nests 305 deep.
    std::string deep = R"({"objects": [{"name": "Deep", "components": [{"type": "RfMover", "_speed": )" +
                       std::string(300, '[') + std::string(300, ']') + "}]}]}";
    // Rows built with Level expect the path 'Level/Player' or a field of its component; the others
    // spell out the whole file because they spoil something outside that entry. Some values are
    // chosen by number: 3000000000 is above the int maximum of 2147483647, and '#2' asks for a
    // further RfMover on a Player that has one. In the bad JSON row the stray comma stands on the
    // third line, which the message must give.
    return {
        {"bad JSON",
         "{\n  \"objects\": [\n    {\"name\": \"A\",}\n  ]\n}",
         {"scenes/case.json: not valid JSON", "line 3, column"}},
        {"numbers without a comma",
         R"({"objects": [{"name": "A", "position": [1 2, 3]}]})",
         {"scenes/case.json: not valid JSON", "line 1, column"}},
        {"a slash that only becomes a comment once spaces go",
         std::string("/\r/") + '\0' + "{\"objects\": []}",
         {"not valid JSON", "line 1"}},
        {"not an object at the top", "[]", {"scenes/case.json", "expected a JSON object at the top"}},
        {"no objects", "{}", {"no \"objects\" in the file"}},
        {"a template given as a scene", R"({"root": {"name": "A"}})", {"is it a template?"}},
        {"unknown top-level key", R"({"objects": [], "extra": 1})", {"unknown top-level key 'extra'"}},
        {"unknown component type",
         Level(R"({"type": "Nope"})"),
         {"scenes/case.json: object 'Level/Player': unknown component type 'Nope'"}},
        {"unknown field",
         Level(R"({"type": "RfMover", "_speeed": 1})"),
         {"object 'Level/Player', component 'RfMover': unknown field '_speeed'",
          "its fields: _speed, _count"}},
        {"wrong value type",
         Level(R"({"type": "RfMover", "_speed": "fast"})"),
         {"scenes/case.json: object 'Level/Player', component 'RfMover', field '_speed': expected a number, "
          "got "
          "a string"}},
        {"fraction for an int",
         Level(R"({"type": "RfMover", "_count": 1.5})"),
         {"field '_count': expected an integer, got 1.5"}},
        {"int out of range",
         Level(R"({"type": "RfMover", "_count": 3000000000})"),
         {"out of range for an int"}},
        {"unknown enum name",
         Level(R"({"type": "RfMover", "_mode": "Fly"})"),
         {"field '_mode': unknown RfMode 'Fly' (one of: Walk, Swim)"}},
        {"dangling reference",
         Level(R"({"type": "RfMover", "_target": "Level/Nobody"})"),
         {"object 'Level/Player', component 'RfMover', field '_target'",
          "'Level' has no object named 'Nobody'"}},
        {"ambiguous reference",
         Level(R"({"type": "RfMover", "_target": "Level/Twin"})", R"(, {"name": "Twin"}, {"name": "Twin"})"),
         {"field '_target'", "is ambiguous", "Twin[0]"}},
        {"reference to an object without the component",
         Level(R"({"type": "RfMover", "_mover": "Level"})"),
         {"field '_mover'", "'Level' has no RfMover component"}},
        {"component index out of range",
         Level(R"({"type": "RfMover", "_mover": "Level/Player#2"})"),
         {"field '_mover'", "so #2 is out of range"}},
        {"malformed path",
         Level(R"({"type": "RfMover", "_target": "Level//Player"})"),
         {"field '_target': malformed reference path 'Level//Player'"}},
        {"path climbing out of the file",
         Level(R"({"type": "RfMover", "_target": "../../.."})"),
         {"field '_target'", "climbs out of the file"}},
        {"reference of the wrong shape",
         Level(R"({"type": "RfMover", "_target": 12})"),
         {"field '_target': expected a path"}},
        {"missing asset",
         Level(R"({"type": "RfMover", "_notes": "texts/missing"})"),
         {"field '_notes': no TextAsset asset at 'texts/missing'"}},
        {"record with an unknown field",
         Level(R"({"type": "RfMover", "_groups": [{"groupName": "a", "bogus": 1}]})"),
         {"field '_groups[0]': unknown field 'bogus' (RfGroup's fields: groupName, members)"}},
        {"dangling reference inside a list of records",
         Level(R"({"type": "RfMover", "_groups": [{"members": ["Level", "Level/Gone"]}]})"),
         {"field '_groups[0].members[1]'", "no object named 'Gone'"}},
        {"repeated object key",
         R"({"objects": [{"name": "A", "name": "B"}]})",
         {"the key 'name' appears twice"}},
        {"repeated field",
         Level(R"({"type": "RfMover", "_speed": 1, "_speed": 2})"),
         {"component 'RfMover'", "the key '_speed' appears twice"}},
        {"unknown object key",
         R"({"objects": [{"name": "A", "positon": [0, 0, 0]}]})",
         {"object 'A': unknown key 'positon'"}},
        {"short position",
         R"({"objects": [{"name": "A", "position": [1, 2]}]})",
         {"object 'A', position: expected an array of 3 numbers, got an array of 2"}},
        {"unknown layer",
         R"({"objects": [{"name": "A", "layer": "Nope"}]})",
         {"object 'A', layer: unknown layer 'Nope'"}},
        {"transform as a component entry",
         Level(R"({"type": "Transform"})"),
         {"the transform is not a component entry"}},
        {"component entry without a type",
         Level(R"({"_speed": 1})"),
         {"a component entry needs a \"type\" name"}},
        {"child that is not an object",
         R"({"objects": [{"name": "A", "children": [3]}]})",
         {"object 'A': \"children\" entry 0 is not an object"}},
        {"missing template file",
         R"({"objects": [{"name": "A", "template": "templates/missing"}]})",
         {"object 'A'", "template 'templates/missing'", "no template file \"templates/missing\""}},
        {"broken template",
         R"({"objects": [{"name": "A", "template": "templates/broken"}]})",
         {"object 'A'",
          "templates/broken.json: object 'Broken', component 'RfMover', field '_speed': expected a number"}},
        {"template containing itself",
         R"({"objects": [{"template": "templates/loop"}]})",
         {"scenes/case.json: \"objects\" entry 0: template 'templates/loop' was not loaded: "
          "templates/loop.json: "
          "object 'Loop', \"children\" entry 0: template 'templates/loop' contains an instance of itself"}},
        {"template reference to a missing file",
         Level(R"({"type": "RfMover", "_target": {"template": "templates/nope"}})"),
         {"field '_target'", "template 'templates/nope'"}},
        {"template path that is not a string",
         R"({"objects": [{"name": "A", "template": 5}]})",
         {"object 'A': \"template\" is a template path, got an integer"}},
        {"action with an unknown method",
         Level(
             R"({"type": "RfButton", "onClick": [{"target": "Level", "component": "RfManager", "method": "Jump"}]})",
             R"(, {"name": "M", "components": [{"type": "RfManager"}]})"),
         {"field 'onClick[0]'", "'Level' has no RfManager component"}},
        {"action method not registered",
         R"({"objects": [{"name": "M", "components": [{"type": "RfManager"}, {"type": "RfButton", "onClick": [{"target": "M", "component": "RfManager", "method": "Jump"}]}]}]})",
         {"object 'M', component 'RfButton', field 'onClick[0]'", "RfManager has no action method 'Jump'"}},
        {"action with the wrong argument",
         R"({"objects": [{"name": "M", "components": [{"type": "RfManager"}, {"type": "RfButton", "onClick": [{"target": "M", "component": "RfManager", "method": "SetLevel", "argument": "two"}]}]}]})",
         {"'SetLevel' takes an int argument, the action gives a string"}},
        {"action with an argument too many",
         R"({"objects": [{"name": "M", "components": [{"type": "RfManager"}, {"type": "RfButton", "onClick": [{"target": "M", "component": "RfManager", "method": "NextLevel", "argument": 1}]}]}]})",
         {"'NextLevel' takes no argument"}},
        {"action naming an unknown type",
         Level(
             R"({"type": "RfButton", "onClick": [{"target": "Level", "component": "Nope", "method": "Go"}]})"),
         {"field 'onClick[0]': unknown component type 'Nope'"}},
        {"nesting too deep", deep, {"nesting deeper than"}},
        {"a field named like an entry key",
         Level(R"({"type": "RfReserved"})"),
         {"component 'RfReserved', field 'type': a component cannot have a field named 'type'"}},
    };
}

TEST(SceneRefusalTest, EachRefusedFileNamesWhatAndWhereAndLeavesNothing) {
    RegisterTypes();
    ScratchAssets assets;
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        // Every case overwrites the same file, which is why the expected messages can all name
        // scenes/case.json.
        assets.Write("scenes/case.json", c.text);
        // A new world for each case keeps the scenes and objects of one row from affecting the
        // next.
        TestWorld w;
        SceneFiles::Install(w.world());
        // Scene 0 is built by a function and has no file; scene 1 has a file path and no function.
        // The load below picks the file by its index, 1.
        w.SetScenes({{"start", "", [](Scene&) { GameObject::Create("Survivor")->AddComponent<RfManager>(); }},
                     {"case", "scenes/case", nullptr}});
        SceneFiles::LoadTemplate("templates/good");  // loaded templates are a cache, not the failed file
        // The start scene has to be up before the counts are taken, since it is the scene that
        // must survive the refusal.
        w.Step();
        // Survivor carries an RfManager, whose Awake bumps the same counter, so it is reset once
        // the start scene exists.
        gAwakes = 0;
        // Taken after the start scene and the good template are in place, so any later difference
        // comes from the refused load.
        size_t live = Object::LiveCount();
        std::string error;
        EXPECT_FALSE(w.world().LoadSceneNow(1, &error));
        for (const std::string& fragment : c.expected)
            EXPECT_NE(error.find(fragment), std::string::npos)
                << "missing \"" << fragment << "\" in: " << error;
        // The failure must reach the log as an error too, not only the caller's string.
        EXPECT_TRUE(w.log().Contains("scenes/case.json", LogLevel::Error));
        // Catches objects that a lookup by name would miss, such as ones created and then left
        // unattached.
        EXPECT_EQ(Object::LiveCount(), live) << "objects of the failed file stayed";
        EXPECT_EQ(gAwakes, 0);
        EXPECT_EQ(w.world().Scenes().GetActiveScene().Name(), "start");
        EXPECT_NE(GameObject::Find("Survivor"), nullptr);
        // Level is the root object in the rows made by the helper of that name, so finding it
        // would mean part of the file had entered the scene.
        EXPECT_EQ(GameObject::Find("Level"), nullptr);
    }
}

TEST(SceneRefusalTest, ARequestedLoadThatFailsKeepsTheSceneAndLogs) {
    RegisterTypes();
    ScratchAssets assets;
    assets.Write("scenes/case.json", Level(R"({"type": "RfMover", "_speed": "fast"})"));
    TestWorld w;
    SceneFiles::Install(w.world());
    // The third scene names a path for which no file is written, to reach the missing-file
    // message.
    w.SetScenes({{"start", "", [](Scene&) { GameObject::Create("Survivor"); }},
                 {"case", "scenes/case", nullptr},
                 {"missing", "scenes/missing", nullptr}});
    // LoadScene only places a request, and the load happens in the following Step. The caller gets
    // no error string this way, so the log is where the refusal shows.
    w.world().Scenes().LoadScene("case");
    w.Step();
    EXPECT_TRUE(w.log().Contains("field '_speed': expected a number, got a string", LogLevel::Error));
    // A second request after a refused one shows that the first failure does not block later
    // loads.
    w.world().Scenes().LoadScene("missing");
    w.Step();
    EXPECT_TRUE(w.log().Contains("no scene file \"scenes/missing\"", LogLevel::Error));
    EXPECT_EQ(w.world().Scenes().GetActiveScene().Name(), "start");
    EXPECT_NE(GameObject::Find("Survivor"), nullptr);
}

// Templates that load templates, by instances and by template fields in turn: a chain as deep as a
// file may nest its objects loads; one deeper is refused with the chain named, before the stack
// runs out, and leaves nothing loaded.
TEST(SceneRefusalTest, ATemplateChainDeeperThanAFileMayNestIsRefusedNamingItsLinks) {
    RegisterTypes();
    ScratchAssets assets;
    // Write does not create folders, so the one for the chain must exist before the first link is
    // written.
    fs::create_directories(fs::path(Resources::Root()) / "templates" / "chain");
    // Gives the path without its extension, the form a template reference uses; writing the file
    // adds ".json".
    auto link = [](int i) { return "templates/chain/c" + std::to_string(i); };
    // Even links hold the next one as a child instance, odd links through the _target field, and
    // the last link names nothing. With length 3, C0 has c1 as a child, C1 points to c2 from its
    // component, and C2 ends the chain.
    auto writeChain = [&](int length) {
        for (int i = 0; i < length; ++i) {
            std::string next = link(i + 1);
            std::string body = "{\"name\": \"C" + std::to_string(i) + "\"";
            if (i + 1 < length)
                body += i % 2 == 0
                            ? ", \"children\": [{\"template\": \"" + next + "\"}]"
                            : ", \"components\": [{\"type\": \"RfMover\", \"_target\": {\"template\": \"" +
                                  next + "\"}}]";
            assets.Write(link(i) + ".json", "{\"root\": " + body + "}}");
        }
    };
    // The first two lengths sit on either side of the limit, and 3000 goes far past it. The
    // expected fragments spell out 256 as a number, so they have to change together with
    // kMaxChain.
    struct Case {
        int length;
        bool loads;
    } cases[] = {
        {int(TemplateLibrary::kMaxChain), true}, {int(TemplateLibrary::kMaxChain) + 1, false}, {3000, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        // Rewrites the links from c0 on, so the link that ended the previous, shorter chain now
        // points onwards.
        writeChain(c.length);
        assets.Write("scenes/case.json",
                     R"({"objects": [{"name": "Top", "template": "templates/chain/c0"}]})");
        TestWorld w;
        SceneFiles::Install(w.world());
        w.SetScenes({{"start", "", [](Scene&) { GameObject::Create("Survivor"); }},
                     {"case", "scenes/case", nullptr}});
        SceneFiles::LoadTemplate("templates/good");  // loaded templates are a cache, not the failed chain
        // Includes the objects of the good template, which stays loaded whatever happens to the
        // chain.
        size_t live = Object::LiveCount();
        std::string error;
        EXPECT_EQ(w.world().LoadSceneNow(1, &error), c.loads) << error;
        if (c.loads) {
            // One template per link plus the good one: a chain of 256 gives 257. Fewer would mean
            // that a link was skipped.
            EXPECT_EQ(TemplateLibrary::Current().Count(), size_t(c.length) + 1);
            continue;
        }
        // Refused at the 257th link, whatever the chain's full length.
        for (const std::string& fragment :
             {std::string("scenes/case.json: object 'Top': template"),
              std::string("deeper than the 256 allowed"), link(0) + " -> " + link(1) + " -> " + link(2),
              link(254) + " -> " + link(255) + " -> " + link(256)})
            EXPECT_NE(error.find(fragment), std::string::npos)
                << "missing \"" << fragment << "\" in: " << error;
        // Even at the 18 characters of "templates/chain/c0", 257 links would take 4626. Staying
        // below 2000 while showing the first three and the last three means the middle is left
        // out.
        EXPECT_LT(error.size(), 2000u) << "the message names the chain once, not once a link";
        EXPECT_EQ(Object::LiveCount(), live) << "objects of the failed chain stayed";
        // Only the good template remains: links that were loaded before the limit was hit must be
        // dropped again, not kept in the cache.
        EXPECT_EQ(TemplateLibrary::Current().Count(), 1u);
        EXPECT_EQ(w.world().Scenes().GetActiveScene().Name(), "start");
    }
}

TEST(SceneRefusalTest, LoadTextThrowsOnlySceneFileErrorAndCleansUp) {
    RegisterTypes();
    TestWorld w;
    SceneFiles::Install(w.world());
    size_t live = Object::LiveCount();
    // Only SceneFileError is caught here, so an exception of another type would leave the test
    // body and fail the test.
    try {
        // The second argument stands in for a file name in the messages; no such file exists on
        // disk.
        SceneFiles::LoadText(Level(R"({"type": "RfMover", "_target": "Level/Nobody"})"), "inline.json");
        ADD_FAILURE() << "the text was accepted";
    } catch (const SceneFileError& e) {
        EXPECT_NE(std::string(e.what()).find("inline.json: object 'Level/Player'"), std::string::npos)
            << e.what();
    }
    EXPECT_EQ(Object::LiveCount(), live);
    // No scene list was set, so the active scene starts empty and has to stay so after the
    // refusal.
    EXPECT_EQ(w.world().Scenes().GetActiveScene().ObjectCount(), 0u);
}

}  // namespace
