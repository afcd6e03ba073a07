/*
 * Declares a role whose picture is a single Image: the texture and image are held here, display()
 * hands out the image, and go() together with the two protected hooks adapts the BaseRole
 * behaviour to it.
 */
#pragma once
// A role drawn frame by frame from its texture atlas, one picture per frame of its description.
#include <memory>
#include <string>

#include "platform/display/Image.hpp"
#include "qxgame/display/BaseRole.hpp"

namespace qxgame::display {

class SpriteRole : public BaseRole {
    MUDRIK_BINDABLE(SpriteRole, "qxgame.display.SpriteRole")
public:
    // Only target, position and world are required; by default the role runs at 24 frames a second
    // in troop -1 with null attributes.
    SpriteRole(const std::string& roleTarget, int x, int y, const std::shared_ptr<World>& world, int fps = 24,
               double scale = 1, int troop = -1, std::shared_ptr<data::RoleAttributeData> attr = nullptr);
    static void bind(platform::runtime::Binding<SpriteRole>& b) { b.inherit<BaseRole>(); }

    void go(int frame) override;
    void createBody(const std::vector<Vec2>& vertices, std::optional<BodyType> type = std::nullopt) override;
    // A plain pointer, valid only while this role holds _image.
    platform::display::DisplayObject* display() const override { return _image.get(); }
    const std::shared_ptr<platform::display::Image>& image() const { return _image; }
    const std::shared_ptr<platform::display::Texture>& texture() const { return _texture; }

protected:
    void onShapeChange() override;
    void mirrorDisplay() override;

private:
    std::shared_ptr<platform::display::Texture> _texture;
    std::shared_ptr<platform::display::Image> _image;
};

}  // namespace qxgame::display
