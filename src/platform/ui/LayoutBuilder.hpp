#pragma once
// Builds a display tree from a layout document and binds its "_" elements to a target's
// fields. The document:
//   {"layout": ELEMENT, "setting": {"canvasSize": {...}, "canvasColor": ...}, "version": "2.0"}
//   ELEMENT = {"cls": KIND, "params": {...}, "constructorParams": [...],
//              "customParams": {...}, "children": [ELEMENT...]}
// The kinds and their params are listed in README.md beside this file.
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/display/DisplayObject.hpp"
#include "platform/display/Texture.hpp"
#include "platform/runtime/Binding.hpp"
#include "platform/runtime/Json.hpp"

namespace platform::assets {
class AssetStore;
}

namespace platform::ui {

// A programming error in a document or its target: a "_" name the target has no field
// for, or a field that cannot hold the element.
class BuildError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Where the builder finds the textures a document names.
struct AssetLookup {
    std::function<std::shared_ptr<display::Texture>(std::string_view name)> texture;
    // Pictures and atlas sub-textures of a store.
    static AssetLookup of(std::shared_ptr<assets::AssetStore> store);
};

struct BuildOptions {
    // Moves the root's children so that the smallest left and top of their bounds become 0.
    bool trimLeadingSpace = true;
    // Named in the log lines about the document.
    std::string documentName;
};

// Builds the document's tree depth first; binds every element whose name begins with "_"
// to the target's field of that name; when the target is a display container, adds the
// root to it through its bound "addChild" (so that a class's own addChild is honoured).
// Bad content (unknown kinds, missing textures, no layout) is logged and built around.
std::shared_ptr<display::DisplayObject> build(const runtime::Value& document, runtime::Bindable* bindTarget,
                                              const AssetLookup& assets, const BuildOptions& options = {});
std::shared_ptr<display::DisplayObject> build(const runtime::Json& document, runtime::Bindable* bindTarget,
                                              const AssetLookup& assets, const BuildOptions& options = {});

// The first object of that name in the tree, depth first (the root included).
display::DisplayObject* findByName(display::DisplayObject& root, std::string_view name);

}  // namespace platform::ui
