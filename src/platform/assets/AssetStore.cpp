/*
 * Loads queued files on background jobs and keeps the results on one shelf per kind, under the
 * file's base name. loadQueue starts a job for each path; the job reads and decodes into a Loaded
 * item, then posts it to the main thread, where deliver shelves it and counts it. When the last
 * item of a run is in, finish builds the atlases and bitmap fonts, which depend on pictures, and
 * reports progress 1. Shelves and run state are touched only on the main thread, so they need no
 * lock.
 */
#include "platform/assets/AssetStore.hpp"

#include <SDL.h>

#include <algorithm>
#include <cctype>

#include <pugixml.hpp>

#include "platform/assets/MainThread.hpp"
#include "platform/display/BitmapFont.hpp"
#include "platform/files/Files.hpp"
#include "platform/render/GpuContext.hpp"
#include "platform/runtime/Trace.hpp"

namespace platform::assets {

namespace fs = std::filesystem;

// Drops the folders and the last extension only: "maps/level.1.json" gives "level.1". Files that
// differ only in folder or extension share a name, and within one kind the later delivery replaces
// the earlier.
std::string baseName(std::string_view path) {
    size_t slash = path.find_last_of('/');
    std::string_view file = slash == std::string_view::npos ? path : path.substr(slash + 1);
    size_t dot = file.find_last_of('.');
    return std::string(dot == std::string_view::npos ? file : file.substr(0, dot));
}

static std::string extension(std::string_view path) {
    size_t slash = path.find_last_of('/');
    size_t dot = path.find_last_of('.');
    // A dot in a folder name is no extension: "v1.2/readme" gives an empty string.
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return {};
    std::string ext(path.substr(dot + 1));
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext;
}

// Judges by extension alone and never returns Atlas: an atlas description arrives as Xml and is
// recognised by its root element once parsed. Unknown extensions are kept as raw bytes.
Kind kindOf(std::string_view path) {
    std::string ext = extension(path);
    if (ext == "png" || ext == "jpg" || ext == "jpeg") return Kind::Texture;
    if (ext == "xml" || ext == "tmx" || ext == "fnt" || ext == "pex") return Kind::Xml;
    if (ext == "json") return Kind::Json;
    if (ext == "wav" || ext == "ogg" || ext == "oga" || ext == "mp3") return Kind::Sound;
    if (ext == "txt") return Kind::Text;
    return Kind::Bytes;
}

// Works on the text of the path without touching the disk. Any ".." part is refused, even in
// "a/../b", which would end up inside the folder.
bool isContained(std::string_view path) {
    if (path.empty()) return false;
    fs::path p{std::string(path)};
    if (p.is_absolute() || p.has_root_name() || p.has_root_directory()) return false;
    for (auto& part : p)
        if (part == "..") return false;
    return true;
}

// A missing name gives a null pointer. The shelf must be able to look up a string_view in string
// keys without converting it.
template <class Shelf>
static auto find(const Shelf& shelf, std::string_view name) -> typename Shelf::mapped_type {
    auto it = shelf.find(name);
    return it == shelf.end() ? nullptr : it->second;
}

// What one background job hands to the main thread. A non-empty error means the load failed and
// the other results are ignored; otherwise the kind decides which fields are filled.
struct AssetStore::Loaded {
    std::string path, name, error;
    Kind kind = Kind::Bytes;
    std::shared_ptr<display::Texture> texture;
    std::shared_ptr<pugi::xml_document> xml;
    std::string atlasXml;  // the text of an atlas description, kept to build the atlas
    std::string fontText;  // a bitmap-font description in its text form
    std::shared_ptr<const runtime::Json> json;
    std::shared_ptr<audio::Sound> sound;
    std::shared_ptr<const std::string> bytes;
};

// The state of one loadQueue call, shared by its jobs. Jobs only carry the pointer; the fields
// change on the main thread. Overlapping calls each have their own counts and errors.
struct AssetStore::Run {
    size_t total = 0, done = 0;
    Progress onProgress;
    std::vector<LoadError> errors;
    std::vector<std::pair<std::string, std::string>> atlases;  // name, XML text
    struct Font {
        std::string name, path, text;
    };
    std::vector<Font> fonts;
};

AssetStore::AssetStore(fs::path root) : _root(std::move(root)) {
    // The listener captures a bare this, so the destructor has to remove it.
    _contextListener = render::GpuContext::addCreatedListener([this](bool first) {
        if (first) return;
        // During a load the restore is put off until the last active run finishes, so the event
        // comes after that run's pictures, atlases and fonts are in place.
        if (isLoading())
            _restorePending = true;
        else
            restoreTextures();
    });
}

AssetStore::~AssetStore() {
    render::GpuContext::removeListener(_contextListener);
}

void AssetStore::restoreTextures() {
    _restorePending = false;
    // Pictures keep their pixels; uploading now spares the first frames the work.
    if (render::GpuContext::creations() > 0 && SDL_GL_GetCurrentContext()) {
        for (auto& [name, t] : _textures)
            if (t && t->data()) t->data()->glName();
        for (auto& [name, a] : _atlases)
            if (a && a->texture() && a->texture()->data()) a->texture()->data()->glName();
    }
    // The event is sent even when there was no current context and nothing was uploaded.
    dispatchEventWith(TEXTURES_RESTORED);
}

void AssetStore::enqueue(std::string path) {
    _queue.push_back(std::move(path));
}

void AssetStore::enqueue(const std::vector<std::string>& paths) {
    for (auto& p : paths) enqueue(p);
}

void AssetStore::loadQueue(Progress onProgress) {
    std::vector<std::string> paths;
    // Taking the whole queue at once leaves the member empty, so paths enqueued from now on belong
    // to the next call.
    paths.swap(_queue);
    if (paths.empty()) {
        // With nothing to load, the callback runs before this function returns, and errors from an
        // earlier run are cleared.
        _errors.clear();
        if (onProgress) onProgress(1);
        return;
    }
    std::weak_ptr<AssetStore> self = weak_from_this();
    // The jobs need a weak pointer to the store, and one exists only if a shared_ptr owns it.
    if (self.expired()) throw std::logic_error("an asset store must be owned by a shared_ptr to load");
    // Sounds decode in the mixer's format, so the mixer opens here, on the main thread.
    for (auto& p : paths)
        if (kindOf(p) == Kind::Sound) {
            audio::Mixer::open();
            break;
        }
    auto run = std::make_shared<Run>();
    // The total has to be set before any job starts, because deliver compares against it to
    // recognise the last item.
    run->total = paths.size();
    run->onProgress = std::move(onProgress);
    ++_running;
    for (auto& path : paths) {
        // The job gets its own copies of the root and path and only a weak pointer, so the store
        // may be destroyed while files are still loading.
        runInBackground([self, run, root = _root, path] {
            Loaded item;
            item.path = path;
            item.name = baseName(path);
            item.kind = kindOf(path);
            if (!isContained(path))
                item.error = "the path leaves the content folder";
            else
                loadFile(root, item);
            postToMain([self, run, item = std::move(item)]() mutable {
                // If the store is gone the item is dropped, and the run's progress callback is not
                // called again.
                if (auto store = self.lock()) store->deliver(run, std::move(item));
            });
        });
    }
}

// Records a failure without stopping the run: it is traced, added to the run's errors and sent as
// an IO_ERROR event. For an atlas that cannot be built, the path given here is the atlas name.
void AssetStore::fail(const std::shared_ptr<Run>& run, std::string path, std::string reason) {
    runtime::trace("assets: cannot load " + path + ": " + reason);
    run->errors.push_back({path, reason});
    dispatchEventWith(IO_ERROR, false, runtime::Value(path));
}

// A failed item counts as done like any other, so one bad file cannot keep the run from finishing.
void AssetStore::deliver(const std::shared_ptr<Run>& run, Loaded&& item) {
    if (!item.error.empty()) {
        fail(run, item.path, item.error);
    } else {
        switch (item.kind) {
            case Kind::Texture:
                addTexture(item.name, std::move(item.texture));
                break;
            // Nothing to shelve here, since kindOf gives no Atlas items; finish makes the atlases
            // from XML.
            case Kind::Atlas:
                break;
            case Kind::Xml:
                // A font description is held back for finish and does not go on the XML shelf.
                if (!item.fontText.empty()) {
                    run->fonts.push_back({item.name, item.path, std::move(item.fontText)});
                    break;
                }
                addXml(item.name, std::move(item.xml));
                // An atlas description is also kept as an ordinary XML asset, so getXml finds it
                // under the same name.
                if (!item.atlasXml.empty()) run->atlases.emplace_back(item.name, std::move(item.atlasXml));
                break;
            case Kind::Json:
                addJson(item.name, std::move(item.json));
                break;
            case Kind::Sound:
                addSound(item.name, std::move(item.sound));
                break;
            case Kind::Bytes:
                addBytes(item.name, std::move(item.bytes));
                break;
            case Kind::Text:
                addText(item.name, std::move(item.bytes));
                break;
        }
    }
    ++run->done;
    // The second of four files reports 0.5. The last one reports nothing here, because finish
    // sends the 1 after atlases and fonts are built.
    if (run->done >= run->total)
        finish(run);
    else if (run->onProgress)
        run->onProgress(static_cast<double>(run->done) / static_cast<double>(run->total));
}

void AssetStore::finish(const std::shared_ptr<Run>& run) {
    // Atlases are made last, so their picture may come before or after their XML.
    for (auto& [name, xml] : run->atlases) {
        // The picture may come from an earlier run, since the lookup covers the whole texture
        // shelf. Without a picture the atlas is skipped with a trace only: no error entry and no
        // event.
        auto picture = find(_textures, name);
        if (!picture) {
            runtime::trace("assets: the atlas " + name + " has no picture of the same name");
            continue;
        }
        std::string error;
        if (auto atlas = display::TextureAtlas::fromXml(picture, xml, &error))
            addTextureAtlas(name, atlas);
        else
            fail(run, name, error);
    }
    // Bitmap fonts too: they are registered by their base name, with the picture their page names.
    for (auto& [name, path, text] : run->fonts) {
        std::string error;
        // Parsed twice: first without a picture, to learn which page file the font names, then
        // with that picture to build the font that is registered.
        auto metrics = display::BitmapFont::parse(text, nullptr, &error);
        auto page = metrics ? find(_textures, baseName(metrics->pageFile())) : nullptr;
        if (!metrics) {
            fail(run, path, error);
        } else if (!page) {
            runtime::trace("assets: the font " + name + " has no picture " + metrics->pageFile());
        } else {
            display::registerBitmapFont(display::BitmapFont::parse(text, page), name);
        }
    }
    // Runs can overlap, so a postponed restore waits until the count is back to zero. The count
    // drops before the callback, which therefore no longer sees this run as active.
    --_running;
    // Replaces the errors of whichever run finished before.
    _errors = std::move(run->errors);
    if (_running == 0 && _restorePending) restoreTextures();
    // The callback may start the next queue; nothing of this run is touched after it.
    if (auto cb = std::move(run->onProgress)) cb(1);
}

// Runs on the background thread: it touches nothing of the store.
void AssetStore::loadFile(const fs::path& root, Loaded& item) {
    auto& error = item.error;
    if (item.kind == Kind::Texture) {
        std::error_code ec;
        // The error_code form reports failure without throwing on the background thread. Checking
        // first also keeps a missing file apart from one that is there but cannot be decoded.
        if (!fs::is_regular_file(root / item.path, ec)) {
            error = "file not found or unreadable";
            return;
        }
        std::string why;
        item.texture = display::Texture::fromFile(root / item.path, &why);
        if (!item.texture) error = "not a picture: " + why;
        return;
    }
    auto data = files::readFile(root / item.path);
    if (!data) {
        error = "file not found or unreadable";
        return;
    }
    switch (item.kind) {
        case Kind::Texture:
        case Kind::Atlas:
            return;
        case Kind::Xml: {
            bool font = extension(item.path) == "fnt";
            // Font files come in a text form and an XML form. One without any "<" cannot be XML,
            // so it is passed on unparsed.
            if (font && data->find('<') == std::string::npos) {
                item.fontText = std::move(*data);
                return;
            }
            auto doc = std::make_shared<pugi::xml_document>();
            // load_buffer parses a private copy, so the text can be moved out of data below while
            // the document stays valid.
            auto res = doc->load_buffer(data->data(), data->size());
            if (!res) {
                error =
                    std::string("not XML: ") + res.description() + " at offset " + std::to_string(res.offset);
                return;
            }
            if (font && std::string_view(doc->document_element().name()) == "font") {
                item.fontText = std::move(*data);  // the XML form of a bitmap font
                return;
            }
            // The root element marks an atlas, whatever the file is called. Its text is kept
            // beside the document because the atlas is built from text later.
            if (std::string_view(doc->document_element().name()) == "TextureAtlas")
                item.atlasXml = std::move(*data);
            item.xml = std::move(doc);
            return;
        }
        case Kind::Json: {
            std::string why;
            auto j = runtime::parseJsonTree(*data, &why);
            if (!j) {
                error = "not JSON: " + why;
                return;
            }
            // Shared as const: everyone who asks for this name gets the same tree, so none of them
            // may change it.
            item.json = std::make_shared<const runtime::Json>(std::move(*j));
            return;
        }
        case Kind::Sound:
            // The mixer is opened on the main thread before the queue starts, never here.
            if (!audio::Mixer::isOpen())
                error = "no mixer to decode sounds for";
            else
                item.sound = audio::Sound::decode(*data, &error, item.path);
            return;
        case Kind::Bytes:
        case Kind::Text:
            item.bytes = std::make_shared<const std::string>(std::move(*data));
            return;
    }
}

// Reads one file without shelving it or touching the queue. The callback runs on the main thread
// with either the text or, when the flag is false, the reason for the failure. If the store is
// destroyed first, the callback is never called.
void AssetStore::fetchText(const std::string& path, std::function<void(bool, std::string)> done) {
    std::weak_ptr<AssetStore> self = weak_from_this();
    runInBackground([self, root = _root, path, done = std::move(done)]() mutable {
        bool ok = false;
        std::string text;
        if (!isContained(path)) {
            text = "the path leaves the content folder";
        } else if (auto data = files::readFile(root / path)) {
            ok = true;
            text = std::move(*data);
        } else {
            text = "file not found or unreadable";
        }
        postToMain([self, ok, text = std::move(text), path, done = std::move(done)]() mutable {
            if (self.expired()) return;
            if (!ok) runtime::trace("assets: cannot read " + path + ": " + text);
            if (done) done(ok, std::move(text));
        });
    });
}

std::shared_ptr<display::Texture> AssetStore::getTexture(std::string_view name) const {
    if (auto t = find(_textures, name)) return t;
    // A picture loaded on its own wins over an atlas region of the same name; among atlases, the
    // first in shelf order that has the name is used. The atlas pointer needs no check because
    // addTextureAtlas refuses null.
    for (auto& [atlasName, atlas] : _atlases)
        if (atlas->has(name)) return atlas->getTexture(name);
    return nullptr;
}
std::shared_ptr<display::TextureAtlas> AssetStore::getTextureAtlas(std::string_view name) const {
    return find(_atlases, name);
}
std::shared_ptr<pugi::xml_document> AssetStore::getXml(std::string_view name) const {
    return find(_xml, name);
}
std::shared_ptr<const runtime::Json> AssetStore::getJson(std::string_view name) const {
    return find(_json, name);
}
std::shared_ptr<audio::Sound> AssetStore::getSound(std::string_view name) const {
    return find(_sounds, name);
}
std::shared_ptr<const std::string> AssetStore::getBytes(std::string_view name) const {
    return find(_bytes, name);
}
std::shared_ptr<const std::string> AssetStore::getText(std::string_view name) const {
    return find(_texts, name);
}

// As in the other add methods, null is ignored and leaves an existing entry alone, while a real
// value replaces it. Holders of the old pointer keep the old object.
void AssetStore::addTexture(const std::string& name, std::shared_ptr<display::Texture> texture) {
    if (texture) _textures[name] = std::move(texture);
}
void AssetStore::addTextureAtlas(const std::string& name, std::shared_ptr<display::TextureAtlas> atlas) {
    if (atlas) _atlases[name] = std::move(atlas);
}
void AssetStore::addXml(const std::string& name, std::shared_ptr<pugi::xml_document> doc) {
    if (doc) _xml[name] = std::move(doc);
}
void AssetStore::addJson(const std::string& name, std::shared_ptr<const runtime::Json> json) {
    if (json) _json[name] = std::move(json);
}
void AssetStore::addSound(const std::string& name, std::shared_ptr<audio::Sound> sound) {
    if (sound) _sounds[name] = std::move(sound);
}
void AssetStore::addBytes(const std::string& name, std::shared_ptr<const std::string> bytes) {
    if (bytes) _bytes[name] = std::move(bytes);
}
void AssetStore::addText(const std::string& name, std::shared_ptr<const std::string> text) {
    if (text) _texts[name] = std::move(text);
}

// Picks the shelf for a kind and passes it to fn, which must be generic because the shelves have
// different types. They come in as parameters so that const and non-const methods can both use it.
// A new kind needs a case here.
template <class Fn>
static void withShelf(Kind kind, Fn&& fn, auto& textures, auto& atlases, auto& xml, auto& json, auto& sounds,
                      auto& bytes, auto& texts) {
    switch (kind) {
        case Kind::Texture:
            fn(textures);
            break;
        case Kind::Atlas:
            fn(atlases);
            break;
        case Kind::Xml:
            fn(xml);
            break;
        case Kind::Json:
            fn(json);
            break;
        case Kind::Sound:
            fn(sounds);
            break;
        case Kind::Bytes:
            fn(bytes);
            break;
        case Kind::Text:
            fn(texts);
            break;
    }
}

bool AssetStore::has(Kind kind, std::string_view name) const {
    bool found = false;
    withShelf(
        kind, [&](auto& shelf) { found = shelf.find(name) != shelf.end(); }, _textures, _atlases, _xml, _json,
        _sounds, _bytes, _texts);
    return found;
}

void AssetStore::remove(Kind kind, std::string_view name) {
    withShelf(
        kind,
        [&](auto& shelf) {
            // Erasing through the iterator reuses the lookup and avoids building a string key from
            // the view.
            if (auto it = shelf.find(name); it != shelf.end()) shelf.erase(it);
        },
        _textures, _atlases, _xml, _json, _sounds, _bytes, _texts);
}

std::vector<std::string> AssetStore::names(Kind kind, std::string_view prefix) const {
    std::vector<std::string> out;
    withShelf(
        kind,
        [&](auto& shelf) {
            // Keys are sorted, so those sharing a prefix are neighbours: for "hero" the walk
            // starts at the first key not below it, takes "hero_1" and "hero_2", and stops at
            // "item". The names come out in order, and an empty prefix lists the whole shelf.
            for (auto it = shelf.lower_bound(prefix); it != shelf.end() && it->first.starts_with(prefix);
                 ++it)
                out.push_back(it->first);
        },
        _textures, _atlases, _xml, _json, _sounds, _bytes, _texts);
    return out;
}

// Clears the shelves only. Queued paths stay queued, and runs in progress go on to deliver into
// the emptied shelves. Assets already handed out live as long as their holders keep them.
void AssetStore::purge() {
    _textures.clear();
    _atlases.clear();
    _xml.clear();
    _json.clear();
    _sounds.clear();
    _bytes.clear();
    _texts.clear();
}

}  // namespace platform::assets
