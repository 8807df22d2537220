// Turns a picture of page_picture into a PNG file and a PNG file back into a picture, with
// libpng, for the README's pictures and the test that keeps them current.
//
//   picture_png encode < page.ppm > page.png
//   picture_png decode < page.png > page.ppm
//
// The pictures are binary PPM (P6) files with 8-bit channels, as page_picture writes them. A
// decoded PNG comes out as such a PPM, so two pictures compare byte for byte whatever the
// encoder put in the PNG file besides the pixels. Exits 0, or 1 with a message on standard
// error when the input is not a picture of that kind.

#include <cstdio>
#include <cstring>
#include <iostream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include <png.h>

namespace {

int fail(const std::string& message) {
    std::cerr << "picture_png: " << message << '\n';
    return 1;
}

struct Picture {
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    std::vector<unsigned char> rgb;
};

// Reads the next whole number of a PPM header after blanks; false when there is none.
bool header_number(const std::string& text, std::size_t& at, png_uint_32& number) {
    while (at < text.size() && std::strchr(" \t\r\n", text[at]) != nullptr) ++at;
    if (at == text.size() || text[at] < '0' || text[at] > '9') return false;
    number = 0;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
        number = number * 10 + static_cast<png_uint_32>(text[at] - '0');
        if (number > 1'000'000) return false;
    }
    return true;
}

bool read_ppm(const std::string& text, Picture& picture, std::string& error) {
    std::size_t at = 2;
    png_uint_32 maximum = 0;
    if (text.compare(0, 2, "P6") != 0 || !header_number(text, at, picture.width) ||
        !header_number(text, at, picture.height) || !header_number(text, at, maximum) ||
        at == text.size()) {
        error = "the input is not a binary PPM picture (P6, width, height, 255)";
        return false;
    }
    if (maximum != 255) {
        error = "the PPM picture has channels up to " + std::to_string(maximum) +
                "; only 8-bit channels (255) are read";
        return false;
    }
    ++at; // the one blank that ends the header
    const std::size_t size = std::size_t{picture.width} * picture.height * 3;
    if (text.size() - at != size) {
        error = "the PPM picture of " + std::to_string(picture.width) + " x " +
                std::to_string(picture.height) + " pixels holds " +
                std::to_string(text.size() - at) + " bytes of pixels, not " + std::to_string(size);
        return false;
    }
    picture.rgb.assign(text.begin() + static_cast<std::ptrdiff_t>(at), text.end());
    return true;
}

int encode(const std::string& input) {
    Picture picture;
    std::string error;
    if (!read_ppm(input, picture, error)) return fail(error);
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = picture.width;
    image.height = picture.height;
    image.format = PNG_FORMAT_RGB;
    if (png_image_write_to_stdio(&image, stdout, 0, picture.rgb.data(), 0, nullptr) == 0)
        return fail(std::string("libpng could not write the PNG file: ") + image.message);
    return std::fflush(stdout) == 0 ? 0 : fail("could not write to standard output");
}

int decode(const std::string& input) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory(&image, input.data(), input.size()) == 0)
        return fail(std::string("the input is not a PNG file libpng can read: ") + image.message);
    image.format = PNG_FORMAT_RGB;
    std::vector<unsigned char> rgb(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr) == 0)
        return fail(std::string("libpng could not read the PNG file's pixels: ") + image.message);
    const std::string header =
        "P6\n" + std::to_string(image.width) + " " + std::to_string(image.height) + "\n255\n";
    std::fwrite(header.data(), 1, header.size(), stdout);
    std::fwrite(rgb.data(), 1, rgb.size(), stdout);
    return std::fflush(stdout) == 0 ? 0 : fail("could not write to standard output");
}

} // namespace

int main(int argc, char** argv) {
    const std::string_view mode = argc == 2 ? argv[1] : "";
    if (mode != "encode" && mode != "decode")
        return fail("usage: picture_png encode < page.ppm > page.png, or "
                    "picture_png decode < page.png > page.ppm");
    const std::string input{std::istreambuf_iterator<char>(std::cin),
                            std::istreambuf_iterator<char>()};
    return mode == "encode" ? encode(input) : decode(input);
}
