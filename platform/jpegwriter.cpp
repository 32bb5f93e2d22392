#include "platform/jpegwriter.h"

#include <csetjmp>
#include <cstdio>
#include <stdexcept>

// libjpeg's header needs FILE and size_t declared first.
#include <jpeglib.h>

#include "network/canvas.h"

namespace gravlin {

namespace {

// libjpeg's own error exit ends the process; this one jumps back to the writer instead.
struct jumperror {
    jpeg_error_mgr manager;
    std::jmp_buf back;
};

void jumpback(j_common_ptr cinfo) {
    std::longjmp(reinterpret_cast<jumperror*>(cinfo->err)->back, 1);
}

// Plain C state only between setjmp and longjmp, so that the jump skips no destructor. False
// when libjpeg reported an error.
bool compress(std::FILE* file, int32_t width, int32_t height, const uint8_t* rgb,
              std::size_t stride, int32_t quality) {
    jpeg_compress_struct cinfo;
    jumperror error;
    cinfo.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = jumpback;
    if (setjmp(error.back)) {
        jpeg_destroy_compress(&cinfo);
        return false;
    }
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, file);
    cinfo.image_width = static_cast<JDIMENSION>(width);
    cinfo.image_height = static_cast<JDIMENSION>(height);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(rgb + stride * cinfo.next_scanline);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return true;
}

}  // namespace

void writejpeg(const std::string& filename, int32_t width, int32_t height, const uint8_t* rgb,
               std::size_t stride, int32_t quality) {
    std::FILE* file = std::fopen(filename.c_str(), "wb");
    if (file == nullptr) throw std::runtime_error(unabletowrite(filename));
    bool written = compress(file, width, height, rgb, stride, quality);
    written = std::fflush(file) == 0 && written;
    written = std::fclose(file) == 0 && written;
    if (!written) {
        std::remove(filename.c_str());
        throw std::runtime_error(unabletowrite(filename));
    }
}

}  // namespace gravlin
