// Whole-file writes through a temporary file of the process's own: the file is replaced whole, a
// neighbour's temporary file is never touched, and a failed write keeps the old file and leaves no
// temporary behind.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "BuildKind.h"
#include "platform/system/AtomicFile.h"

using namespace Engine;
namespace fs = std::filesystem;

namespace {

// Runs AtomicFile::Write on a real folder and judges it by what is on disk afterwards. The fixture
// gives each test an empty folder, and Read fetches a file's bytes. Names lists the folder in
// full, so a stray temporary fails a comparison just as a missing file does.
class AtomicFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("atomic-test-" + TestBuild::ProcessTag());
        // A run that stopped before TearDown may have left files here, which would show up in
        // Names(). A missing folder is no error for remove_all.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    static std::string Read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        // A file that cannot be opened reads as an empty string.
        return std::string((std::istreambuf_iterator<char>(in)), {});
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(dir))
            out.push_back(e.path().filename().string());
        // directory_iterator gives no fixed order, so the exact comparisons need the sort.
        std::sort(out.begin(), out.end());
        return out;
    }
    fs::path dir;
};

TEST_F(AtomicFileTest, ReplacesTheFileWholeAndLeavesANeighboursTemporaryAlone) {
    const std::string file = (dir / "scene.json").string();
    const std::string neighbour = file + ".tmp-1-1";  // another process's write, under way
    std::ofstream(neighbour) << "theirs";
    std::string error;
    ASSERT_TRUE(AtomicFile::Write(file, "first", &error)) << error;
    ASSERT_TRUE(AtomicFile::Write(file, "second", &error)) << error;
    EXPECT_EQ(Read(file), "second");
    EXPECT_EQ(Read(neighbour), "theirs");
    EXPECT_EQ(Names(), (std::vector<std::string>{"scene.json", "scene.json.tmp-1-1"}));
    // Takes the path of the target, not of a temporary: scene.json.tmp-1-1 goes although no Write
    // here made it, and scene.json stays.
    AtomicFile::RemoveLeftovers(file);
    EXPECT_EQ(Names(), (std::vector<std::string>{"scene.json"}));
}

TEST_F(AtomicFileTest, AFailedWriteKeepsWhatWasThereAndSaysWhy) {
    struct Case {
        const char* name;
        std::string file;
        const char* says;
    } cases[] = {
        {"no such folder", (dir / "missing" / "a.json").string(), "cannot create"},
        {"a folder in the way", (dir / "taken").string(), "cannot write"},
    };
    fs::create_directory(dir / "taken");
    // The file inside keeps the folder from being empty and shows later that the failed write left
    // its content alone.
    std::ofstream(dir / "taken" / "inside") << "kept";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(AtomicFile::Write(c.file, "new", &error));
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        EXPECT_NE(error.find(c.file), std::string::npos) << error;
    }
    EXPECT_EQ(Read(dir / "taken" / "inside"), "kept");
    // The exact list also shows that Write did not create the folder "missing".
    EXPECT_EQ(Names(), (std::vector<std::string>{"taken"})) << "no temporary file is left";
}

}  // namespace
