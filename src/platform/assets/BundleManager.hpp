#pragma once
// Display-asset bundles (format in README.md): a data file plus a texture atlas, queued by
// name and built into sprites, images and 9-slice images by link name. The manager also
// owns the store of loose files (otherAssets) and loads them as the last entry of a queue.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/assets/AssetStore.hpp"
#include "platform/assets/BundleData.hpp"
#include "platform/assets/MovieClip.hpp"
#include "platform/display/Image.hpp"
#include "platform/display/Sprite.hpp"

namespace platform::assets {

class Bundle {
public:
    Bundle(std::string name, BundleData data, std::shared_ptr<display::TextureAtlas> atlas, double fps);

    const std::string& name() const { return _name; }
    const BundleData& data() const { return _data; }
    const std::shared_ptr<display::TextureAtlas>& atlas() const { return _atlas; }
    double fps() const { return _fps; }
    std::shared_ptr<display::Texture> getTexture(std::string_view name) const {
        return _atlas->getTexture(name);
    }

    bool hasSprite(std::string_view link) const { return _data.sprites.count(link) > 0; }
    bool hasImage(std::string_view link) const { return _atlas->has(link); }
    bool hasScale9(std::string_view link) const { return _data.scale9.count(link) > 0; }
    bool hasMovie(std::string_view link) const { return _data.movies.count(link) > 0; }

    // Null when the bundle has no such link. A child whose sub-texture is missing from the
    // atlas is left out (and logged); the rest of the sprite is built.
    std::shared_ptr<display::Sprite> createSprite(std::string_view link) const;
    std::shared_ptr<display::Image> createImage(std::string_view link) const;
    std::shared_ptr<display::Image> createS9Image(std::string_view link) const;
    std::shared_ptr<MovieClip> createMovieClip(std::string_view link) const;

private:
    void fill(display::Sprite& sprite, const std::vector<BundleChild>& children) const;
    std::shared_ptr<display::DisplayObject> build(const BundleChild& c) const;
    std::string _name;
    BundleData _data;
    std::shared_ptr<display::TextureAtlas> _atlas;
    double _fps;
};

class BundleManager {
public:
    using Progress = std::function<void(double ratio)>;
    // The name the loose files are handed to enqueue() with at the start of a queue.
    static constexpr const char* LOOSE_FILES = "otherAssets";

    explicit BundleManager(std::filesystem::path root);
    virtual ~BundleManager();
    BundleManager(const BundleManager&) = delete;
    BundleManager& operator=(const BundleManager&) = delete;

    const std::shared_ptr<AssetStore>& otherAssets() const { return _otherAssets; }

    // Loose files for otherAssets; they load at the end of the next queue.
    void enqueueOtherAssets(const std::vector<std::string>& paths);
    // Queues a bundle: its data file (the one whose base name is the bundle's name), atlas
    // picture and atlas XML, and the frame rate of its movies. Refused (false, logged) while
    // a queue loads, or when the name is loaded or queued already. At the start of a queue
    // the loose files come through here too, under LOOSE_FILES; overrides may change the
    // list before passing it on.
    virtual bool enqueue(const std::string& name, std::vector<std::string> resources, int fps = 24);
    // Loads the queued bundles one after another, then the loose files, reporting one
    // overall ratio; 1 at once when nothing is queued. Refused while a queue loads.
    void loadQueue(Progress onProgress);
    bool isLoading() const { return _loading; }
    // The busy flag; clearing it lets a new queue start while the last one still runs.
    void setLoading(bool on) { _loading = on; }

    std::shared_ptr<Bundle> getBundle(std::string_view name) const;
    std::vector<std::string> bundleNames() const;  // in load order
    // From the first loaded bundle (in load order) that has the link; null when none has.
    std::shared_ptr<display::Sprite> createSprite(std::string_view link) const;
    std::shared_ptr<display::Image> createImage(std::string_view link) const;
    std::shared_ptr<display::Image> createS9Image(std::string_view link) const;
    std::shared_ptr<MovieClip> createMovieClip(std::string_view link) const;

private:
    struct Entry {
        std::string name;
        std::vector<std::string> resources;
        int fps = 24;
        bool loose = false;
    };
    struct Run;
    void next(const std::shared_ptr<Run>& run);
    void buildBundle(const Entry& e, AssetStore& files);

    std::filesystem::path _root;
    std::shared_ptr<AssetStore> _otherAssets;
    std::vector<std::string> _looseFiles;
    std::vector<Entry> _queue;
    std::vector<std::shared_ptr<Bundle>> _bundles;
    std::weak_ptr<Run> _currentRun;
    bool _loading = false;
    bool _handingOver = false;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace platform::assets
