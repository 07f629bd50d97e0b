/*
 * Ties each behaviour class to the type name that scene files use for it, and makes chosen methods
 * of some classes reachable by name. A Method call is chained to the Register call before it, so
 * it belongs to that type. Fields are not listed here, as the components name those in their own
 * Fields.
 */
#include "helper/world/HelperWorldRegistration.h"

#include "helper/world/BermudaRope.h"
#include "helper/world/BounceAnimation.h"
#include "helper/world/BulletBase.h"
#include "helper/world/CameraFovByScreenShape.h"
#include "helper/world/ColliderButton.h"
#include "helper/world/ColliderNotifier.h"
#include "helper/world/CollisionParticle.h"
#include "helper/world/DestructibleObject.h"
#include "helper/world/DragNotifier.h"
#include "helper/world/LineOnPlane.h"
#include "helper/world/LinearLoopSpawner.h"
#include "helper/world/LookAtEuler.h"
#include "helper/world/MaterialTiler.h"
#include "helper/world/MouseOnPlane.h"
#include "helper/world/OffsetChanger.h"
#include "helper/world/PlayerSwerve.h"
#include "helper/world/PositionClamper.h"
#include "helper/world/RandomBlinkFadeLight.h"
#include "helper/world/RotationFreezer.h"
#include "helper/world/Rotator.h"
#include "helper/world/RunnerCharacter.h"
#include "helper/world/RunnerInput.h"
#include "helper/world/ScaleAnimationLoop.h"
#include "helper/world/SimpleMoveLoop1D.h"
#include "helper/world/TPSCamera.h"
#include "helper/world/TPSCharacter.h"
#include "helper/world/TouchPlane.h"
#include "helper/world/TransformFollower.h"
#include "platform/data/ComponentRegistry.h"

namespace Bramble::Helper::World {

// The name strings are independent of the C++ class names: a class can be renamed freely, but a
// changed string no longer matches the files that use the old one.
void RegisterHelperWorldComponents() {
    using Engine::ComponentRegistry;
    // Motion and effect behaviours.
    ComponentRegistry::Register<Rotator>("Rotator");
    ComponentRegistry::Register<ScaleAnimationLoop>("ScaleAnimationLoop")
        .Method("StartAnimation", &ScaleAnimationLoop::StartAnimation)
        .Method("StopAnimation", &ScaleAnimationLoop::StopAnimation);
    ComponentRegistry::Register<SimpleMoveLoop1D>("SimpleMoveLoop1D");
    ComponentRegistry::Register<BounceAnimation>("BounceAnimation");
    ComponentRegistry::Register<TransformFollower>("TransformFollower");
    ComponentRegistry::Register<RotationFreezer>("RotationFreezer");
    ComponentRegistry::Register<LookAtEuler>("LookAtEuler");
    ComponentRegistry::Register<PositionClamper>("PositionClamper")
        .Method("SetActive", &PositionClamper::SetActive);
    // OffsetChanger and MaterialTiler both set the main texture offset of their object's renderer
    // every frame. With both on one object, the one updated last in the frame wins.
    ComponentRegistry::Register<OffsetChanger>("OffsetChanger");
    ComponentRegistry::Register<MaterialTiler>("MaterialTiler");
    ComponentRegistry::Register<RandomBlinkFadeLight>("RandomBlinkFadeLight");
    ComponentRegistry::Register<CameraFOVAspectRatio>("CameraFOVAspectRatio");
    // Spawn is not offered by name, since the row is laid from Awake.
    ComponentRegistry::Register<LinearLoopSpawner>("LinearLoopSpawner");
    ComponentRegistry::Register<BermudaRope>("BermudaRope");
    ComponentRegistry::Register<CollisionParticle>("CollisionParticle");
    // Destruct may be tied to several triggers: after the first break it returns at once and
    // OnDestructed is not raised again.
    ComponentRegistry::Register<DestructibleObject>("DestructibleObject")
        .Method("Destruct", &DestructibleObject::Destruct);
    ComponentRegistry::Register<BulletBase>("BulletBase");

    // Pointer input on planes and colliders.
    ComponentRegistry::Register<TouchPlane>("TouchPlane").Method("SetActive", &TouchPlane::SetActive);
    // Switching a MouseOnPlane off also stops a LineOnPlane that listens to it, because the line
    // takes its points from OnMouseUpdate.
    ComponentRegistry::Register<MouseOnPlane>("MouseOnPlane").Method("SetActive", &MouseOnPlane::SetActive);
    // A LineOnPlane starts with _activated false, so it draws nothing until SetActive or the field
    // turns it on. Clear works in either state and lets a full line grow again.
    ComponentRegistry::Register<LineOnPlane>("LineOnPlane")
        .Method("SetActive", &LineOnPlane::SetActive)
        .Method("Clear", &LineOnPlane::Clear);
    // A new threshold applies from the next Update, even in the middle of a drag.
    ComponentRegistry::Register<DragNotifier>("DragNotifier")
        .Method("SetThresholdMagnitude", &DragNotifier::SetThresholdMagnitude);
    ComponentRegistry::Register<ColliderNotifier>("ColliderNotifier");
    ComponentRegistry::Register<ColliderButton>("ColliderButton");

    // Character controllers.
    ComponentRegistry::Register<TPS::TPSCamera>("TPSCamera")
        .Method("UpdateOffset", &TPS::TPSCamera::UpdateOffset)
        .Method("SetActive", &TPS::TPSCamera::SetActive);
    // The registered names leave out the TPS and Runner namespaces, so classes with the same short
    // name in two namespaces would need different strings here.
    ComponentRegistry::Register<TPS::TPSCharacter>("TPSCharacter");
    ComponentRegistry::Register<Runner::RunnerCharacter>("RunnerCharacter")
        .Method("Stop", &Runner::RunnerCharacter::Stop);
    ComponentRegistry::Register<Runner::RunnerInput>("RunnerInput")
        .Method("SetEnabled", &Runner::RunnerInput::SetEnabled);
    ComponentRegistry::Register<Runner::PlayerSwerve>("PlayerSwerve");
}

}  // namespace Bramble::Helper::World
