#pragma once
// An asset store: queues of files relative to the content folder, loaded off the main
// thread and kept by kind and base name (the file name without folder and extension:
// "data/fight.xml" is the XML "fight"). One base name holds at most one entry of each kind.
//
// The kind follows the extension: .png .jpg .jpeg are pictures, .xml .tmx .fnt .pex are
// XML documents, .json is JSON, .wav .ogg .oga .mp3 are sounds, .txt is text, anything else is
// kept as raw bytes. An atlas XML (root <TextureAtlas>) and the picture of the same base
// name, once both are in, also make a texture atlas of that name; the XML stays an XML.
// A .fnt bitmap font, in its text or its XML form, is no XML entry: once the queue is in,
// it is registered as a bitmap font under its base name with the picture its page names.
//
// Callbacks (progress, "ioError") run on the main thread inside platform::assets::pump().
// A file that is missing, fails to parse, or whose path leaves the content folder ("..",
// absolute paths) is reported through "ioError" with its path as data; the queue still
// reaches 1, and errors() lists what failed. Stores are independent of one another; each
// must be owned by a shared_ptr while it loads.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/Sound.hpp"
#include "platform/display/Texture.hpp"
#include "platform/display/TextureAtlas.hpp"
#include "platform/runtime/EventDispatcher.hpp"
#include "platform/runtime/Json.hpp"

namespace pugi {
class xml_document;
}
namespace platform::assets {

enum class Kind { Texture, Atlas, Xml, Json, Sound, Bytes, Text };

// The text after the last "/" cut before its last ".".
std::string baseName(std::string_view path);
// What the store makes of a file with this path.
Kind kindOf(std::string_view path);
// True when the path stays inside the folder it is relative to.
bool isContained(std::string_view path);

struct LoadError {
    std::string path;
    std::string reason;
};

class AssetStore : public runtime::EventDispatcher, public std::enable_shared_from_this<AssetStore> {
public:
    static constexpr const char* IO_ERROR = "ioError";
    // After a new GPU context (not the first one), once the store's textures are on the GPU
    // again; a store that is loading then says so when its queue is done.
    static constexpr const char* TEXTURES_RESTORED = "storeTexturesRestored";
    using Progress = std::function<void(double ratio)>;

    // root: the content folder the queued paths are relative to.
    explicit AssetStore(std::filesystem::path root);
    ~AssetStore() override;

    const std::filesystem::path& root() const { return _root; }
    void enqueue(std::string path);
    void enqueue(const std::vector<std::string>& paths);
    size_t numQueuedAssets() const { return _queue.size(); }
    // Loads everything queued so far; later enqueues wait for the next call. The callback
    // gets a rising ratio, and 1 once every entry is in or has failed; an empty queue
    // reports 1 at once. Several queues may run; they finish in the order they started.
    void loadQueue(Progress onProgress);
    bool isLoading() const { return _running > 0; }
    // The failures of the queue that finished last.
    const std::vector<LoadError>& errors() const { return _errors; }

    // Reads one file as text, off the main thread; done(true, text) or done(false, reason)
    // runs on the main thread.
    void fetchText(const std::string& path, std::function<void(bool ok, std::string text)> done);

    // The picture of that name, else the first atlas (in name order) with a sub-texture of
    // that name.
    std::shared_ptr<display::Texture> getTexture(std::string_view name) const;
    std::shared_ptr<display::TextureAtlas> getTextureAtlas(std::string_view name) const;
    std::shared_ptr<pugi::xml_document> getXml(std::string_view name) const;
    std::shared_ptr<const runtime::Json> getJson(std::string_view name) const;
    std::shared_ptr<audio::Sound> getSound(std::string_view name) const;
    std::shared_ptr<const std::string> getBytes(std::string_view name) const;
    std::shared_ptr<const std::string> getText(std::string_view name) const;

    void addTexture(const std::string& name, std::shared_ptr<display::Texture> texture);
    void addTextureAtlas(const std::string& name, std::shared_ptr<display::TextureAtlas> atlas);
    void addXml(const std::string& name, std::shared_ptr<pugi::xml_document> doc);
    void addJson(const std::string& name, std::shared_ptr<const runtime::Json> json);
    void addSound(const std::string& name, std::shared_ptr<audio::Sound> sound);
    void addBytes(const std::string& name, std::shared_ptr<const std::string> bytes);
    void addText(const std::string& name, std::shared_ptr<const std::string> text);

    bool has(Kind kind, std::string_view name) const;
    void remove(Kind kind, std::string_view name);
    // Names of one kind beginning with the prefix, in name order.
    std::vector<std::string> names(Kind kind, std::string_view prefix = {}) const;
    // Drops everything held (queued entries stay queued).
    void purge();
    // Uploads every texture held (with a current context) and dispatches TEXTURES_RESTORED.
    void restoreTextures();

private:
    struct Loaded;
    struct Run;
    static void loadFile(const std::filesystem::path& root, Loaded& item);
    void deliver(const std::shared_ptr<Run>& run, Loaded&& item);
    void finish(const std::shared_ptr<Run>& run);
    void fail(const std::shared_ptr<Run>& run, std::string path, std::string reason);

    std::filesystem::path _root;
    std::vector<std::string> _queue;
    int _running = 0;
    bool _restorePending = false;
    int _contextListener = 0;
    std::vector<LoadError> _errors;
    template <class T>
    using Shelf = std::map<std::string, std::shared_ptr<T>, std::less<>>;
    Shelf<display::Texture> _textures;
    Shelf<display::TextureAtlas> _atlases;
    Shelf<pugi::xml_document> _xml;
    Shelf<const runtime::Json> _json;
    Shelf<audio::Sound> _sounds;
    Shelf<const std::string> _bytes, _texts;
};

}  // namespace platform::assets
