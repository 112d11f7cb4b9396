/*
 * Checks the plain text functions behind store pages: which ids and addresses are accepted, how
 * text is percent-encoded, and how an id is put into a pattern. Building an address needs a valid
 * id, a placeholder and a web address, and gives an empty string when one of them is lacking.
 */
#include "engine/host/store_address.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace engine {
namespace {

TEST(StoreId, AcceptsPackageNamesOnly) {
  const std::string longest(150, 'a');
  // The list type is spelled out because literals and a string_view together give no single type
  // to deduce. Dots may repeat inside an id, as in "a..b".
  for (std::string_view ok : std::initializer_list<std::string_view>{"com.example.app", "a", "9lives", "id_42-x", "a..b", std::string_view(longest)})
    EXPECT_TRUE(IsValidStoreId(ok)) << ok;
  const std::string tooLong(151, 'a');
  // Dot, dash and underscore are refused as the first character though allowed later. The explicit
  // length 3 keeps the zero byte in the last entry, which would otherwise be cut to the valid id
  // "a".
  for (std::string_view bad : std::initializer_list<std::string_view>{
           "", "a b", "../x", ".hidden", "-flag", "_x", "x;rm -rf", "$(id)", "a/b", "a?b=c", "a#b", "a%20b",
        "a\nb", "é", "x&y", std::string_view(tooLong), std::string_view("a\0b", 3)})
    EXPECT_FALSE(IsValidStoreId(bad)) << bad;
}

TEST(StoreAddress, PercentEncodesEverythingButUnreserved) {
  EXPECT_EQ(PercentEncode("Az09-._~"), "Az09-._~");
  EXPECT_EQ(PercentEncode("a b/c?d&e=f#%"), "a%20b%2Fc%3Fd%26e%3Df%23%25");
  // Encoding works on bytes, so this one character of two UTF-8 bytes gives two escapes.
  EXPECT_EQ(PercentEncode("é"), "%C3%A9");
}

TEST(StoreAddress, WebAddressesAreHttpOrHttpsWithAHost) {
  // The scheme is matched without regard to case.
  for (std::string_view ok : {"https://a.test/x?id=1", "HTTP://a.test", "http://127.0.0.1:8080/p;q"})
    EXPECT_TRUE(IsWebAddress(ok)) << ok;
  for (std::string_view bad : {"", "https://", "https:///path", "file:///etc/passwd", "javascript:alert(1)",
                               "--help", "ftp://a.test", "https://a.test/x y", "https://a.test/\n",
                               "market://details?id=a"})
    EXPECT_FALSE(IsWebAddress(bad)) << bad;
}

TEST(StoreAddress, SubstitutesEveryPlaceholder) {
  EXPECT_EQ(BuildStoreAddress("https://s.test/d?id={id}", "com.example.app"),
            "https://s.test/d?id=com.example.app");
  EXPECT_EQ(BuildStoreAddress("https://s.test/{id}/x?id={id}", "a-1"), "https://s.test/a-1/x?id=a-1");
  // A bad id is refused, not percent-encoded into the address.
  EXPECT_EQ(BuildStoreAddress("https://s.test/d?id={id}", "a b"), "");
  EXPECT_EQ(BuildStoreAddress("https://s.test/d", "a"), "") << "no placeholder";
  EXPECT_EQ(BuildStoreAddress("{id}", "a"), "") << "not a web address";
  EXPECT_EQ(BuildStoreAddress("javascript:{id}", "a"), "");
}

}  // namespace
}  // namespace engine
