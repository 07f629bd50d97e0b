#include "platform/data/SceneReader.h"

#include <exception>

#include "platform/data/SceneFileError.h"
#include "platform/data/internal/SceneFileReader.h"

namespace Engine {

namespace {

// Anything thrown while building that is not our own error (a component constructor, a loader)
// still names the file, so that callers only ever see SceneFileError.
template <class F>
auto RewrapAsSceneFileError(const std::string& label, F&& f) {
    try {
        return f();
    } catch (const SceneFileError&) {
        throw;
    } catch (const std::exception& e) {
        throw SceneFileError(label + ": " + e.what());
    } catch (...) {
        throw SceneFileError(label + ": loading failed");
    }
}

}  // namespace

std::vector<GameObject*> SceneReader::ReadScene(std::string_view text, const std::string& label) {
    return RewrapAsSceneFileError(label, [&] {
        SceneFileReader reader(label, nullptr);
        return reader.Scene(text);
    });
}

void SceneReader::ReadTemplate(std::string_view text, const std::string& label, Transform* holder,
                               Ref<GameObject>& root) {
    RewrapAsSceneFileError(label, [&] {
        SceneFileReader reader(label, holder);
        reader.Template(text, root);
    });
}

}  // namespace Engine
