#pragma once
// The choice menu of a story step, in screen space above the world: the question, one row
// per option, a cursor; J chooses, S and W move, touches choose and hover.
#include <functional>
#include <memory>
#include <vector>

#include <pugixml.hpp>

#include "platform/display/Image.hpp"
#include "qxgame/display/KeyDisplayObject.hpp"

namespace qxgame::display {

class TextureUIText;

class PoltSelect : public KeyDisplayObject {
    MUDRIK_BINDABLE(PoltSelect, "qxgame.display.PoltSelect")
public:
    using Back = std::function<void(pugi::xml_node)>;
    PoltSelect(pugi::xml_node xml, Back back);
    static void bind(platform::runtime::Binding<PoltSelect>& b);

    void onInit() override;
    void pushItem(const std::shared_ptr<TextureUIText>& item, int id);
    void onDown(uint32_t key) override;
    void onTouch(platform::display::TouchEvent& e) override;
    pugi::xml_node xml() const { return _xml; }
    void eventBack(pugi::xml_node option);
    void discarded() override;
    int selectID() const { return _selectID; }
    const std::vector<std::shared_ptr<TextureUIText>>& items() const { return _items; }
    const std::shared_ptr<platform::display::Image>& cursor() const { return _select; }

protected:
    Back _back;
    pugi::xml_node _xml;
    std::shared_ptr<platform::display::Image> _select;
    int _selectID = 0;
    std::vector<std::shared_ptr<TextureUIText>> _items;
    std::vector<pugi::xml_node> _options;

private:
    std::shared_ptr<TextureUIText> item(int id) const;
    void highlight(int id, double alpha);
    bool _chosen = false;
};

}  // namespace qxgame::display
