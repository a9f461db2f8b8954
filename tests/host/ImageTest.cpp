#include "host/Image.h"

#include "host/Services.h"

#include <gmock/gmock.h>

#include <cstdio>

#include <jpeglib.h>

namespace duzeva::host {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

Bytes greyJpeg(int width, int height, std::uint8_t level) {
    jpeg_compress_struct jpeg{};
    jpeg_error_mgr errors{};
    jpeg.err = jpeg_std_error(&errors);
    jpeg_create_compress(&jpeg);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&jpeg, &buffer, &size);
    jpeg.image_width = width;
    jpeg.image_height = height;
    jpeg.input_components = 1;
    jpeg.in_color_space = JCS_GRAYSCALE;
    jpeg_set_defaults(&jpeg);
    jpeg_start_compress(&jpeg, TRUE);
    Bytes pixels(width, level);
    for (int y = 0; y < height; ++y) {
        JSAMPROW row = pixels.data();
        jpeg_write_scanlines(&jpeg, &row, 1);
    }
    jpeg_finish_compress(&jpeg);
    jpeg_destroy_compress(&jpeg);
    Bytes file(buffer, buffer + size);
    std::free(buffer);
    return file;
}

TEST(Images, DecodesPngAndJpeg) {
    Image image(3, 2, {10, 20, 30, 40});
    image.at(2, 0) = {255, 0, 0, 0};
    EXPECT_EQ(Image::decode(image.encodePng()), image);
    EXPECT_EQ(Image::decode(greyJpeg(20, 10, 128)), Image(20, 10, {128, 128, 128, 255}));
}

TEST(Images, AFileThatIsCutShortIsAnError) {
    for (const Bytes& file : {Image(64, 64, {1, 2, 3, 4}).encodePng(), greyJpeg(256, 256, 90)}) {
        for (const std::size_t size : {std::size_t{0}, std::size_t{10}, file.size() / 2, file.size() - 12}) {
            EXPECT_THROW(Image::decode(ByteView(file).first(size)), HostError) << size << " of " << file.size();
        }
    }
}

TEST(Images, RefusesAnOversizedPicture) {
    EXPECT_THAT([] { Image::decode(greyJpeg(Image::MAX_SIDE + 1, 1, 0)); },
                ThrowsMessage<HostError>(HasSubstr("8193x1")));
}

TEST(Images, ShrinkingAveragesWithoutDarkeningTransparentEdges) {
    Image image(4, 1, {200, 0, 0, 255});
    image.at(1, 0) = {100, 0, 0, 255};
    image.at(3, 0) = {};
    const Image half = image.resized(2, 1);
    EXPECT_EQ(half.at(0, 0), (Pixel{150, 0, 0, 255}));
    EXPECT_EQ(half.at(1, 0), (Pixel{200, 0, 0, 128}));
}

} // namespace
} // namespace duzeva::host
