#pragma once
// A record argument kept as its JSON form until its module decodes it field by
// field. Accepts an object or an array of field values, as record decoders do.
#include <expected>
#include <string>

#include "bridge/command_args.h"

namespace nestkeep::bridge {

template <const char* Name>
struct OpaqueRecord {
  Json value;
  static std::expected<OpaqueRecord, std::string> decode(const Json& v) {
    if (v.is_object() || v.is_array()) return OpaqueRecord{v};
    return std::unexpected(invalid_type(v, std::string("struct ") + Name));
  }
};

}  // namespace nestkeep::bridge
