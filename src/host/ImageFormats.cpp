#include "host/Image.h"

#include "host/BandedPng.h"
#include "host/PngChunk.h"
#include "host/Services.h"

#include <algorithm>
#include <array>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <jpeglib.h>
#include <png.h>
#include <zlib.h>

#include <jerror.h>

namespace duzeva::host {

namespace {

constexpr std::string_view JPEG_SIGNATURE = "\xFF\xD8\xFF";
/// Deflate spends at least two bits on each run of 258 bytes, so a stream inflates to at most 1032 times its size.
constexpr std::uint64_t MOST_INFLATED_FROM_A_BYTE = 1032;
/// The texts that a PNG may carry, which the game never reads: each chunk's type, ended by a zero. They are skipped
/// unread, however much they hold.
constexpr std::size_t CHUNK_TYPE_ENDED = 5;
constexpr std::array<png_byte, 3 * CHUNK_TYPE_ENDED> TEXT_CHUNKS = {'t', 'E', 'X', 't', 0,   'z', 'T', 'X',
                                                                    't', 0,   'i', 'T', 'X', 't', 0};

/// The bytes of a PNG's image data chunks that lie in the file.
std::uint64_t imageDataBytes(ByteView file) {
    std::uint64_t bytes = 0;
    for (std::size_t at = PNG_SIGNATURE.size(); file.size() - at >= PNG_CHUNK_FRAME;) {
        const std::uint32_t length = bigEndianAt(file, at);
        const std::string_view type = viewAsText(file.subspan(at + 4, 4));
        const std::size_t present = std::min<std::size_t>(length, file.size() - at - PNG_CHUNK_FRAME);
        if (type == "IDAT") {
            bytes += present;
        } else if (type == "IEND") {
            break;
        }
        if (present < length) {
            break;
        }
        at += PNG_CHUNK_FRAME + present;
    }
    return bytes;
}

/// Owns libpng's state of one file, so that it is freed on every way out, a refusal halfway through a constructor too.
struct PngState {
    png_structp png = nullptr;
    png_infop info = nullptr;

    PngState() = default;
    ~PngState() { png_destroy_read_struct(&png, &info, nullptr); }
    PngState(const PngState&) = delete;
    PngState& operator=(const PngState&) = delete;
};

/// libjpeg's state of one file, freed on every way out as `PngState` is.
struct JpegState : jpeg_decompress_struct {
    JpegState() : jpeg_decompress_struct{} {}
    ~JpegState() { jpeg_destroy_decompress(this); }
    JpegState(const JpegState&) = delete;
    JpegState& operator=(const JpegState&) = delete;
};

} // namespace

/// One kind of file's decoder, which gives the picture's rows from the top, as many at a time as are asked for.
class ImageReader::Decoder {
public:
    virtual ~Decoder() = default;
    virtual int width() const = 0;
    virtual int height() const = 0;
    /// Fills `rows` of the next rows, each `width` pixels long. The caller asks for no more rows than are left.
    virtual void read(Pixel* rows, int count) = 0;
};

namespace {

/// The error for a file of `format` that cannot be decoded, and why.
HostError badImage(std::string_view format, std::string_view why) {
    return HostError("Bad " + std::string(format) + " image: " + std::string(why));
}

/// Ends a step of the decoder of `format` that failed, for the reason that the decoder gave.
[[noreturn]] void failDecoding(std::string_view format, bool outOfMemory, std::string_view why) {
    // Memory that runs out says nothing of the file, which another try may read.
    if (outOfMemory) {
        throw std::bad_alloc();
    }
    throw badImage(format, why);
}

/// Reads a PNG through libpng's full interface, which, unlike its simplified one, brings interlaced 16-bit images
/// down to 8 bits correctly. libpng reports errors by a long jump, so the steps that call it hold nothing that has a
/// destructor.
class PngDecoder final : public ImageReader::Decoder {
public:
    explicit PngDecoder(ByteView file) : _file(file) {
        _state.png =
            png_create_read_struct_2(PNG_LIBPNG_VER_STRING, this, fail, ignoreWarning, this, takeMemory, giveMemory);
        if (_state.png != nullptr) {
            _state.info = png_create_info_struct(_state.png);
        }
        // Memory that runs out says nothing of the file, which another try may read.
        if (_state.info == nullptr) {
            throw std::bad_alloc();
        }
        check(readHeader());
        // libpng stops reading at the last pixel, so it would miss a cut behind it.
        if (viewAsText(_file).rfind("IEND") == std::string_view::npos) {
            throw badImage("PNG", "the file is cut short");
        }
        _width = static_cast<int>(png_get_image_width(_state.png, _state.info));
        _height = static_cast<int>(png_get_image_height(_state.png, _state.info));
        Image::requireSize(_width, _height);
        // Before anyone makes room for the picture, which a few bytes could otherwise claim in hundreds of megabytes.
        const std::uint64_t pixelBytes = static_cast<std::uint64_t>(_width) * static_cast<std::uint64_t>(_height) *
                                         png_get_channels(_state.png, _state.info) *
                                         png_get_bit_depth(_state.png, _state.info) / 8;
        if (imageDataBytes(_file) < pixelBytes / MOST_INFLATED_FROM_A_BYTE) {
            throw badImage("PNG", "the file holds too little image data for its size");
        }
        check(prepare());
    }

    PngDecoder(const PngDecoder&) = delete;
    PngDecoder& operator=(const PngDecoder&) = delete;

    int width() const override { return _width; }
    int height() const override { return _height; }

    void read(Pixel* rows, int count) override {
        if (!_interlaced) {
            pointRowsAt(rows, count);
            check(readRows());
        } else if (!_whole && _rowsRead == 0 && count == _height) {
            // Asked for the whole picture at once, it goes straight where it was asked for, and is held once.
            pointRowsAt(rows, count);
            check(readImage());
        } else {
            // Each pass of an interlaced picture touches every row, so it is decoded whole first.
            if (!_whole) {
                _whole.emplace(_width, _height);
                pointRowsAt(_whole->pixels().data(), _height);
                check(readImage());
            }
            const std::span<const Pixel> source = _whole->pixels().subspan(static_cast<std::size_t>(_rowsRead) * _width,
                                                                           static_cast<std::size_t>(count) * _width);
            std::ranges::copy(source, rows);
            if (_rowsRead + count == _height) {
                _whole.reset();
            }
        }
        _rowsRead += count;
    }

private:
    [[noreturn]] static void fail(png_structp png, png_const_charp message) {
        auto* decoder = static_cast<PngDecoder*>(png_get_error_ptr(png));
        decoder->_message = message;
        png_longjmp(png, 1);
    }

    static void ignoreWarning(png_structp, png_const_charp) {}

    /// libpng's blocks, its own state's among them, come from `operator new` as the program's do. libpng reports memory
    /// that runs out partway through a file as it reports a damaged file, so a block refused is noted here.
    static png_voidp takeMemory(png_structp png, png_alloc_size_t bytes) {
        void* block = ::operator new(bytes, std::nothrow);
        if (block == nullptr) {
            static_cast<PngDecoder*>(png_get_mem_ptr(png))->_outOfMemory = true;
        }
        return block;
    }

    static void giveMemory(png_structp, png_voidp block) { ::operator delete(block); }

    void pointRowsAt(Pixel* rows, int count) {
        _rows.resize(static_cast<std::size_t>(count));
        for (std::size_t y = 0; y < _rows.size(); ++y) {
            _rows[y] = reinterpret_cast<png_bytep>(rows + y * std::size_t(_width));
        }
    }

    static void readBytes(png_structp png, png_bytep out, png_size_t size) {
        auto* decoder = static_cast<PngDecoder*>(png_get_io_ptr(png));
        if (decoder->_file.size() - decoder->_read < size) {
            png_error(png, "the file is cut short");
        }
        std::memcpy(out, decoder->_file.data() + decoder->_read, size);
        decoder->_read += size;
    }

    bool readHeader() {
        if (setjmp(png_jmpbuf(_state.png))) {
            return false;
        }
        png_set_read_fn(_state.png, this, readBytes);
        png_set_keep_unknown_chunks(_state.png, PNG_HANDLE_CHUNK_NEVER, TEXT_CHUNKS.data(),
                                    static_cast<int>(TEXT_CHUNKS.size() / CHUNK_TYPE_ENDED));
        png_read_info(_state.png, _state.info);
        return true;
    }

    /// Every colour type and depth becomes straight RGBA of 8 bits. A file gamma is brought to sRGB, and a 16-bit
    /// file without one is taken to be sRGB already.
    bool prepare() {
        if (setjmp(png_jmpbuf(_state.png))) {
            return false;
        }
        const png_byte colour = png_get_color_type(_state.png, _state.info);
        png_set_expand(_state.png);
        png_set_scale_16(_state.png);
        if ((colour & PNG_COLOR_MASK_COLOR) == 0) {
            png_set_gray_to_rgb(_state.png);
        }
        if ((colour & PNG_COLOR_MASK_ALPHA) == 0 && png_get_valid(_state.png, _state.info, PNG_INFO_tRNS) == 0) {
            png_set_add_alpha(_state.png, 0xFF, PNG_FILLER_AFTER);
        }
        png_set_alpha_mode(_state.png, PNG_ALPHA_PNG, PNG_DEFAULT_sRGB);
        _interlaced = png_set_interlace_handling(_state.png) > 1;
        png_read_update_info(_state.png, _state.info);
        if (png_get_rowbytes(_state.png, _state.info) != png_get_image_width(_state.png, _state.info) * sizeof(Pixel)) {
            png_error(_state.png, "unexpected row layout");
        }
        return true;
    }

    bool readRows() {
        if (setjmp(png_jmpbuf(_state.png))) {
            return false;
        }
        png_read_rows(_state.png, _rows.data(), nullptr, static_cast<png_uint_32>(_rows.size()));
        return true;
    }

    bool readImage() {
        if (setjmp(png_jmpbuf(_state.png))) {
            return false;
        }
        png_read_image(_state.png, _rows.data());
        return true;
    }

    void check(bool succeeded) const {
        if (!succeeded) {
            failDecoding("PNG", _outOfMemory, _message);
        }
    }

    ByteView _file;
    std::size_t _read = 0;
    PngState _state;
    std::string _message;
    bool _outOfMemory = false;
    int _width = 0;
    int _height = 0;
    bool _interlaced = false;
    int _rowsRead = 0;
    std::vector<png_bytep> _rows;
    std::optional<Image> _whole;
};

/// libjpeg reports errors by a long jump, so the steps that call it hold nothing that has a destructor.
class JpegDecoder final : public ImageReader::Decoder {
public:
    explicit JpegDecoder(ByteView file) {
        _jpeg.err = jpeg_std_error(&_errors);
        _jpeg.client_data = this;
        _errors.error_exit = fail;
        _errors.emit_message = onMessage;
        check(readHeader(file));
        // Arithmetic codes may spend less than a bit on a block, so nothing short of decoding the whole picture tells
        // that a file's data reach its last block: cut short, its end would be made up, and a few bytes could claim
        // the room of the largest picture. The game's content holds none, and few readers take them.
        if (_jpeg.arith_code) {
            throw badImage("JPEG", "arithmetic codes are not supported");
        }
        Image::requireSize(static_cast<int>(_jpeg.image_width), static_cast<int>(_jpeg.image_height));
        // Before libjpeg makes room for the picture, which it does at the start for a file of several scans.
        if (file.size() < leastBytesOfData()) {
            throw badImage("JPEG", "the file holds too little image data for its size");
        }
        check(start());
    }

    JpegDecoder(const JpegDecoder&) = delete;
    JpegDecoder& operator=(const JpegDecoder&) = delete;

    int width() const override { return static_cast<int>(_jpeg.output_width); }
    int height() const override { return static_cast<int>(_jpeg.output_height); }

    void read(Pixel* rows, int count) override { check(readRows(rows, count)); }

private:
    /// libjpeg's memory manager raises its own error when a block is refused, which tells it from a damaged file.
    [[noreturn]] static void fail(j_common_ptr jpeg) {
        auto* decoder = static_cast<JpegDecoder*>(jpeg->client_data);
        decoder->_outOfMemory = jpeg->err->msg_code == JERR_OUT_OF_MEMORY;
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

    /// With Huffman codes, of at least a bit each, a sequential file spends two on each block of each component (its
    /// first coefficient and the end of the rest), and a progressive one at least one, in the scan of the first
    /// coefficients.
    std::uint64_t leastBytesOfData() const {
        std::uint64_t blocks = 0;
        for (int component = 0; component < _jpeg.num_components; ++component) {
            const jpeg_component_info& info = _jpeg.comp_info[component];
            blocks += std::uint64_t{info.width_in_blocks} * info.height_in_blocks;
        }
        const std::uint64_t bitsABlock = _jpeg.progressive_mode ? 1 : 2;
        return blocks * bitsABlock / 8;
    }

    bool start() {
        if (setjmp(_escape)) {
            return false;
        }
        _jpeg.out_color_space = JCS_EXT_RGBA;
        jpeg_start_decompress(&_jpeg);
        return true;
    }

    bool readRows(Pixel* rows, int count) {
        if (setjmp(_escape)) {
            return false;
        }
        for (int row = 0; row < count; ++row) {
            auto* line = reinterpret_cast<JSAMPROW>(rows + std::size_t(row) * _jpeg.output_width);
            jpeg_read_scanlines(&_jpeg, &line, 1);
        }
        if (_jpeg.output_scanline == _jpeg.output_height) {
            jpeg_finish_decompress(&_jpeg);
        }
        return true;
    }

    void check(bool succeeded) const {
        if (!succeeded) {
            failDecoding("JPEG", _outOfMemory, _message.data());
        }
    }

    jpeg_error_mgr _errors{};
    JpegState _jpeg;
    std::jmp_buf _escape{};
    std::array<char, JMSG_LENGTH_MAX> _message{};
    bool _outOfMemory = false;
};

} // namespace

ImageReader::ImageReader(ByteView file) {
    if (viewAsText(file).starts_with(PNG_SIGNATURE)) {
        _decoder = std::make_unique<PngDecoder>(file);
    } else if (viewAsText(file).starts_with(JPEG_SIGNATURE)) {
        _decoder = std::make_unique<JpegDecoder>(file);
    } else {
        throw HostError("The data is neither a PNG nor a JPEG image.");
    }
}

ImageReader::~ImageReader() = default;

bool ImageReader::isWholePng(ByteView file) {
    bool first = true;
    return eachPngChunk(file, [&](const PngChunkView& chunk) {
        return chunk.isSound() && (!std::exchange(first, false) || chunk.type == "IHDR");
    });
}

int ImageReader::width() const {
    return _decoder->width();
}

int ImageReader::height() const {
    return _decoder->height();
}

int ImageReader::read(std::span<Pixel> rows) {
    const auto rowPixels = static_cast<std::size_t>(width());
    const int count = std::min(static_cast<int>(rows.size() / rowPixels), height() - _rowsRead);
    if (count <= 0) {
        return 0;
    }
    _decoder->read(rows.data(), count);
    _rowsRead += count;
    return count;
}

Image Image::decode(ByteView file) {
    ImageReader reader(file);
    Image image(reader.width(), reader.height());
    reader.read(image.pixels());
    return image;
}

Bytes writeBandedPng(const Image& image) {
    return writeBandedPng(image.width(), image.height(), image.pixels());
}

Bytes Image::encodePng() const {
    return writeBandedPng(*this);
}

} // namespace duzeva::host
