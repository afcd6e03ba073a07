#pragma once
// A stage with the display root and the view stack, a fresh save, and the demo's view
// documents, view pictures and tables loaded into the other-assets store, for tests that open
// the game's views without the program around them. Installs a manual clock; the shared
// juggler advances with advance().
#include <memory>
#include <string>
#include <vector>

#include "platform/assets/AssetStore.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/display/Stage.hpp"
#include "support/platform/Support.hpp"
#include "support/qxgame/FakeAssets.hpp"

namespace testing_support {

class DemoViews {
public:
    // Loads the demo's "ui/view" documents, the view atlases and the data tables, plus
    // any further demo paths given.
    explicit DemoViews(double stageWidth = 976, const std::vector<std::string>& morePaths = {});
    ~DemoViews();
    std::shared_ptr<platform::display::Stage> stage;
    std::shared_ptr<platform::display::Sprite> root;  // the view stack's root
    std::shared_ptr<platform::assets::AssetStore> store;
    ManualClockScope clock;
    // Moves the clock and the shared juggler on by that many seconds, in frames of 1/60 s.
    void advance(double seconds);
    void tap(double x, double y);
    // The base names of every document under the demo's "ui/view".
    static std::vector<std::string> documentNames();

private:
    TempDir _dir;
    DataCoreScope _scope{_dir.path()};
};

}  // namespace testing_support
