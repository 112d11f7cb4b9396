#pragma once
// Reading JSON text (scene files, the remote configuration files) without exceptions.

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// Parses `text` (UTF-8, one JSON value, an optional UTF-8 byte order mark first) into `out`.
// Returns false for malformed text, invalid UTF-8 or trailing garbage, leaves `out` null and
// writes the parser's message (with the byte position) to `error` when given. Never throws.
bool ParseJson(std::string_view text, nlohmann::json& out, std::string* error = nullptr);

}  // namespace engine
