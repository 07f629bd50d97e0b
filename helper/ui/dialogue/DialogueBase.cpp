#include "helper/ui/dialogue/DialogueBase.h"

#include "platform/data/Reflector.h"

namespace Bramble::Helper::UI::Dialogue {

namespace {

// Bytes of the UTF-8 sequence that starts with `lead`; a stray continuation byte counts as one, so
// a malformed text still advances.
size_t SequenceLength(unsigned char lead) {
    if (lead >= 0xF0 && lead <= 0xF7) return 4;
    if (lead >= 0xE0) return lead <= 0xEF ? 3 : 1;
    if (lead >= 0xC0) return 2;
    return 1;
}

}  // namespace

void DialogueBase::Fields(Engine::Reflector& r) {
    r.Field("_contentText", _contentText);
    r.Field("_letterDelayFrame", _letterDelayFrame);
    r.Field("_showDuration", _showDuration);
}

void DialogueBase::SetContentText(std::string text) {
    if (Engine::Text* label = _contentText.Get()) label->SetText(std::move(text));
}

void DialogueBase::SetContentFontSize(int fontSize) {
    if (Engine::Text* label = _contentText.Get()) label->SetFontSize(fontSize);
}

void DialogueBase::DialogueReset() {
    _interacted = false;
}

Engine::Routine DialogueBase::WaitForInteract() {
    while (!_interacted)
        co_await Engine::NextFrame();
    co_await Engine::NextFrame();
}

void DialogueBase::AnimateContentText() {
    if (_animateContentTextCo.IsRunning()) StopRoutine(_animateContentTextCo);
    _animateContentTextCo = StartRoutine(TypeOut());
}

Engine::Routine DialogueBase::TypeOut() {
    Engine::Text* label = _contentText.Get();
    if (!label) co_return;
    const std::string full = label->GetText();
    if (_letterDelayFrame <= 0) co_return;  // the whole text stays as it is
    label->SetText("");
    std::string shown;
    shown.reserve(full.size());
    for (size_t i = 0; i < full.size();) {
        // Whole characters only: a Turkish ş is two bytes, and half of it is no letter at all.
        const size_t n = std::min(SequenceLength(static_cast<unsigned char>(full[i])), full.size() - i);
        shown.append(full, i, n);
        i += n;
        if (!(label = _contentText.Get())) co_return;
        label->SetText(shown);
        for (int f = 0; f < _letterDelayFrame; ++f)
            co_await Engine::WaitForEndOfFrame();
    }
}

}  // namespace Bramble::Helper::UI::Dialogue
