#pragma once
// The folder of the running executable, with a trailing slash (empty when it cannot be told):
// where native libraries loaded by name are looked for first after an explicit folder.
#include <string>

namespace Engine {

std::string ExecutableDirectory();

}  // namespace Engine
