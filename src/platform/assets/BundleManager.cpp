/*
 * Loads queued bundles one after another and builds display objects from them by link name.
 * loadQueue moves the queue into a Run, and next works through it: an entry's files load in an
 * AssetStore, whose final callback builds the Bundle and calls next again. A bundle that cannot be
 * built is traced and passed over, and the queue goes on. The manager's create methods hand a link
 * to the first bundle that has it, which builds the object from its description and atlas.
 */
#include "platform/assets/BundleManager.hpp"

#include <numbers>

#include "platform/runtime/Trace.hpp"

namespace platform::assets {

using runtime::trace;

Bundle::Bundle(std::string name, BundleData data, std::shared_ptr<display::TextureAtlas> atlas, double fps)
    : _name(std::move(name)), _data(std::move(data)), _atlas(std::move(atlas)), _fps(fps) {}

std::shared_ptr<display::Image> Bundle::createImage(std::string_view link) const {
    auto texture = _atlas->getTexture(link);
    return texture ? display::Image::create(std::move(texture)) : nullptr;
}

std::shared_ptr<display::Image> Bundle::createS9Image(std::string_view link) const {
    auto it = _data.scale9.find(link);
    if (it == _data.scale9.end()) return nullptr;
    auto& def = it->second;
    auto texture = _atlas->getTexture(def.texture);
    if (!texture) {
        trace("bundle " + _name + ": 9-slice image " + std::string(link) + " has no sub-texture " +
              def.texture);
        return nullptr;
    }
    auto image = display::Image::create(std::move(texture));
    image->setScale9Grid(display::Rectangle{def.x, def.y, def.width, def.height});
    return image;
}

// One missing frame gives up the whole clip, so a clip never plays with gaps. The movie's own rate
// goes before the bundle's.
std::shared_ptr<MovieClip> Bundle::createMovieClip(std::string_view link) const {
    auto it = _data.movies.find(link);
    if (it == _data.movies.end()) return nullptr;
    std::vector<std::shared_ptr<display::Texture>> frames;
    for (auto& f : it->second.frames) {
        auto texture = _atlas->getTexture(f);
        if (!texture) {
            trace("bundle " + _name + ": movie " + std::string(link) + " has no sub-texture " + f);
            return nullptr;
        }
        frames.push_back(std::move(texture));
    }
    return std::make_shared<MovieClip>(std::move(frames), it->second.fps.value_or(_fps), it->second.loop);
}

std::shared_ptr<display::Sprite> Bundle::createSprite(std::string_view link) const {
    auto it = _data.sprites.find(link);
    if (it == _data.sprites.end()) return nullptr;
    auto sprite = std::make_shared<display::Sprite>();
    fill(*sprite, it->second.children);
    return sprite;
}

// A child that cannot be built is left out and the rest are still added, so later children then
// sit at a lower index than in the description.
void Bundle::fill(display::Sprite& sprite, const std::vector<BundleChild>& children) const {
    for (auto& c : children)
        if (auto child = build(c)) sprite.addChild(std::move(child));
}

// Recurses through createSprite and fill, once a level; for data from BundleData::fromJson this
// ends, because circular links and nesting past kMaxDepth are refused there.
std::shared_ptr<display::DisplayObject> Bundle::build(const BundleChild& c) const {
    using K = BundleChild::Kind;
    std::shared_ptr<display::DisplayObject> out;
    switch (c.kind) {
        case K::Image:
            out = createImage(c.ref);
            // Traced here because createImage returns null silently, while createS9Image and
            // createMovieClip name a missing sub-texture themselves.
            if (!out) trace("bundle " + _name + ": no sub-texture " + c.ref);
            break;
        case K::Sprite:
            out = createSprite(c.ref);
            break;
        case K::InlineSprite: {
            auto sprite = std::make_shared<display::Sprite>();
            fill(*sprite, c.children);
            out = sprite;
            break;
        }
        case K::Scale9: {
            auto image = createS9Image(c.ref);
            // A side that is not given keeps the image's current size: width 80 alone passes 80
            // and image->height().
            if (image && (c.width || c.height))
                image->readjustSize(c.width.value_or(image->width()), c.height.value_or(image->height()));
            out = image;
            break;
        }
        case K::Movie:
            out = createMovieClip(c.ref);
            break;
    }
    if (!out) return nullptr;
    out->setName(c.name);
    out->setX(c.x);
    out->setY(c.y);
    out->setScaleX(c.scaleX);
    out->setScaleY(c.scaleY);
    // The description holds degrees and the display object takes radians: 90 becomes about 1.571.
    out->setRotation(c.rotation * std::numbers::pi / 180.0);
    return out;
}

struct BundleManager::Run {
    std::vector<Entry> entries;
    size_t index = 0;
    Progress onProgress;
};

// _root must be declared before _otherAssets: members are initialised in declaration order, and
// the store's path is read from the member because the parameter has been moved from.
BundleManager::BundleManager(std::filesystem::path root)
    : _root(std::move(root)), _otherAssets(std::make_shared<AssetStore>(_root)) {}

BundleManager::~BundleManager() = default;

void BundleManager::enqueueOtherAssets(const std::vector<std::string>& paths) {
    _looseFiles.insert(_looseFiles.end(), paths.begin(), paths.end());
}

bool BundleManager::enqueue(const std::string& name, std::vector<std::string> resources, int fps) {
    // Set only while loadQueue passes on the loose files; the entry is marked loose and skips the
    // refusals below.
    if (_handingOver) {
        _queue.push_back({name, std::move(resources), fps, true});
        return true;
    }
    auto refuse = [&](const char* why) {
        trace("bundles: " + name + " not queued: " + why);
        return false;
    };
    if (_loading) return refuse("a queue is loading");
    if (getBundle(name)) return refuse("already loaded");
    for (auto& e : _queue)
        if (!e.loose && e.name == name) return refuse("already queued");
    _queue.push_back({name, std::move(resources), fps, false});
    return true;
}

void BundleManager::loadQueue(Progress onProgress) {
    if (_loading) {
        trace("bundles: a queue is loading; the new one is refused");
        return;
    }
    // Loose files become one last entry behind the queued bundles. The swap empties the list, so
    // the next queue does not load them again.
    if (!_looseFiles.empty()) {
        std::vector<std::string> loose;
        loose.swap(_looseFiles);
        _handingOver = true;
        enqueue(LOOSE_FILES, std::move(loose), 24);
        _handingOver = false;
    }
    auto run = std::make_shared<Run>();
    run->entries.swap(_queue);
    run->onProgress = std::move(onProgress);
    // Nothing to load reports 1 at once, without setting the busy flag.
    if (run->entries.empty()) {
        if (run->onProgress) run->onProgress(1);
        return;
    }
    _loading = true;
    _currentRun = run;
    next(run);
}

// Starts the entry at run->index, or ends the run when none is left. The flag is cleared before
// the final callback, so that callback may itself call loadQueue.
void BundleManager::next(const std::shared_ptr<Run>& run) {
    size_t count = run->entries.size();
    if (run->index >= count) {
        // A queue started after the busy flag was cleared keeps it set until it ends itself.
        if (_currentRun.lock() == run) _loading = false;
        if (auto cb = std::move(run->onProgress)) cb(1);
        return;
    }
    const Entry& e = run->entries[run->index];
    // A weak reference to a member of the manager: it expires when the manager is destroyed, and
    // the callback tests it before touching this.
    std::weak_ptr<bool> alive = _alive;
    auto store = e.loose ? _otherAssets : std::make_shared<AssetStore>(_root);
    store->enqueue(e.resources);
    // The entry's store is kept by its own callback until its queue ends.
    store->loadQueue([this, alive, run, store, count](double ratio) {
        if (alive.expired()) return;
        const Entry& entry = run->entries[run->index];
        if (ratio < 1) {
            // Each entry has an equal share of the bar: the second of four, half loaded, gives (1
            // + 0.5) / 4 = 0.375.
            if (run->onProgress) run->onProgress((static_cast<double>(run->index) + ratio) / count);
            return;
        }
        // Built before progress is reported, so a callback can already use this bundle. Loose
        // files only stay in _otherAssets.
        if (!entry.loose) buildBundle(entry, *store);
        ++run->index;
        // Not called after the last entry, since next then reports the 1.
        if (run->index < count && run->onProgress) run->onProgress(static_cast<double>(run->index) / count);
        next(run);
    });
}

void BundleManager::buildBundle(const Entry& e, AssetStore& files) {
    auto fail = [&](const std::string& why) { trace("bundles: " + e.name + " not built: " + why); };
    auto bytes = files.getBytes(e.name);
    if (!bytes) return fail("no data file named " + e.name);
    std::string why;
    auto data = BundleData::fromBytes(*bytes, &why);
    if (!data) return fail(why);
    auto atlas = files.getTextureAtlas(e.name);
    // An atlas with the bundle's own name is preferred; otherwise the first in name order serves.
    // The bundle shares ownership of it, so the entry's store can go.
    if (!atlas) {
        auto names = files.names(Kind::Atlas);
        if (!names.empty()) atlas = files.getTextureAtlas(names.front());
    }
    if (!atlas) return fail("no texture atlas among its files");
    _bundles.push_back(std::make_shared<Bundle>(e.name, std::move(*data), std::move(atlas), e.fps));
}

std::shared_ptr<Bundle> BundleManager::getBundle(std::string_view name) const {
    for (auto& b : _bundles)
        if (b->name() == name) return b;
    return nullptr;
}

std::vector<std::string> BundleManager::bundleNames() const {
    std::vector<std::string> out;
    for (auto& b : _bundles) out.push_back(b->name());
    return out;
}

// Bundles are asked in the order they were built, and the first that has the link decides: a later
// bundle with the same link is not tried, even when the first returns null. The three methods
// below work alike.
std::shared_ptr<display::Sprite> BundleManager::createSprite(std::string_view link) const {
    for (auto& b : _bundles)
        if (b->hasSprite(link)) return b->createSprite(link);
    return nullptr;
}

std::shared_ptr<display::Image> BundleManager::createImage(std::string_view link) const {
    for (auto& b : _bundles)
        if (b->hasImage(link)) return b->createImage(link);
    return nullptr;
}

std::shared_ptr<display::Image> BundleManager::createS9Image(std::string_view link) const {
    for (auto& b : _bundles)
        if (b->hasScale9(link)) return b->createS9Image(link);
    return nullptr;
}

std::shared_ptr<MovieClip> BundleManager::createMovieClip(std::string_view link) const {
    for (auto& b : _bundles)
        if (b->hasMovie(link)) return b->createMovieClip(link);
    return nullptr;
}

}  // namespace platform::assets
