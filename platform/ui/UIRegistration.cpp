/*
 * Registers the UI's component types by name, installs the canvas pass and adds a loader that
 * turns a font path without extension into a Font. LoadFont looks under the resources root first,
 * then falls back to the default font or the system's DejaVu folder, and gives what it finds to
 * the AssetDatabase.
 */
#include "platform/ui/UIRegistration.h"

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/data/AssetDatabase.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/render/UiPass.h"
#include "platform/system/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasPass.h"
#include "platform/ui/CanvasRenderer.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Font.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace Engine {

namespace {

// Where the system keeps the DejaVu family, which the game's fonts come from when assets/fonts does
// not hold a copy ("fonts/DejaVuSans-Bold" is the system's DejaVuSans-Bold.ttf).
constexpr const char* kSystemDejaVu = "/usr/share/fonts/truetype/dejavu/";

// A path with no file behind it gives nullptr, while a file that exists but fails to load throws
// with the loader's message.
Font* LoadFont(const std::string& path) {
    std::string file = Resources::Root() + "/" + path + ".ttf";
    std::error_code ec;
    // Passing ec makes a failed lookup return false instead of throwing.
    if (!std::filesystem::is_regular_file(file, ec)) {
        if (path == "fonts/DejaVuSans") {
            Font* f = Font::Default();
            // The default font is shared, so a path it already has is left alone.
            if (f->Path().empty()) f->SetPath(path);
            return AssetDatabase::Add(f);
        }
        std::string name = std::filesystem::path(path).filename().string();
        // rfind at position 0 is a prefix test: only DejaVu names may come from the system folder.
        if (path.rfind("fonts/DejaVu", 0) != 0 || name.find('/') != std::string::npos) return nullptr;
        file = kSystemDejaVu + name + ".ttf";
        if (!std::filesystem::is_regular_file(file, ec)) return nullptr;
    }
    std::string error;
    auto f = Font::LoadFromFile(file, &error);
    if (!f) throw std::runtime_error(error);
    // The font carries the path that was asked for, not the file it was read from, so its name is
    // the same whichever folder supplied it.
    f->SetPath(path);
    return AssetDatabase::Keep(std::move(f));
}

}  // namespace

void RegisterUIComponents() {
    ComponentRegistry::Register<RectTransform>("RectTransform");
    ComponentRegistry::Register<Canvas>("Canvas");
    ComponentRegistry::Register<CanvasScaler>("CanvasScaler");
    ComponentRegistry::Register<CanvasRenderer>("CanvasRenderer");
    ComponentRegistry::Register<GraphicRaycaster>("GraphicRaycaster");
    ComponentRegistry::Register<Image>("Image").Method("SetFillAmount", &Image::SetFillAmount);
    ComponentRegistry::Register<RawImage>("RawImage");
    ComponentRegistry::Register<Text>("Text").Method("SetText", &Text::SetText);
    ComponentRegistry::Register<Button>("Button").Method("Click", &Button::Click);
    ComponentRegistry::Register<Joystick>("Joystick");
    ComponentRegistry::Register<VerticalLayoutGroup>("VerticalLayoutGroup");
    ComponentRegistry::Register<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    UiPass::Install(&CanvasPass::Instance());
    // Keeps a second call from registering the font loader again.
    if (!AssetDatabase::HasLoader(typeid(Font)))
        AssetDatabase::RegisterLoader<Font>("Font",
                                            [](const std::string& p) -> Asset* { return LoadFont(p); });
}

}  // namespace Engine
