#include <gtest/gtest.h>

#include <algorithm>

#include "platform/runtime/Random.hpp"
#include "qxgame/buff/AttributeChangeBuff.hpp"
#include "qxgame/data/RoleAttributeData.hpp"

using qxgame::buff::AttributeChangeBuff;
using qxgame::data::RoleAttributeData;

TEST(AttributeChangeBuff, AddsItsChangeSetButNeverGravity) {
    RoleAttributeData role;
    role.setValue("power", 10);
    role.setValue("jump", 20);
    role.setValue("gravity", 50);
    auto change = std::make_shared<RoleAttributeData>();
    change->setValue("power", 4);
    change->setValue("jump", 2);
    change->setValue("gravity", 7);  // replaced by the buff
    auto buff = std::make_shared<AttributeChangeBuff>("up", std::weak_ptr<platform::runtime::HostObject>(), 2,
                                                      change);
    EXPECT_EQ(buff->changeData(), change);
    EXPECT_EQ(change->ceData().getValue("gravity"), 100);
    role.pushBuff(buff, 1);
    EXPECT_EQ(role.power(), 14);
    EXPECT_EQ(role.gravity(), 50);
    EXPECT_EQ(role.jump(), 11);  // (20 + 2) at half weight
    EXPECT_EQ(role.crit(), 0);
    role.onBuffFrame();
    role.onBuffFrame();
    EXPECT_EQ(role.power(), 10);

    // Without a change set the buff makes an empty one.
    AttributeChangeBuff empty("e", std::weak_ptr<platform::runtime::HostObject>(), -1, nullptr);
    EXPECT_EQ(empty.getAttributeBonus("power"), 0);
    EXPECT_FALSE(empty.outTime());
}

// The change set is read through its accessors: coins come scaled by level with a fresh draw,
// and a name no accessor has adds nothing, whatever the store holds.
TEST(AttributeChangeBuff, ReadsTheChangeSetThroughItsAccessors) {
    auto change = std::make_shared<RoleAttributeData>();
    change->setValue("gold", 10);
    change->setValue("maxBeatBack", 5);
    AttributeChangeBuff buff("up", std::weak_ptr<platform::runtime::HostObject>(), 2, change);
    platform::runtime::Random::seed(5);
    int lv = change->lv(), lowest = 1 << 30;
    for (int i = 0; i < 20; ++i) {
        int gold = buff.getAttributeBonus("gold");
        EXPECT_GE(gold, static_cast<int>(10 * lv * 0.8));
        EXPECT_LE(gold, 10 * lv);
        lowest = std::min(lowest, gold);
    }
    EXPECT_LT(lowest, 10 * lv) << "a fresh draw on every read";
    EXPECT_EQ(buff.getAttributeBonus("maxBeatBack"), 0);
    EXPECT_EQ(buff.getAttributeBonus("unknown"), 0);
}
