#pragma once
// The demo content with the framework's sprite-sheet hero in place of the game's skeletal one
// (role/gqq1.data with its atlas from tests/fixtures/sprite_hero): the hero whose W talks and
// whose J strikes with nothing equipped, for runs of the framework's behaviour on demo maps.
#include <filesystem>

#include "support/platform/Support.hpp"

namespace testing_support {

// Copies assets/demo into dir/"content" (once per folder) with the sprite hero swapped in.
std::filesystem::path spriteHeroContent(const TempDir& dir);
// The sprite hero's files: its description, atlas XML and picture.
std::filesystem::path spriteHeroFixture(const char* file);

}  // namespace testing_support
