/*
 * Checks that a SkeletonFactory holds skeleton sets and texture atlases independently under their
 * names, builds armatures from the parsed sets and copes with malformed documents. The tests parse
 * JSON from fixtures or written inline, then inspect the returned data or an armature built from
 * it. Armatures and animation states must stay usable once the factory has dropped its data. What
 * the parser repairs or refuses is followed through the captured trace log.
 */
#include "platform/skeleton/SkeletonFactory.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "support/platform/Support.hpp"

using namespace platform::skeleton;

namespace {

Json fixture(const std::string& name) {
    std::ifstream in(std::string(MUDRIK_FIXTURES) + "/skeleton/" + name);
    return Json::parse(in);
}

}  // namespace

TEST(SkeletonFactory, SkeletonAndAtlasDataComeAndGoSeparately) {
    SkeletonFactory f;
    auto ske = f.parseSkeletonData(fixture("stick_ske.json"));
    ASSERT_TRUE(ske);
    EXPECT_EQ(ske->version, "5.5");
    // The one set named "stick" holds three armatures, and the list is compared in order.
    EXPECT_EQ(f.armatureNames(), (std::vector<std::string>{"stick", "stick_gold", "holder"}));
    EXPECT_TRUE(f.hasArmature("holder"));
    EXPECT_FALSE(f.hasArmature("nobody"));
    ASSERT_TRUE(f.armatureJson("stick"));
    EXPECT_EQ((*f.armatureJson("stick"))["class"], "game.actor.StickActor");
    const ArmatureData* arm = ske->armature("stick");
    EXPECT_EQ(arm->animationNames, (std::vector<std::string>{"wave", "punch", "idle"}));
    EXPECT_EQ(arm->defaultAnimation, "wave");
    EXPECT_DOUBLE_EQ(arm->frameRate, 24);

    auto tex = f.parseTextureAtlasData(fixture("stick_tex.json"));
    ASSERT_TRUE(tex);
    EXPECT_EQ(tex->imagePath, "stick_tex.png");
    const SubTextureData* fist = tex->subTexture("fist");
    ASSERT_TRUE(fist);
    EXPECT_DOUBLE_EQ(fist->frameWidth, 10);
    EXPECT_DOUBLE_EQ(fist->frameY, -2);

    // Removing the skeleton leaves the atlas, and the other way round.
    f.removeSkeletonData("stick");
    EXPECT_FALSE(f.hasArmature("stick"));
    EXPECT_TRUE(f.getTextureAtlasData("stick"));
    // The set is parsed again because the atlas must now be removed while a skeleton is present,
    // the mirror of the step above.
    f.parseSkeletonData(fixture("stick_ske.json"));
    f.removeTextureAtlasData("stick");
    EXPECT_TRUE(f.hasArmature("stick"));
    EXPECT_FALSE(f.getTextureAtlasData("stick"));
}

TEST(SkeletonFactory, HasArmatureTestsArmatureNamesNotSetNames) {
    SkeletonFactory f;
    f.parseSkeletonData({{"name", "durian"}, {"armature", {{{"name", "durian_body"}}}}});
    EXPECT_FALSE(f.hasArmature("durian"));
    EXPECT_TRUE(f.hasArmature("durian_body"));
    // A set parsed again under its name replaces the old one.
    f.parseSkeletonData({{"name", "durian"}, {"armature", {{{"name", "durian_v2"}}}}});
    EXPECT_EQ(f.armatureNames(), (std::vector<std::string>{"durian_v2"}));
}

TEST(SkeletonFactory, ArmaturesOutliveTheirRemovedData) {
    SkeletonFactory f;
    f.parseSkeletonData(fixture("stick_ske.json"));
    auto a = f.buildArmature("holder");
    auto remembered = f.buildArmature("stick")->animation().play("punch");  // its armature is gone at once
    f.clear();
    EXPECT_EQ(remembered->name(), "punch");
    // Ten frames at the set's 24 frames per second, about 0.417, so the total time is in seconds
    // and not in frames.
    EXPECT_DOUBLE_EQ(remembered->totalTime(), 10.0 / 24);
    EXPECT_FALSE(f.buildArmature("holder"));
    a->animation().play("still");
    a->advanceTime(0.5);  // reads data the factory has let go of
    // Advancing the outer armature also moves the one nested in its slot, so the child's data has
    // to outlive clear() as well.
    EXPECT_NEAR(a->slot("inner")->childArmature()->bone("arm")->pose.skY, 90, 1e-9);
}

TEST(SkeletonFactory, BadInputIsLoggedAndTheRestKept) {
    testing_support::TraceCapture log;
    SkeletonFactory f;
    EXPECT_FALSE(f.parseSkeletonData(Json::array()));
    EXPECT_FALSE(f.parseSkeletonData({{"armature", Json::array()}}));  // no name
    // Faults planted here: a negative frame rate, a bone under an unknown parent, two bones that
    // are each other's parent, a slot on an unknown bone, a mesh display, a nested armature that
    // is not defined, a timeline for an unknown bone and text where display frames belong.
    Json doc = Json::parse(R"({
        "name": "bad", "frameRate": -5,
        "armature": [{
            "name": "a",
            "bone": [{"name": "root"}, {"name": "lost", "parent": "ghost"},
                     {"name": "p", "parent": "q"}, {"name": "q", "parent": "p"}],
            "slot": [{"name": "s", "parent": "nobone"}, {"name": "t", "parent": "root"}],
            "skin": [{"slot": [{"name": "t", "display": [
                {"name": "m", "type": "mesh"}, {"name": "img"}, {"type": "armature", "name": "gone"}]}]}],
            "animation": [{"name": "x",
                "bone": [{"name": "ghost", "translateFrame": [{"x": 1}]}],
                "slot": [{"name": "t", "displayFrame": "nonsense"}]}]
        }]
    })");
    auto data = f.parseSkeletonData(doc);
    ASSERT_TRUE(data);
    // The rate of -5 is refused and 24 is used in its place.
    EXPECT_DOUBLE_EQ(data->frameRate, 24);
    const ArmatureData& a = *data->armatures.front();
    // Faulty bones are kept, not dropped: "lost" stays at index 1 and becomes a root, which a
    // parent of -1 marks.
    EXPECT_EQ(a.bones.size(), 4u);
    EXPECT_EQ(a.bones[1].parent, -1);
    // The loop was cut; every bone is posed once, after its parent.
    ASSERT_EQ(a.boneOrder.size(), 4u);
    for (size_t i = 0; i < a.boneOrder.size(); ++i) {
        int parent = a.bones[a.boneOrder[i]].parent;
        if (parent < 0) continue;
        // The search covers just the places before i, so getting begin() + i back means the parent
        // has not been posed yet.
        EXPECT_NE(std::find(a.boneOrder.begin(), a.boneOrder.begin() + i, parent), a.boneOrder.begin() + i)
            << a.bones[a.boneOrder[i]].name << " is posed before its parent";
    }
    // Slot "s" went with its unknown bone; "t" hangs on "root" and stays.
    EXPECT_EQ(a.slots.size(), 1u);
    EXPECT_TRUE(log.contains("no parent ghost"));
    EXPECT_TRUE(log.contains("own ancestor"));
    EXPECT_TRUE(log.contains("no bone nobone"));
    EXPECT_TRUE(log.contains("names no bone ghost"));

    // Unsupported displays keep the indices of the displays after them; a missing nested
    // armature leaves its slot empty.
    auto arm = f.buildArmature("a");
    ASSERT_TRUE(arm);
    EXPECT_TRUE(log.contains("nests no armature gone"));
    Slot& t = *arm->slot("t");
    ASSERT_EQ(t.displays->size(), 3u);
    EXPECT_EQ((*t.displays)[1].path, "img");
    EXPECT_EQ(t.display()->type, DisplayData::Type::Unsupported);
    arm->animation().play("x");
    arm->advanceTime(0.1);
    // The unreadable displayFrame changes nothing, so the slot still shows index 0, the mesh
    // entry.
    EXPECT_EQ(t.displayIndex, 0);
}
