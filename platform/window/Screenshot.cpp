/*
 * Takes the pixels the drawing module reads back, packs them into an RGB picture, encodes that as
 * PNG in memory and only then opens the file.
 */
#include "platform/window/Screenshot.h"

#include <cstdio>
#include <vector>

#include "platform/render/RenderModule.h"
#include "platform/render/Texture2D.h"

namespace Engine {

bool Screenshot::Write(RenderModule& module, const std::string& path, std::string* error) {
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    module.ReadScreen(rgba, w, h);
    if (w <= 0 || h <= 0 || rgba.empty()) {
        if (error) *error = "there is no drawn screen to write";
        return false;
    }
    Texture2D picture(w, h, TextureFormat::RGB24, false);
    auto& dst = picture.MutableRawData();
    // Drops the alpha byte: pixel 1 moves from bytes 4 to 6 of the RGBA data to bytes 3 to 5 of
    // the picture.
    for (size_t i = 0, n = size_t(w) * size_t(h); i < n; ++i) {
        dst[i * 3 + 0] = rgba[i * 4 + 0];
        dst[i * 3 + 1] = rgba[i * 4 + 1];
        dst[i * 3 + 2] = rgba[i * 4 + 2];
    }
    std::vector<uint8_t> png = picture.EncodeToPNG();
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        if (error) *error = "cannot write the screenshot \"" + path + "\"";
        return false;
    }
    bool ok = std::fwrite(png.data(), 1, png.size(), f) == png.size();
    // fclose stands first in the test so that it runs even after a short write; it also reports a
    // failure to flush the last buffered bytes.
    ok = std::fclose(f) == 0 && ok;
    if (!ok && error) *error = "writing the screenshot \"" + path + "\" failed";
    return ok;
}

}  // namespace Engine
