/*
 * Gives backends without their own encoder a default way to save pictures.
 */
#include "platform/render/backend.h"

#include "platform/files/png_file.h"

namespace platform {

bool Backend::writePng(const Picture& picture, const std::string& path, std::string* error) {
    return writePngFile(picture, path, error);
}

}  // namespace platform
