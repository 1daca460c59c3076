/*
 * Turns asset names into paths under a root, reads whole files into memory and finds the pixel
 * size an SVG declares for itself. The size lookup isolates the opening svg tag, has tagAttribute
 * pull out each dimension and passes the text to pixels for conversion. The functions share no
 * state and report failure by an empty path, false or nullopt.
 */
#include "platform/sdl/asset_files.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <string_view>

#include "platform/base/float_text.h"

namespace platform::sdl {

std::string assetPath(const std::string& root, const std::string& name) {
    if (name.empty() || name.front() == '/' || name.front() == '\\') return {};
    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t end = name.find_first_of("/\\", start);
        if (end == std::string::npos) end = name.size();
        // Only a whole component of two dots is refused: "a/../b" gives an empty path, while
        // "a/..b" passes.
        if (name.compare(start, end - start, "..") == 0 && end - start == 2) return {};
        start = end + 1;
    }
    if (root.empty()) return name;
    return root.back() == '/' ? root + name : root + "/" + name;
}

bool readFileBytes(const std::string& path, std::vector<unsigned char>* bytes) {
    // Cleared first, so a failed open leaves no old bytes behind. An empty file still counts as a
    // success.
    bytes->clear();
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// The result is a view into `tag`, so it lives only as long as that text.
std::optional<std::string_view> tagAttribute(std::string_view tag, std::string_view name) {
    for (std::size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
        const bool starts = at > 0 && (tag[at - 1] == ' ' || tag[at - 1] == '\n' || tag[at - 1] == '\t' ||
                                       tag[at - 1] == '\r');
        std::size_t i = at + name.size();
        while (i < tag.size() && tag[i] == ' ') ++i;
        // A match inside a longer name is passed over: in stroke-width="2" the character before
        // "width" is a dash, so the search goes on.
        if (!starts || i >= tag.size() || tag[i] != '=') continue;
        ++i;
        while (i < tag.size() && tag[i] == ' ') ++i;
        if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) return std::nullopt;
        const char quote = tag[i];
        const std::size_t end = tag.find(quote, i + 1);
        if (end == std::string_view::npos) return std::nullopt;
        return tag.substr(i + 1, end - i - 1);
    }
    return std::nullopt;
}

namespace {

std::optional<int> pixels(std::optional<std::string_view> value) {
    if (!value) return std::nullopt;
    std::string_view v = *value;
    if (v.size() > 2 && v.substr(v.size() - 2) == "px") v.remove_suffix(2);
    double d = 0;
    // Written as !(d > 0) so that NaN is refused too; the upper bound keeps the conversion to int
    // in range.
    if (!platform::readWholeNumber(v, d) || !(d > 0) || d > 1e5) return std::nullopt;
    // Whole numbers only: the rasteriser's rounding of a fraction is its own business.
    if (d != std::floor(d)) return std::nullopt;
    return int(d);
}

}  // namespace

std::optional<SizeI> svgDeclaredSize(const std::vector<unsigned char>& bytes) {
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), std::min<std::size_t>(bytes.size(), 4096));
    const std::size_t open = text.find("<svg");
    if (open == std::string_view::npos) return std::nullopt;
    const std::size_t close = text.find('>', open);
    if (close == std::string_view::npos) return std::nullopt;
    const std::string_view tag = text.substr(open, close - open);
    const auto w = pixels(tagAttribute(tag, "width"));
    const auto h = pixels(tagAttribute(tag, "height"));
    if (!w || !h) return std::nullopt;
    return SizeI{*w, *h};
}

}  // namespace platform::sdl
