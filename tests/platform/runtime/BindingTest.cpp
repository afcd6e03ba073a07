/*
 * Checks how Values reach C++ members by name through the bindings that two small classes declare
 * in bind(), and how ClassRegistry creates classes and relates them by name. Fields and arguments
 * are converted to the C++ type on the way in, and names that Base binds also work on a Derived
 * object.
 */
#include "platform/runtime/Binding.hpp"

#include <gtest/gtest.h>

#include "platform/runtime/ClassRegistry.hpp"

using namespace platform::runtime;

namespace {

class Base : public Bindable {
    MUDRIK_BINDABLE(Base, "test.Base")
public:
    int hp = 10;
    std::string name = "base";
    int twice(int n) const { return n * 2; }
    static void bind(Binding<Base>& b) {
        b.property("hp", &Base::hp).property("name", &Base::name).method("twice", &Base::twice);
    }
};

class Derived : public Base {
    MUDRIK_BINDABLE(Derived, "test.Derived")
public:
    double speedX = 0;
    bool flag = false;
    std::string last;
    void shake(int a, const std::string& b) { last = std::to_string(a) + b; }
    static void bind(Binding<Derived>& b) {
        // Without inherit, hp, name and twice would not be bound here. The hpText setter stores
        // one more than it is given, so a test can tell that the setter ran: 4 is stored as 5.
        b.inherit<Base>()
            .property("speedX", &Derived::speedX)
            .property("flag", &Derived::flag)
            .readonly("label", [](Derived& d) { return d.name + "!"; })
            .property(
                "hpText", [](Derived& d) { return std::to_string(d.hp); },
                [](Derived& d, int v) { d.hp = v + 1; })
            .method("shake", &Derived::shake)
            .method("count", std::function<Value(Derived&, Args)>(
                                 [](Derived&, Args a) { return Value(static_cast<double>(a.size())); }));
    }
};

}  // namespace

TEST(Binding, SettersConvertToTheMemberType) {
    auto d = std::make_shared<Derived>();
    EXPECT_TRUE(d->setField("speedX", Value("2.5")));
    EXPECT_TRUE(d->setField("hp", Value(7.9)));
    EXPECT_TRUE(d->setField("flag", Value("false")));  // any non-empty text is true
    EXPECT_TRUE(d->setField("name", Value(12)));
    EXPECT_EQ(d->speedX, 2.5);
    EXPECT_EQ(d->hp, 7);
    EXPECT_TRUE(d->flag);
    EXPECT_EQ(d->name, "12");
    EXPECT_FALSE(d->setField("label", Value("x")));  // read-only
    EXPECT_FALSE(d->setField("missing", Value(1)));
    // The label is computed when read, so it shows the name set above.
    EXPECT_EQ(toString(d->getField("label")), "12!");
    d->setField("hpText", Value(4));
    EXPECT_EQ(d->hp, 5);
}

TEST(Binding, MethodsTakeValuesAndSeeBases) {
    auto d = std::make_shared<Derived>();
    // 3.7 is cut to 3 for an int parameter, not rounded.
    Value args[] = {Value(3.7), Value("x")};
    d->callMethod("shake", args);
    EXPECT_EQ(d->last, "3x");
    // An undefined int arrives as 0 and an undefined string as empty text, not as the word
    // "undefined".
    d->callMethod("shake", {});  // missing arguments are undefined
    EXPECT_EQ(d->last, "0");
    // The view covers only the first value. It is cut to 3 before doubling, hence 6 and not 7.4.
    EXPECT_EQ(d->callMethod("twice", Args(args, 1)).asNumber(), 6);  // inherited
    EXPECT_EQ(d->callMethod("count", args).asNumber(), 2);
    EXPECT_TRUE(d->hasField("hp"));
    EXPECT_EQ(d->className(), "test.Derived");
    EXPECT_TRUE(d->binding().isA(bindingOf<Base>()));
    EXPECT_FALSE(bindingOf<Base>().isA(d->binding()));

    Value bound = d->getField("twice");  // a method read as a field stays bound
    EXPECT_EQ(bound.call({Value(5)}).asNumber(), 10);
    // This was the only owner, so the object is destroyed here and the bound method has to notice
    // it.
    d.reset();
    EXPECT_TRUE(bound.call({Value(5)}).isUndefined());  // held weakly
}

TEST(ClassRegistry, FullNamesBareNamesAndIsA) {
    ClassRegistry r;
    // The registry goes by the names given here, not by those in the class macros: Base stands
    // under two names, and Derived under one that its macro does not use.
    r.add<Base>("test.Base");
    r.add<Derived>("test.pkg.Derived", "test.Base");
    r.add<Base>("TopLevel");
    EXPECT_TRUE(r.has("test.pkg.Derived"));
    EXPECT_FALSE(r.has("Derived"));  // a bare name finds only classes without a package
    EXPECT_TRUE(r.has("TopLevel"));
    EXPECT_NE(r.create<Derived>("test.pkg.Derived"), nullptr);
    EXPECT_EQ(r.create("nope"), nullptr);
    EXPECT_TRUE(r.isA("test.pkg.Derived", "test.Base"));
    EXPECT_TRUE(r.isA("test.Base", "test.Base"));
    EXPECT_FALSE(r.isA("test.Base", "test.pkg.Derived"));
    EXPECT_FALSE(r.isA("nope", "test.Base"));
}
