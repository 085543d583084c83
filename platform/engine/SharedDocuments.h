#pragma once
// The parsed documents that the worlds of a process share (Resources keeps them, see
// Resources.cpp): what a cache of work derived from documents checks its inputs against.
#include <cstdint>
#include <nlohmann/json_fwd.hpp>

namespace Engine::SharedDocuments {

// A number standing for this document, and so for its file's very text, for the life of the
// process and never given to another; 0 when the document is not one the process shares now.
// `document` is one that Resources::LoadJson gave and that the caller still holds.
std::uint64_t Serial(const nlohmann::json& document);

}  // namespace Engine::SharedDocuments
