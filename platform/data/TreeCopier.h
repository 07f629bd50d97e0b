#pragma once
// TreeCopier: copies an object tree (Instantiate, and the loader placing template instances).
// Objects keep their names, tags, layers, active flags and local poses; every component is made
// anew and its fields copied through its field list. References that point into the copied tree
// are re-pointed to the copies; references to anything outside (other objects, templates, assets)
// are kept. The copy is made without waking: Instantiate wraps it in a World::ConstructionScope so
// that Awake and OnEnable run only once everything is copied.
//
// The copy's root keeps the original's name (no suffix): lookups by name find copies as they find
// the template's own objects, and callers that want another name set it.

namespace Engine {

class GameObject;
class Transform;

class TreeCopier {
public:
    // Copies original under parent (nullptr: a root of World::CreationScene()). With
    // worldPositionStays the copy's root takes the original's world pose, else its local pose.
    static GameObject* Copy(const GameObject& original, Transform* parent, bool worldPositionStays);
};

}  // namespace Engine
