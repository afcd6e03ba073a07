/*
 * Checks how the runtime's dynamic values share, order and serialise what they hold. Values are
 * built in memory, changed or converted, then read back by a second route such as another handle,
 * the key list or the JSON text. The bounds on JSON are tried from both sides: as text being
 * parsed and as a value tree being converted.
 */
#include "platform/runtime/Value.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/runtime/Convert.hpp"
#include "platform/runtime/Json.hpp"

using namespace platform::runtime;

TEST(Value, ObjectsAndArraysAreSharedReferences) {
    Value list = Value::array({Value(1)});
    Value holder = Value::object({{"list", list}});
    // The push goes through list after holder was built, so a length of 2 seen through holder
    // shows that both name one array.
    list.arrayRef().push_back(Value(2));
    EXPECT_EQ(holder.get("list").get("length").asNumber(), 2);
    EXPECT_TRUE(holder.get("list").strictEquals(list));
    EXPECT_FALSE(Value::array().strictEquals(Value::array()));
    EXPECT_TRUE(Value("a").strictEquals(Value(std::string("a"))));
    // Writing index 4 of a two-element list grows it to five, and the skipped slots 2 and 3 read
    // as undefined.
    list.set("4", Value("x"));
    EXPECT_EQ(list.arrayRef().size(), 5u);
    EXPECT_TRUE(list.at(3).isUndefined());
}

TEST(Value, ObjectKeepsInsertionOrderThroughErase) {
    ObjectData o;
    for (auto k : {"c", "a", "b", "d"}) o.set(k, Value(k));
    o.erase("a");
    // Setting a key that is already there keeps its place, so "c" stays first although it is
    // written last.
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
    // NaN and infinity turn into null, while a function is dropped together with its key.
    Value copy = jsonCopy(src);
    EXPECT_EQ(stringifyJson(copy), R"({"n":3.5,"i":7,"bad":null,"list":[null,"x"],"nested":{"b":true}})");
    EXPECT_FALSE(copy.get("nested").strictEquals(src.get("nested")));
    std::string err;
    EXPECT_TRUE(parseJson("{broken", &err).isUndefined());
    EXPECT_FALSE(err.empty());
}

// Outside text past the bounds is refused with a reason, before anything walks it.
TEST(Value, JsonTextPastTheBoundsIsRefused) {
    auto nested = [](int levels) { return std::string(levels, '[') + std::string(levels, ']'); };
    auto wide = [](int keys) {
        std::string j = "{";
        for (int i = 0; i < keys; ++i) j += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":[{}]";
        return j + "}";
    };
    std::string err;
    EXPECT_TRUE(parseJsonTree(nested(kJsonMaxDepth), &err)) << err;
    // Both inner objects hold exactly kJsonMaxKeys keys, so the key bound must count per object
    // and not over the whole document.
    EXPECT_TRUE(parseJsonTree("{\"a\":" + wide(kJsonMaxKeys) + ",\"b\":" + wide(kJsonMaxKeys) + "}", &err))
        << err;
    struct Case {
        std::string text, reason;
    } cases[] = {{nested(kJsonMaxDepth + 1), "nested deeper"},
                 {"{\"save\":" + nested(40000) + "}", "nested deeper"},
                 {"[" + wide(kJsonMaxKeys + 1) + "]", "more than"}};
    for (const auto& c : cases) {
        err.clear();
        EXPECT_FALSE(parseJsonTree(c.text, &err));
        EXPECT_NE(err.find(c.reason), std::string::npos) << err;
        EXPECT_TRUE(parseJson(c.text).isUndefined());
    }
    // Trees built in memory meet the same bound when converted.
    Value loop = Value::object();
    loop.set("self", loop);
    EXPECT_THROW(toJson(loop), std::runtime_error);
    // The object holds itself, so the member is overwritten to undo the cycle before the test
    // ends.
    loop.set("self", Value());
}
