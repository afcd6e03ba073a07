#pragma once
// Point lists of terrain outlines, the text form of hit polygons, and emptying an object.
#include <string>
#include <vector>

#include "platform/display/Geometry.hpp"
#include "platform/physics/Types.hpp"
#include "platform/runtime/Value.hpp"

namespace qxgame::utils {

using Point = platform::display::Point;

struct PointUtils {
    // One scratch vector for physics queries whose closest points nobody reads.
    static inline platform::physics::Vec2 vec2;
    static std::vector<Point> getClockwisePoints(const std::vector<Point>& outline);
    static std::vector<Point> getMinXPoints(const std::vector<Point>& points);
    static Point getMinXPoint(const std::vector<Point>& p);
    static Point getMaxXPoint(const std::vector<Point>& p);
    static Point getMinYPoint(const std::vector<Point>& p);
    static Point getMaxYPoint(const std::vector<Point>& p);
    static double pointToLine(Point a, Point b, Point p);
    static std::vector<platform::physics::Vec2> conversionVec2(const std::vector<Point>& p);
    static std::vector<Point> conversionArray(const std::vector<Point>& p) { return p; }
};

struct PhysicsUtils {
    // "x,y x,y ..." with each coordinate cut toward zero; a piece that is no number is 0.
    static std::vector<platform::physics::Vec2> parsingPoint(const std::string& text);
};

struct MemoryUtils {
    static void clearObject(const platform::runtime::Value& o) {
        if (o.isObject()) o.objectRef().clear();
    }
};

}  // namespace qxgame::utils
