// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures from outside: sizes read before decoding, and every failure says why.

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Notice.h"
#include "graphics/GImage.h"
#include "graphics/backend/PictureIO.h"
#include "support/TestSupport.h"

namespace {

// Writes picture files byte by byte, most of them with headers that promise something the data
// does not hold, and checks how LoadPicture and GImage refuse them. The PNG builders start from a
// real file or from hand-made chunks and recompute the header's checksum, so that a refusal comes
// from the declared size or the layout and not from a bad checksum. The largest allowed side is
// state that outlives a call, so the test that lowers it also puts it back.
uint32_t Crc32(const uint8_t* p, size_t n) {
  uint32_t c = 0xFFFFFFFFu;
  for (size_t i = 0; i < n; ++i) {
    c ^= p[i];
    // The bracket with 0u - (c & 1u) is all ones when the low bit is set and zero otherwise, so
    // the polynomial is applied only when a 1 is shifted out.
    for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
  }
  return ~c;
}

void PutBig32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  // PNG stores numbers with the high byte first: 9000 becomes 00 00 23 28. The four bytes must
  // already exist in b.
  for (int k = 0; k < 4; ++k) b[at + k] = static_cast<uint8_t>(v >> (24 - 8 * k));
}

std::vector<uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void WriteBytes(const std::string& path, const std::vector<uint8_t>& b) {
  // The temporary stream closes at the end of this statement, so the file is complete before
  // anyone opens it.
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(b.data()), static_cast<long>(b.size()));
}

// A real small PNG whose header, with a correct checksum, declares another size: the few
// hundred bytes a decoder would take at their word.
std::vector<uint8_t> PngDeclaring(const TempDir& dir, uint32_t w, uint32_t h) {
  std::string path = dir.path() + "/small.png";
  EXPECT_TRUE(WritePng(path, 2, 2, std::vector<unsigned char>(16, 200)));
  std::vector<uint8_t> b = ReadBytes(path);
  // The width follows 8 signature bytes, 4 of chunk length and 4 of chunk type; the height comes
  // right after it.
  PutBig32(b, 16, w);
  PutBig32(b, 20, h);
  // The checksum covers the type and the 13 data bytes, 17 in all from offset 12, but not the
  // length. It must come after the new sizes are written.
  PutBig32(b, 29, Crc32(&b[12], 17));
  return b;
}

std::vector<uint8_t> Cut(std::vector<uint8_t> b, size_t n) {
  b.resize(n);
  return b;
}

// The chunk after the header claims far more bytes than the file holds.
std::vector<uint8_t> ChunkLengthSetTo(std::vector<uint8_t> b, uint32_t length) {
  // The header chunk ends at 8 + 4 + 4 + 13 + 4 = 33, where the next chunk's length begins.
  PutBig32(b, 33, length);
  return b;
}

// A PNG whose first chunk is not the header; read as one, it would say 2 x 2. The header
// after it declares 9000 x 9000.
std::vector<uint8_t> PngWithTheHeaderSecond() {
  std::vector<uint8_t> b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  auto chunk = [&b](const char* type, const std::vector<uint8_t>& data) {
    const size_t at = b.size();
    b.resize(at + 4);
    PutBig32(b, at, static_cast<uint32_t>(data.size()));
    b.insert(b.end(), type, type + 4);
    b.insert(b.end(), data.begin(), data.end());
    // Taken before the checksum's own four bytes are appended; at + 4 skips the length field.
    const uint32_t crc = Crc32(&b[at + 4], 4 + data.size());
    b.resize(b.size() + 4);
    PutBig32(b, b.size() - 4, crc);
  };
  chunk("tEXt", {0, 0, 0, 2, 0, 0, 0, 2});
  chunk("IHDR", {0, 0, 0x23, 0x28, 0, 0, 0x23, 0x28, 8, 6, 0, 0, 0});
  chunk("IEND", {});
  return b;
}

std::vector<uint8_t> BmpDeclaring(int32_t w, int32_t h) {
  std::vector<uint8_t> b(54, 0);
  b[0] = 'B';
  b[1] = 'M';
  b[14] = 40;
  for (int k = 0; k < 4; ++k) {
    // BMP stores the low byte first. Going through uint32_t keeps the bits of a negative height,
    // which marks rows stored top first: -60000 becomes A0 15 FF FF, and the message still reports
    // 60000.
    b[18 + k] = static_cast<uint8_t>(static_cast<uint32_t>(w) >> (8 * k));
    b[22 + k] = static_cast<uint8_t>(static_cast<uint32_t>(h) >> (8 * k));
  }
  b[26] = 1;
  b[28] = 24;
  return b;
}

TEST(PictureIO, PicturesLargerThanTheLargestSideAreRefusedBeforeDecoding) {
  TempDir dir;
  const struct {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* reason;  // empty: it loads
  } cases[] = {
      {"huge.png", PngDeclaring(dir, 60000, 60000), "60000 x 60000 pixels, larger than the largest picture"},
      {"wide.png", PngDeclaring(dir, 8193, 1), "8193 x 1"},
      {"tall.png", PngDeclaring(dir, 1, 4294967295u), "1 x 4294967295"},
      {"huge.bmp", BmpDeclaring(60000, -60000), "60000 x 60000"},
      {"no-width.bmp", BmpDeclaring(0, 5), "0 x 5 pixels: no picture at all"},
      // Other formats are not decoded: their size could not be known first.
      {"huge.xcf",
       {'g', 'i', 'm', 'p',  ' ', 'x', 'c', 'f', ' ',  ' ', 'x', 'c',
        'f', ' ', 0,   0x10, ' ', 0,   0,   0,   0x10, ' ', 0,   0},
       "neither a PNG nor a BMP"},
      {"ok.png", PngDeclaring(dir, 2, 2), ""},
      {"cut.png", Cut(PngDeclaring(dir, 2, 2), 40), "cut short"},
      {"lying.png", ChunkLengthSetTo(PngDeclaring(dir, 2, 2), 0x7FFFFFF0u), "cut short"},
      // Its size cannot be known before decoding.
      {"header-second.png", PngWithTheHeaderSecond(), "neither a PNG nor a BMP"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string path = dir.path() + "/" + c.name;
    WriteBytes(path, c.bytes);
    RgbaPicture pic;
    std::string error;
    bool ok = LoadPicture(path, &pic, &error);
    EXPECT_EQ(ok, std::string(c.reason).empty()) << error;
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    if (!ok) {
      EXPECT_TRUE(pic.pixels.empty());
    }
  }

  // The back end may allow less.
  SetLargestTexture(1);
  RgbaPicture pic;
  std::string error;
  EXPECT_FALSE(LoadPicture(dir.path() + "/ok.png", &pic, &error));
  EXPECT_NE(error.find("2 x 2 pixels, larger than the largest picture of 1 x 1"), std::string::npos) << error;
  // Puts the limit back for later tests; the same file then loads, so only the limit had refused
  // it.
  SetLargestTexture(kLargestPictureSide);
  EXPECT_TRUE(LoadPicture(dir.path() + "/ok.png", &pic, &error));
}

TEST(PictureIO, TheNoticeKeepsItsTextAndAddsWhy) {
  TempDir dir;
  dir.Write("folder.png/inside", "");
  dir.Write("empty.png", "");
  dir.Write("garbage.png", "not a picture at all");
  const struct {
    const char* name;
    const char* why;
  } cases[] = {
      {"missing.png", "(no such file)"},
      {"folder.png", "(it is a folder)"},
      {"empty.png", "(the file is empty)"},
      {"garbage.png", "("},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ClearNoticeLog();
    std::string path = dir.path() + "/" + c.name;
    // A failed load still returns an image, with width 0. FreeAll at the end releases these.
    GImage* img = GImage::CreateNew(path);
    EXPECT_EQ(img->oW, 0);
    ASSERT_FALSE(NoticeLog().empty());
    const std::string& n = NoticeLog().back();
    // Searching backwards from position 0 can only match at the start, so this tests a prefix.
    EXPECT_EQ(n.rfind("Error Loading File: " + path + " (", 0), 0u) << n;
    EXPECT_NE(n.find(c.why), std::string::npos) << n;
    // Longer than the text with empty brackets, so garbage.png has to give some reason although
    // its exact words are left open.
    EXPECT_GT(n.size(), ("Error Loading File: " + path + " ()").size()) << n;
  }
  GImage::FreeAll();
  ClearNoticeLog();
}

}  // namespace
