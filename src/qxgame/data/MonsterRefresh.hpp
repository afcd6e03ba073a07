#pragma once
// Respawn countdowns of killed monsters, by identification, kept across worlds for the run.
#include <cstdint>
#include <string>
#include <unordered_map>

namespace qxgame::data {

class MonsterRefresh {
public:
    static MonsterRefresh& singleton();
    void add(const std::string& identification, int32_t time = 60) { _refreshDict[identification] = time; }
    void onFrame();  // one second passes
    bool resurrection(const std::string& identification) const;

private:
    std::unordered_map<std::string, int32_t> _refreshDict;
};

}  // namespace qxgame::data
