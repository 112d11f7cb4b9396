#pragma once
// Building web addresses from identifiers that arrive from outside (the promotion server's
// list, remote files): only a plain store identifier may enter an address, and it enters
// percent-encoded, so no argument can change the address's scheme, host or path.

#include <string>
#include <string_view>

namespace engine {

// True for a store or package identifier: 1 to 150 characters from A-Z a-z 0-9 '.' '_' '-',
// starting with a letter or digit ("com.example.app", "id-42"). False for anything with spaces,
// slashes, shell or URL punctuation, for "..", and for the empty string.
bool IsValidStoreId(std::string_view id);

// Percent-encodes every byte except the unreserved characters A-Z a-z 0-9 '-' '.' '_' '~'.
std::string PercentEncode(std::string_view text);

// True for an absolute http:// or https:// address (scheme in any case) with a host part and
// no spaces or control characters: the only addresses handed to the desktop's URL handler.
bool IsWebAddress(std::string_view url);

// The pattern with every "{id}" replaced by the percent-encoded id. Empty when the id is not a
// valid store identifier, when the pattern has no "{id}", or when the result is not a web
// address.
std::string BuildStoreAddress(std::string_view pattern, std::string_view id);

}  // namespace engine
