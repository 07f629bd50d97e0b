#pragma once
// The drawing folder's registration for scene files: its component types (cameras, lights,
// renderers, particle systems) and loaders for its assets:
//   Texture2D / Texture  "sprites/hand"       -> assets/sprites/hand.png
//   Sprite               "sprites/panel"      -> the PNG as one sprite; an optional
//                                               assets/sprites/panel.json gives "border"
//                                               [left, bottom, right, top], "pivot", "pixelsPerUnit"
//   Material             "materials/bead"     -> assets/materials/bead.json: "shader" (Lit, Unlit),
//                                               "color", "mainTexture", "offset", "scale", "blend"
//                                               (Auto, Opaque, Transparent), "renderQueue"
//   Mesh                 "primitives/Sphere"  -> the shared procedural shape
//                        "meshes/face"        -> assets/meshes/face.json: "vertices", "triangles",
//                                               optional "normals", "uv" and "blendShapes"
//                                               [{"name", "deltas"}]
// Calling it again is harmless.

namespace Engine {

void RegisterRenderComponents();

}  // namespace Engine
