#pragma once
// The framework core, one per run: the start-up sequence, the core's events, map loading,
// world creation by the class name a map carries, and the static access points.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "qxgame/core/GameRenderCore.hpp"
#include "qxgame/core/KeyCore.hpp"
#include "qxgame/core/SoundCore.hpp"

namespace qxgame::display {
class World;
}

namespace qxgame::core {

class CoreStarup;

class GameCore : public GameRenderCore {
public:
    static inline const std::string VERSION = "0.0.1";
    // nativeStage: the runtime's raw input events (keys reach the keyboard core through it).
    GameCore(std::string configPath, std::shared_ptr<platform::display::Stage> stage,
             platform::runtime::EventDispatcher& nativeStage, bool useGl = true);
    ~GameCore() override;

    static inline GameCore* currentCore = nullptr;
    // The application's document class that made this core.
    CoreStarup* baseDisplay = nullptr;
    static inline std::unique_ptr<SoundCore> soundCore;
    static inline std::unique_ptr<KeyCore> keyCore;
    static std::shared_ptr<display::World> currentWorld() { return _currentWorld; }
    static void currentWorld(std::shared_ptr<display::World> w);
    // Sets up the script interpreter and its host names; the script API fills it in.
    static inline std::function<void()> initScript;
    // Clears the loading picture; filled by the loading picture when it exists.
    static inline std::function<void()> clearLoadingPicture;

    // The start-up sequence, once the display root exists.
    void onRootCreated();

    void setRoleAssets(std::vector<std::string> roles) { _roleAssets = std::move(roles); }
    const std::vector<std::string>& roleAssets() const { return _roleAssets; }
    using OnCreate = std::function<void(const std::string& map, const std::optional<std::string>& target,
                                        const std::vector<std::string>& roles)>;
    void initTMXMap(const std::string& dic, const std::optional<std::string>& pmainMap = std::nullopt,
                    const std::optional<std::string>& pTarget = std::nullopt,
                    const std::optional<std::vector<std::string>>& roles = std::nullopt,
                    OnCreate onCreate = nullptr);
    void loadTMXMap(const std::string& url, const std::optional<std::string>& target, bool isSave = true,
                    const std::optional<std::vector<std::string>>& roles = std::nullopt);
    void createWorld(const std::string& mapName, const std::optional<std::string>& targetName,
                     const std::optional<std::vector<std::string>>& roles);
    // The registered class of that full name, or nothing.
    static std::optional<std::string> getClass(const std::string& className);
    static inline std::string _loadHeader;
    static std::string loadHeader() { return _loadHeader; }
    static void loadHeader(std::string h) { _loadHeader = std::move(h); }
    static void physicsDebug(bool on);
    static void clearSaveData();
    void removeWorld();
    const std::string& configPath() const { return _configPath; }

    // Test hooks of the start-up class (unset in the game).
    static inline std::optional<std::string> testRole;
    static inline std::optional<std::vector<std::string>> testRoles;
    static inline std::optional<std::string> testRunderType;

private:
    void loadProjectFiles();
    void createWorldReporting(const std::string& mapName, const std::optional<std::string>& targetName,
                              const std::vector<std::string>& roles);
    static inline std::shared_ptr<display::World> _currentWorld;
    std::shared_ptr<display::World> _world;
    std::string _configPath;
    std::vector<std::string> _roleAssets;
    platform::runtime::ListenerId _stageKeyToken = 0;
};

}  // namespace qxgame::core
