// LocalizedComponent: the base of components that show a text of the current language and follow
// every change of it: they register with LocalizationManager on their first frame and leave it
// when destroyed. What they show (a label, a sprite, a sound) is the subclass's.
#pragma once

#include <string>

#include "localization/LocalizedType.h"
#include "platform/core/Event.h"
#include "platform/scene/Component.h"

class LocalizedComponent : public Engine::Component {
public:
    // "localizedType", "localizedCode", "specificColumnName", "localizedColumnName".
    void Fields(Engine::Reflector& r) override;

    // The subclass's set-up; it calls ListenForLanguageChanges once it can show its content.
    void Start() override = 0;
    // Shows the content for the current language.
    virtual void UpdateContent() = 0;
    void OnDestroy() override;

    const std::string& LocalizedCode() const { return localizedCode; }
    void SetLocalizedCode(std::string code) { localizedCode = std::move(code); }

protected:
    // Adds UpdateContent to the manager's change event (once).
    void ListenForLanguageChanges();

    LocalizedType localizedType = LocalizedType::UI;
    std::string localizedCode;
    bool specificColumnName = false;
    std::string localizedColumnName = "CONTENT";

private:
    Engine::ListenerId onChangeAction = 0;
};
