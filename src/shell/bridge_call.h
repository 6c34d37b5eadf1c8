#pragma once
// The framing of a command call over HTTP (the bridge host): a POST of
// {"cmd":NAME,"args":{...}} to /__nestkeep/invoke on the page's own origin,
// with the host's secret as a bearer token, answered {"ok":true,"result":...}
// or {"ok":false,"error":...}. The desktop window's calls cross as script
// messages instead (host/bridge_transport.h).
#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "bridge/json.h"
#include "shell/dispatcher.h"

namespace nestkeep::shell {

struct CallBody {
  std::string name;
  Json args;  // as given; {} when the body has none
};

// The call a body holds, or kMalformedCall. Once read, the body is wiped
// when the command carries a secret, and when it is not a call at all.
// With bridge::kJsonPayloadPadding bytes of spare capacity the body is read
// where it lies.
std::expected<CallBody, std::string> read_call_body(std::string& body);

// Whether an Authorization header is "Bearer " and the secret (compared in
// constant time).
bool bearer_matches(std::optional<std::string_view> authorization, std::string_view secret);

// The answer of a call the dispatcher answered: its result's (or error's)
// JSON text as the dispatcher made it, framed.
std::string answer_text(CommandReply reply);
// The answer of a refused or failed call: {"ok":false,"error":message}.
std::string error_answer(std::string_view message);

// Hands a call to the dispatcher; false (the reply never called) when the
// catalogue has no command of that name.
bool dispatch_call(Dispatcher& dispatcher, CallBody call, ReplyFn reply);

}  // namespace nestkeep::shell
