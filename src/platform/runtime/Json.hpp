#pragma once
// Values at the JSON edges: the save tree, data documents, server replies.
#include <nlohmann/json.hpp>

#include "platform/runtime/Value.hpp"

namespace platform::runtime {

using Json = nlohmann::ordered_json;

// What JSON cannot carry is changed as the JSON writer would: non-finite numbers become
// null, functions and host objects are dropped from objects and become null in arrays.
Json toJson(const Value& v);
Value fromJson(const Json& j);
// A copy made through JSON text: only what JSON carries survives.
Value jsonCopy(const Value& v);
// Parses text; undefined and a reason when it is not JSON.
Value parseJson(std::string_view text, std::string* error = nullptr);
std::string stringifyJson(const Value& v);

}  // namespace platform::runtime
