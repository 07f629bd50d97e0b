#pragma once
// SceneFiles: scenes and level templates as JSON files under assets/, found by path without
// extension ("scenes/game" is assets/scenes/game.json). Install() makes the World's SceneManager
// load build-list entries that name a file.
//
// A scene file:                             A template file ("templates/bead"):
//   {                                         {
//     "objects": [ <object>, ... ]              "root": <object>
//   }                                         }
// (an optional "version": 1 may sit beside them; // and /* */ comments are allowed).
//
// <object>, every key optional:
//   "name": "Player"              default "GameObject"
//   "tag": "Player"               default "Untagged"
//   "layer": "UI"                 a name of LayerNames (or its number 0..31); default "Default"
//   "active": false               default true
//   "position": [0, 1, 0]         local, default [0, 0, 0]
//   "rotation": [0, 90, 0]        local Euler angles in degrees (Z, then X, then Y); default none
//   "scale": [1, 1, 1]            local, default [1, 1, 1]
//   "components": [ {"type": "FencingPlayer", "enabled": true, "_forwardSpeed": 2.5, ...}, ... ]
//                                 the type's registered name, then any of its fields (others keep
//                                 their defaults); "enabled" defaults to true
//   "children": [ <object>, ... ]
//   "template": "templates/bead"  makes this object an instance of the template: a copy of its
//                                 tree, on which name, tag, layer, active, position, rotation and
//                                 scale override the template root's, each "components" entry
//                                 overrides fields of the root's component of that type (the n-th
//                                 entry of a type the n-th such component; one the root lacks is
//                                 added), and "children" are added under the root.
//
// Field values: true/false; numbers (an int field takes whole numbers only); strings; enums by name
// when the enum has a name table, else by integer; Vector2/3/4 as [x, y(, z(, w))]; Quaternion as
// Euler angles [x, y, z]; Color as [r, g, b(, a)] in 0..1 or "#RRGGBB(AA)"; a list as an array;
// a record as an object of its fields; references:
//   null                              nothing
//   "Level/Player"                    an object of this file by path (ReferencePath.h); a component
//                                     field takes that object's first component of its type
//                                     ("Level/Player#1": the second)
//   {"template": "templates/bead"}    a template's root (or its component of the field's type)
//   "materials/bead"                  for asset fields (Ref<Material>, ...): the asset's path
// An ActionList is an array of {"target": "<path>", "component": "GameManager", "method":
// "NextLevel", "argument": 3}; "argument" is there when the method takes one.
//
// Anything that does not fit is refused (unknown key, component type or field, wrong value type,
// dangling or ambiguous reference, missing template or asset, repeated key, bad JSON) with
// SceneFileError naming the file, the object path and the field; nothing half-loaded stays.

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class GameObject;
class Scene;
class World;

class SceneFiles {
public:
    // Registers the engine's own types and installs the scene-file loader on the world.
    static void Install(World& world);

    // The installed loader: builds the scene file at path into scene, which must be the scene the
    // World is loading (World::CreationScene()). Throws SceneFileError.
    static void Load(Scene& scene, const std::string& path);
    // Builds scene-file text into World::CreationScene() and wakes it (tests, tools); label names
    // the file in messages. Throws SceneFileError, leaving nothing of the text behind.
    static std::vector<GameObject*> LoadText(std::string_view text, const std::string& label);
    // The root of a template of the current world, loaded on first use. Throws SceneFileError.
    static GameObject* LoadTemplate(std::string_view path);

    // Scene-file and template-file text for a scene or an object tree (see SceneWriter).
    static std::string SaveScene(const Scene& scene);
    static std::string SaveTemplate(const GameObject& root);
    // Writes text to a file as the preference store does (AtomicFile: a temporary file unique to
    // the process, synced, renamed over the file, the folder synced), so a failed save or a crash
    // keeps the old file whole. False with the reason in error.
    static bool WriteFile(const std::string& file, const std::string& text, std::string* error = nullptr);
};

}  // namespace Engine
