#include "host/bridge_transport.h"

#include <sodium.h>

#include <array>
#include <cstring>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>
#include <span>
#include <utility>
#include <algorithm>

#include "host/app_origin.h"
#include "host/gobject_ref.h"
#include "host/main_thread.h"
#include "bridge/fast_json.h"
#include "shell/page_shim.h"

namespace nestkeep::host {
namespace {

constexpr const char* kRefused = "Command bridge call refused";

// A page string made from the UTF-8 bytes of `text`, which the value
// adopts: no terminating copy, no length scan.
GRef<JSCValue> page_string(JSCContext* context, std::string text) {
  auto* owned = std::make_unique<std::string>(std::move(text)).release();
  GBytes* bytes = g_bytes_new_with_free_func(
      owned->data(), owned->size(),
      [](gpointer data) { std::unique_ptr<std::string>(static_cast<std::string*>(data)); }, owned);
  GRef<JSCValue> value(jsc_value_new_string_from_bytes(context, bytes));
  g_bytes_unref(bytes);
  return value;
}

void reply_text(WebKitScriptMessageReply* reply, JSCContext* context, std::string text) {
  webkit_script_message_reply_return_value(reply, page_string(context, std::move(text)).get());
}

// A page string of `size` bytes at `offset` of `whole`, which the string
// keeps alive: the pieces of one text share its storage.
GRef<JSCValue> page_string_piece(JSCContext* context, GBytes* whole, gsize offset, gsize size) {
  GBytes* piece = g_bytes_new_from_bytes(whole, offset, size);
  GRef<JSCValue> value(jsc_value_new_string_from_bytes(context, piece));
  g_bytes_unref(piece);
  return value;
}

// A string crosses in pieces of about this many bytes (WebKit carries many
// pieces much faster than one long string), each cut between two UTF-8
// sequences since each is read as UTF-8 on its own.
constexpr std::size_t kPieceBytes = std::size_t{1} << 20;

// Appends the pieces of `text` to `parts` from `index` on; answers their number.
std::size_t append_pieces(JSCContext* context, JSCValue* parts, unsigned& index, std::string text) {
  auto* owned = std::make_unique<std::string>(std::move(text)).release();
  GBytes* whole = g_bytes_new_with_free_func(
      owned->data(), owned->size(),
      [](gpointer data) { std::unique_ptr<std::string>(static_cast<std::string*>(data)); }, owned);
  const std::string_view s(*owned);
  std::size_t count = 0;
  for (std::size_t at = 0; at < s.size();) {
    std::size_t end = std::min(s.size(), at + kPieceBytes);
    while (end < s.size() && end > at + 1 && (static_cast<unsigned char>(s[end]) & 0xC0) == 0x80) --end;
    jsc_value_object_set_property_at_index(parts, index++, page_string_piece(context, whole, at, end - at).get());
    ++count;
    at = end;
  }
  g_bytes_unref(whole);
  return count;
}

// A function of the reply's script context that appends the Base64 text of
// a Uint8Array to an array, in pieces of the text of `piece` bytes each (the
// engine's own encoder: standard alphabet, padded, as files::base64_append
// writes), and answers their number; null where the engine has no encoder.
// At least one piece, even of no bytes.
constexpr const char* kBase64Pieces = R"(typeof Uint8Array.prototype.toBase64 !== "function" ? null :
  (parts, bytes, piece) => {
    let count = 0;
    for (let at = 0; at < bytes.length || count === 0; at += piece, count += 1) {
      parts.push(bytes.subarray(at, at + piece).toBase64());
    }
    return count;
  })";

// The Base64 text of bytes crosses in pieces of the same size as a lifted
// string's: whole groups of three bytes, so that the pieces join into the
// text of the whole.
constexpr std::size_t kPieceOfBytes = kPieceBytes / 4 * 3;

// Appends the Base64 text of `bytes` to `parts` (of `index` items so far):
// the script engine writes it from a typed array over the bytes themselves
// (far faster than our text converted to the engine's strings), or, where it
// cannot, our encoder's text crosses in pieces like any lifted string.
// Answers the number of pieces.
std::size_t append_base64_parts(JSCContext* context, JSCValue* parts, unsigned& index, std::vector<std::uint8_t> bytes) {
  if (auto count = append_base64_pieces(context, parts, bytes)) {
    index += static_cast<unsigned>(*count);
    return *count;
  }
  std::string text;
  shell::append_base64(text, bytes);
  return append_pieces(context, parts, index, std::move(text));
}

// A command's answer. Its result's JSON text as it stands (no JSON text
// starts with "o" or "e", so the page tells it apart without a prefix that
// would copy a large result once more), or, when the result's large strings
// were lifted out, [text, paths, counts, piece...] with the number of pieces
// of each string in counts (the strings, then the Base64 texts of the
// bytes); a rejection is "e" + JSON.
void reply_answer(WebKitScriptMessageReply* reply, JSCContext* context, shell::CommandReply answer) {
  if (!answer.ok) return reply_text(reply, context, "e" + answer.json);
  if (answer.lifted.empty()) return reply_text(reply, context, std::move(answer.json));
  GRef<JSCValue> parts(jsc_value_new_array(context, G_TYPE_NONE));
  jsc_value_object_set_property_at_index(parts.get(), 0, page_string(context, std::move(answer.json)).get());
  jsc_value_object_set_property_at_index(parts.get(), 1,
                                         page_string(context, std::move(answer.lifted.paths_json)).get());
  jsc_value_object_set_property_at_index(parts.get(), 2, page_string(context, "").get());  // the counts, below
  unsigned index = 3;
  Json counts = Json::array();
  for (std::string& s : answer.lifted.strings) {
    counts.push_back(append_pieces(context, parts.get(), index, std::move(s)));
  }
  for (std::vector<std::uint8_t>& b : answer.lifted.bytes) {
    counts.push_back(append_base64_parts(context, parts.get(), index, std::move(b)));
  }
  jsc_value_object_set_property_at_index(parts.get(), 2, page_string(context, counts.dump()).get());
  webkit_script_message_reply_return_value(reply, parts.get());
}

std::string error_text(const std::string& message) { return "e" + Json(message).dump(); }

bool same_key(std::string_view given, const std::string& key) {
  return given.size() == key.size() && sodium_memcmp(given.data(), key.data(), key.size()) == 0;
}

// The UTF-8 bytes of a string part, as WebKit's conversion gives them. The
// part may hold a password: the buffer is wiped before it goes back to the
// allocator.
struct PartBytes {
  char* data = nullptr;
  gsize size = 0;
  explicit PartBytes(JSCValue* item) {
    GBytes* bytes = jsc_value_to_string_as_bytes(item);
    data = static_cast<char*>(g_bytes_unref_to_data(bytes, &size));
  }
  PartBytes(PartBytes&& o) noexcept : data(std::exchange(o.data, nullptr)), size(std::exchange(o.size, 0)) {}
  PartBytes(const PartBytes&) = delete;
  PartBytes& operator=(const PartBytes&) = delete;
  PartBytes& operator=(PartBytes&&) = delete;
  ~PartBytes() {
    if (data == nullptr) return;
    sodium_memzero(data, size);
    g_free(data);
  }
};

// The text of string parts, joined, in a string with room for the JSON
// reader's padding after it (so that a large argument text is not copied
// again to be parsed).
std::string part_text(std::span<const PartBytes> pieces) {
  std::size_t total = 0;
  for (const PartBytes& p : pieces) total += p.size;
  std::string text;
  text.reserve(total + bridge::kJsonPayloadPadding);
  for (const PartBytes& p : pieces) text.append(p.data, p.size);
  return text;
}

std::string part_text(JSCValue* item) {
  const PartBytes bytes(item);
  return part_text(std::span<const PartBytes>(&bytes, 1));
}

// A function of the message's own script context that answers the bytes a
// piece of canonical Base64 stands for (a Uint8Array), or null for any other
// text: a document's Base64 leaves the script engine as its bytes, decoded
// by the engine's own decoder, many times faster than as UTF-8 text, and is
// written out again as the same text (shell::append_base64). Canonical means
// the text the encoder gives back: a multiple of four symbols of the
// standard alphabet, padding only at its end, no spare bits, no white space
// (which the decoder would skip: then fewer bytes come out).
constexpr const char* kBase64Bytes = R"((s) => {
  if (typeof Uint8Array.fromBase64 !== "function" || s.length % 4 !== 0) return null;
  let bytes;
  try { bytes = Uint8Array.fromBase64(s, { lastChunkHandling: "strict" }); } catch { return null; }
  const pad = s.endsWith("==") ? 2 : s.endsWith("=") ? 1 : 0;
  return bytes.length === (s.length / 4) * 3 - pad ? bytes : null;
})";

// Appends the bytes a piece of canonical Base64 stands for to `out`, which
// has room for them (no reallocation leaves a copy behind); false, with
// nothing appended, for any other text. What the script engine held is wiped
// once read (the piece may belong to a password).
bool append_piece_bytes(std::vector<std::uint8_t>& out, JSCValue* piece, JSCValue* base64_bytes) {
  if (base64_bytes == nullptr) return false;
  GRef<JSCValue> bytes(jsc_value_function_call(base64_bytes, JSC_TYPE_VALUE, piece, G_TYPE_NONE));
  if (!bytes || !jsc_value_is_typed_array(bytes.get())) return false;
  gsize size = 0;
  auto* data = static_cast<std::uint8_t*>(jsc_value_typed_array_get_data(bytes.get(), &size));
  if (size > 0) {
    out.insert(out.end(), data, data + size);
    sodium_memzero(data, size);
  }
  return true;
}

// Appends the UTF-8 text of a string piece to `out`, through its bytes when
// it is canonical Base64.
void append_piece(std::string& out, JSCValue* piece, JSCValue* base64_bytes) {
  if (base64_bytes != nullptr) {
    std::vector<std::uint8_t> bytes;
    GRef<JSCValue> length(jsc_value_object_get_property(piece, "length"));
    bytes.reserve(length ? static_cast<std::size_t>(jsc_value_to_double(length.get())) / 4 * 3 : 0);
    if (append_piece_bytes(bytes, piece, base64_bytes)) {
      shell::append_base64(out, bytes);
      if (!bytes.empty()) sodium_memzero(bytes.data(), bytes.size());
      return;
    }
  }
  const PartBytes text(piece);
  out.append(text.data, text.size);
}

// One string of a call from its pieces: the bytes it stands for when every
// piece is canonical Base64 with padding at most in the last (the text of the
// whole is then canonical too), else its UTF-8 text.
void join_string(std::span<GRef<JSCValue>> pieces, JSCValue* base64_bytes, shell::LiftedStrings& out) {
  std::vector<std::size_t> units(pieces.size());
  std::size_t total = 0;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    GRef<JSCValue> length(jsc_value_object_get_property(pieces[i].get(), "length"));
    units[i] = length ? static_cast<std::size_t>(jsc_value_to_double(length.get())) : 0;
    total += units[i];
  }
  std::vector<std::uint8_t> bytes;
  bytes.reserve(base64_bytes != nullptr ? total / 4 * 3 : 0);
  std::string text;
  bool as_bytes = base64_bytes != nullptr;
  if (!as_bytes) text.reserve(total);
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    if (!as_bytes) {
      append_piece(text, pieces[i].get(), base64_bytes);
      continue;
    }
    const std::size_t before = bytes.size();
    const bool decoded = append_piece_bytes(bytes, pieces[i].get(), base64_bytes);
    if (decoded && (bytes.size() - before == units[i] / 4 * 3 || i + 1 == pieces.size())) continue;
    // Text from here on: what came as bytes so far (this piece's too, when it
    // was canonical with padding) is written out as the very same text.
    as_bytes = false;
    text.reserve(total);
    shell::append_base64(text, bytes);
    if (!bytes.empty()) sodium_memzero(bytes.data(), bytes.size());
    bytes.clear();
    if (!decoded) {
      const PartBytes piece(pieces[i].get());
      text.append(piece.data, piece.size);
    }
  }
  out.strings.push_back(std::move(text));
  out.decoded.push_back(as_bytes ? std::optional(std::move(bytes)) : std::nullopt);
}

}  // namespace

std::optional<std::size_t> append_base64_pieces(JSCContext* context, JSCValue* parts,
                                                std::vector<std::uint8_t>& bytes) {
  GRef<JSCValue> append(jsc_context_evaluate(context, kBase64Pieces, -1));
  if (!append || !jsc_value_is_function(append.get())) return std::nullopt;
  GRef<JSCValue> before(jsc_value_object_get_property(parts, "length"));
  if (bytes.empty()) {  // no buffer to adopt: the text of no bytes
    const auto at = static_cast<unsigned>(before ? jsc_value_to_double(before.get()) : 0);
    jsc_value_object_set_property_at_index(parts, at, GRef<JSCValue>(jsc_value_new_string(context, "")).get());
    return 1;
  }
  // The buffer adopts the bytes and frees them when the engine lets it go.
  auto* owned = std::make_unique<std::vector<std::uint8_t>>(std::move(bytes)).release();
  GRef<JSCValue> buffer(jsc_value_new_array_buffer(
      context, owned->data(), owned->size(),
      [](gpointer data) { std::unique_ptr<std::vector<std::uint8_t>>(static_cast<std::vector<std::uint8_t>*>(data)); },
      owned));
  if (!buffer) {  // not adopted: the bytes are still ours
    const std::unique_ptr<std::vector<std::uint8_t>> back(owned);
    bytes = std::move(*back);
    return std::nullopt;
  }
  GRef<JSCValue> array(jsc_value_new_typed_array_with_buffer(buffer.get(), JSC_TYPED_ARRAY_UINT8, 0, -1));
  GRef<JSCValue> count(array ? jsc_value_function_call(append.get(), JSC_TYPE_VALUE, parts, JSC_TYPE_VALUE,
                                                       array.get(), G_TYPE_DOUBLE,
                                                       static_cast<double>(kPieceOfBytes), G_TYPE_NONE)
                             : nullptr);
  if (count && jsc_value_is_number(count.get())) return static_cast<std::size_t>(jsc_value_to_double(count.get()));
  // The engine could not write it (out of memory): the pieces written so far
  // go, and the bytes come back for our encoder.
  jsc_context_clear_exception(context);
  if (before) jsc_value_object_set_property(parts, "length", before.get());
  gsize size = 0;
  const auto* data = static_cast<const std::uint8_t*>(jsc_value_array_buffer_get_data(buffer.get(), &size));
  bytes.assign(data, data + size);
  return std::nullopt;
}

std::optional<shell::LiftedStrings> joined_strings(const std::string& counts_json, std::span<GRef<JSCValue>> pieces,
                                                   JSCContext* context) {
  const Json counts = Json::parse(counts_json, nullptr, /*allow_exceptions=*/false);
  if (!counts.is_array()) return std::nullopt;
  GRef<JSCValue> base64_bytes(jsc_context_evaluate(context, kBase64Bytes, -1));
  if (base64_bytes && !jsc_value_is_function(base64_bytes.get())) base64_bytes.reset();
  shell::LiftedStrings strings;
  std::size_t at = 0;
  for (const Json& count : counts) {
    if (!count.is_number_unsigned()) return std::nullopt;
    const auto n = count.get<std::uint64_t>();
    if (n == 0 || n > pieces.size() - at) return std::nullopt;
    join_string(pieces.subspan(at, n), base64_bytes.get(), strings);
    at += n;
  }
  if (at != pieces.size()) return std::nullopt;
  return strings;
}

namespace {

// A message has four parts, and a command call that carried strings apart
// from its arguments' text three or more besides; at most this many in all.
constexpr unsigned kMaxMessageParts = 1 << 16;

struct MessageParts {
  std::string kind, name, body;
  std::optional<shell::LiftedStrings> strings;
};

// [key, kind, name, body], four strings with the per-process key, or for a
// command call [key, "invoke", name, body, paths, counts, piece...] with the
// strings its body leaves out (see shell/lifted_strings.h), each in as many
// pieces as counts says; nothing for any other shape or key. No other part
// is read before the key has matched.
std::optional<MessageParts> message_parts(JSCValue* value, const std::string& key) {
  if (!jsc_value_is_array(value)) return std::nullopt;
  GRef<JSCValue> length(jsc_value_object_get_property(value, "length"));
  const double count = length ? jsc_value_to_double(length.get()) : 0;
  if (!(count >= 4 && count <= kMaxMessageParts) || count == 5 || count == 6) return std::nullopt;
  std::vector<GRef<JSCValue>> items(static_cast<std::size_t>(count));
  for (unsigned i = 0; i < items.size(); ++i) {
    items[i].reset(jsc_value_object_get_property_at_index(value, i));
    if (!items[i] || !jsc_value_is_string(items[i].get())) return std::nullopt;
  }
  if (!same_key(part_text(items[0].get()), key)) return std::nullopt;
  MessageParts parts{part_text(items[1].get()), part_text(items[2].get()), part_text(items[3].get()), std::nullopt};
  if (items.size() > 4) {
    if (parts.kind != "invoke" || parts.name.find(':') != std::string::npos) return std::nullopt;
    auto joined = joined_strings(part_text(items[5].get()), std::span(items).subspan(6), jsc_value_get_context(value));
    if (!joined) return std::nullopt;
    joined->paths_json = part_text(items[4].get());
    parts.strings = std::move(joined);
  }
  return parts;
}

}  // namespace

WebKitUserContentManager* BridgeTransport::new_content_manager() {
  WebKitUserContentManager* content = webkit_user_content_manager_new();
  const char* allow[] = {"nestkeep://app/*", nullptr};
  WebKitUserScript* script =
      webkit_user_script_new(shell::webkit_page_shim(key_).c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                             WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, allow, nullptr);
  webkit_user_content_manager_add_script(content, script);
  webkit_user_script_unref(script);
  webkit_user_content_manager_register_script_message_handler_with_reply(content, "nestkeep", nullptr);
  g_signal_connect(content, "script-message-with-reply-received::nestkeep",
                   G_CALLBACK(+[](WebKitUserContentManager*, JSCValue* value, WebKitScriptMessageReply* reply,
                                  gpointer self) -> gboolean {
                     static_cast<BridgeTransport*>(self)->on_message(value, reply);
                     return TRUE;
                   }),
                   this);
  return content;
}

void BridgeTransport::on_message(JSCValue* value, WebKitScriptMessageReply* reply) {
  JSCContext* context = jsc_value_get_context(value);
  const bool local = web_view_ != nullptr && is_app_uri(webkit_web_view_get_uri(web_view_));
  auto parts = local ? message_parts(value, key_) : std::nullopt;
  if (!parts) {
    reply_text(reply, context, error_text(kRefused));
    return;
  }
  const std::string& kind = parts->kind;
  const std::string& name = parts->name;
  if (kind == "ready") {
    routes_.page_ready();
    reply_text(reply, context, "onull");
  } else if (kind == "close-interception") {
    routes_.close_interception(name == "1");
    reply_text(reply, context, "onull");
  } else if (kind != "invoke") {
    reply_text(reply, context, error_text(kRefused));
  } else if (name.find(':') != std::string::npos) {
    reply_text(reply, context, routes_.framework_operation(name, parts->body, local));
  } else {
    invoke(name, std::move(parts->body), std::move(parts->strings), reply, context);
  }
}

void BridgeTransport::invoke(const std::string& name, std::string args_json,
                             std::optional<shell::LiftedStrings> strings, WebKitScriptMessageReply* reply,
                             JSCContext* context) {
  webkit_script_message_reply_ref(reply);
  g_object_ref(context);
  auto release = [reply, context] {
    webkit_script_message_reply_unref(reply);
    g_object_unref(context);
  };
  shell::CommandCall call;
  call.name = name;
  call.payload_json = std::move(args_json);
  call.payload_strings = std::move(strings);
  call.lift_result_strings = true;
  call.reply = [reply, context, release](shell::CommandReply r) {
    auto answer = std::make_shared<shell::CommandReply>(std::move(r));
    post_to_main([reply, context, answer, release] {
      reply_answer(reply, context, std::move(*answer));
      release();
    });
  };
  if (dispatcher_ == nullptr || !dispatcher_->invoke(std::move(call))) {
    reply_text(reply, context, error_text(shell::command_not_found_text(name)));
    release();
  }
}

}  // namespace nestkeep::host
