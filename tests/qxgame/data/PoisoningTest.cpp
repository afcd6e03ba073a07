#include <gtest/gtest.h>

#include "platform/runtime/Binding.hpp"
#include "qxgame/buff/Poisoning.hpp"
#include "qxgame/data/RoleAttributeData.hpp"
#include "support/platform/Support.hpp"
#include "support/qxgame/FakeAssets.hpp"

using namespace qxgame;
using platform::runtime::Args;
using platform::runtime::Value;

namespace {
// Stands for a role: the names the buff reaches it by.
class Victim : public platform::runtime::Bindable {
    MUDRIK_BINDABLE(Victim, "test.Victim")
public:
    std::shared_ptr<data::RoleAttributeData> attribute = std::make_shared<data::RoleAttributeData>();
    std::vector<int> numbers;
    double x = 100, y = 200;
    static void bind(platform::runtime::Binding<Victim>& b) {
        b.property("x", &Victim::x).property("y", &Victim::y);
        b.readonly("attribute", [](Victim& v) { return v.attribute; });
        // Does both halves of a hit: lowers health and records the amount, so the test can check
        // single ticks as well as the sum.
        b.method("hurtNumber", std::function<Value(Victim&, Args)>([](Victim& v, Args a) {
                     int d = platform::runtime::toInt32(a[0]);
                     v.attribute->hp(v.attribute->hp() - d);
                     v.numbers.push_back(d);
                     return Value();
                 }));
        // Hands the buff, its step and the replace flag on to pushBuff, which decides whether a
        // duplicate is refused.
        b.method("addBuff", std::function<Value(Victim&, Args)>([](Victim& v, Args a) {
                     v.attribute->pushBuff(a[0].host<buff::BuffRef>(), platform::runtime::toInt32(a[1]),
                                           platform::runtime::toBoolean(a[2]));
                     return Value();
                 }));
    }
};
}  // namespace

TEST(PoisoningTest, TicksAShareOfMaxHpAndDoesNotStack) {
    testing_support::TempDir dir;
    testing_support::DataCoreScope scope(dir.path());
    auto v = std::make_shared<Victim>();
    v->attribute->hpmax(200);
    v->attribute->hp(200);
    // 5% of 200 is 10 per tick. The refused second poison would have shown as hits of 100.
    buff::BUFF::createPoisoning(v, 0.05, 3);
    buff::BUFF::createPoisoning(v, 0.5, 3);  // already poisoned: dropped
    ASSERT_EQ(v->attribute->buffs.size(), 1u);
    // Five steps for a duration of 3: the last two must do no damage, so health ends at 200 - 30 =
    // 170.
    for (int i = 0; i < 5; ++i) v->attribute->onBuffFrame();
    EXPECT_EQ(v->numbers, (std::vector<int>{10, 10, 10}));
    EXPECT_EQ(v->attribute->hp(), 170);
    EXPECT_TRUE(v->attribute->buffs.empty());
}
