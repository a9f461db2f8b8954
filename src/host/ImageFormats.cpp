#include "host/Image.h"

#include "host/Services.h"

#include <algorithm>
#include <array>
#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>
#include <png.h>

#include <jerror.h>

namespace duzeva::host {

namespace {

constexpr std::string_view PNG_SIGNATURE = "\x89PNG\r\n\x1A\n";
constexpr std::string_view JPEG_SIGNATURE = "\xFF\xD8\xFF";

/// Owns libpng's state for one image.
struct PngImage : png_image {
    PngImage() : png_image{.version = PNG_IMAGE_VERSION} {}
    ~PngImage() { png_image_free(this); }

    void check(int succeeded) const {
        if (!succeeded) {
            throw HostError(std::string("Bad PNG image: ") + message);
        }
    }
};

Image decodePng(ByteView file) {
    PngImage png;
    png.check(png_image_begin_read_from_memory(&png, file.data(), file.size()));
    // libpng stops reading at the last pixel, so it would miss a cut behind it.
    if (viewAsText(file).rfind("IEND") == std::string_view::npos) {
        throw HostError("Bad PNG image: the file is cut short");
    }
    Image image(static_cast<int>(png.width), static_cast<int>(png.height));
    png.format = PNG_FORMAT_RGBA;
    png.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
    png.check(png_image_finish_read(&png, nullptr, image.pixels().data(), 0, nullptr));
    return image;
}

/// libjpeg reports errors by a long jump, so the steps that call it hold nothing that has a destructor.
class JpegDecoder {
public:
    JpegDecoder() {
        _jpeg.err = jpeg_std_error(&_errors);
        _jpeg.client_data = this;
        _errors.error_exit = fail;
        _errors.emit_message = onMessage;
    }

    ~JpegDecoder() { jpeg_destroy_decompress(&_jpeg); }

    Image decode(ByteView file) {
        check(readHeader(file));
        Image image(static_cast<int>(_jpeg.image_width), static_cast<int>(_jpeg.image_height));
        check(readPixels(image.pixels().data()));
        return image;
    }

private:
    [[noreturn]] static void fail(j_common_ptr jpeg) {
        auto* decoder = static_cast<JpegDecoder*>(jpeg->client_data);
        jpeg->err->format_message(jpeg, decoder->_message.data());
        std::longjmp(decoder->_escape, 1);
    }

    /// Missing data is only a warning to libjpeg, which would fill the rest with grey.
    static void onMessage(j_common_ptr jpeg, int level) {
        if (level < 0 && (jpeg->err->msg_code == JWRN_JPEG_EOF || jpeg->err->msg_code == JWRN_HIT_MARKER)) {
            fail(jpeg);
        }
    }

    bool readHeader(ByteView file) {
        if (setjmp(_escape)) {
            return false;
        }
        jpeg_create_decompress(&_jpeg);
        jpeg_mem_src(&_jpeg, file.data(), file.size());
        jpeg_read_header(&_jpeg, TRUE);
        return true;
    }

    bool readPixels(Pixel* pixels) {
        if (setjmp(_escape)) {
            return false;
        }
        _jpeg.out_color_space = JCS_EXT_RGBA;
        jpeg_start_decompress(&_jpeg);
        while (_jpeg.output_scanline < _jpeg.output_height) {
            auto* row = reinterpret_cast<JSAMPROW>(pixels + std::size_t{_jpeg.output_scanline} * _jpeg.output_width);
            jpeg_read_scanlines(&_jpeg, &row, 1);
        }
        jpeg_finish_decompress(&_jpeg);
        return true;
    }

    void check(bool succeeded) const {
        if (!succeeded) {
            throw HostError(std::string("Bad JPEG image: ") + _message.data());
        }
    }

    jpeg_decompress_struct _jpeg{};
    jpeg_error_mgr _errors{};
    std::jmp_buf _escape{};
    std::array<char, JMSG_LENGTH_MAX> _message{};
};

} // namespace

Image Image::decode(ByteView file) {
    if (viewAsText(file).starts_with(PNG_SIGNATURE)) {
        return decodePng(file);
    }
    if (viewAsText(file).starts_with(JPEG_SIGNATURE)) {
        return JpegDecoder().decode(file);
    }
    throw HostError("The data is neither a PNG nor a JPEG image.");
}

Bytes Image::encodePng() const {
    PngImage png;
    png.width = _width;
    png.height = _height;
    png.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(png);
    Bytes file(size);
    png.check(png_image_write_to_memory(&png, file.data(), &size, 0, _pixels.data(), 0, nullptr));
    file.resize(size);
    return file;
}

} // namespace duzeva::host
