#include <gtest/gtest.h>

#include "Offscreen.hpp"
#include "platform/display/Canvas.hpp"
#include "platform/display/Image.hpp"
#include "platform/display/Mesh.hpp"
#include "platform/display/MeshBatch.hpp"
#include "platform/display/Quad.hpp"
#include "platform/display/RenderTexture.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/display/TextureAtlas.hpp"

using namespace platform::display;
using offscreen::near;
using offscreen::picture;
using Gpu = offscreen::Render;

namespace {

std::shared_ptr<Quad> quadAt(double x, double y, double w, double h, uint32_t color) {
    auto q = Quad::create(w, h, color);
    q->setX(x);
    q->setY(y);
    return q;
}

}  // namespace

TEST_F(Gpu, MaskOnTheTreeShowsTheImageOnlyInsideAndIsNotDrawnItself) {
    Stage stage(100, 100, 0x000000);
    auto layer = std::make_shared<Sprite>();
    stage.addChild(layer);
    auto fill = Image::create(Texture::fromColor(100, 100, 0xFFFF0000));
    layer->addChild(fill);
    // The mask is a tree of its own: a canvas triangle and a quad, in a moved container.
    auto shapes = std::make_shared<Sprite>();
    shapes->setX(10);
    auto triangle = Canvas::create();
    triangle->beginFill(0x00FF00);
    triangle->drawPolygon({{0, 0}, {40, 0}, {0, 40}});
    shapes->addChild(triangle);
    shapes->addChild(quadAt(50, 50, 20, 20, 0x0000FF));
    layer->addChild(shapes);
    fill->setMask(shapes);
    auto px = draw(stage);
    EXPECT_EQ(px.at(15, 5), 0xFF0000FFu);   // inside the triangle
    EXPECT_EQ(px.at(45, 35), 0x000000FFu);  // beyond its long side
    EXPECT_EQ(px.at(65, 65), 0xFF0000FFu);  // inside the quad
    EXPECT_EQ(px.at(5, 5), 0x000000FFu);    // left of the moved container
    EXPECT_EQ(px.at(90, 90), 0x000000FFu);

    // Inverted: everything but the mask; a mask with no parent sits in the object's space.
    auto free = quadAt(0, 0, 50, 100, 0xFFFFFF);
    fill->setMask(free);
    fill->setMaskInverted(true);
    fill->setX(20);
    px = draw(stage);
    EXPECT_EQ(px.at(30, 50), 0x000000FFu);  // under the mask, which moved with the image
    EXPECT_EQ(px.at(75, 30), 0xFF0000FFu);
    EXPECT_EQ(px.at(10, 50), 0x000000FFu);  // left of the image itself
    EXPECT_EQ(px.at(65, 65), 0x0000FFFFu);  // no longer a mask: drawn in its place
    EXPECT_FALSE(shapes->isMask());
    EXPECT_TRUE(free->isMask());
}

TEST_F(Gpu, MasksNestAndEndWithTheirObject) {
    Stage stage(100, 100, 0x000000);
    auto outer = std::make_shared<Sprite>();
    outer->setMask(quadAt(0, 0, 60, 100, 0xFFFFFF));
    auto inner = Image::create(Texture::fromColor(100, 100, 0xFF00FF00));
    inner->setMask(quadAt(40, 0, 60, 100, 0xFFFFFF));
    outer->addChild(inner);
    stage.addChild(outer);
    stage.addChild(quadAt(80, 80, 20, 20, 0x0000FF));  // after the masked part: not masked
    auto px = draw(stage);
    EXPECT_EQ(px.at(50, 10), 0x00FF00FFu);  // inside both
    EXPECT_EQ(px.at(30, 10), 0x000000FFu);  // outer only
    EXPECT_EQ(px.at(70, 10), 0x000000FFu);  // inner only
    EXPECT_EQ(px.at(90, 90), 0x0000FFFFu);
}

TEST_F(Gpu, RenderTextureIsDrawnIntoAndShownTwice) {
    auto rt = RenderTexture::create(20, 10);
    auto art = std::make_shared<Sprite>();
    art->addChild(quadAt(0, 0, 10, 10, 0xFF0000));
    art->addChild(quadAt(10, 0, 10, 10, 0x00FF00));
    rt->draw(*art);
    // Without clearing, a second draw lands over the first; a matrix places it.
    auto blue = quadAt(0, 0, 5, 5, 0x0000FF);
    Matrix at{1, 0, 0, 1, 15, 5};
    rt->draw(*blue, &at, 0.5);
    auto px = rt->readPixels();
    EXPECT_EQ(px.at(2, 2), 0xFF0000FFu);
    EXPECT_EQ(px.at(12, 2), 0x00FF00FFu);
    EXPECT_TRUE(near(px.at(17, 7), 0x008080FF));

    Stage stage(100, 100, 0x000000);
    auto a = Image::create(rt->texture());
    auto b = Image::create(rt->texture());
    b->setY(50);
    b->setScale(2);
    stage.addChild(a);
    stage.addChild(b);
    auto screen = draw(stage);
    EXPECT_EQ(painter->drawCalls(), 1);  // both images read one texture
    EXPECT_EQ(screen.at(2, 2), 0xFF0000FFu);
    EXPECT_EQ(screen.at(12, 8), 0x00FF00FFu);
    EXPECT_EQ(screen.at(4, 54), 0xFF0000FFu);
    EXPECT_EQ(screen.at(24, 54), 0x00FF00FFu);
    EXPECT_TRUE(near(screen.at(35, 65), 0x008080FF));
    EXPECT_EQ(screen.at(50, 30), 0x000000FFu);

    // Cleared to a colour; drawing in the middle of a frame leaves the frame intact.
    rt->clear(0xFFFFFFFF);
    auto screen2 = draw(stage);
    EXPECT_EQ(screen2.at(5, 5), 0xFFFFFFFFu);
    EXPECT_EQ(rt->readPixels().at(0, 0), 0xFFFFFFFFu);
}

TEST_F(Gpu, RenderTextureHoldsMasksAndFlattensASubtree) {
    auto tree = std::make_shared<Sprite>();
    auto img = Image::create(picture({"rg", "bw"}));
    img->setSmoothing("none");
    img->readjustSize(20, 20);
    tree->addChild(img);
    auto canvas = Canvas::create();
    canvas->drawCircle(10, 10, 5);
    tree->addChild(canvas);
    img->setMask(canvas);
    tree->setVisible(false);  // kept off screen, shown through its picture only
    auto rt = RenderTexture::create(20, 20);
    rt->draw(*tree);
    auto px = rt->readPixels();
    EXPECT_EQ(px.at(8, 8), 0xFF0000FFu);
    EXPECT_EQ(px.at(12, 12), 0xFFFFFFFFu);
    EXPECT_EQ(px.at(1, 1), 0u);  // outside the circle
    EXPECT_EQ(px.at(18, 18), 0u);
}

TEST_F(Gpu, CanvasFillsAConcavePolygonAndCircles) {
    Stage stage(100, 100, 0x000000);
    auto canvas = Canvas::create();
    canvas->beginFill(0xFFFFFF);
    // An L, clockwise on screen, with a point in the middle of one side.
    canvas->drawPolygon({{10, 10}, {30, 10}, {30, 70}, {80, 70}, {80, 90}, {10, 90}, {10, 50}});
    canvas->beginFill(0xFF0000, 0.5);
    canvas->drawCircle(70, 30, 10);
    stage.addChild(canvas);
    auto px = draw(stage);
    EXPECT_EQ(px.at(20, 20), 0xFFFFFFFFu);
    EXPECT_EQ(px.at(70, 80), 0xFFFFFFFFu);
    EXPECT_EQ(px.at(50, 50), 0x000000FFu);  // the notch of the L
    EXPECT_TRUE(near(px.at(70, 30), 0x800000FF));
    EXPECT_EQ(px.at(70, 42), 0x000000FFu);
    EXPECT_EQ(painter->drawCalls(), 1);
    EXPECT_EQ(canvas->hitTest({50, 50}), nullptr);
    EXPECT_EQ(canvas->hitTest({70, 80}), canvas.get());
    EXPECT_EQ(canvas->bounds(), (Rectangle{10, 10, 70, 80}));
}

TEST_F(Gpu, QuadMeshVerticesAndTextureCoordinatesCanBeEdited) {
    Stage stage(100, 100, 0x000000);
    auto mesh = Mesh::createQuad(picture({"rg"}));
    mesh->setSmoothing(false);
    // Stretch the right edge out to 80 and show only the left (red) half of the texture.
    mesh->setVertexPosition(1, 80, 0);
    mesh->setVertexPosition(3, 80, 1);
    for (int i : {1, 3}) mesh->setTexCoords(i, 0.5, mesh->texCoords(i).y);
    mesh->setScaleY(20);
    stage.addChild(mesh);
    auto px = draw(stage);
    EXPECT_EQ(px.at(5, 10), 0xFF0000FFu);
    EXPECT_EQ(px.at(75, 10), 0xFF0000FFu);
    EXPECT_EQ(px.at(85, 10), 0x000000FFu);
    EXPECT_EQ(mesh->bounds(), (Rectangle{0, 0, 80, 20}));
    EXPECT_THROW(mesh->setVertexPosition(4, 0, 0), std::out_of_range);
}

TEST_F(Gpu, MeshBatchCopiesPartsAsPlacedAndDrawsOnce) {
    auto atlas = std::make_shared<TextureAtlas>(picture({"rrgg", "rrgg"}));
    atlas->addRegion("red", {0, 0, 2, 2});
    atlas->addRegion("green", {2, 0, 2, 2});
    auto batch = MeshBatch::create();
    auto red = Image::create(atlas->getTexture("red"));
    red->setSmoothing("none");
    red->readjustSize(20, 20);
    batch->addMesh(*red);
    red->setX(60);  // copied as it was: this move does not show
    auto green = Mesh::createQuad(atlas->getTexture("green"));
    green->setX(30);
    green->setScale(10);
    green->setAlpha(0.5);
    green->setSmoothing(false);
    batch->addMesh(*green);
    Stage stage(100, 100, 0x000000);
    batch->setY(10);
    stage.addChild(batch);
    auto px = draw(stage);
    EXPECT_EQ(painter->drawCalls(), 1);
    EXPECT_EQ(px.at(10, 20), 0xFF0000FFu);
    EXPECT_TRUE(near(px.at(40, 20), 0x008000FF));
    EXPECT_EQ(px.at(70, 20), 0x000000FFu);
    EXPECT_EQ(batch->bounds(), (Rectangle{0, 10, 50, 20}));

    EXPECT_THROW(batch->addMesh(*Image::create(Texture::fromColor(2, 2, 0xFFFFFFFF))), std::invalid_argument);
    EXPECT_THROW(batch->addMesh(*std::make_shared<Sprite>()), std::invalid_argument);
    batch->clear();
    batch->addMesh(*Quad::create(5, 5));  // a cleared batch takes any texture again
    EXPECT_EQ(batch->numVertices(), 4);
}
