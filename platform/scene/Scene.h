#pragma once
// Scene: a set of root objects loaded together. A scene owns every object in it; loading another
// scene destroys them, except those moved to the persistent scene (DontDestroyOnLoad).

#include <memory>
#include <string>
#include <vector>

namespace Engine {

class GameObject;
class Transform;

class Scene {
public:
    Scene(std::string name, int buildIndex, std::string path = {});
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name_; }
    int BuildIndex() const { return buildIndex_; }
    // The scene file, or empty for a scene built in code.
    const std::string& Path() const { return path_; }
    bool IsLoaded() const { return loaded_; }

    // Roots in sibling order.
    const std::vector<Transform*>& RootTransforms() const { return roots_; }
    std::vector<GameObject*> GetRootGameObjects() const;
    size_t ObjectCount() const { return objects_.size(); }

private:
    friend class GameObject;
    friend class Transform;
    friend class World;
    friend class SceneManager;
    friend void DontDestroyOnLoad(GameObject* object);

    void Adopt(std::unique_ptr<GameObject> object);
    std::unique_ptr<GameObject> Release(GameObject* object);
    // Hands an object and its subtree over to another scene (reparenting across scenes, keeping
    // objects across loads).
    static void MoveTree(GameObject* object, Scene* to);

    std::string name_;
    int buildIndex_;
    std::string path_;
    bool loaded_ = true;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Transform*> roots_;
};

}  // namespace Engine
