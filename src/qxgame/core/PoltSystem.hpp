#pragma once
// The story runner of one world: walks the hero up to the NPC, then plays the plot's steps in
// order (speech bubbles, choice menus, script steps), waiting on each. isRuning is the game's
// story lock. It also ticks the scripted walks started in its world, which end with it.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "platform/runtime/Value.hpp"

namespace qxgame::display {
class World;
class Actor;
class BaseRole;
class Dialog;
class PoltSelect;
class DisplayObjectContainer;
}  // namespace qxgame::display

namespace qxgame::core {

class PoltSystem {
public:
    using XmlDoc = std::shared_ptr<pugi::xml_document>;
    using DialogClass = std::function<std::shared_ptr<display::Dialog>(const std::string& text)>;
    using PoltSelectClass = std::function<std::shared_ptr<display::PoltSelect>(
        pugi::xml_node select, std::function<void(pugi::xml_node)> back)>;

    static inline int moveMaxX = 50;
    // The bubble and menu classes; the game installs its own.
    static DialogClass defaultDialogClass;
    static PoltSelectClass defaultPoltSelectClass;

    explicit PoltSystem(display::World* world) : _world(world) {}
    virtual ~PoltSystem();

    bool isRuning = false;
    std::shared_ptr<display::Dialog> currentDialog;
    // Replaces the making of bubbles; it must continue the story itself.
    std::function<void(pugi::xml_node)> createMessageFunc;

    virtual void polt(display::Actor& npc, bool walk = true);
    virtual void poltFormXML(const XmlDoc& doc);
    virtual void onFrame();
    virtual void messageOver();
    virtual void doXml(pugi::xml_node step, bool init = false);
    virtual void initNPC(display::Actor& npc);
    std::string as3Message(const std::string& text);
    std::shared_ptr<display::DisplayObjectContainer> getRef(const std::string& ref);
    void go(const std::string& label);
    bool findChildXmlList(const std::vector<pugi::xml_node>& list, const std::string& label);
    void breakPolt();
    void closePolt();
    void rootPoltIndexChanage(int delta) { _index += delta; }
    // Hurries the shown speech bubble.
    virtual void quick();
    std::shared_ptr<display::Actor> npc() const { return _npc.lock(); }

    // A scripted walk of the role of that name by dx; dy plays no part in the arrival.
    void walk(const std::string& target, int dx, int dy);
    size_t walks() const { return _walks.size(); }
    // Loot of that prop and count dropped at the hero; the loot layer fills it.
    static inline std::function<void(display::World&, const std::string& prop, int count)> dropSpoilsAtHero;
    void dropSpoils(const std::string& prop, int count);

    display::World* world() const { return _world; }
    // The world is going: its walks end with it.
    void clearWorld();

    // The entry an NPC plays now, and a plot document from its text (null, logged, when broken).
    static XmlDoc currentPolt(display::Actor& npc);
    static XmlDoc parsePolt(const std::string& text);

    // Builds the runner of a new world; unset, the world makes this one.
    static inline std::unique_ptr<PoltSystem> (*factory)(display::World*) = nullptr;

protected:
    virtual void createMessage(pugi::xml_node step);

private:
    struct Walk {
        std::weak_ptr<display::BaseRole> role;
        double targetX;
        int dx;
    };
    void tickWalks();
    void startRoot(const XmlDoc& doc);
    void runScript(const std::string& text);

    display::World* _world;
    int _moveX = 0;
    bool _isMove = true;
    bool _isCanMessage = false;
    std::weak_ptr<display::Actor> _npc;
    std::string _dialogue;
    int _index = 0;
    XmlDoc _rootDoc;
    std::optional<std::vector<pugi::xml_node>> _rootXml;
    XmlDoc _childDoc;
    std::optional<std::vector<pugi::xml_node>> _childXml;
    int _childIndex = 0;
    std::vector<Walk> _walks;
};

}  // namespace qxgame::core
