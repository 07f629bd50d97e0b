#pragma once
// TextAsset: a text resource under assets/ as an asset, so that components can hold one in a field
// ("texts/credits" -> assets/texts/credits.txt). Registered by RegisterEngineComponents.

#include <string>

#include "platform/data/Asset.h"

namespace Engine {

class TextAsset final : public Asset {
public:
    TextAsset(std::string path, std::string text) : Asset(std::move(path)), text_(std::move(text)) {}
    ~TextAsset() override;

    const std::string& Text() const { return text_; }

private:
    std::string text_;
};

}  // namespace Engine
