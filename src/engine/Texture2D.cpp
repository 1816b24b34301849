/*
 * Holds a picture as rows of RGBA pixels and encodes it as a PNG. Pixel access by coordinates goes
 * through Index, which checks the range. EncodeToPNG flattens the pixels to bytes, puts a filter
 * byte before each row, packs the rows with Zlib and wraps the result in checksummed chunks.
 * Without the zlib library the same steps give a valid but uncompressed stream, and the rows are
 * left unfiltered.
 */
#include "engine/Texture2D.hpp"

#include "base/ArgumentOutOfRangeException.hpp"

#ifdef TESSIVANE_HAS_ZLIB
#include <zlib.h>
#endif

#include <algorithm>
#include <array>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tessivane {

namespace {

// A checksum can be continued: passing the result of one part as `crc` for the next gives the
// checksum of both together, as the inversion on return is undone on entry. The table is built
// once, on the first call.
std::uint32_t Crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc = 0) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) {
                c = (c & 1U) != 0 ? 0xEDB88320U ^ (c >> 1U) : c >> 1U;
            }
            t[n] = c;
        }
        return t;
    }();
    crc = ~crc;
    for (std::size_t i = 0; i < size; ++i) {
        crc = table[(crc ^ data[i]) & 0xFFU] ^ (crc >> 8U);
    }
    return ~crc;
}

void PutBig32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<std::uint8_t>(value >> static_cast<unsigned>(shift)));
    }
}

// `type`: the four letters of the chunk type.
void PutChunk(std::vector<std::uint8_t>& out, std::string_view type,
              const std::vector<std::uint8_t>& data) {
    // The length counts the data alone, but the checksum also covers the type: the 13-byte header
    // chunk stores 13 and sums 17 bytes.
    PutBig32(out, static_cast<std::uint32_t>(data.size()));
    // Kept as an offset, since the inserts below may move the buffer and would leave a pointer
    // dangling.
    const std::size_t typeAt = out.size();
    out.insert(out.end(), type.begin(), type.end());
    out.insert(out.end(), data.begin(), data.end());
    PutBig32(out, Crc32(out.data() + typeAt, data.size() + 4));
}

#ifdef TESSIVANE_HAS_ZLIB

std::vector<std::uint8_t> Zlib(const std::vector<std::uint8_t>& raw) {
    // compressBound gives the worst case, so the buffer cannot be too small. compress2 then puts
    // the real length in `size`, and the resize below cuts off the unused tail.
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::vector<std::uint8_t> out(size);
    if (compress2(out.data(), &size, raw.data(), static_cast<uLong>(raw.size()),
                  Z_DEFAULT_COMPRESSION) != Z_OK) {
        throw std::runtime_error("the PNG picture could not be compressed");
    }
    out.resize(size);
    return out;
}

#else

// A zlib stream of stored (uncompressed) deflate blocks.
std::vector<std::uint8_t> Zlib(const std::vector<std::uint8_t>& raw) {
    constexpr std::size_t kBlock = 65535;
    std::vector<std::uint8_t> out{0x78, 0x01};
    std::size_t at = 0;
    // The body runs at least once, so that empty input still gets a block marked as last. 70000
    // bytes become a block of 65535 and a last one of 4465.
    do {
        const std::size_t length = std::min(kBlock, raw.size() - at);
        const bool last = at + length == raw.size();
        out.push_back(last ? 1 : 0);
        // A block's length must fit in 16 bits and is written low byte first, followed by its
        // complement: 4465 (0x1171) gives 71 11 8E EE.
        out.push_back(static_cast<std::uint8_t>(length & 0xFFU));
        out.push_back(static_cast<std::uint8_t>(length >> 8U));
        out.push_back(static_cast<std::uint8_t>(~length & 0xFFU));
        out.push_back(static_cast<std::uint8_t>((~length >> 8U) & 0xFFU));
        out.insert(out.end(), raw.begin() + static_cast<std::ptrdiff_t>(at),
                   raw.begin() + static_cast<std::ptrdiff_t>(at + length));
        at += length;
    } while (at < raw.size());
    // This checksum covers the raw bytes, not the blocks around them. For the bytes 1 and 2, `a`
    // goes 1, 2, 4 and `b` goes 0, 2, 6, which is stored as 0x00060004, high byte first.
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (const std::uint8_t byte : raw) {
        a = (a + byte) % 65521U;
        b = (b + a) % 65521U;
    }
    PutBig32(out, (b << 16U) | a);
    return out;
}

#endif

// The Paeth predictor of a byte from the bytes left (a), above (b) and
// above-left (c) of it.
int Paeth(int a, int b, int c) {
    // With a = 10, b = 20 and c = 12 the estimate is 18; the distances are 8, 2 and 6, so b is
    // chosen.
    const int p = a + b - c;
    const int pa = std::abs(p - a);
    const int pb = std::abs(p - b);
    const int pc = std::abs(p - c);
    // Ties go to a, then b. A decoder repeats this choice to restore the byte, so the order of the
    // tests must not change.
    return pa <= pb && pa <= pc ? a : (pb <= pc ? b : c);
}

// One row with the Paeth filter (type 4), which turns both the runs and
// the repeated rows of a screen's flat colours into zeros; one pass, so
// that a whole screen is encoded in a few tens of milliseconds.
void PutFilteredRow(std::vector<std::uint8_t>& out, const std::uint8_t* row,
                    const std::uint8_t* above, std::size_t bytes) {
    constexpr std::size_t kPixelBytes = 4;
    if constexpr (!Texture2D::CompressesPng()) {
        out.push_back(0); // no filter: stored blocks do not compress what it saves
        out.insert(out.end(), row, row + bytes);
        return;
    }
    constexpr std::uint8_t kPaethFilter = 4;
    out.push_back(kPaethFilter);
    for (std::size_t i = 0; i < bytes; ++i) {
        // Four bytes back is the same channel of the pixel to the left. Neighbours outside the
        // picture count as 0, so in the first row the prediction is simply the left pixel.
        const int a = i >= kPixelBytes ? row[i - kPixelBytes] : 0;
        const int b = above != nullptr ? above[i] : 0;
        const int c = above != nullptr && i >= kPixelBytes ? above[i - kPixelBytes] : 0;
        // The difference wraps modulo 256: 3 with a prediction of 250 is stored as 9. Predictions
        // use the unfiltered bytes, so `row` and `above` must not point into `out`.
        out.push_back(static_cast<std::uint8_t>(row[i] - Paeth(a, b, c)));
    }
}

} // namespace

Texture2D::Texture2D(int width, int height, Color32 fill) : m_width(width), m_height(height) {
    if (width < 0 || height < 0) {
        throw ArgumentOutOfRangeException(width < 0 ? "width" : "height",
                                          "A texture size cannot be negative.");
    }
    // Both sides are widened before multiplying, so the product does not overflow an int. A side
    // of 0 is allowed and gives no pixels.
    m_pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill);
}

std::size_t Texture2D::Index(int x, int y) const {
    if (x < 0 || x >= m_width) {
        throw ArgumentOutOfRangeException("x", "Pixel " + std::to_string(x) +
                                                   " is outside the texture.");
    }
    if (y < 0 || y >= m_height) {
        throw ArgumentOutOfRangeException("y", "Pixel " + std::to_string(y) +
                                                   " is outside the texture.");
    }
    // Rows follow one another from y = 0: in a texture 4 wide, pixel (1, 2) is at 9.
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) +
           static_cast<std::size_t>(x);
}

Texture2D Texture2D::FromRgba(int width, int height, const std::vector<std::uint8_t>& bytes) {
    Texture2D picture(width, height);
    // Stops at whichever ends first, the pixels or the complete groups of four bytes. With 7 bytes
    // for a 2 by 1 picture only the first pixel is set; the other keeps the default fill, and
    // surplus bytes are ignored.
    for (std::size_t i = 0; i < picture.m_pixels.size() && i * 4 + 3 < bytes.size(); ++i) {
        picture.m_pixels[i] = {bytes[i * 4], bytes[i * 4 + 1], bytes[i * 4 + 2], bytes[i * 4 + 3]};
    }
    return picture;
}

Color32 Texture2D::GetPixel(int x, int y) const {
    return m_pixels[Index(x, y)];
}

void Texture2D::SetPixel(int x, int y, Color32 colour) {
    m_pixels[Index(x, y)] = colour;
}

std::vector<std::uint8_t> Texture2D::EncodeToPNG() const {
    std::vector<std::uint8_t> png{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    std::vector<std::uint8_t> header;
    PutBig32(header, static_cast<std::uint32_t>(m_width));
    PutBig32(header, static_cast<std::uint32_t>(m_height));
    header.insert(header.end(), {8, 6, 0, 0, 0}); // 8 bits, RGBA, deflate, no filter, no interlace
    PutChunk(png, "IHDR", header);

    const std::size_t rowBytes = static_cast<std::size_t>(m_width) * 4;
    std::vector<std::uint8_t> rgba;
    rgba.reserve(rowBytes * static_cast<std::size_t>(m_height));
    // Channels are written one by one, so the byte order does not depend on how Color32 lies in
    // memory.
    for (const Color32 p : m_pixels) {
        rgba.insert(rgba.end(), {p.r, p.g, p.b, p.a});
    }
    std::vector<std::uint8_t> raw;
    raw.reserve(static_cast<std::size_t>(m_height) * (rowBytes + 1));
    for (std::size_t y = 0; y < static_cast<std::size_t>(m_height); ++y) {
        const std::uint8_t* row = rgba.data() + y * rowBytes;
        // The first row has no row above it, and `row - rowBytes` would point before the buffer.
        PutFilteredRow(raw, row, y == 0 ? nullptr : row - rowBytes, rowBytes);
    }
    PutChunk(png, "IDAT", Zlib(raw));
    PutChunk(png, "IEND", {});
    return png;
}

} // namespace tessivane
