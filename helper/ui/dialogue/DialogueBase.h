// DialogueBase: what the kit's two speech panels share: the message label, typing the message out
// letter by letter, the player's reaction, and showing and hiding as timed routines that a game's
// own routine waits for (through DialogueManager).
//
// Shows and hides may overlap: a Show started while a Hide is still shrinking the panel wins, and
// the Hide then leaves the panel as the Show made it.
#pragma once

#include <string>

#include "platform/core/Ref.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "platform/ui/Text.h"

namespace Bramble::Helper::UI::Dialogue {

class DialogueBase : public Engine::Component {
public:
    // "_contentText", "_letterDelayFrame", "_showDuration".
    void Fields(Engine::Reflector& r) override;

    void SetContentText(std::string text);
    void SetContentFontSize(int fontSize);
    // The editor fields, for panels built in code.
    void SetContentLabel(Engine::Text* label) { _contentText = label; }
    void SetLetterDelayFrame(int frames) { _letterDelayFrame = frames; }
    void SetShowDuration(float seconds) { _showDuration = seconds; }

    // Forgets the player's reaction.
    virtual void DialogueReset();
    // Types the label's text out again from an empty label, one character (code point) at a time,
    // waiting `_letterDelayFrame` frame ends after each; a type-out still running stops first.
    virtual void AnimateContentText();
    // Ends one frame after the player has reacted (at once plus that frame when they already have).
    virtual Engine::Routine WaitForInteract();
    // Grows the panel in; ends when it is fully shown.
    virtual Engine::Routine Show() = 0;
    // Shrinks the panel out and deactivates it; ends when it is hidden.
    virtual Engine::Routine Hide() = 0;

    bool Interacted() const { return _interacted; }
    bool IsTyping() const { return _animateContentTextCo.IsRunning(); }
    float ShowDuration() const { return _showDuration; }
    Engine::Text* ContentText() const { return _contentText.Get(); }

protected:
    // Every Show and Hide takes a number when it begins; one that finds, after its tween, that a
    // later one has begun leaves the panel to that one.
    int BeginTransition() { return ++_transitions; }
    bool IsLatest(int transition) const { return transition == _transitions; }

    Engine::Ref<Engine::Text> _contentText;
    int _letterDelayFrame = 1;
    float _showDuration = 0.3f;
    bool _interacted = false;

private:
    Engine::Routine TypeOut();

    Engine::RoutineHandle _animateContentTextCo;
    int _transitions = 0;
};

}  // namespace Bramble::Helper::UI::Dialogue
