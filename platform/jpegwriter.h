// JPEG files through libjpeg: baseline, full colour, the encoder's defaults at a given quality.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace gravlin {

// Writes width x height pixels as a baseline JPEG file of quality 1-100 (libjpeg's defaults
// otherwise: 4:2:0 colour, no progression, no optimisation). rgb points at the top row; each
// row holds width red, green, blue byte triples and rows lie stride bytes apart. When the file
// cannot be made or written, or the encoder fails, no file is left behind and
// std::runtime_error "Unable to write file " + filename is raised; the process never ends.
void writejpeg(const std::string& filename, int32_t width, int32_t height, const uint8_t* rgb,
               std::size_t stride, int32_t quality);

}  // namespace gravlin
