// The PNG files of resources/images/, compiled in by a build step.
#pragma once

#include <cstddef>

struct EmbeddedImage {
    const char* fileName;  // base name of the PNG in resources/images/
    const unsigned char* data;
    std::size_t size;
};

extern const EmbeddedImage kEmbeddedImages[];
extern const std::size_t kEmbeddedImageCount;
