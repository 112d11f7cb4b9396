/*
 * Checks store ids and web addresses and fills an id into a store page pattern. BuildStoreAddress
 * ties the helpers together and signals failure with an empty string.
 */
#include "engine/host/store_address.h"

namespace engine {
namespace {

bool IsAlnum(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

// Only `text` is lowercased, so `prefix` must be given in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

constexpr std::string_view kIdPlaceholder = "{id}";

}  // namespace

bool IsValidStoreId(std::string_view id) {
  // Allows 1 to 150 characters, and the first must be a letter or digit, so an id cannot begin
  // with '-' or '.'.
  if (id.empty() || id.size() > 150 || !IsAlnum(id[0])) return false;
  for (char c : id)
    if (!IsAlnum(c) && c != '.' && c != '_' && c != '-') return false;
  return true;
}

// Works byte by byte: a space becomes "%20", and a two-byte UTF-8 character becomes two escapes.
std::string PercentEncode(std::string_view text) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (char ch : text) {
    unsigned char c = static_cast<unsigned char>(ch);
    if (IsAlnum(ch) || ch == '-' || ch == '.' || ch == '_' || ch == '~') {
      out += ch;
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 0xF];
    }
  }
  return out;
}

bool IsWebAddress(std::string_view url) {
  std::size_t hostStart;
  if (StartsWithNoCase(url, "https://"))
    hostStart = 8;
  else if (StartsWithNoCase(url, "http://"))
    hostStart = 7;
  else
    return false;
  if (hostStart >= url.size() || url[hostStart] == '/' || url[hostStart] == '?' || url[hostStart] == '#')
    return false;
  for (char ch : url) {
    unsigned char c = static_cast<unsigned char>(ch);
    if (c <= 0x20 || c == 0x7F) return false;
  }
  return true;
}

// Replaces every placeholder and continues after it, so inserted text is not searched again. The
// finished address is checked as a whole, since the pattern supplies the scheme and host.
std::string BuildStoreAddress(std::string_view pattern, std::string_view id) {
  if (!IsValidStoreId(id) || pattern.find(kIdPlaceholder) == std::string_view::npos) return {};
  const std::string encoded = PercentEncode(id);
  std::string out;
  out.reserve(pattern.size() + encoded.size());
  std::size_t from = 0;
  for (std::size_t at; (at = pattern.find(kIdPlaceholder, from)) != std::string_view::npos;
       from = at + kIdPlaceholder.size()) {
    out.append(pattern.substr(from, at - from));
    out += encoded;
  }
  out.append(pattern.substr(from));
  if (!IsWebAddress(out)) return {};
  return out;
}

}  // namespace engine
