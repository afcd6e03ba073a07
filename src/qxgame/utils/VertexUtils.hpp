#pragma once
// Vertex edits on quad meshes (0 top left, 1 top right, 2 bottom left, 3 bottom right), for the
// joined-tile ground skins.
#include <array>

#include "platform/display/Mesh.hpp"

namespace qxgame::utils {

using platform::display::Mesh;
using platform::display::Point;

struct VertexUtils {
    // Corners of the strip the mesh covers: length along its rotation, thickness its height.
    static std::array<Point, 4> getVertexRectPos(Mesh& mesh);
    static void setVertexRectPos(Mesh& mesh, const std::array<Point, 4>& points);
    static void rotation(Mesh& mesh, double angle);
    static void mathPoint(int index, Mesh& mesh, double angle);
    // The quad shows the first `width` pixels of its texture instead of squeezing all of it.
    static void setWidth(Mesh& mesh, double width, double angle);
    static void mathWidth(int leftIndex, Mesh& mesh, double width, double angle, double widthBefore);
    static void px(Mesh& mesh, double width);
    static void mathPx(int index, Mesh& mesh, double width);
    // Moves the next quad's left edge one pixel back onto this quad's right edge.
    static void join(Mesh& mesh, Mesh& next);
    static void joinPos(int rightIndex, Mesh& mesh, Mesh& next);
};

}  // namespace qxgame::utils
