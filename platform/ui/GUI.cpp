/*
 * Collects overlay labels in one process-wide list: Label appends a copy of the text, Labels
 * exposes the list itself, and BeginFrame empties it, ending references to its elements.
 */
#include "platform/ui/GUI.h"

namespace Engine {

namespace {

std::vector<GUI::LabelCommand>& List() {
    static std::vector<GUI::LabelCommand> list;
    return list;
}

}  // namespace

void GUI::Label(Rect position, std::string_view text) {
    Label(position, text, GUIStyle{});
}

void GUI::Label(Rect position, std::string_view text, const GUIStyle& style) {
    List().push_back({position, std::string(text), style});
}

const std::vector<GUI::LabelCommand>& GUI::Labels() {
    return List();
}

void GUI::BeginFrame() {
    List().clear();
}

}  // namespace Engine
