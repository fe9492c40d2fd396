// PNG files and image comparison. The browser build has no file system, so it neither reads
// nor writes PNG files and leaves the image libraries out.
#include "render/image_io.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#ifndef __EMSCRIPTEN__
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>
#endif

namespace bench::render {

bool ReadPng(const std::string& path, Image8& out, std::string& error) {
#ifdef __EMSCRIPTEN__
    error = "pictures are not read from files in the browser: " + path;
    (void)out;
    return false;
#else
    int w = 0, h = 0, channels = 0;
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (!data) {
        error = "cannot read " + path + ": " + (stbi_failure_reason() ? stbi_failure_reason() : "unknown error");
        return false;
    }
    out.width = w;
    out.height = h;
    out.pixels.assign(data, data + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    stbi_image_free(data);
    return true;
#endif
}

bool WritePng(const std::string& path, const Image8& image, std::string& error) {
#ifdef __EMSCRIPTEN__
    error = "PNG files are not written in the browser: " + path;
    (void)image;
    return false;
#else
    if (image.width <= 0 || image.height <= 0 || image.pixels.size() < static_cast<size_t>(image.width * image.height * 4)) {
        error = "empty image for " + path;
        return false;
    }
    if (!stbi_write_png(path.c_str(), image.width, image.height, 4, image.pixels.data(), image.width * 4)) {
        error = "cannot write " + path;
        return false;
    }
    return true;
#endif
}

ImageDifference Compare(const Image8& a, const Image8& b, int threshold) {
    ImageDifference d;
    d.sameSize = a.width == b.width && a.height == b.height && a.pixels.size() == b.pixels.size();
    if (!d.sameSize || a.pixels.empty()) return d;
    const size_t pixels = a.pixels.size() / 4;
    double sum = 0.0;
    size_t differing = 0;
    for (size_t p = 0; p < pixels; ++p) {
        int worst = 0;
        for (size_t c = 0; c < 4; ++c) {
            int diff = std::abs(static_cast<int>(a.pixels[p * 4 + c]) - static_cast<int>(b.pixels[p * 4 + c]));
            sum += diff;
            worst = std::max(worst, diff);
        }
        if (worst > threshold) ++differing;
    }
    d.meanAbsolute = sum / static_cast<double>(a.pixels.size());
    d.differingShare = static_cast<double>(differing) / static_cast<double>(pixels);
    return d;
}

void FlipRows(Image8& image) {
    const size_t row = static_cast<size_t>(image.width) * 4;
    std::vector<uint8_t> swap(row);
    for (int y = 0; y < image.height / 2; ++y) {
        uint8_t* top = &image.pixels[static_cast<size_t>(y) * row];
        uint8_t* bottom = &image.pixels[static_cast<size_t>(image.height - 1 - y) * row];
        std::memcpy(swap.data(), top, row);
        std::memcpy(top, bottom, row);
        std::memcpy(bottom, swap.data(), row);
    }
}

}  // namespace bench::render
