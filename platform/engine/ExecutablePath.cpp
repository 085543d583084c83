/*
 * Resolves the /proc/self/exe link and cuts the path after its last slash; a failed read or a
 * missing slash gives an empty string.
 */
#include "engine/ExecutablePath.h"

#include <unistd.h>

#include <climits>

namespace Engine {

std::string ExecutableDirectory() {
    char path[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
    if (length <= 0) return {};
    const std::string full(path, static_cast<std::size_t>(length));
    const std::size_t slash = full.rfind('/');
    return slash == std::string::npos ? std::string() : full.substr(0, slash + 1);
}

}  // namespace Engine
