// The quick PNG decoder against known pixels and against the general decoder.
#include <SDL.h>
#include <gtest/gtest.h>
#include <libdeflate.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/core/PngCodec.h"
#include "platform/core/PngDirect.h"
#include "platform/core/ResourceStore.h"

namespace {
using Bytes = std::vector<std::uint8_t>;

// PNG stores its integers with the highest byte first: 25 becomes 0, 0, 0, 25.
void PutBig(Bytes& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

// The length counts the body alone, while the checksum covers the type and the body. That is why
// the two are joined before the CRC is taken.
void PutChunk(Bytes& out, const char* type, const Bytes& body) {
  PutBig(out, static_cast<std::uint32_t>(body.size()));
  Bytes typed(type, type + 4);
  typed.insert(typed.end(), body.begin(), body.end());
  out.insert(out.end(), typed.begin(), typed.end());
  PutBig(out, libdeflate_crc32(0, typed.data(), typed.size()));
}

Bytes Zlib(const Bytes& raw) {
  libdeflate_compressor* c = libdeflate_alloc_compressor(6);
  // The bound is the worst case for this input, so compression cannot run out of room. The resize
  // then cuts the buffer to the size really written.
  Bytes out(libdeflate_zlib_compress_bound(c, raw.size()));
  out.resize(libdeflate_zlib_compress(c, raw.data(), raw.size(), out.data(), out.size()));
  libdeflate_free_compressor(c);
  return out;
}

// Picks whichever of left, above and above-left is nearest to a + b - c, with ties going in that
// order, as the decoder must do too. For 10, 20 and 15 the estimate is 15, so c wins with distance
// 0.
std::uint8_t Paeth(int a, int b, int c) {
  const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  return static_cast<std::uint8_t>(pa <= pb && pa <= pc ? a : pb <= pc ? b : c);
}

// A PNG of `samples` (rows of width * channels bytes as the file holds them), each row filtered
// with filters[y % size], the compressed data split into `parts` chunks.
struct PngSpec {
  int width = 0, height = 0, colourType = 6, bitDepth = 8, interlace = 0;
  Bytes samples;
  // Must keep at least one entry, since Encode takes the row number modulo its size.
  std::vector<int> filters = {0};
  Bytes palette, transparency;  // PLTE (RGB triples) and tRNS bodies, when not empty
  int parts = 1;
};

PngSpec Spec(int colourType, int width, int height) {
  PngSpec spec;
  spec.colourType = colourType;
  spec.width = width;
  spec.height = height;
  return spec;
}

// Grey (0) and palette (3) both hold one value per pixel: a brightness or an index.
int Channels(int colourType) { return colourType == 2 ? 3 : colourType == 4 ? 2 : colourType == 6 ? 4 : 1; }

// Builds the whole file in memory: filter the rows, compress them as one stream, then wrap it in
// chunks. The samples must hold height times rowBytes bytes, as they are read without a check.
Bytes Encode(const PngSpec& spec) {
  // The filters look back by a whole pixel, which is 4 bytes for 8-bit RGBA and 8 for 16-bit. A
  // depth below 8 would give 0 here.
  const std::size_t bpp = static_cast<std::size_t>(Channels(spec.colourType)) * (spec.bitDepth / 8);
  const std::size_t rowBytes = static_cast<std::size_t>(spec.width) * bpp;
  Bytes raw;
  for (int y = 0; y < spec.height; ++y) {
    const int filter = spec.filters[static_cast<std::size_t>(y) % spec.filters.size()];
    raw.push_back(static_cast<std::uint8_t>(filter));
    const std::uint8_t* row = &spec.samples[static_cast<std::size_t>(y) * rowBytes];
    const std::uint8_t* prior = y ? row - rowBytes : nullptr;
    for (std::size_t i = 0; i < rowBytes; ++i) {
      // Left, above and above-left. Neighbours outside the picture count as 0, so the first row
      // and the first pixel need no special filter. They come from the unfiltered samples, which a
      // decoder has already restored when it needs them.
      const int a = i >= bpp ? row[i - bpp] : 0, b = prior ? prior[i] : 0, c = prior && i >= bpp ? prior[i - bpp] : 0;
      // An unknown filter number predicts 0 but is still written in front of its row, which lets a
      // test make a file with filter 5.
      const int predicted = filter == 1   ? a
                            : filter == 2 ? b
                            : filter == 3 ? (a + b) / 2
                            : filter == 4 ? Paeth(a, b, c)
                                          : 0;
      // The difference wraps modulo 256: 5 predicted as 10 is stored as 251.
      raw.push_back(static_cast<std::uint8_t>(row[i] - predicted));
    }
  }
  Bytes out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  Bytes header;
  PutBig(header, static_cast<std::uint32_t>(spec.width));
  PutBig(header, static_cast<std::uint32_t>(spec.height));
  // The two zeros are the compression and filter methods, the only values PNG defines for them.
  header.insert(header.end(), {static_cast<std::uint8_t>(spec.bitDepth), static_cast<std::uint8_t>(spec.colourType), 0,
                               0, static_cast<std::uint8_t>(spec.interlace)});
  PutChunk(out, "IHDR", header);
  // The order matters to decoders: the palette comes before the transparency, and both before the
  // image data.
  if (!spec.palette.empty()) PutChunk(out, "PLTE", spec.palette);
  if (!spec.transparency.empty()) PutChunk(out, "tRNS", spec.transparency);
  const Bytes data = Zlib(raw);
  // The added 1 keeps the step above 0 and the number of chunks within `parts`: 100 bytes in 3
  // parts give 34, 34 and 32.
  const std::size_t step = data.size() / static_cast<std::size_t>(spec.parts) + 1;
  for (std::size_t at = 0; at < data.size(); at += step)
    PutChunk(out, "IDAT",
             Bytes(data.begin() + static_cast<long>(at),
                   data.begin() + static_cast<long>(std::min(data.size(), at + step))));
  PutChunk(out, "IEND", {});
  return out;
}

// Copies row by row because the pitch may be larger than the pixels of a row, and padding bytes
// must not enter a comparison. It expects 4 bytes per pixel.
Bytes Pixels(SDL_Surface* s) {
  Bytes out;
  for (int y = 0; y < s->h; ++y) {
    const auto* row = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch;
    out.insert(out.end(), row, row + s->w * 4);
  }
  return out;
}

// Samples with every byte value in play, so that each filter wraps around.
Bytes Pattern(std::size_t n, unsigned seed) {
  Bytes out(n);
  for (std::size_t i = 0; i < n; ++i) out[i] = static_cast<std::uint8_t>((i * 73 + seed * 151 + (i * i) % 19) & 0xFF);
  return out;
}
}  // namespace

TEST(PngDirectTest, EveryKindAndFilterGivesTheGeneralDecodersPixels) {
  struct Case {
    const char* name;
    int colourType, width, height;
    std::vector<int> filters;
    int parts = 1;
  };
  const std::vector<Case> cases = {
      {"rgba, no filter", 6, 5, 4, {0}},
      {"rgba, each filter", 6, 7, 10, {0, 1, 2, 3, 4}},
      {"rgba, one pixel", 6, 1, 1, {4}},
      {"rgba, one column", 6, 1, 9, {2, 3, 4}},
      {"rgba, data in three chunks", 6, 6, 6, {1, 4}, 3},
      {"rgb, each filter", 2, 9, 10, {4, 3, 2, 1, 0}},
      {"grey, each filter", 0, 11, 5, {0, 1, 2, 3, 4}},
      {"grey and alpha, each filter", 4, 3, 10, {4, 1, 3, 0, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PngSpec spec = Spec(c.colourType, c.width, c.height);
    spec.samples = Pattern(static_cast<std::size_t>(c.width * c.height * Channels(c.colourType)), 3);
    spec.filters = c.filters;
    spec.parts = c.parts;
    const Bytes file = Encode(spec);
    // Called directly, because PngCodec::Decode would not show which of the two decoders produced
    // the pixels.
    SDL_Surface* quick = Platform::PngDirect::Decode(file.data(), file.size());
    std::string error;
    SDL_Surface* general = Platform::PngCodec::DecodeGeneral(file.data(), file.size(), error);
    ASSERT_NE(quick, nullptr);
    ASSERT_NE(general, nullptr) << error;
    EXPECT_EQ(quick->format->format, SDL_PIXELFORMAT_RGBA32);
    EXPECT_EQ(Pixels(quick), Pixels(general));
    // Only RGBA samples already have the layout of the output, so here the pixels are also held
    // against the source. The other kinds are expanded to four channels and compared with the
    // general decoder alone.
    if (c.colourType == 6) {
      EXPECT_EQ(Pixels(quick), spec.samples);
    }
    SDL_FreeSurface(quick);
    SDL_FreeSurface(general);
  }
}

TEST(PngDirectTest, APaletteTakesItsColoursAndAlphaAndAMissingColourIsTheGeneralDecodersCall) {
  PngSpec spec = Spec(3, 4, 3);
  spec.palette = {10, 20, 30, 40, 50, 60, 70, 80, 90};
  spec.transparency = {0, 128};  // the third colour stays opaque
  spec.samples = {0, 1, 2, 1, 2, 2, 0, 0, 1, 0, 2, 1};
  spec.filters = {0, 1, 4};
  Bytes file = Encode(spec);
  SDL_Surface* quick = Platform::PngDirect::Decode(file.data(), file.size());
  ASSERT_NE(quick, nullptr);
  const Bytes pixels = Pixels(quick);
  SDL_FreeSurface(quick);
  // The first row holds indices 0, 1, 2, 1. These 12 bytes are its first three pixels, with alpha
  // 0 and 128 from the table and 255 for the colour it does not list.
  EXPECT_EQ(Bytes(pixels.begin(), pixels.begin() + 12), Bytes({10, 20, 30, 0, 40, 50, 60, 128, 70, 80, 90, 255}));

  // Second row, second pixel: 1 * 4 + 1 = 5. The palette ends at index 2.
  spec.samples[5] = 3;  // no fourth colour
  file = Encode(spec);
  EXPECT_EQ(Platform::PngDirect::Decode(file.data(), file.size()), nullptr);
}

// A null from the quick decoder means only that it declines the file. Each case then checks that
// PngCodec::Decode ends with the same outcome as the general decoder.
TEST(PngDirectTest, UnusualOrDamagedFilesAreLeftToTheGeneralDecoder) {
  PngSpec plain = Spec(6, 4, 4);
  plain.samples = Pattern(4 * 4 * 4, 1);
  struct Case {
    const char* name;
    Bytes file;
  };
  PngSpec wide = plain;
  wide.bitDepth = 16;
  wide.samples = Pattern(4 * 4 * 8, 2);
  PngSpec interlaced = plain;
  interlaced.interlace = 1;
  PngSpec keyed = Spec(2, 4, 4);
  keyed.samples = Pattern(4 * 4 * 3, 4);
  // For RGB, tRNS is one colour in three 16-bit values, here 1, 2, 3, instead of a list of alphas.
  keyed.transparency = {0, 1, 0, 2, 0, 3};
  PngSpec badFilter = plain;
  badFilter.filters = {0, 5};
  Bytes truncated = Encode(plain);
  // Takes off the 12-byte end chunk, the data chunk's 4-byte CRC and the last 4 bytes of its data.
  truncated.resize(truncated.size() - 20);
  Bytes badChecksum = Encode(plain);
  // Counting from the end: 12 bytes of end chunk, then 4 of CRC, so the fifth byte before the end
  // chunk is the last of the data.
  badChecksum[badChecksum.size() - 12 - 5] ^= 0x55;  // the zlib stream's last byte: its Adler-32
  std::vector<Case> cases = {
      {"16 bits a channel", Encode(wide)},
      {"interlaced", Encode(interlaced)},
      {"an RGB colour key", Encode(keyed)},
      {"an unknown filter", Encode(badFilter)},
      {"cut short", truncated},
      {"a damaged checksum", badChecksum},
      {"not a PNG", Bytes{'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Platform::PngDirect::Decode(c.file.data(), c.file.size()), nullptr);
    // What the game gets is the general decoder's verdict, pixels or error.
    std::string error, generalError;
    SDL_Surface* decoded = Platform::PngCodec::Decode(c.file.data(), c.file.size(), error);
    SDL_Surface* general = Platform::PngCodec::DecodeGeneral(c.file.data(), c.file.size(), generalError);
    ASSERT_EQ(decoded != nullptr, general != nullptr);
    if (decoded) {
      EXPECT_EQ(Pixels(decoded), Pixels(general));
    }
    EXPECT_EQ(error, generalError);
    // Either surface may be null here, which SDL_FreeSurface accepts.
    SDL_FreeSurface(decoded);
    SDL_FreeSurface(general);
  }
}

TEST(PngDirectTest, TheShippedArtTakesTheQuickWayWithTheSamePixels) {
  int quickly = 0, large = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(Platform::ResourceStore::DefaultRoot())) {
    if (entry.path().extension() != ".png") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    const Bytes file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::string error;
    SDL_Surface* general = Platform::PngCodec::DecodeGeneral(file.data(), file.size(), error);
    ASSERT_NE(general, nullptr) << entry.path() << ": " << error;
    SDL_Surface* quick = Platform::PngDirect::Decode(file.data(), file.size());
    // The large pictures are what opening a screen waits for.
    if (general->w * general->h >= 256 * 256) {
      ++large;
      EXPECT_NE(quick, nullptr) << entry.path() << " is decoded the slow way";
    }
    // A small picture may be declined without failing the test, but if it is decoded its pixels
    // must match.
    if (quick) {
      ++quickly;
      EXPECT_EQ(Pixels(quick), Pixels(general)) << entry.path();
    }
    SDL_FreeSurface(quick);
    SDL_FreeSurface(general);
  }
  // Without this, a folder with no large picture would pass without having checked the quick way
  // for one.
  EXPECT_GT(large, 0);
  // At least one picture below the size limit must have been decoded quickly too.
  EXPECT_GT(quickly, large);
}

TEST(PngCodecTest, AChunkClaimingMoreThanTheFileHoldsIsRefusedBeforeRoomIsMadeForIt) {
  PngSpec plain = Spec(6, 4, 4);
  plain.samples = Pattern(4 * 4 * 4, 5);
  Bytes file = Encode(plain);
  // Offset 33 is 8 + 25, and as the length starts with its highest byte, this one change makes it
  // huge.
  file[33] = 0x7F;  // the first data chunk's length (after the signature and the 25-byte header chunk): 2 GB
  std::string error;
  EXPECT_EQ(Platform::PngCodec::Decode(file.data(), file.size(), error), nullptr);
  // The exact message shows that the length check refused the file, and not a failed allocation or
  // a later decoding step.
  EXPECT_EQ(error, "a chunk runs past the end of the file");
}
