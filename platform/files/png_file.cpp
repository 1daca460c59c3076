/*
 * Builds a whole PNG in memory and then writes it to disk in one go. encodePng checks the picture,
 * lays its rows out as one filtered byte run, wraps that run in a zlib stream and emits the chunks
 * in the order header, data, end. Both the chunk framing and the stream checksum go through put32,
 * as PNG and zlib store these numbers high byte first.
 */
#include "platform/files/png_file.h"

#include <array>
#include <fstream>

namespace platform {
namespace {

// Remainders of the 256 byte values for the reflected CRC-32, built on first use, so that chunk
// can take a whole byte per step instead of a bit.
const std::array<std::uint32_t, 256>& crcTable() {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    return table;
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(std::uint8_t(v >> shift));
}

// One chunk: length, type, data, and the CRC of type and data.
void chunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& data) {
    // The length counts the data alone, not the type or the CRC.
    put32(out, std::uint32_t(data.size()));
    // Taken after the length is written, so the CRC below starts at the type.
    const std::size_t crcFrom = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    // The CRC starts with all bits set and is inverted at the end, as PNG requires.
    std::uint32_t c = 0xffffffffu;
    for (std::size_t i = crcFrom; i < out.size(); ++i) c = crcTable()[(c ^ out[i]) & 0xff] ^ (c >> 8);
    put32(out, c ^ 0xffffffffu);
}

}  // namespace

bool encodePng(const Picture& picture, std::vector<std::uint8_t>* out) {
    if (picture.width <= 0 || picture.height <= 0) return false;
    const std::size_t rowBytes = std::size_t(picture.width) * 3;
    // Both checks come before out is touched, so a refused picture leaves the caller's bytes as
    // they were.
    if (picture.rgb.size() != rowBytes * std::size_t(picture.height)) return false;
    out->clear();
    const std::uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    out->insert(out->end(), signature, signature + 8);

    std::vector<std::uint8_t> header;
    put32(header, std::uint32_t(picture.width));
    put32(header, std::uint32_t(picture.height));
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB, deflate, no filter choice, no interlace
    chunk(*out, "IHDR", header);

    // The zlib stream: a header, stored blocks of at most 65535 bytes of the filtered rows (each
    // row led by filter byte 0), and the Adler-32 of those bytes.
    std::vector<std::uint8_t> raw;
    raw.reserve((rowBytes + 1) * std::size_t(picture.height));
    for (int y = 0; y < picture.height; ++y) {
        raw.push_back(0);
        const auto* row = picture.rgb.data() + rowBytes * std::size_t(y);
        raw.insert(raw.end(), row, row + rowBytes);
    }
    std::vector<std::uint8_t> z{0x78, 0x01};
    // Five bytes of block header for each full block; the 16 covers the last block's header, the
    // two stream header bytes and the checksum.
    z.reserve(raw.size() + raw.size() / 65535 * 5 + 16);
    std::size_t at = 0;
    do {
        // 70000 raw bytes, for example, become a block of 65535 and a last one of 4465.
        const std::size_t n = std::min<std::size_t>(65535, raw.size() - at);
        const bool last = at + n == raw.size();
        // The first byte marks the last block. The length and its complement follow, low byte
        // first, unlike the numbers written by put32.
        z.push_back(last ? 1 : 0);
        z.push_back(std::uint8_t(n & 0xff));
        z.push_back(std::uint8_t(n >> 8));
        z.push_back(std::uint8_t(~n & 0xff));
        z.push_back(std::uint8_t((~n >> 8) & 0xff));
        z.insert(z.end(), raw.begin() + std::ptrdiff_t(at), raw.begin() + std::ptrdiff_t(at + n));
        at += n;
    } while (at < raw.size());
    std::uint32_t a = 1, b = 0;
    for (std::uint8_t v : raw) {
        // Reducing at each step keeps both sums below 65521, so they fit the two 16-bit halves
        // joined below.
        a = (a + v) % 65521;
        b = (b + a) % 65521;
    }
    put32(z, (b << 16) | a);
    chunk(*out, "IDAT", z);
    chunk(*out, "IEND", {});
    return true;
}

bool writePngFile(const Picture& picture, const std::string& path, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    std::vector<std::uint8_t> bytes;
    // Encoding comes before the file is opened, so a bad picture does not truncate an existing
    // file.
    if (!encodePng(picture, &bytes)) return fail("empty picture, or its data does not match its size");
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) return fail("cannot write " + path);
    file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // Closing flushes the buffered bytes, so the check after it also catches a write that fails
    // only then.
    file.close();
    if (!file) return fail("cannot write " + path);
    return true;
}

}  // namespace platform
