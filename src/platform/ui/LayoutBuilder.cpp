/*
 * Turns a layout document into a tree of display objects and hands its "_" elements to the
 * target's fields. build() walks the document through buildElement, which looks the class up in
 * KINDS, calls that maker, applies the shared properties and then recurses into the children. A
 * Context travels through the recursion, carrying the texture lookup, the document's name for log
 * lines and the list of "_" elements gathered on the way. Binding and adding to the target wait
 * until the whole tree stands, so a BuildError comes before the root is added.
 */
#include "platform/ui/LayoutBuilder.hpp"

#include <algorithm>
#include <optional>
#include <vector>

#include "platform/assets/AssetStore.hpp"
#include "platform/display/Image.hpp"
#include "platform/display/Quad.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/runtime/Convert.hpp"
#include "platform/runtime/Trace.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/LayoutGroup.hpp"
#include "platform/ui/List.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/TextInput.hpp"

namespace platform::ui {

using display::DisplayObject;
using display::DisplayObjectContainer;
using runtime::Value;

// The returned lookup shares ownership of the store, which therefore lives at least as long as the
// lookup does. The store must not be null, since the first query dereferences it.
AssetLookup AssetLookup::of(std::shared_ptr<assets::AssetStore> store) {
    return {[store = std::move(store)](std::string_view name) { return store->getTexture(name); }};
}

namespace {

// Lives for one build() call. The two references point at that call's arguments, so a Context must
// not be kept beyond it.
struct Context {
    const AssetLookup& assets;
    const std::string& document;
    std::vector<std::shared_ptr<DisplayObject>> named;  // "_" elements, in document order
};

// One element of the document with typed access to its params. An element without params, or whose
// params are not an object, reads as if no key were given.
struct Element {
    const Value& source;
    Value params, constructorParams;
    std::string name;
    Value param(const char* key) const { return params.isObject() ? params.get(key) : Value(); }
    // An explicit null counts as given here, while number() and text() treat it as missing: with
    // "alpha": null, applyCommon enters its branch and sets the fallback of 1.
    bool has(const char* key) const { return !param(key).isUndefined(); }
    double number(const char* key, double fallback = 0) const {
        Value v = param(key);
        return v.isNullish() ? fallback : runtime::toNumber(v);
    }
    std::string text(const char* key) const {
        Value v = param(key);
        return v.isNullish() ? std::string() : runtime::toString(v);
    }
    // An index past the end gives the same undefined value as an element with no
    // constructorParams, so makers can ask for optional arguments without checking the count.
    Value constructorArg(size_t i) const {
        return constructorParams.isArray() && i < constructorParams.arrayRef().size()
                   ? constructorParams.at(i)
                   : Value();
    }
    std::string label() const { return name.empty() ? "(unnamed)" : name; }
};

void logProblem(const Context& c, const Element& e, const std::string& what) {
    runtime::trace("ui: layout \"" + c.document + "\", element \"" + e.label() + "\": " + what);
}

// Made on first use and then shared by every image whose texture is missing.
std::shared_ptr<display::Texture> emptyTexture() {
    static auto t = display::Texture::fromColor(1, 1, 0x00000000);
    return t;
}

// A texture the element names, or an empty one (logged) when no atlas holds it.
std::shared_ptr<display::Texture> texture(Context& c, const Element& e, const std::string& name) {
    std::shared_ptr<display::Texture> t;
    // The lookup's function may be unset; calling an empty std::function would throw, so that case
    // ends as a texture not found.
    if (!name.empty() && c.assets.texture) t = c.assets.texture(name);
    if (!t) logProblem(c, e, "texture \"" + name + "\" not found");
    // Null when nothing was found. makeImage then puts emptyTexture() in its place, while
    // makeButton leaves that skin unset.
    return t;
}

// The param wins over the first constructor argument. An argument that is not a string is ignored
// rather than converted, so a number there never becomes a texture name.
std::string textureName(const Element& e) {
    if (e.has("textureName")) return e.text("textureName");
    Value first = e.constructorArg(0);
    return first.isString() ? first.asString() : std::string();
}

// Takes either [x, y, width, height] or an object with those keys. Array entries after the fourth
// are ignored, and nullopt tells the caller to set no rectangle.
std::optional<display::Rectangle> rectangle(const Value& v) {
    if (v.isArray() && v.arrayRef().size() >= 4)
        return display::Rectangle{runtime::toNumber(v.at(0)), runtime::toNumber(v.at(1)),
                                  runtime::toNumber(v.at(2)), runtime::toNumber(v.at(3))};
    if (v.isObject())
        return display::Rectangle{runtime::toNumber(v.get("x")), runtime::toNumber(v.get("y")),
                                  runtime::toNumber(v.get("width")), runtime::toNumber(v.get("height"))};
    return std::nullopt;
}

// Quads and images are resized rather than scaled, so that a later tween back to scale 1
// (press feedback) keeps the size the document gave.
void sizeQuad(display::Quad& q, const Element& e) {
    // A side that is not given keeps its present size instead of following the other in
    // proportion: a 40 by 20 image with only "width": 80 becomes 80 by 20.
    if (e.has("width") || e.has("height"))
        q.readjustSize(e.number("width", q.quadWidth()), e.number("height", q.quadHeight()));
}

// Touches only the sides the document gives, because an explicit size replaces the one a control
// such as LayoutGroup would take from its content.
void sizeControl(Control& c, const Element& e) {
    if (e.has("width")) c.setWidth(e.number("width"));
    if (e.has("height")) c.setHeight(e.number("height"));
}

std::shared_ptr<DisplayObject> makeSprite(Context&, const Element&) {
    return std::make_shared<display::Sprite>();
}

// Reads the constructor arguments as width, height and colour; params override them. With
// constructorParams [100, 50] and "width": 200 the quad is made 100 by 50, then resized to 200 by
// 50.
std::shared_ptr<DisplayObject> makeQuad(Context&, const Element& e) {
    double w = runtime::toNumber(e.constructorArg(0)), h = runtime::toNumber(e.constructorArg(1));
    Value color = e.has("color") ? e.param("color") : e.constructorArg(2);
    // A missing argument converts to NaN, which would spoil the later size arithmetic, so it
    // becomes 0.
    auto q = display::Quad::create(std::isnan(w) ? 0 : w, std::isnan(h) ? 0 : h,
                                   color.isNullish() ? 0xFFFFFF : runtime::toUint32(color));
    sizeQuad(*q, e);
    return q;
}

std::shared_ptr<DisplayObject> makeImage(Context& c, const Element& e) {
    auto t = texture(c, e, textureName(e));
    auto image = display::Image::create(t ? t : emptyTexture());
    // Without its texture the image takes no room unless the document sizes it. sizeQuad runs
    // afterwards and reads this 0 as its fallback, so "width": 80 alone gives 80 by 0.
    if (!t) image->readjustSize(0, 0);
    Value grid = e.has("scale9Grid") ? e.param("scale9Grid") : e.constructorArg(1);
    if (auto r = rectangle(grid)) image->setScale9Grid(*r);
    sizeQuad(*image, e);
    return image;
}

std::shared_ptr<DisplayObject> makeLabel(Context&, const Element& e) {
    auto label = Label::create(e.text("text"));
    sizeControl(*label, e);
    if (e.has("wordWrap")) label->setWordWrap(runtime::toBoolean(e.param("wordWrap")));
    return label;
}

std::shared_ptr<DisplayObject> makeButton(Context& c, const Element& e) {
    auto button = Button::create(e.has("label") ? e.text("label") : e.text("text"));
    auto skin = [&](const char* key) -> std::shared_ptr<DisplayObject> {
        std::string name = e.text(key);
        if (name.empty()) return nullptr;
        auto t = texture(c, e, name);
        return t ? display::Image::create(t) : nullptr;
    };
    // The default skin may come from "defaultSkin", "textureName" or the first constructor
    // argument, in that order. A button that names none is not logged; one that names a missing
    // texture is.
    std::string defaultName = e.has("defaultSkin") ? e.text("defaultSkin") : textureName(e);
    if (!defaultName.empty())
        if (auto t = texture(c, e, defaultName)) button->setDefaultSkin(display::Image::create(t));
    for (const char* key : {"upSkin", "downSkin", "hoverSkin", "disabledSkin"}) {
        if (auto s = skin(key)) {
            // The state is the key without its last four letters, "Skin": "upSkin" gives "up" and
            // "disabledSkin" gives "disabled". A new key in the list above must keep that ending.
            std::string state(key, std::string_view(key).size() - 4);
            button->setSkinForState(state, s);
        }
    }
    sizeControl(*button, e);
    return button;
}

std::shared_ptr<DisplayObject> makeLayoutGroup(Context& c, const Element& e) {
    auto group = LayoutGroup::create();
    if (e.has("layout")) {
        auto layout = layoutFromValue(e.param("layout"));
        if (!layout) logProblem(c, e, "unknown layout " + runtime::stringifyJson(e.param("layout")));
        // An unknown layout sets null here, which leaves the children at the x and y the document
        // gives them.
        group->setLayout(layout);
    }
    sizeControl(*group, e);
    return group;
}

std::shared_ptr<DisplayObject> makeList(Context& c, const Element& e) {
    auto list = List::create();
    if (e.has("layout")) {
        // Unlike a group, a list can't go without a layout, so an unknown one is logged and the
        // list keeps the layout it already has.
        if (auto layout = layoutFromValue(e.param("layout")))
            list->setLayout(layout);
        else
            logProblem(c, e, "unknown layout " + runtime::stringifyJson(e.param("layout")));
    }
    if (e.has("horizontalScrollPolicy")) list->setHorizontalScrollPolicy(e.text("horizontalScrollPolicy"));
    if (e.has("verticalScrollPolicy")) list->setVerticalScrollPolicy(e.text("verticalScrollPolicy"));
    sizeControl(*list, e);
    return list;
}

std::shared_ptr<DisplayObject> makeTextInput(Context&, const Element& e) {
    auto input = TextInput::create();
    input->setText(e.text("text"));
    input->setPrompt(e.text("prompt"));
    if (e.has("maxChars")) input->setMaxChars(static_cast<int>(runtime::toInteger(e.param("maxChars"))));
    input->setRestrict(e.text("restrict"));
    sizeControl(*input, e);
    return input;
}

std::shared_ptr<DisplayObject> makeSlider(Context&, const Element& e) {
    auto slider = Slider::create();
    if (e.has("direction")) slider->setDirection(e.text("direction"));
    slider->setMinimum(e.number("minimum", 0));
    slider->setMaximum(e.number("maximum", 1));
    slider->setStep(e.number("step", 0));
    // Comes after setMinimum because the fallback reads the minimum back: with "minimum": 10 and
    // no "value", the slider starts at 10.
    slider->setValue(e.number("value", slider->minimum()));
    sizeControl(*slider, e);
    return slider;
}

using Maker = std::shared_ptr<DisplayObject> (*)(Context&, const Element&);
// Pairs a class name, matched exactly and with case, with the function that builds it. All makers
// share one signature so that the table can hold them.
struct Kind {
    std::string_view cls;
    Maker make;
};

// The kinds a document may name; README.md lists their params.
constexpr Kind KINDS[] = {
    {"Sprite", makeSprite},           {"Quad", makeQuad},   {"Image", makeImage},
    {"Scale9Image", makeImage},       {"Label", makeLabel}, {"Button", makeButton},
    {"LayoutGroup", makeLayoutGroup}, {"List", makeList},   {"TextInput", makeTextInput},
    {"Slider", makeSlider},
};

// Runs after the maker has set the size, so a scale multiplies it: a quad with "width": 100 and
// "scaleX": 2 shows 200 wide. Keys that are absent leave the object's own defaults.
void applyCommon(DisplayObject& o, const Element& e) {
    if (!e.name.empty()) o.setName(e.name);
    if (e.has("scaleX")) o.setScaleX(e.number("scaleX", 1));
    if (e.has("scaleY")) o.setScaleY(e.number("scaleY", 1));
    if (e.has("pivotX")) o.setPivotX(e.number("pivotX"));
    if (e.has("pivotY")) o.setPivotY(e.number("pivotY"));
    if (e.has("x")) o.setX(e.number("x"));
    if (e.has("y")) o.setY(e.number("y"));
    if (e.has("alpha")) o.setAlpha(e.number("alpha", 1));
    Value anchor = e.param("layoutData");
    if (anchor.isObject()) {
        AnchorLayoutData d;
        // Leaves the optional empty for a missing or null key, since 0 has a meaning of its own:
        // "left": 0 pins the child to the left edge, no "left" leaves that edge free.
        auto read = [&](const char* key, std::optional<double>& out) {
            Value v = anchor.get(key);
            if (!v.isNullish()) out = runtime::toNumber(v);
        };
        read("left", d.left);
        read("right", d.right);
        read("top", d.top);
        read("bottom", d.bottom);
        read("horizontalCenter", d.horizontalCenter);
        read("verticalCenter", d.verticalCenter);
        setLayoutData(o, d);
    }
}

// Finishes the object itself before its children, and each child's whole subtree before that child
// is added to its parent.
std::shared_ptr<DisplayObject> buildElement(Context& c, const Value& source) {
    Element e{source, source.get("params"), source.get("constructorParams"), {}};
    e.name = e.text("name");
    std::string cls = source.get("cls").isNullish() ? std::string() : runtime::toString(source.get("cls"));
    auto kind = std::find_if(std::begin(KINDS), std::end(KINDS), [&](const Kind& k) { return k.cls == cls; });
    std::shared_ptr<DisplayObject> object;
    if (kind == std::end(KINDS)) {
        logProblem(c, e, "unknown kind \"" + cls + "\", built as a sprite");
        object = makeSprite(c, e);
    } else {
        object = kind->make(c, e);
    }
    applyCommon(*object, e);
    // Recorded before the recursion below, so a parent comes ahead of its descendants: "_panel"
    // holding "_ok" gives "_panel", "_ok".
    if (!e.name.empty() && e.name[0] == '_') c.named.push_back(object);
    Value children = source.get("children");
    if (children.isArray()) {
        auto* container = dynamic_cast<DisplayObjectContainer*>(object.get());
        if (!container && !children.arrayRef().empty()) logProblem(c, e, "children of a leaf are left out");
        if (container)
            for (auto& child : children.arrayRef())
                if (child.isObject()) container->addChild(buildElement(c, child));
    }
    return object;
}

// Works on the bounds rather than x and y, so that pivots and scales count. Children with left
// edges at 10 and 25 move to 0 and 15; a leftmost edge at -10 moves everything right by 10. The
// root itself stays put.
void trimLeadingSpace(DisplayObject& root) {
    auto* container = dynamic_cast<DisplayObjectContainer*>(&root);
    if (!container || container->numChildren() == 0) return;
    double left = INFINITY, top = INFINITY;
    for (auto& child : container->children()) {
        auto r = child->bounds();
        left = std::min(left, r.x);
        top = std::min(top, r.y);
    }
    // A second pass, because the smallest edges are known only after all children have been
    // measured.
    for (auto& child : container->children()) {
        child->setX(child->x() - left);
        child->setY(child->y() - top);
    }
}

// Sets the fields in document order and throws at the first that fails, leaving the earlier ones
// set. When two elements share a name, the later one stays in the field.
void bindNamed(runtime::Bindable& target, const std::vector<std::shared_ptr<DisplayObject>>& named) {
    for (auto& object : named) {
        const std::string& name = object->name();
        const runtime::PropertyEntry* field = target.binding().property(name);
        if (!field || !field->set) throw BuildError("Property name not defined: " + name);
        field->set(target, Value(object));
        // A typed field drops a value of another class: read it back to find out.
        if (field->get(target).identity() !=
            static_cast<const void*>(static_cast<runtime::HostObject*>(object.get())))
            throw BuildError("Property type mismatch: " + name + " cannot hold a " + object->className());
    }
}

}  // namespace

std::shared_ptr<DisplayObject> build(const Value& document, runtime::Bindable* bindTarget,
                                     const AssetLookup& assets, const BuildOptions& options) {
    Context c{assets, options.documentName, {}};
    // Any other version, or none, is only logged; the document is then read the same way.
    Value version = document.get("version");
    if (!version.isString() || version.asString() != "2.0")
        runtime::trace("ui: layout \"" + options.documentName + "\" has version " +
                       runtime::stringifyJson(version) + ", read as 2.0");
    Value layout = document.get("layout");
    std::shared_ptr<DisplayObject> root;
    if (layout.isObject()) {
        root = buildElement(c, layout);
    } else {
        runtime::trace("ui: layout \"" + options.documentName + "\" has no layout element");
        root = std::make_shared<display::Sprite>();
    }
    if (options.trimLeadingSpace) trimLeadingSpace(*root);
    if (bindTarget) {
        // Binding comes before addChild, so whatever the target does when the root is added
        // already finds its fields filled. It also means a failed binding adds nothing.
        bindNamed(*bindTarget, c.named);
        if (dynamic_cast<DisplayObjectContainer*>(bindTarget)) {
            Value arg(root);
            bindTarget->callMethod("addChild", runtime::Args(&arg, 1));
        }
    }
    return root;
}

std::shared_ptr<DisplayObject> build(const runtime::Json& document, runtime::Bindable* bindTarget,
                                     const AssetLookup& assets, const BuildOptions& options) {
    return build(runtime::fromJson(document), bindTarget, assets, options);
}

// Checks an object before its children and follows the first child's subtree to its end before the
// second child. The pointer returned does not own the object; null means no match.
DisplayObject* findByName(DisplayObject& root, std::string_view name) {
    if (root.name() == name) return &root;
    if (auto* c = dynamic_cast<DisplayObjectContainer*>(&root))
        for (auto& child : c->children())
            if (auto* found = findByName(*child, name)) return found;
    return nullptr;
}

}  // namespace platform::ui
