/*
 * Works out and moves the corners of quad meshes so that strips can be turned, shortened and
 * joined edge to edge. Vertex positions are local to a mesh, so the methods that deal with outside
 * points add or subtract the mesh position. The per-vertex methods do the sums, and the others
 * apply them to both edges or to each corner.
 */
#include "qxgame/utils/VertexUtils.hpp"

#include <cmath>

#include "platform/runtime/Convert.hpp"
#include "platform/runtime/Trace.hpp"

namespace qxgame::utils {

// x, y is taken as the middle of the strip's left edge. At rotation 0, position 0, 0, width 100
// and height 20, the corners are (0, -10), (100, -10), (0, 10), (100, 10).
std::array<Point, 4> VertexUtils::getVertexRectPos(Mesh& mesh) {
    double r = mesh.rotation();
    // Size is read with the rotation at 0 so it is the strip's own length and thickness; the
    // rotation is then put back.
    mesh.setRotation(0);
    double w = mesh.width(), h = mesh.height();
    mesh.setRotation(r);
    Point n{std::cos(r - M_PI / 2), std::sin(r - M_PI / 2)};
    Point d{std::cos(r), std::sin(r)};
    Point q{mesh.x(), mesh.y()};
    Point a{q.x + n.x * h / 2, q.y + n.y * h / 2};
    Point c{q.x - n.x * h / 2, q.y - n.y * h / 2};
    return {a, Point{a.x + d.x * w, a.y + d.y * w}, c, Point{c.x + d.x * w, c.y + d.y * w}};
}

void VertexUtils::setVertexRectPos(Mesh& mesh, const std::array<Point, 4>& p) {
    for (int i = 0; i < 4; ++i)
        mesh.setVertexPosition(i, p[i].x - mesh.x(), p[i].y - mesh.y() + mesh.pivotY());
}

void VertexUtils::mathPoint(int i, Mesh& mesh, double a) {
    // Both new coordinates need the old pair, hence the copy. A quarter turn takes (10, 0) to (0,
    // 10), about the local origin.
    Point v = mesh.vertexPosition(i);
    mesh.setVertexPosition(i, v.x * std::cos(a) - v.y * std::sin(a), v.x * std::sin(a) + v.y * std::cos(a));
}

void VertexUtils::rotation(Mesh& mesh, double a) {
    for (int i = 0; i < mesh.numVertices(); ++i) mathPoint(i, mesh, a);
}

void VertexUtils::mathWidth(int left, Mesh& mesh, double width, double a, double widthBefore) {
    Point l = mesh.vertexPosition(left);
    int right = left + 1;
    mesh.setVertexPosition(right, l.x + width * std::cos(a), l.y + width * std::sin(a));
    Point uv = mesh.texCoords(right);
    // Cutting a width of 60 to 30 gives u = 0.5. A former width of 0 gives u = 0 instead of a
    // division by zero.
    mesh.setTexCoords(right, widthBefore != 0 ? width / widthBefore : 0, uv.y);
}

void VertexUtils::setWidth(Mesh& mesh, double width, double a) {
    // Read once before either edge moves; after the first call the mesh may already measure
    // differently, and the two edges would get different u values.
    double before = mesh.width();
    mathWidth(0, mesh, width, a, before);
    mathWidth(2, mesh, width, a, before);
}

void VertexUtils::mathPx(int i, Mesh& mesh, double) {
    Point uv = mesh.texCoords(i);
    // Shifts the view half a texture to the left: u 0.75 becomes 0.25.
    mesh.setTexCoords(i, uv.x - 0.5, uv.y);
    platform::runtime::trace(platform::runtime::numberToString(uv.x) + " " +
                             platform::runtime::numberToString(uv.x - 0.5));
}

void VertexUtils::px(Mesh& mesh, double width) {
    for (int i = 0; i < 4; ++i) mathPx(i, mesh, width);
}

void VertexUtils::joinPos(int right, Mesh& mesh, Mesh& next) {
    int left = right - 1;
    Point a = mesh.vertexPosition(right);
    Point b = next.vertexPosition(left);
    double ax = a.x + mesh.x(), ay = a.y + mesh.y(), bx = b.x + next.x(), by = b.y + next.y();
    // The angle points from the next quad's corner to this one's. With corners at x 100 and 103 on
    // one level it is a half turn, so the next corner lands at 99 and overlaps by one pixel.
    double t = std::atan2(ay - by, ax - bx);
    next.setVertexPosition(left, ax + std::cos(t) - next.x(), ay + std::sin(t) - next.y());
}

void VertexUtils::join(Mesh& mesh, Mesh& next) {
    joinPos(1, mesh, next);
    joinPos(3, mesh, next);
}

}  // namespace qxgame::utils
