// RGBA images on the CPU: reading and writing PNG files (stb_image, stb_image_write), and
// comparing two renderings within a tolerance, as the screenshot tests do.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace bench::render {

struct Image8 {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;  // RGBA, rows top to bottom
};

bool ReadPng(const std::string& path, Image8& out, std::string& error);
bool WritePng(const std::string& path, const Image8& image, std::string& error);

struct ImageDifference {
    bool sameSize = false;
    double meanAbsolute = 0.0;  // mean over every channel of every pixel, 0..255
    double differingShare = 0.0;  // share of pixels with a channel off by more than the threshold
};
ImageDifference Compare(const Image8& a, const Image8& b, int threshold);

// Flips rows, as glReadPixels gives them bottom to top.
void FlipRows(Image8& image);

}  // namespace bench::render
