#include "platform/sdl/asset_files.h"

#include <fstream>
#include <iterator>

namespace platform::sdl {

std::string assetPath(const std::string& root, const std::string& name) {
    if (name.empty() || name.front() == '/' || name.front() == '\\') return {};
    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t end = name.find_first_of("/\\", start);
        if (end == std::string::npos) end = name.size();
        if (name.compare(start, end - start, "..") == 0 && end - start == 2) return {};
        start = end + 1;
    }
    if (root.empty()) return name;
    return root.back() == '/' ? root + name : root + "/" + name;
}

bool readFileBytes(const std::string& path, std::vector<unsigned char>* bytes) {
    bytes->clear();
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

}  // namespace platform::sdl
