// The hosts' page scripts come from the embedded web/bridge/pageShim.js with
// both placeholders filled in.
#include <gtest/gtest.h>

#include <string>

#include "shell/page_shim.h"

namespace nestkeep::shell {
namespace {

TEST(PageShim, EachHostGetsItsTransportAndItsSecretAsAJsonLiteral) {
  struct Case {
    std::string script;
    std::string transport;
  };
  const std::string secret = "k\"ey\\";
  for (const Case& c : {Case{webkit_page_shim(secret), "const TRANSPORT = \"webkit\";"},
                        Case{http_page_shim(secret), "const TRANSPORT = \"http\";"}}) {
    EXPECT_NE(c.script.find(c.transport), std::string::npos) << c.transport;
    EXPECT_NE(c.script.find("const SECRET = \"k\\\"ey\\\\\";"), std::string::npos);
    // A placeholder left before the bridge name would be found first and make the two positions
    // differ.
    EXPECT_EQ(c.script.find("__NESTKEEP_"), c.script.find("__NESTKEEP_BRIDGE__")) << "a placeholder is left";
    // Two searches that both find nothing would compare equal above, so the name must also exist.
    EXPECT_NE(c.script.find("__NESTKEEP_BRIDGE__"), std::string::npos);
  }
}

}  // namespace
}  // namespace nestkeep::shell
