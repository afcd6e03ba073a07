#include "platform/runtime/Json.hpp"

#include <cmath>

namespace platform::runtime {

static bool dropped(const Value& v) { return v.isUndefined() || v.isFunction() || v.isHost(); }

Json toJson(const Value& v) {
    switch (v.type()) {
        case Value::Type::Boolean:
            return v.asBool();
        case Value::Type::Number: {
            double n = v.asNumber();
            if (!std::isfinite(n)) return nullptr;
            if (n == std::trunc(n) && std::fabs(n) < 9.007199254740992e15) return static_cast<int64_t>(n);
            return n;
        }
        case Value::Type::String:
            return v.asString();
        case Value::Type::Array: {
            Json a = Json::array();
            for (auto& item : v.arrayRef()) a.push_back(dropped(item) ? Json(nullptr) : toJson(item));
            return a;
        }
        case Value::Type::Object: {
            Json o = Json::object();
            for (auto& [k, item] : v.objectRef().entries())
                if (!dropped(item)) o[k] = toJson(item);
            return o;
        }
        default:
            return nullptr;
    }
}

Value fromJson(const Json& j) {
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
            auto a = std::make_shared<ArrayData>();
            a->reserve(j.size());
            for (auto& item : j) a->push_back(fromJson(item));
            return Value(std::move(a));
        }
        case Json::value_t::object: {
            auto o = std::make_shared<ObjectData>();
            for (auto& [k, item] : j.items()) o->set(k, fromJson(item));
            return Value(std::move(o));
        }
        default:
            return {};
    }
}

Value jsonCopy(const Value& v) {
    if (dropped(v)) return {};
    return fromJson(toJson(v));
}

Value parseJson(std::string_view text, std::string* error) {
    try {
        return fromJson(Json::parse(text));
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return {};
    }
}

std::string stringifyJson(const Value& v) { return toJson(v).dump(); }

}  // namespace platform::runtime
