/*
 * Loads a currency from the scene, initialises it before sharing it with the button, then pays it
 * income as frames pass.
 */
#include "helper/idle/IdleExample.h"

#include "platform/data/Reflector.h"
#include "platform/time/Time.h"

void IdleExample::Fields(Engine::Reflector& r) {
    r.Field("_gold", *_gold);
    r.Field("_idleButton", _idleButton);
}

void IdleExample::Start() {
    _gold->Init();
    if (SimpleIdleButton* button = _idleButton.Get()) button->SetGCD(_gold);
}

void IdleExample::Update() {
    _timer += Engine::Time::DeltaTime();
    if (_timer >= 1) {
        // A timer of 1.25 still pays for 1 second.
        _gold->Product(1);
        _timer = 0;
    }
}
