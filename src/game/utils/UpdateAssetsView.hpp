#pragma once
// The asset update screen: downloads an archive, has the file worker unpack it into the
// application-storage folder and shows how far it got. Nothing in the game opens it yet.
#include <functional>
#include <memory>
#include <string>

#include "platform/display/Sprite.hpp"
#include "platform/display/TextField.hpp"
#include "platform/display/Texture.hpp"

namespace game::utils {

struct WorkerMessage;

class UpdateAssetsView : public platform::display::Sprite {
public:
    // The start-up picture the screen stands on; the document class provides it.
    static inline std::shared_ptr<platform::display::Texture> loadingImg;

    // A download fails after this long without a byte, and past this size (it is held in
    // memory until the worker unpacks it).
    static constexpr double kStallSeconds = 20;
    static constexpr size_t kMaxArchiveBytes = size_t(512) << 20;

    explicit UpdateAssetsView(std::function<void()> actionFunc);
    void download(const std::string& url);
    void clear();
    void dispose() override;

    std::shared_ptr<platform::display::TextField> loading;
    std::function<void()> actionFunc;
    platform::display::TextFormat textFormat;

private:
    void onAddedToStage();
    void setText(const std::string& text);
    void onZipByte(const WorkerMessage& m);
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace game::utils
