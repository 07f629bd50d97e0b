/*
 * Connects the World to the scene-file reader and writer. Install hooks Load into the
 * SceneManager; Load finds and reads a file through Resources and hands its text to SceneReader,
 * while LoadText starts from text already in hand. Saving takes two steps: SaveScene or
 * SaveTemplate returns text, and WriteFile puts it on disk.
 */
#include "platform/data/SceneFiles.h"

#include <filesystem>

#include "platform/data/SceneFileError.h"
#include "platform/data/SceneReader.h"
#include "platform/data/SceneWriter.h"
#include "platform/data/TemplateLibrary.h"
#include "platform/engine/World.h"
#include "platform/scene/SceneManager.h"
#include "platform/system/AtomicFile.h"
#include "platform/system/Resources.h"

namespace Engine {

void SceneFiles::Install(World& world) {
    TemplateLibrary::Of(world);
    world.Scenes().SetFileLoader([](Scene& scene, const std::string& path) { Load(scene, path); });
}

void SceneFiles::Load(Scene& scene, const std::string& path) {
    World& w = World::Current();
    // ReadScene takes no scene and builds into World::CreationScene(), so with another scene here
    // the objects would land in the wrong one.
    if (&w.CreationScene() != &scene)
        throw SceneFileError(path +
                             ": SceneFiles::Load builds into the scene the World is loading; load scenes "
                             "through SceneManager::LoadScene or World::LoadSceneNow");
    std::string error;
    std::optional<std::string> file = Resources::Find(path, ResourceKinds::Scene, &error);
    // ReadFile runs only once Find has given a file, so a failure of either leaves text empty, and
    // past the check *file is set.
    std::optional<std::string> text = file ? Resources::ReadFile(*file, &error) : std::nullopt;
    if (!text) throw SceneFileError(error);
    std::string label = Resources::Label(path, *file);
    World::ConstructionScope scope(w);
    SceneReader::ReadScene(*text, label);
}

std::vector<GameObject*> SceneFiles::LoadText(std::string_view text, const std::string& label) {
    World::ConstructionScope scope(World::Current());
    return SceneReader::ReadScene(text, label);
}

GameObject* SceneFiles::LoadTemplate(std::string_view path) {
    return TemplateLibrary::Current().Get(path);
}

std::string SceneFiles::SaveScene(const Scene& scene) {
    return SceneWriter::WriteScene(scene);
}

std::string SceneFiles::SaveTemplate(const GameObject& root) {
    return SceneWriter::WriteTemplate(root);
}

bool SceneFiles::WriteFile(const std::string& file, const std::string& text, std::string* error) {
    return AtomicFile::Write(file, text, error);
}

}  // namespace Engine
