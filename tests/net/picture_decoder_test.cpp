// Pictures from the network are decoded with limits: a picture's pixels come out as the encoder
// wrote them, and a small picture whose data inflates to hundreds of megabytes costs no more
// memory than its own pixels.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <cstring>
#include <string>

#include "platform/net/http_client.h"
#include "platform/render/texture.h"

namespace {

void Put32(std::string& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xff);
}

void Chunk(std::string& png, const char* type, const std::string& data) {
  Put32(png, static_cast<uint32_t>(data.size()));
  const std::string body = type + data;
  png += body;
  Put32(png, static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()))));
}

// A 16 x 16 RGBA picture whose compressed data holds `inflated` bytes: its rows, then zeros.
std::string Bomb(size_t inflated) {
  std::string png("\x89PNG\r\n\x1a\n", 8);
  std::string ihdr;
  Put32(ihdr, 16);
  Put32(ihdr, 16);
  ihdr += std::string("\x08\x06\x00\x00\x00", 5);
  Chunk(png, "IHDR", ihdr);
  z_stream z{};
  deflateInit(&z, 9);
  std::string zeros(1 << 20, '\0'), idat, out(1 << 16, '\0');
  for (size_t left = inflated; left > 0 || z.avail_in > 0;) {
    const size_t n = std::min(left, zeros.size());
    left -= n;
    z.next_in = reinterpret_cast<Bytef*>(zeros.data());
    z.avail_in = static_cast<uInt>(n);
    const int flush = left == 0 ? Z_FINISH : Z_NO_FLUSH;
    do {
      z.next_out = reinterpret_cast<Bytef*>(out.data());
      z.avail_out = static_cast<uInt>(out.size());
      deflate(&z, flush);
      idat.append(out.data(), out.size() - z.avail_out);
    } while (z.avail_out == 0);
    if (flush == Z_FINISH) break;
  }
  deflateEnd(&z);
  Chunk(png, "IDAT", idat);
  Chunk(png, "IEND", "");
  return png;
}

long PeakKilobytes() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}

TEST(PictureDecoderTest, PixelsComeOutAsTheyWereWrittenTopRowFirst) {
  platform::Texture2D t(5, 3);
  for (size_t i = 0; i < t.mutablePixels().size(); ++i) t.mutablePixels()[i] = static_cast<uint8_t>(i * 7);
  const auto png = t.EncodePNG();
  std::string error;
  auto back = platform::DecodePicture(std::string(png.begin(), png.end()), 2048, error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->width(), 5);
  EXPECT_EQ(back->height(), 3);
  EXPECT_EQ(back->pixels(), t.pixels());
  // Larger than the limit on one side: refused from the header alone.
  EXPECT_FALSE(platform::DecodePicture(std::string(png.begin(), png.end()), 4, error));
  EXPECT_NE(error.find("too large"), std::string::npos) << error;
}

// Before decoding had limits, this picture took 256 MiB of memory on the worker and was kept.
TEST(PictureDecoderTest, ADecompressionBombCostsNoMoreThanItsPixels) {
  const std::string bomb = Bomb(size_t{256} << 20);
  ASSERT_LT(bomb.size(), platform::HttpLimits{}.maxBodyBytes);
  // In a child, so the peak memory measured is this decode's alone.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const long before = PeakKilobytes();
    std::string error;
    auto picture = platform::DecodePicture(bomb, 2048, error);
    const long grown = PeakKilobytes() - before;
    const bool bounded = grown < 32 * 1024 && (!picture || (picture->width() == 16 && picture->height() == 16));
    _exit(bounded ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "decoding the bomb grew the peak memory by 32 MiB or more";
}

}  // namespace
