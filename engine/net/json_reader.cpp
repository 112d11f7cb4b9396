/*
 * Turns the exceptions of the nlohmann parser into a false return with a message.
 */
#include "engine/net/json_reader.h"

#include <exception>

namespace engine {

bool ParseJson(std::string_view text, nlohmann::json& out, std::string* error) {
  try {
    out = nlohmann::json::parse(text.begin(), text.end());
    return true;
  } catch (const nlohmann::json::exception& e) {
    if (error) *error = e.what();
  } catch (const std::exception& e) {  // std::bad_alloc on absurd input
    if (error) *error = std::string("cannot parse JSON: ") + e.what();
  }
  // Both handlers continue here, so a failed parse also drops what out held.
  out = nullptr;
  return false;
}

}  // namespace engine
