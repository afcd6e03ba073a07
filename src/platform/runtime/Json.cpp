/*
 * Converts between Value and nlohmann's ordered Json tree, and reads and writes JSON text through
 * that tree. Text goes through parseJsonTree and then fromJson; a Value goes through toJson and
 * then dump. The public conversions start the recursive ones at depth 1. The two parse functions
 * turn exceptions into an empty result with a reason, while the conversions, jsonCopy and
 * stringifyJson let them through.
 */
#include "platform/runtime/Json.hpp"

#include <cmath>
#include <stdexcept>
#include <vector>

namespace platform::runtime {

static bool dropped(const Value& v) {
    return v.isUndefined() || v.isFunction() || v.isHost();
}

// Depth counts open arrays and objects with the outermost as 1, so 512 nested levels pass and the
// 513th throws.
static void checkDepth(int depth) {
    if (depth > kJsonMaxDepth)
        throw std::runtime_error("JSON nested deeper than " + std::to_string(kJsonMaxDepth) + " levels");
}

static Json toJson(const Value& v, int depth) {
    switch (v.type()) {
        case Value::Type::Boolean:
            return v.asBool();
        case Value::Type::Number: {
            double n = v.asNumber();
            if (!std::isfinite(n)) return nullptr;
            // Whole numbers below 2^53 in size become integers, so 3.0 is written as 3 and not
            // 3.0. Fractions and larger numbers stay doubles.
            if (n == std::trunc(n) && std::fabs(n) < 9.007199254740992e15) return static_cast<int64_t>(n);
            return n;
        }
        case Value::Type::String:
            return v.asString();
        case Value::Type::Array: {
            checkDepth(depth);
            Json a = Json::array();
            for (auto& item : v.arrayRef())
                a.push_back(dropped(item) ? Json(nullptr) : toJson(item, depth + 1));
            return a;
        }
        case Value::Type::Object: {
            checkDepth(depth);
            Json o = Json::object();
            for (auto& [k, item] : v.objectRef().entries())
                if (!dropped(item)) o[k] = toJson(item, depth + 1);
            return o;
        }
        default:
            return nullptr;
    }
}

Json toJson(const Value& v) {
    return toJson(v, 1);
}

static Value fromJson(const Json& j, int depth) {
    switch (j.type()) {
        case Json::value_t::null:
            return Value::null();
        case Json::value_t::boolean:
            return Value(j.get<bool>());
        case Json::value_t::number_integer:
            return Value(static_cast<double>(j.get<int64_t>()));
        case Json::value_t::number_unsigned:
            return Value(static_cast<double>(j.get<uint64_t>()));
        case Json::value_t::number_float:
            return Value(j.get<double>());
        case Json::value_t::string:
            return Value(j.get<std::string>());
        case Json::value_t::array: {
            checkDepth(depth);
            auto a = std::make_shared<ArrayData>();
            a->reserve(j.size());
            for (auto& item : j) a->push_back(fromJson(item, depth + 1));
            return Value(std::move(a));
        }
        case Json::value_t::object: {
            checkDepth(depth);
            auto o = std::make_shared<ObjectData>();
            for (auto& [k, item] : j.items()) o->set(k, fromJson(item, depth + 1));
            return Value(std::move(o));
        }
        default:
            return {};
    }
}

Value fromJson(const Json& j) {
    return fromJson(j, 1);
}

std::optional<Json> parseJsonTree(std::string_view text, std::string* error) {
    // The parser itself keeps its own stack; the bound protects whatever walks the tree next.
    std::vector<int> keys(1);  // keys so far of the object open at each level
    // The parser reports a container's start with the depth around it, and a key with the depth
    // inside it. The outermost object starts at depth 0 and resets keys[1]; its keys then arrive
    // at depth 1. Resizing to depth + 2 keeps the outer counts, so an object's count goes on after
    // a nested one ends.
    auto bound = [&keys](int depth, Json::parse_event_t event, Json&) {
        using E = Json::parse_event_t;
        if (event == E::object_start || event == E::array_start) {
            checkDepth(depth + 1);
            keys.resize(depth + 2);
            keys[depth + 1] = 0;
        } else if (event == E::key && ++keys[depth] > kJsonMaxKeys) {
            throw std::runtime_error("JSON object of more than " + std::to_string(kJsonMaxKeys) + " keys");
        }
        return true;
    };
    try {
        return Json::parse(text, bound);
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
}

Value jsonCopy(const Value& v) {
    // toJson would turn a top-level function, host object or undefined into null; this keeps the
    // result undefined.
    if (dropped(v)) return {};
    return fromJson(toJson(v));
}

Value parseJson(std::string_view text, std::string* error) {
    auto tree = parseJsonTree(text, error);
    // The text null parses to a Null value, so undefined stands for failure alone.
    if (!tree) return {};
    try {
        return fromJson(*tree);
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return {};
    }
}

std::string stringifyJson(const Value& v) {
    // Indent -1 writes one line, and replace puts U+FFFD for invalid UTF-8 where the default
    // handler would throw.
    return toJson(v).dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace platform::runtime
