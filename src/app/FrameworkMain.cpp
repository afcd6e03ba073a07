#include "app/FrameworkMain.hpp"

#include "game/utils/BGConfig.hpp"
#include "game/utils/DataConversion.hpp"
#include "game/view/LoadingView.hpp"
#include "game/view/MainLoading.hpp"
#include "game/view/ViewInclude.hpp"
#include "platform/display/Quad.hpp"
#include "platform/runtime/Convert.hpp"
#include "qxgame/core/CoreStarup.hpp"
#include "qxgame/core/DataCore.hpp"
#include "qxgame/core/RestoreLoadingView.hpp"
#include "qxgame/core/SceneCore.hpp"
#include "qxgame/core/WDAssetsManager.hpp"
#include "qxgame/event/GameEvents.hpp"
#include "qxgame/utils/MapAssestManage.hpp"

namespace app {

namespace {
void loadingMessage(const std::string& msg, double ratio) {
    auto& utils = qxgame::core::CoreStarup::restoreTextureUtils;
    if (auto* view =
            utils ? dynamic_cast<qxgame::core::RestoreLoadingView*>(utils->display().get()) : nullptr)
        view->showMsg(msg, ratio);
}
}  // namespace

FrameworkMain::FrameworkMain(qxgame::core::GameCore& core) : _core(core) {
    using qxgame::core::CoreStarup;
    game::view::registerViewClasses();
    // Black until the first world stands; that world's replaceScene takes the cover down.
    core.root()->addChild(std::make_shared<game::view::MainLoading>());
    // Every map change but the run's first shows the loading screen, which the next world's
    // replaceScene disposes.
    core.addEventListener(qxgame::event::GameCoreEvent::WORLD_LOADING_START,
                          [this](platform::runtime::Event& e) {
                              if (!_firstLoad) {
                                  _firstLoad = true;
                                  return;
                              }
                              qxgame::core::SceneCore::pushView(std::make_shared<game::view::LoadingView>(
                                  e.data.isNullish() ? std::string() : platform::runtime::toString(e.data)));
                          });
    if (qxgame::core::DataCore::assetsMap)
        qxgame::core::DataCore::assetsMap->backgroundConfig = game::utils::BGConfig::table();
    core.addEventListener(qxgame::event::GameCoreEvent::LOAD_NUMBER, [](platform::runtime::Event& e) {
        loadingMessage("正在载入甘丘丘的背包", platform::runtime::toNumber(e.data));
    });
    // The framework inventory looks its items up in the nested item document; it is made from
    // the flat item table before the framework data is built.
    core.addEventListener(qxgame::event::GameCoreEvent::FILELOADED, [](platform::runtime::Event&) {
        if (auto table = qxgame::core::DataCore::getXml("props"))
            game::utils::DataConversion::conversionPropsData(table->document_element());
    });
    // The map-art bundle (bubble and name-label backgrounds among it) comes in before the first
    // map opens.
    core.addOnceListener(qxgame::event::GameCoreEvent::GAME_CORE_INIT_COMPLETE,
                         [this](platform::runtime::Event&) {
                             auto& bundle = qxgame::core::DataCore::assetsBundle;
                             if (!bundle) return openFirstMap();
                             // The picture stays up until the first world stands.
                             if (CoreStarup::restoreTextureUtils)
                                 CoreStarup::restoreTextureUtils->showBitmap();
                             bundle->enqueue("maps", {"maps/maps.bytes", "maps/maps.png", "maps/maps.xml"});
                             bundle->loadQueue([this](double p) {
                                 if (p < 1) loadingMessage("正在载入甘丘丘的舞台", p);
                                 if (p >= 1) openFirstMap();
                             });
                         });
    // Every new world stands in front of a blue backdrop at the bottom of the display root.
    core.addEventListener(qxgame::event::GameCoreEvent::WORLD_CREATED, [this](platform::runtime::Event&) {
        _core.root()->addChildAt(platform::display::Quad::create(1000, 1000, 0x222F88), 0);
        if (CoreStarup::restoreTextureUtils) CoreStarup::restoreTextureUtils->clearBitmap();
    });
}

void FrameworkMain::openFirstMap() {
    if (_opened) return;
    _opened = true;
    auto& test = qxgame::core::CoreStarup::testPath;
    if (test)
        _core.initTMXMap("", *test, std::nullopt, std::vector<std::string>{"gqq1"});
    else
        _core.initTMXMap("", "campsite.tmx", std::string("campsite_house"), std::vector<std::string>{"gqq1"});
}

}  // namespace app
