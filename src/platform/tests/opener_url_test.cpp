#include "platform/opener_url.h"

#include <gtest/gtest.h>

using namespace nestkeep::platform;

namespace {

struct UrlCase {
  std::string input;
  std::string href;  // "" when the text is not an absolute URL
};

class ParseAbsoluteUrl : public ::testing::TestWithParam<UrlCase> {};

TEST_P(ParseAbsoluteUrl, GivesTheBrowsersSerialisation) {
  const auto& c = GetParam();
  auto url = parse_absolute_url(c.input);
  if (c.href.empty()) {
    EXPECT_FALSE(url) << "parsed as " << url->href();
  } else {
    ASSERT_TRUE(url) << "not parsed";
    EXPECT_EQ(url->href(), c.href);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ParseAbsoluteUrl,
    ::testing::Values(
        // scheme and host are lower-cased; blanks and controls at the ends dropped, tabs and breaks anywhere
        UrlCase{"HTTPS://Example.COM/Path", "https://example.com/Path"},
        UrlCase{"  https://example.com  ", "https://example.com/"},
        UrlCase{"\x01https://example.com/\x1f", "https://example.com/"},
        UrlCase{"https://exa\nmple.com/pa\tth", "https://example.com/path"},
        // no scheme, no host
        UrlCase{"example.com", ""}, UrlCase{"", ""}, UrlCase{"https://", ""}, UrlCase{"https://user@/", ""},
        UrlCase{"1https://x", ""},
        // slashes and backslashes of special schemes
        UrlCase{"https:example.com", "https://example.com/"},
        UrlCase{"https:\\\\example.com\\x\\y", "https://example.com/x/y"},
        // hosts
        UrlCase{"https://exa mple.com", ""}, UrlCase{"https://exa%00mple.com/", ""},
        UrlCase{"https://%41.com", "https://a.com/"}, UrlCase{"https://ex%2ample.com/", "https://ex*mple.com/"},
        UrlCase{"https://münchen.de/", "https://xn--mnchen-3ya.de/"},
        UrlCase{"https://faß.de/", "https://xn--fa-hia.de/"},
        UrlCase{"https://XN--MNCHEN-3YA.DE/", "https://xn--mnchen-3ya.de/"}, UrlCase{"https://xn--zz.de/", ""},
        UrlCase{"https://example.com./", "https://example.com./"}, UrlCase{"https://a..b/", "https://a..b/"},
        // numeric hosts
        UrlCase{"https://0x7f.1/", "https://127.0.0.1/"}, UrlCase{"https://0177.0.0.1/", "https://127.0.0.1/"},
        UrlCase{"https://1.2.3.4./", "https://1.2.3.4/"}, UrlCase{"https://1.2.3.4.5/", ""},
        UrlCase{"https://256.0.0.1/", ""}, UrlCase{"https://09.1.1.1/", ""}, UrlCase{"https://foo.0x/", ""},
        UrlCase{"https://[1:0:0:0:0:0:0:1]/", "https://[1::1]/"},
        UrlCase{"https://[::ffff:192.168.0.1]/", "https://[::ffff:c0a8:1]/"},
        UrlCase{"https://[1:2::3:0:0:4]/", "https://[1:2::3:0:0:4]/"},
        UrlCase{"https://[0:0:1:0:0:0:0:0]/", "https://[0:0:1::]/"}, UrlCase{"https://[::1/", ""},
        UrlCase{"https://[1::2::3]/", ""},
        // ports
        UrlCase{"https://[::1]:443/", "https://[::1]/"}, UrlCase{"https://example.com:0080/a", "https://example.com:80/a"},
        UrlCase{"https://h:/x", "https://h/x"}, UrlCase{"https://example.com:99999", ""}, UrlCase{"https://h:a/x", ""},
        // user information
        UrlCase{"https://user:pa ss@host/", "https://user:pa%20ss@host/"},
        UrlCase{"https://a@b@c/", "https://a%40b@c/"}, UrlCase{"https://@host/", "https://host/"},
        UrlCase{"https://ü:ü@h/", "https://%C3%BC:%C3%BC@h/"},
        // path, query and fragment
        UrlCase{"https://host/a b?c d#e f", "https://host/a%20b?c%20d#e%20f"},
        UrlCase{"https://host/a/../b/./c", "https://host/b/c"}, UrlCase{"https://host/a/%2e%2E/b", "https://host/b"},
        UrlCase{"https://host/..", "https://host/"}, UrlCase{"https://h/%zz", "https://h/%zz"},
        UrlCase{"https://h/?q='\"<>`", "https://h/?q=%27%22%3C%3E`"},
        UrlCase{"https://h/#f'\"<>`{}", "https://h/#f'%22%3C%3E%60{}"},
        UrlCase{"https://h/ü?ü#ü", "https://h/%C3%BC?%C3%BC#%C3%BC"}, UrlCase{"https://h?x", "https://h/?x"},
        // other schemes
        UrlCase{"http://example.com", "http://example.com/"}, UrlCase{"ws://h:80/", "ws://h/"},
        UrlCase{"mailto:someone@example.com", "mailto:someone@example.com"},
        UrlCase{"javascript:alert(1)", "javascript:alert(1)"}, UrlCase{"foo://a b/", ""},
        UrlCase{"foo:/x/../y", "foo:/y"}, UrlCase{"file:///etc/passwd", "file:///etc/passwd"},
        UrlCase{"file://localhost/etc", "file:///etc"}, UrlCase{"file://C:/x", "file:///C:/x"},
        UrlCase{"file:C|/y", "file:///C:/y"}, UrlCase{"file://host%20x/", ""}));

TEST(ParseAbsoluteUrlParts, ExposesSchemeHostAndPort) {
  auto url = parse_absolute_url("HTTPS://User@Example.com:8443/a?b#c");
  ASSERT_TRUE(url);
  EXPECT_EQ(url->scheme, "https");
  EXPECT_EQ(url->username, "User");
  EXPECT_EQ(url->host, "example.com");
  EXPECT_EQ(url->port, 8443);
  EXPECT_EQ(url->query, "b");
  EXPECT_EQ(url->fragment, "c");
  auto mail = parse_absolute_url("mailto:x@y");
  ASSERT_TRUE(mail);
  EXPECT_FALSE(mail->host);
  EXPECT_TRUE(mail->has_opaque_path);
}

}  // namespace
