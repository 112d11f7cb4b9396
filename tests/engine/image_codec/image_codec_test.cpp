/*
 * Checks that PNG and JPEG data decode to straight 8-bit RGBA, that PNG encoding loses nothing,
 * and that bad input ends in an error message rather than a partial picture. Test data is mostly
 * made on the spot: a patterned bitmap goes through the encoder, and SDL_image writes the JPEGs.
 * Many error cases start from such a valid file and then cut or alter it, so a failure can be
 * traced to that one change. The file tests save and load inside a temporary folder that is
 * removed afterwards.
 */
#include "engine/image/image_codec.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace engine {
namespace {

// An odd-sized picture whose every pixel differs, with the alpha values that expose a decoder
// that premultiplies or drops alpha: 0 (with colour left under it), 1, 128, 254 and 255.
Bitmap TestPicture(int w = 7, int h = 5) {
  Bitmap image(w, h);
  // Alpha follows x + y, so the values run diagonally. The top left pixel gets alpha 0 over the
  // colour 0, 200, 3, which a decoder that premultiplies would turn to black.
  const std::uint8_t alphas[] = {0, 1, 128, 254, 255};
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      std::uint8_t* p = image.Pixel(x, y);
      p[0] = static_cast<std::uint8_t>(x * 37 + y * 11);
      // The casts wrap modulo 256, so larger pictures are fine too. At x = 63, y = 0 the sum is
      // 200 - 819 = -619, which is stored as 149.
      p[1] = static_cast<std::uint8_t>(200 - x * 13 + y * 29);
      p[2] = static_cast<std::uint8_t>(x * y * 7 + 3);
      p[3] = alphas[(x + y) % 5];
    }
  }
  return image;
}

// A failed encode is reported without stopping the test, since the fatal ASSERT macros cannot be
// used in a function that returns a value.
std::vector<std::uint8_t> MustEncode(const Bitmap& image) {
  std::vector<std::uint8_t> png;
  EXPECT_TRUE(EncodePng(image, png));
  return png;
}

// A JPEG made with SDL_image's own encoder: the top half red, the bottom half blue.
std::vector<std::uint8_t> MakeJpeg(int w, int h) {
  // The RGBA32 format names the byte order in memory on either endianness, so the loop can write
  // red, green, blue and alpha as bytes 0 to 3.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return {};
  for (int y = 0; y < h; ++y) {
    // Rows are stepped by pitch, not by w * 4, because SDL may pad them.
    auto* row = static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch;
    for (int x = 0; x < w; ++x) {
      bool top = y < h / 2;
      row[x * 4 + 0] = top ? 220 : 20;
      row[x * 4 + 1] = 20;
      row[x * 4 + 2] = top ? 20 : 220;
      row[x * 4 + 3] = 255;
    }
  }
  // SDL_RWFromMem writes into a fixed block and cannot grow it. One megabyte is ample for the
  // small pictures used here; the buffer is trimmed to the real length at the end.
  std::vector<std::uint8_t> buffer(1 << 20);
  SDL_RWops* rw = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
  // The 0 tells SDL_image to leave the stream open, because the write position read on the next
  // line is the size of the JPEG. On failure the function returns an empty vector, which the
  // callers check with ASSERT.
  int rc = IMG_SaveJPG_RW(surface, rw, 0, 95);
  Sint64 size = SDL_RWtell(rw);
  SDL_RWclose(rw);
  SDL_FreeSurface(surface);
  if (rc != 0 || size <= 0) return {};
  buffer.resize(static_cast<std::size_t>(size));
  return buffer;
}

// Owns a new, uniquely named folder and deletes it with its contents on destruction. The
// error_code form of remove_all reports a failure without throwing, which matters in a destructor.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "bramblet-codec-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data());
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

TEST(ImageCodec, PngRoundTripIsByteExactIncludingAlpha) {
  // The 1x1 picture is a single pixel with alpha 0, so the round trip must keep the colour under
  // full transparency.
  for (auto [w, h] : {std::pair{7, 5}, std::pair{1, 1}, std::pair{64, 3}}) {
    Bitmap original = TestPicture(w, h);
    std::vector<std::uint8_t> png = MustEncode(original);
    Bitmap decoded;
    std::string error;
    ASSERT_TRUE(DecodeImage(png, decoded, &error)) << error;
    EXPECT_EQ(decoded.width, w);
    EXPECT_EQ(decoded.height, h);
    EXPECT_EQ(decoded.rgba, original.rgba) << w << "x" << h;
  }
}

// Small PNGs in the layouts a server or an artist's tool may produce; each must come out as
// straight 8-bit RGBA. Made with a few lines of Python (zlib), byte for byte as listed.
TEST(ImageCodec, OtherPngLayoutsBecomeStraightRgba) {
  struct Case {
    const char* name;
    std::vector<std::uint8_t> png;
    int width, height;
    // Four bytes per pixel, row by row from the top, so the 2x2 case lists 16 values. Its second
    // pixel expects 0, 255, 0, 0: the green stays although alpha is 0. Grey expands to three equal
    // channels, and layouts without alpha get 255.
    std::vector<std::uint8_t> rgba;
  };
  const Case cases[] = {
      {"palette with per-entry alpha",
       {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00,
        0x00, 0x02, 0x00, 0x00, 0x00, 0x02, 0x08, 0x03, 0x00, 0x00, 0x00, 0x45, 0x68, 0xFD, 0x16, 0x00, 0x00, 0x00,
        0x0C, 0x50, 0x4C, 0x54, 0x45, 0xFF, 0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFB,
        0x00, 0x60, 0xF6, 0x00, 0x00, 0x00, 0x03, 0x74, 0x52, 0x4E, 0x53, 0xFF, 0x00, 0x80, 0xA9, 0x56, 0x73, 0x13,
        0x00, 0x00, 0x00, 0x0E, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9C, 0x63, 0x60, 0x60, 0x64, 0x60, 0x62, 0x06, 0x00,
        0x00, 0x11, 0x00, 0x07, 0x9E, 0xA2, 0x2A, 0x12, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42,
        0x60, 0x82},
       2, 2,
       {255, 0, 0, 255, 0, 255, 0, 0, 0, 0, 255, 128, 255, 255, 255, 255}},
      {"grey",
       {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00,
        0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x08, 0x00, 0x00, 0x00, 0x00, 0xD1, 0x49, 0x20, 0x56, 0x00, 0x00, 0x00,
        0x0B, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9C, 0x63, 0x60, 0x38, 0x01, 0x00, 0x00, 0xCB, 0x00, 0xC9, 0x69, 0xC8,
        0xC3, 0x6C, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82},
       2, 1,
       {0, 0, 0, 255, 200, 200, 200, 255}},
      {"grey with alpha",
       {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00,
        0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x08, 0x04, 0x00, 0x00, 0x00, 0x5E, 0x2B, 0xB7, 0x01, 0x00, 0x00, 0x00,
        0x0D, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9C, 0x63, 0xE0, 0x62, 0xF8, 0xE5, 0x0B, 0x00, 0x02, 0x6E, 0x01, 0x52,
        0x24, 0x7B, 0x23, 0x50, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82},
       2, 1,
       {10, 10, 10, 0, 250, 250, 250, 77}},
      {"16 bits a channel",
       {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00,
        0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x10, 0x02, 0x00, 0x00, 0x00, 0xC0, 0xE7, 0x8F, 0x9D, 0x00, 0x00, 0x00,
        0x0F, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9C, 0x63, 0x10, 0x32, 0x59, 0x7D, 0xF6, 0x3F, 0x03, 0x00, 0x08, 0x88,
        0x02, 0xBE, 0x66, 0x03, 0x65, 0x97, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82},
       1, 1,
       {0x12, 0xAB, 0xFF, 255}},
  };
  for (const Case& c : cases) {
    Bitmap out;
    std::string error;
    ASSERT_TRUE(DecodeImage(c.png, out, &error)) << c.name << ": " << error;
    EXPECT_EQ(out.width, c.width) << c.name;
    EXPECT_EQ(out.height, c.height) << c.name;
    EXPECT_EQ(out.rgba, c.rgba) << c.name;
  }
}

TEST(ImageCodec, EncodeRefusesImagesWhosePixelsDoNotMatchTheirSize) {
  // Starts with contents so the test can see that a refused encode empties the output.
  std::vector<std::uint8_t> png{1, 2, 3};
  Bitmap empty;
  EXPECT_FALSE(EncodePng(empty, png));
  EXPECT_TRUE(png.empty());
  Bitmap shortBuffer = TestPicture();
  // A 7x5 picture needs 7 * 5 * 4 = 140 bytes; this leaves 139.
  shortBuffer.rgba.pop_back();
  EXPECT_FALSE(EncodePng(shortBuffer, png));
}

TEST(ImageCodec, JpegDecodesTopRowFirstWithOpaqueAlpha) {
  std::vector<std::uint8_t> jpeg = MakeJpeg(16, 16);
  ASSERT_FALSE(jpeg.empty()) << IMG_GetError();
  Bitmap decoded;
  std::string error;
  ASSERT_TRUE(DecodeImage(jpeg, decoded, &error)) << error;
  // A fatal check, because the pixel reads below would go out of bounds in a smaller picture.
  ASSERT_EQ(decoded.width, 16);
  ASSERT_EQ(decoded.height, 16);
  // JPEG is lossy, so the colours are compared with some tolerance. Rows 2 and 13 lie well away
  // from the colour change at row 8, where the two halves may blend.
  auto near = [](int a, int b) { return std::abs(a - b) <= 12; };
  const std::uint8_t* top = decoded.Pixel(8, 2);
  const std::uint8_t* bottom = decoded.Pixel(8, 13);
  EXPECT_TRUE(near(top[0], 220) && near(top[2], 20)) << int(top[0]) << "," << int(top[2]);
  EXPECT_TRUE(near(bottom[0], 20) && near(bottom[2], 220)) << int(bottom[0]) << "," << int(bottom[2]);
  // Starts at the first alpha byte and steps one pixel at a time; JPEG has no alpha, so it must be
  // filled in as 255.
  for (std::size_t i = 3; i < decoded.rgba.size(); i += 4) ASSERT_EQ(decoded.rgba[i], 255);
}

TEST(ImageCodec, TruncatedFilesAreErrors) {
  std::vector<std::uint8_t> png = MustEncode(TestPicture(40, 40));
  std::vector<std::uint8_t> jpeg = MakeJpeg(32, 32);
  ASSERT_FALSE(jpeg.empty());
  struct Case {
    const char* name;
    const std::vector<std::uint8_t>* file;
    // Bytes kept from the start of the file. The cuts go from the bare signature to one missing
    // byte, so both the headers and the end of the file are covered.
    std::size_t keep;
    const char* expect;  // part of the message
  };
  // libjpeg pads a cut scan with grey and libpng stops before the end chunk, so the decoders
  // alone would accept several of these.
  const Case cases[] = {
      {"png signature only", &png, 8, "PNG"},
      {"png inside header", &png, 20, "PNG"},
      {"png half", &png, png.size() / 2, "truncated PNG"},
      {"png without end chunk", &png, png.size() - 12, "truncated PNG"},
      {"png last byte missing", &png, png.size() - 1, "truncated PNG"},
      {"jpeg inside headers", &jpeg, 40, "truncated JPEG"},
      {"jpeg half", &jpeg, jpeg.size() / 2, "truncated JPEG"},
      {"jpeg without end marker", &jpeg, jpeg.size() - 2, "truncated JPEG"},
  };
  for (const Case& c : cases) {
    std::span<const std::uint8_t> cut(c.file->data(), c.keep);
    // Begins as a valid picture to prove that a failed decode clears the output instead of leaving
    // old pixels in it.
    Bitmap out = TestPicture();
    std::string error;
    EXPECT_FALSE(DecodeImage(cut, out, &error)) << c.name;
    EXPECT_TRUE(out.Empty() && out.rgba.empty()) << c.name;
    EXPECT_NE(error.find(c.expect), std::string::npos) << c.name << ": " << error;
  }
}

TEST(ImageCodec, GarbageIsAnErrorWithAMessage) {
  std::vector<std::uint8_t> png = MustEncode(TestPicture());
  std::vector<std::uint8_t> damaged = png;
  // The first 45 bytes stay, so the file is still recognised as a PNG, and the last 20 stay, so
  // its end chunk is intact. The error must therefore come from the damaged data and not from a
  // truncation check.
  for (std::size_t i = 45; i < damaged.size() - 20; ++i) damaged[i] ^= 0x5A;  // inside the image data
  std::vector<std::uint8_t> noise(300);
  // A fixed formula gives the same bytes on each run. The first byte is 7, which starts neither a
  // PNG nor a JPEG.
  for (std::size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<std::uint8_t>(i * 131 + 7);
  const std::string gif = "GIF89a\x01\x00\x01\x00";
  const std::string html = "<html><body>404 Not Found</body></html>";
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    const char* expect;  // part of the message
  };
  const Case cases[] = {
      {"empty", {}, "empty"},
      {"noise", noise, "not a PNG or JPEG"},
      {"gif", {gif.begin(), gif.end()}, "not a PNG or JPEG"},
      {"html error page", {html.begin(), html.end()}, "not a PNG or JPEG"},
      {"png with damaged data", damaged, "PNG"},
      {"jpeg start marker only", {0xFF, 0xD8, 0xFF}, "JPEG"},
  };
  for (const Case& c : cases) {
    Bitmap out;
    std::string error;
    EXPECT_FALSE(DecodeImage(c.bytes, out, &error)) << c.name;
    EXPECT_TRUE(out.Empty()) << c.name;
    EXPECT_NE(error.find(c.expect), std::string::npos) << c.name << ": " << error;
  }
  Bitmap out;
  EXPECT_FALSE(DecodeImage(noise, out));  // no error pointer: still no crash
}

TEST(ImageCodec, HugeDeclaredSizeIsRefusedBeforeDecoding) {
  std::vector<std::uint8_t> png = MustEncode(TestPicture());
  // IHDR width at bytes 16..19: claim 100000 pixels wide.
  png[16] = 0x00;
  // PNG stores integers with the high byte first: 1 * 65536 + 0x86 * 256 + 0xA0 = 65536 + 34304 +
  // 160 = 100000.
  png[17] = 0x01;
  png[18] = 0x86;
  png[19] = 0xA0;
  Bitmap out;
  std::string error;
  EXPECT_FALSE(DecodeImage(png, out, &error));
  // The edit also leaves the header checksum out of date. Getting "too large" instead of a
  // checksum error shows that the size is examined before the data goes to the decoder.
  EXPECT_NE(error.find("too large"), std::string::npos) << error;
}

TEST(ImageCodec, SavePngReplacesTheFileAndLeavesNoTemporary) {
  TempFolder folder;
  std::filesystem::path file = folder.Path() / "shot.png";
  {
    // The inner block closes this stream before SavePng replaces the file. The old text is not an
    // image, so loading succeeds only if it was really replaced.
    std::ofstream old(file, std::ios::binary);
    old << "an older, different file";
  }
  Bitmap original = TestPicture(9, 4);
  std::string error;
  ASSERT_TRUE(SavePng(original, file, &error)) << error;
  Bitmap loaded;
  ASSERT_TRUE(LoadImageFile(file, loaded, &error)) << error;
  EXPECT_EQ(loaded.rgba, original.rgba);
  // One entry with the expected name means that no helper file was left beside the saved picture.
  int entries = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
    ++entries;
    EXPECT_EQ(entry.path().filename(), "shot.png");
  }
  EXPECT_EQ(entries, 1);
}

TEST(ImageCodec, FileErrorsNameThePath) {
  TempFolder folder;
  Bitmap out;
  std::string error;
  std::filesystem::path missing = folder.Path() / "missing.png";
  EXPECT_FALSE(LoadImageFile(missing, out, &error));
  EXPECT_NE(error.find("missing.png"), std::string::npos) << error;

  std::filesystem::path empty = folder.Path() / "empty.png";
  // Creates a file of zero length, which opens normally but holds nothing to decode. Its message
  // must name the new path, not the one left in error by the previous check.
  std::ofstream(empty).close();
  EXPECT_FALSE(LoadImageFile(empty, out, &error));
  EXPECT_NE(error.find("empty.png"), std::string::npos) << error;

  // SavePng does not create missing parent folders; it reports failure.
  EXPECT_FALSE(SavePng(TestPicture(), folder.Path() / "no-such-folder" / "x.png", &error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace engine
