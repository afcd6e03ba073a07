#pragma once
// The bag: the framework inventory plus grids that grow from 8 to 60, gold and diamonds, adding
// and removing props by id with a rule per prop type, packages, use, the equipment cycle, the
// title, the campfire and the list of every prop that ever arrived.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/runtime/Value.hpp"
#include "qxgame/data/GamePropsData.hpp"

namespace pugi {
class xml_node;
}
namespace game::data {

using platform::runtime::Value;

class GameBagData {
public:
    GameBagData();
    virtual ~GameBagData() = default;

    std::function<void()> addFn;                    // after a prop was stored
    std::function<void(pugi::xml_node row)> useFn;  // after a prop was used
    int32_t equipIndex = 0;

    bool addProp(const std::string& id, int32_t n = 1, bool isSave = false, bool inScene = false,
                 bool isShowMsg = true);
    bool removeProp(const std::string& id, int32_t n = 1, bool isSave = false, bool isTrash = false,
                    bool isForce = false);
    bool useProp(const std::string& id, int32_t n = 1, bool isSave = false);

    bool addGold(int32_t amount = 0, bool isSave = false, bool isShowMsg = true,
                 std::function<void()> closeFn = {});
    bool addDiamond(int32_t amount = 0, bool isSave = false, bool isShowMsg = true,
                    std::function<void()> supplementFn = {});
    void addTotalMoney(double yuan = 0);

    std::vector<Value> getPackagePropList(const std::string& id) const;  // [{id, num}]
    bool addPackage(const std::string& id, bool isSave = false);

    void unlockGrid(int32_t n = 1, bool isBag = false);
    void addUnLockGridNum(int32_t n = 0);
    void addGetGridNum(int32_t n = 0);

    int32_t gridNum() const;
    int32_t maxGridNum() const { return _maxGridNum; }
    int32_t spaceGridNum() const;
    int32_t goldNum() const;
    int32_t diamondNum() const;
    int32_t totalDiamond() const;
    double totalMoney() const;

    // Stacks sorted by id, then free cells, then lock cells numbered from 1.
    std::vector<Value> getPropsData(const std::string& dataState = "") const;
    std::vector<Value> getEquipList() const;
    int32_t getCurEquipIndex() const;
    int32_t getPropIndex(const std::string& id = "") const;
    void changeNextEquip();

    Value getRoleTitle() const;  // {title, attack, hpmax}
    void setCampfire();
    bool isOpenMenu() const;
    bool isFirstOpenMenuSystem();

    qxgame::data::GamePropsData& props() const { return *_props; }
    const std::string& className() const { return _className; }

    // The counts of this id's stacks, to put them back when a move is refused after topping up.
    std::vector<std::pair<qxgame::data::ItemPtr, int32_t>> stacksOf(const std::string& id) const;

protected:
    GameBagData(std::string className, std::shared_ptr<qxgame::data::GamePropsData> props, int32_t initGrids,
                int32_t maxGrids);

    std::string _className;
    std::shared_ptr<qxgame::data::GamePropsData> _props;
    int32_t _initGirdNum;
    int32_t _maxGridNum;

private:
    void watch(const std::string& id);
    void dropBeside(const std::string& id, int32_t count, double ahead, bool facing);
    static Value currency();  // the stored record, made when missing
    double currencyField(const char* field) const;
};

// A second bag of 100 grids, saved apart, sharing the bag's currency and watched list.
class GameWarehouseData : public GameBagData {
public:
    GameWarehouseData();
    bool storageProp(const std::string& id, int32_t n = 1);
    bool takeoutProp(const std::string& id, int32_t n = 1);

private:
    static bool move(GameBagData& from, GameBagData& to, const std::string& id, int32_t n, bool isSave);
};

}  // namespace game::data
