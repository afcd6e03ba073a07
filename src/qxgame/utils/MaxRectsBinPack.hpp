#pragma once
// Rectangle packing with maximal free rectangles; bins have power-of-two sides.
#include <cstdint>
#include <vector>

namespace qxgame::utils {

struct PackRect {
    int32_t x = 0, y = 0, width = 0, height = 0;
    int32_t right() const { return x + width; }
    int32_t bottom() const { return y + height; }
    bool operator==(const PackRect&) const = default;
};

class MaxRectsBinPack {
public:
    static constexpr int BESTSHORTSIDEFIT = 0;
    static constexpr int BESTLONGSIDEFIT = 1;
    static constexpr int BESTAREAFIT = 2;
    static constexpr int BOTTOMLEFTRULE = 3;
    static constexpr int CONTACTPOINTRULE = 4;

    // Throws std::invalid_argument("Must be 2,4,8,16,32,...512,1024,...") for other sides.
    MaxRectsBinPack(int32_t width, int32_t height, bool rotations = false);
    // Where the rectangle went (sides swapped when turned), or all zeros when it fits nowhere.
    PackRect insert(int32_t width, int32_t height, int method);

    int32_t binWidth, binHeight;
    bool allowRotations;
    std::vector<PackRect> usedRectangles;
    std::vector<PackRect> freeRectangles;

private:
    PackRect find(int32_t w, int32_t h, int method) const;
    int64_t contactScore(int32_t x, int32_t y, int32_t w, int32_t h) const;
    bool split(const PackRect& f, const PackRect& u);
    void prune();
};

}  // namespace qxgame::utils
