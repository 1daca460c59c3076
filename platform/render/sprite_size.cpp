/*
 * Finds a picture's size from its leading bytes. readSpriteSize tries the PNG header first and
 * then treats the same bytes as SVG text, where svgSize prefers a width and height pair and falls
 * back to the viewBox. A zero size is the failure result throughout, which lets each step hand
 * over to the next.
 */
#include "platform/render/sprite_size.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace platform {
namespace {

// The value of attribute `name` in the first <svg ...> tag; empty when absent.
std::string svgAttribute(std::string_view text, std::string_view name) {
    const auto tag = text.find("<svg");
    if (tag == std::string_view::npos) return {};
    const auto end = text.find('>', tag);
    // Without a '>', as when the bytes end inside the tag, the search covers all that is there.
    const std::string_view head = text.substr(tag, end == std::string_view::npos ? text.size() - tag : end - tag);
    size_t pos = 0;
    while ((pos = head.find(name, pos)) != std::string_view::npos) {
        // Whitespace must come before the name, so a search for width does not stop at
        // stroke-width.
        const bool boundary = pos > 0 && std::isspace(static_cast<unsigned char>(head[pos - 1]));
        size_t p = pos + name.size();
        while (p < head.size() && std::isspace(static_cast<unsigned char>(head[p]))) ++p;
        if (boundary && p < head.size() && head[p] == '=') {
            ++p;
            while (p < head.size() && std::isspace(static_cast<unsigned char>(head[p]))) ++p;
            if (p < head.size() && (head[p] == '"' || head[p] == '\'')) {
                const char q = head[p];
                const auto close = head.find(q, p + 1);
                if (close != std::string_view::npos) return std::string(head.substr(p + 1, close - p - 1));
            }
        }
        pos += name.size();
    }
    return {};
}

// A length such as "200", "200px" or "12.5"; percentages and other units are not sizes we know.
int svgLength(const std::string& v) {
    if (v.empty()) return 0;
    char* end = nullptr;
    const double d = std::strtod(v.c_str(), &end);
    // Whatever strtod left unread is the unit, so "50%" and "10em" give 0 and svgSize turns to the
    // viewBox.
    const std::string unit = end ? std::string(end) : std::string();
    if (!(unit.empty() || unit == "px") || d <= 0) return 0;
    return static_cast<int>(d + 0.5);
}

}  // namespace

SizeI svgSize(std::string_view text) {
    SizeI s{svgLength(svgAttribute(text, "width")), svgLength(svgAttribute(text, "height"))};
    if (s.w > 0 && s.h > 0) return s;
    std::istringstream box(svgAttribute(text, "viewBox"));
    std::string part;
    double v[4];
    int n = 0;
    // Splits at whitespace, then at commas within each part, so "0 0 24 24" and "0,0,24,24" both
    // yield four numbers, the last two being width and height.
    while (n < 4 && box >> part) {
        for (char& c : part)
            if (c == ',') c = ' ';
        std::istringstream sub(part);
        double x;
        while (n < 4 && sub >> x) v[n++] = x;
    }
    if (n == 4 && v[2] > 0 && v[3] > 0) return {static_cast<int>(v[2] + 0.5), static_cast<int>(v[3] + 0.5)};
    return {};
}

SizeI pngSize(std::string_view b) {
    static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // Signature 8 bytes, chunk length 4, chunk type 4, width 4, height 4: the 24 bytes end with
    // the height, so the reads below stay inside.
    if (b.size() < 24) return {};
    for (int i = 0; i < 8; ++i)
        if (static_cast<unsigned char>(b[i]) != sig[i]) return {};
    if (b.substr(12, 4) != "IHDR") return {};
    // PNG numbers are big-endian. Each byte passes through unsigned char first, or one of 0x80 and
    // above could be sign-extended over the higher bits.
    auto be32 = [&](size_t o) {
        return (static_cast<unsigned>(static_cast<unsigned char>(b[o])) << 24) |
               (static_cast<unsigned>(static_cast<unsigned char>(b[o + 1])) << 16) |
               (static_cast<unsigned>(static_cast<unsigned char>(b[o + 2])) << 8) |
               static_cast<unsigned>(static_cast<unsigned char>(b[o + 3]));
    };
    const unsigned w = be32(16), h = be32(20);
    if (w == 0 || h == 0 || w > 1u << 20 || h > 1u << 20) return {};
    return {static_cast<int>(w), static_cast<int>(h)};
}

SizeI readSpriteSize(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    // The size is in the first bytes of either format; an SVG head rarely runs past 4 KiB but
    // read up to 64 KiB for files with long comments before the <svg> tag.
    std::string head(65536, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    // Cuts off the zero padding that a file shorter than the buffer leaves behind.
    head.resize(static_cast<size_t>(in.gcount()));
    if (SizeI p = pngSize(head); p.w > 0) return p;
    return svgSize(head);
}

}  // namespace platform
