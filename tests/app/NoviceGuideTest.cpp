#include <gtest/gtest.h>

#include <sstream>

#include "platform/display/Texture.hpp"
#include "support/app/GameRun.hpp"
#include "support/platform/SpriteHero.hpp"

using testing_support::runGame;
using testing_support::spriteHeroContent;
using testing_support::TempDir;

namespace {

constexpr int BAG_X = 978 - 45, BAG_Y = 45;  // the HUD's bag button on the 978 x 550 stage
constexpr int SKY_X = 20, SKY_Y = 20;

// At the campsite start the framework's sprite hero talks to the house (W talks for it, not for
// the game's hero); J hurries and closes each bubble and a touch every 10 frames on the first
// row of the choice panel (20 below the stage's middle) lands once the rows stand. The first
// option accepts the house's task, whose lesson rings the bag button.
std::string talkAndAccept(int until) {
    std::ostringstream s;
    s << "15 key down 87\n16 key up 87\n";
    for (int f = 30; f + 6 < until; f += 10)
        s << f << " key down 74\n"
          << f + 1 << " key up 74\n"
          << f + 5 << " touch began 489 249\n"
          << f + 6 << " touch ended 489 249\n";
    return s.str();
}

// A pixel's brightness, 0 to 765.
int brightness(const std::filesystem::path& shot, int x, int y) {
    auto texture = platform::display::Texture::fromFile(shot);
    if (!texture || !texture->data()) return -1;
    uint32_t p = texture->data()->pixel(x, y);
    return int(p >> 24) + int((p >> 16) & 0xFF) + int((p >> 8) & 0xFF);
}

struct Lesson {
    int frame = 0;  // a frame at which the run shows the lesson up
    int sky = 0;    // the sky's brightness then, and before the talk
    int skyBefore = 0;
    int bag = 0;  // the bag button's, then and before
    int bagBefore = 0;
};

// The first of a few moments at which the talk shows the lesson: the stage darkened under its
// veil but for the hole over the bag button.
Lesson findTheLesson(const std::string& content) {
    Lesson l;
    auto shoot = [&](int frame, int& sky, int& bag) {
        TempDir probe;
        auto shot = probe / "shot.png";
        auto run =
            runGame(probe, talkAndAccept(frame),
                    {"--frames", std::to_string(frame), "--assets", content, "--screenshot", shot.string()});
        sky = brightness(shot, SKY_X, SKY_Y);
        bag = brightness(shot, BAG_X, BAG_Y);
        return run.status == 0;
    };
    if (!shoot(12, l.skyBefore, l.bagBefore)) return l;
    for (int frame : {150, 250, 350, 500}) {
        if (!shoot(frame, l.sky, l.bag)) break;
        if (l.sky < l.skyBefore * 0.7) {
            l.frame = frame;
            break;
        }
    }
    return l;
}

// Up to the lesson the same talk; then, when asked, one tap on the bag button once the lesson
// takes taps; then J to close what the story still shows and D pressed and let go again and again,
// long enough to cross the campsite but not the forest, whose far end warps back.
std::string onFromTheLesson(const Lesson& l, bool tapTheBag) {
    std::ostringstream s;
    s << talkAndAccept(l.frame);
    // The tap opens the bag book, over which the next lesson shows the task tab and then the
    // first task row; then the store frame's Back closes the book.
    if (tapTheBag)
        s << l.frame + 10 << " touch began " << BAG_X << " " << BAG_Y << "\n"
          << l.frame + 11 << " touch ended " << BAG_X << " " << BAG_Y << "\n"
          << l.frame + 30 << " touch began 184 265\n"
          << l.frame + 31 << " touch ended 184 265\n"
          << l.frame + 45 << " touch began 539 155\n"
          << l.frame + 46 << " touch ended 539 155\n"
          << l.frame + 60 << " touch began 32 45\n"
          << l.frame + 61 << " touch ended 32 45\n";
    for (int f = l.frame + 20; f <= l.frame + 200; f += 10)
        s << f << " key down 74\n" << f + 1 << " key up 74\n";
    for (int f = l.frame + 215; f <= l.frame + 600; f += 10)
        s << f << " key down 68\n" << f + 8 << " key up 68\n";
    return s.str();
}

}  // namespace

TEST(NoviceGuide, TheFirstTaskRingsTheBagAndHoldsTheHeroUntilTapped) {
    TempDir dir;
    auto content = spriteHeroContent(dir).string();
    auto lesson = findTheLesson(content);
    ASSERT_GT(lesson.frame, 0) << "the talk never showed the lesson's veil";
    // The veil darkens the sky to about 57 % and leaves the bag button in its hole as it was.
    EXPECT_NEAR(lesson.sky, lesson.skyBefore * 0.57, 12);
    EXPECT_NEAR(lesson.bag, lesson.bagBefore, 12);

    auto run = runGame(dir, onFromTheLesson(lesson, true),
                       {"--frames", std::to_string(lesson.frame + 700), "--assets", content});
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_NE(run.out.find("load map: tmx/forest1.tmx"), std::string::npos) << run.out;
    auto& save = run.save;
    ASSERT_TRUE(save.is_object());
    EXPECT_EQ(save.value("saveMap", ""), "forest1.tmx");
    EXPECT_EQ(save.value("noviceMarkTag", platform::runtime::Json()).dump(), "[\"003\",\"004\"]")
        << save.dump();
    ASSERT_TRUE(save.contains("_allTaskData")) << save.dump();
    EXPECT_NE(save["_allTaskData"]["curTask"].dump().find("611001"), std::string::npos)
        << save["_allTaskData"].dump();
    ASSERT_TRUE(save.contains("poltEvents")) << save.dump();
    EXPECT_NE(save["poltEvents"].dump().find("demo_talked"), std::string::npos);

    // Without the tap the hero cannot walk and the lesson stays unlearnt.
    TempDir other;
    auto held = runGame(other, onFromTheLesson(lesson, false),
                        {"--frames", std::to_string(lesson.frame + 700), "--assets", content});
    ASSERT_EQ(held.status, 0) << held.out;
    EXPECT_EQ(held.out.find("load map: tmx/forest1.tmx"), std::string::npos) << "the hero walked away";
    if (held.save.is_object()) {
        EXPECT_NE(held.save.value("saveMap", ""), "forest1.tmx");
        EXPECT_FALSE(held.save.contains("noviceMarkTag")) << held.save.dump();
    }
}
