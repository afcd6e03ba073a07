#pragma once
// Where the ground strips, caps and joined tiles of a terrain piece go: the path along its upper
// outline (or its given lines) and the quads laid along it. Pure geometry; the level turns the
// quads into images of its style.
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/display/Geometry.hpp"

namespace qxgame::tmx {

using Point = platform::display::Point;

struct SkinQuad {
    enum Kind : uint8_t { Strip, Cap, Tile };
    Kind kind = Strip;
    double x = 0, y = 0;  // where its pivot goes, in the layer's space
    double width = 0;     // strips: the segment's length; tiles: the texture's width or what is left
    double rotation = 0;  // radians
};

// The stretch of x (in the layer's space) a skin is laid over; parts of a segment outside it
// are left out in whole texture widths, so what remains looks as it would uncut.
struct SkinClip {
    // How far past the level's edges skins and fills still go (a shaking camera may show it).
    static constexpr double kMargin = 512;
    double minX = -INFINITY, maxX = INFINITY;
    double period = 0;  // the texture's width; 0 cuts exactly
};

struct MapSkin {
    // Segments steeper than this, vertical ones and those running leftwards stay bare.
    static constexpr double MAX_ANGLE = 80.0;

    // The top surface, left to right, of a clockwise outline that begins at its leftmost point.
    static std::vector<Point> getTopRoundPoints(const std::vector<Point>& points);
    // Joins segments (point lists of at least two points) into chains; a closed path gives a chain
    // whose ends are equal.
    static std::vector<std::vector<Point>> getLines(const std::vector<std::vector<Point>>& segments);
    // The path a skin follows: optionally put in clockwise order, always begun at its leftmost
    // point, optionally cut to the upper outline.
    static std::vector<Point> skinPath(const std::vector<Point>& points, bool clockwise, bool reduce);
    // One stretched strip per segment that passes the angle test, with a cap at its end unless that
    // is the path's last point. Appends to out.
    static void strips(const std::vector<Point>& path, Point origin, bool caps, std::vector<SkinQuad>& out,
                       const SkinClip& clip = {});
    // Tiles of the texture's width along each segment that passes the angle test, the last one of a
    // segment cut to what is left. Appends to out.
    static void tiles(const std::vector<Point>& path, Point origin, double tileWidth,
                      std::vector<SkinQuad>& out, const SkinClip& clip = {});
};

}  // namespace qxgame::tmx
