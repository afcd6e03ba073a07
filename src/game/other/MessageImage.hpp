#pragma once
// A bubble background that stays mirrored when it is fitted to a new width.
#include <memory>

#include "platform/display/Image.hpp"

namespace game::other {

class MessageImage : public platform::display::Image {
public:
    using Image::Image;
    static std::shared_ptr<MessageImage> create(std::shared_ptr<platform::display::Texture> texture) {
        return std::make_shared<MessageImage>(std::move(texture));
    }
    void setWidth(double w) override;
};

}  // namespace game::other
