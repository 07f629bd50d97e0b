/*
 * Keeps an image as tightly packed bytes, bottom row first, and converts between those bytes,
 * Color values and image files. Decoding and PNG writing go through stb, whose rows run top down,
 * so both directions flip. SetPixel, SetPixels, Fill and ReadPixels change memory only; the
 * version moves when Apply is called, so many edits can share one upload. LoadImage moves it
 * itself.
 */
#include "platform/render/Texture2D.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/core/Log.h"
#include "platform/math/Mathf.h"
#include "platform/render/RenderModule.h"
#include "platform/render/RenderTexture.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_FAILURE_USERMSG
#include <stb/stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace Engine {

namespace {

// Clamps to 0..1 and rounds to nearest: 0.5 becomes 127.5, plus 0.5 is 128. Without the added half
// the cast would cut it to 127.
uint8_t ToByte(float v) {
    return uint8_t(Mathf::Clamp01(v) * 255.0f + 0.5f);
}

}  // namespace

// The buffer is sized from width_ and height_, which the base has already raised to at least 1,
// not from the raw arguments. Channels() reads format_, so format_ must stay declared before
// data_.
Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipChain)
    : Texture(width, height),
      format_(format),
      mipChain_(mipChain),
      data_(size_t(width_) * size_t(height_) * size_t(Channels()), 0) {
    // Zero bytes are already Color::clear() in RGBA32 and black in RGB24: a font atlas at the start
    // of a run need not be painted clear a pixel at a time.
}

std::unique_ptr<Texture2D> Texture2D::LoadFromFile(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot open image file \"" + path + "\"";
        return nullptr;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A 1 by 1 placeholder; LoadImage replaces its size, format and pixels.
    auto tex = std::make_unique<Texture2D>(1, 1);
    std::string why;
    if (!tex->LoadImage(bytes.data(), bytes.size(), &why)) {
        if (error) *error = "image file \"" + path + "\": " + why;
        return nullptr;
    }
    // The name is the file name without folder and last extension: "ui/icon.big.png" gives
    // "icon.big".
    auto slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (auto dot = name.rfind('.'); dot != std::string::npos) name.erase(dot);
    tex->SetName(name);
    return tex;
}

bool Texture2D::LoadImage(const uint8_t* data, size_t size, std::string* error) {
    int w = 0, h = 0, comp = 0;
    // stb takes the length as an int, so anything larger is refused before the cast below.
    if (!data || size == 0 || size > size_t(INT32_MAX)) {
        if (error) *error = "no image data";
        return false;
    }
    stbi_set_flip_vertically_on_load_thread(1);  // our rows go bottom up
    // The final 4 makes stb deliver RGBA whatever the file holds; comp only reports the file's own
    // channel count. That is why the format becomes RGBA32 even for a texture created as RGB24.
    stbi_uc* px = stbi_load_from_memory(data, int(size), &w, &h, &comp, 4);
    if (!px) {
        if (error) *error = std::string("not a readable image (") + stbi_failure_reason() + ")";
        return false;
    }
    // Members change only from here on, after decoding has succeeded, so a failed load leaves the
    // old picture intact.
    width_ = w;
    height_ = h;
    format_ = TextureFormat::RGBA32;
    data_.assign(px, px + size_t(w) * size_t(h) * 4);
    stbi_image_free(px);
    Bump();
    return true;
}

// For a 2 by 3 RGBA picture, writing starts at byte 16, the top row, and steps back 8 bytes a row.
std::vector<uint8_t> Texture2D::EncodeToPNG() const {
    std::vector<uint8_t> out;
    const int ch = Channels();
    // PNG rows go top down; ours bottom up: write from the last row with a negative stride.
    const uint8_t* last = data_.data() + size_t(height_ - 1) * size_t(width_) * size_t(ch);
    // stb may call the writer several times, so each piece is appended to the output.
    stbi_write_png_to_func(
        [](void* ctx, void* d, int n) {
            auto* v = static_cast<std::vector<uint8_t>*>(ctx);
            v->insert(v->end(), static_cast<uint8_t*>(d), static_cast<uint8_t*>(d) + n);
        },
        &out, width_, height_, ch, last, -width_ * ch);
    return out;
}

Color Texture2D::GetPixel(int x, int y) const {
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    const int ch = Channels();
    const uint8_t* p = data_.data() + (size_t(y) * size_t(width_) + size_t(x)) * size_t(ch);
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, ch == 4 ? p[3] / 255.0f : 1.0f};
}

void Texture2D::SetPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    const int ch = Channels();
    uint8_t* p = data_.data() + (size_t(y) * size_t(width_) + size_t(x)) * size_t(ch);
    p[0] = ToByte(c.r);
    p[1] = ToByte(c.g);
    p[2] = ToByte(c.b);
    if (ch == 4) p[3] = ToByte(c.a);
}

// Pixel centres lie at half coordinates, hence the 0.5 shift. At width 4, u = 0.5 gives fx = 1.5,
// so pixels 1 and 2 are mixed equally. Neighbours beyond an edge are clamped by GetPixel, which
// repeats the border pixel.
Color Texture2D::GetPixelBilinear(float u, float v) const {
    float fx = u * float(width_) - 0.5f, fy = v * float(height_) - 0.5f;
    // floor, not a plain cast, because fx can be negative near the left edge: -0.25 must give -1
    // with a fraction of 0.75.
    int x0 = int(std::floor(fx)), y0 = int(std::floor(fy));
    float tx = fx - float(x0), ty = fy - float(y0);
    Color a = Color::LerpUnclamped(GetPixel(x0, y0), GetPixel(x0 + 1, y0), tx);
    Color b = Color::LerpUnclamped(GetPixel(x0, y0 + 1), GetPixel(x0 + 1, y0 + 1), tx);
    return Color::LerpUnclamped(a, b, ty);
}

std::vector<Color> Texture2D::GetPixels() const {
    std::vector<Color> out;
    out.reserve(size_t(width_) * size_t(height_));
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            out.push_back(GetPixel(x, y));
    return out;
}

bool Texture2D::SetPixels(const std::vector<Color>& colors) {
    if (colors.size() != size_t(width_) * size_t(height_)) {
        Log::Error("Texture2D \"" + Name() + "\": SetPixels got " + std::to_string(colors.size()) +
                   " colours for " + std::to_string(width_) + " x " + std::to_string(height_) + " pixels");
        return false;
    }
    size_t i = 0;
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            SetPixel(x, y, colors[i++]);
    return true;
}

void Texture2D::Fill(Color c) {
    const size_t ch = size_t(Channels());
    // All four bytes are prepared, but only ch of them are copied, so RGB24 drops the alpha.
    const uint8_t pixel[4] = {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
    for (size_t i = 0; i + ch <= data_.size(); i += ch)
        std::copy(pixel, pixel + ch, data_.begin() + std::ptrdiff_t(i));
}

// The source is always RGBA while this texture may have three channels, so the two offsets use
// different pixel sizes. The result reaches the GPU only after Apply.
void Texture2D::ReadPixels(Rect source, int destX, int destY) {
    RenderTexture* rt = RenderTexture::Active();
    std::vector<uint8_t> screen;
    const std::vector<uint8_t>* src = nullptr;
    int sw = 0, sh = 0;
    RenderModule* module = RenderModule::Find();
    if (rt) {
        // Brings the CPU copy up to date before it is read; with no module, whatever it already
        // holds is used.
        if (module) module->ReadBack(*rt);
        src = &rt->CpuPixels();
        sw = rt->Width();
        sh = rt->Height();
    } else {
        if (module) module->ReadScreen(screen, sw, sh);
        src = &screen;
    }
    // Nothing to copy, as when no module filled the screen buffer; the texture keeps its pixels.
    if (!src || src->empty()) return;
    const int ch = Channels();
    const int x0 = int(source.x), y0 = int(source.y), w = int(source.width), h = int(source.height);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int sx = x0 + x, sy = y0 + y, dx = destX + x, dy = destY + y;
            // Checked for each pixel, so a rectangle partly outside either picture still copies
            // the part that overlaps.
            if (sx < 0 || sy < 0 || sx >= sw || sy >= sh || dx < 0 || dy < 0 || dx >= width_ || dy >= height_)
                continue;
            const uint8_t* s = src->data() + (size_t(sy) * size_t(sw) + size_t(sx)) * 4;
            uint8_t* d = data_.data() + (size_t(dy) * size_t(width_) + size_t(dx)) * size_t(ch);
            std::memcpy(d, s, size_t(ch));
        }
}

}  // namespace Engine
