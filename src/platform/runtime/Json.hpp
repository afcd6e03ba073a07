#pragma once
// Values at the JSON edges: the save tree, data documents, server replies.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "platform/runtime/Value.hpp"

namespace platform::runtime {

using Json = nlohmann::ordered_json;

// Trees deeper than this are refused: the conversions, copies and writers here recurse once a
// level, and real documents (saves, replies, skeletons, layouts) stay below 30.
inline constexpr int kJsonMaxDepth = 512;
// Keys of one object in outside text: the ordered tree finds each key by a linear search, so an
// object of n keys costs n * n / 2 comparisons to read.
inline constexpr int kJsonMaxKeys = 10000;

// Parses outside text into a tree; nullopt and a reason when it is no JSON, nests deeper
// than kJsonMaxDepth or holds an object of more than kJsonMaxKeys keys.
std::optional<Json> parseJsonTree(std::string_view text, std::string* error = nullptr);

// What JSON cannot carry is changed as the JSON writer would: non-finite numbers become
// null, functions and host objects are dropped from objects and become null in arrays.
// Both throw std::runtime_error past kJsonMaxDepth (a value that holds itself, say).
Json toJson(const Value& v);
Value fromJson(const Json& j);
// A copy made through JSON text: only what JSON carries survives.
Value jsonCopy(const Value& v);
// Parses text; undefined and a reason when it is not JSON.
Value parseJson(std::string_view text, std::string* error = nullptr);
std::string stringifyJson(const Value& v);

}  // namespace platform::runtime
