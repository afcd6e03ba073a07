#pragma once
// A scrolling list of rows drawn by item renderers. Only the rows inside the viewport have
// a renderer; renderers of rows that scroll out are kept and filled again with the rows
// that scroll in, so a long list costs what its visible part costs.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Control.hpp"
#include "platform/ui/ItemRenderer.hpp"
#include "platform/ui/Layout.hpp"
#include "platform/ui/ListCollection.hpp"

namespace platform::ui {

namespace ScrollPolicy {
inline const std::string AUTO = "auto";  // scrolls when the content is larger than the list
inline const std::string ON = "on";
inline const std::string OFF = "off";
}  // namespace ScrollPolicy

class List : public Control {
    MUDRIK_BINDABLE(List, "platform.ui.List")
public:
    // Makes one cell; the display object must also be an ItemRenderer.
    using RendererFactory = std::function<std::shared_ptr<display::DisplayObject>()>;

    List();
    ~List() override;
    static std::shared_ptr<List> create() { return std::make_shared<List>(); }
    static void bind(runtime::Binding<List>& b);

    const std::shared_ptr<ListCollection>& dataProvider() const { return _data; }
    // A new collection clears the selection; the renderers stay for its rows.
    void setDataProvider(std::shared_ptr<ListCollection> data);
    // Changing the renderer type disposes every renderer made so far.
    void setItemRendererFactory(RendererFactory factory);
    template <class T>
    void setItemRendererType() {
        setItemRendererFactory([] { return std::make_shared<T>(); });
    }
    const std::shared_ptr<Layout>& layout() const { return _layout; }
    void setLayout(std::shared_ptr<Layout> layout);  // vertical by default
    const std::shared_ptr<display::DisplayObject>& backgroundSkin() const { return _background; }
    void setBackgroundSkin(std::shared_ptr<display::DisplayObject> skin);

    // Selection: -1 for none. A change dispatches "change" on the list.
    bool isSelectable() const { return _selectable; }
    void setIsSelectable(bool on);
    int selectedIndex() const { return _selectedIndex; }
    void setSelectedIndex(int index);
    runtime::Value selectedItem() const;

    const std::string& horizontalScrollPolicy() const { return _hPolicy; }
    const std::string& verticalScrollPolicy() const { return _vPolicy; }
    void setHorizontalScrollPolicy(std::string policy);
    void setVerticalScrollPolicy(std::string policy);
    double horizontalScrollPosition() const { return _hPos; }
    double verticalScrollPosition() const { return _vPos; }
    // Kept within 0 and the maximum. Dispatch "scroll".
    void setHorizontalScrollPosition(double p);
    void setVerticalScrollPosition(double p);
    double maxHorizontalScrollPosition();
    double maxVerticalScrollPosition();
    // True while a drag moves the content and until the motion after it has stopped.
    bool isScrolling() const { return _scrolling; }
    // Animates there over the duration (0: at once).
    void scrollToPosition(double horizontal, double vertical, double duration = 0);
    // Brings the row to the middle of the viewport (as far as the content allows).
    void scrollToDisplayIndex(int index, double duration = 0);
    void stopScrolling();

    // The renderer that shows a row now, or null when the row is out of view.
    display::DisplayObject* rendererFor(int index);
    int numActiveRenderers();
    int numRenderersMade() const { return _made; }

    display::DisplayObject* hitTest(display::Point local) override;
    void dispose() override;

protected:
    void draw(unsigned flags) override;

private:
    struct Active {
        int index;
        std::shared_ptr<display::DisplayObject> display;
        ItemRenderer* renderer;
    };
    class ScrollMotion;
    std::shared_ptr<display::DisplayObject> makeRenderer();
    void fill(Active& a, int index, bool force);
    void rendererChanged(ItemRenderer& r);
    void listenTo(const std::shared_ptr<ListCollection>& data);
    void forgetRenderers();
    void onTouch(runtime::Event& e);
    void setScroll(double h, double v);
    bool scrollsHorizontally() const;
    bool scrollsVertically() const;

    std::shared_ptr<ListCollection> _data;
    std::vector<runtime::ListenerId> _dataListeners;
    RendererFactory _factory;
    std::shared_ptr<Layout> _layout;
    std::shared_ptr<display::DisplayObject> _background;
    std::shared_ptr<display::Sprite> _content;  // the renderers, moved by the scroll position
    std::vector<Active> _active;
    std::vector<std::shared_ptr<display::DisplayObject>> _pool;  // hidden, waiting for a row
    std::vector<Size> _measured;                                 // per row; 0 x 0 until shown
    std::vector<char> _stale;                                    // rows whose renderer refills
    Size _typical;
    bool _hasTypical = false;
    std::vector<display::Point> _positions;
    Size _contentSize;
    int _selectedIndex = -1;
    bool _selectable = true, _filling = false, _forceAll = false;
    std::string _hPolicy = ScrollPolicy::AUTO, _vPolicy = ScrollPolicy::AUTO;
    double _hPos = 0, _vPos = 0, _maxH = 0, _maxV = 0;
    bool _scrolling = false;
    int _made = 0;

    // The touch that may drag the content.
    int _touchId = -1;
    bool _dragging = false;
    display::Point _touchStart;
    double _startH = 0, _startV = 0;
    struct Sample {
        double time, h, v;
    };
    std::vector<Sample> _samples;
    std::shared_ptr<ScrollMotion> _motion;
};

}  // namespace platform::ui
