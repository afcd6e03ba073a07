#include "platform/runtime/Value.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/runtime/Convert.hpp"
#include "platform/runtime/Json.hpp"

using namespace platform::runtime;

TEST(Value, ObjectsAndArraysAreSharedReferences) {
    Value list = Value::array({Value(1)});
    Value holder = Value::object({{"list", list}});
    list.arrayRef().push_back(Value(2));
    EXPECT_EQ(holder.get("list").get("length").asNumber(), 2);
    EXPECT_TRUE(holder.get("list").strictEquals(list));
    EXPECT_FALSE(Value::array().strictEquals(Value::array()));
    EXPECT_TRUE(Value("a").strictEquals(Value(std::string("a"))));
    list.set("4", Value("x"));
    EXPECT_EQ(list.arrayRef().size(), 5u);
    EXPECT_TRUE(list.at(3).isUndefined());
}

TEST(Value, ObjectKeepsInsertionOrderThroughErase) {
    ObjectData o;
    for (auto k : {"c", "a", "b", "d"}) o.set(k, Value(k));
    o.erase("a");
    o.set("c", Value(1));
    EXPECT_EQ(o.keys(), (std::vector<std::string>{"c", "b", "d"}));
    EXPECT_EQ(toString(o.get("d")), "d");
    EXPECT_TRUE(o.get("a").isUndefined());
}

TEST(Value, JsonCopyKeepsOnlyWhatJsonCarries) {
    Value src = Value::object({{"n", 3.5},
                               {"i", 7},
                               {"bad", std::nan("")},
                               {"fn", Value::function([](const Value&, Args) { return Value(); })},
                               {"list", Value::array({Value(INFINITY), Value("x")})},
                               {"nested", Value::object({{"b", true}})}});
    Value copy = jsonCopy(src);
    EXPECT_EQ(stringifyJson(copy), R"({"n":3.5,"i":7,"bad":null,"list":[null,"x"],"nested":{"b":true}})");
    EXPECT_FALSE(copy.get("nested").strictEquals(src.get("nested")));
    std::string err;
    EXPECT_TRUE(parseJson("{broken", &err).isUndefined());
    EXPECT_FALSE(err.empty());
}
