#pragma once

#include "platform/display/Geometry.h"

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// Graphics: the vector drawing commands of a Shape (or a Sprite's own drawing), kept as a
// list and turned into pixels at the scale they are shown. Every change bumps version().
class Graphics {
public:
    enum class GradientType { Linear, Radial };

    void clear();
    // rgb is 0xRRGGBB.
    void beginFill(std::uint32_t rgb, float alpha = 1.0f);
    // A gradient over the unit box -819.2..819.2 mapped through `matrix` (as the editor writes
    // it); see gradientBox to build one from a rectangle and an angle. ratios are 0..255.
    void beginGradientFill(GradientType type, const std::vector<std::uint32_t>& colors,
                           const std::vector<float>& alphas, const std::vector<float>& ratios, const Matrix& matrix);
    // The gradient matrix that spans a box of the given size at (tx, ty), turned by
    // `rotationDegrees` (0: left to right, 90: top to bottom).
    static Matrix gradientBox(float width, float height, float rotationDegrees = 0, float tx = 0, float ty = 0);
    void endFill();
    // A thickness of 0 (or below) ends outlining; the outline is centred on the path.
    void lineStyle(float thickness = 0, std::uint32_t rgb = 0, float alpha = 1.0f);

    void moveTo(float x, float y);
    void lineTo(float x, float y);
    void curveTo(float controlX, float controlY, float anchorX, float anchorY);
    void cubicCurveTo(float c1x, float c1y, float c2x, float c2y, float anchorX, float anchorY);
    void drawRect(float x, float y, float width, float height);
    // ellipseWidth/Height are the corner diameters; a negative height takes the width.
    void drawRoundRect(float x, float y, float width, float height, float ellipseWidth, float ellipseHeight = -1);
    void drawCircle(float x, float y, float radius);
    void drawEllipse(float x, float y, float width, float height);

    bool empty() const { return paths_.empty(); }
    std::uint64_t version() const { return version_; }
    // Bounds of what is drawn, outlines included.
    Rect bounds() const;
    // Whether the point is inside a filled area (even-odd within each fill, as drawn) or on
    // an outline.
    bool hitTest(Point p) const;
    // The drawing as an SVG document whose user space is scaled by `scale` and moved so that
    // `origin` (in shape space) sits at the document's top left; size is the pixel size.
    std::string toSvg(float scale, Point origin, int width, int height) const;

private:
    enum class OpKind { MoveTo, LineTo, CurveTo, CubicTo, Close };
    struct Op {
        OpKind kind;
        float v[6];
    };
    struct Fill {
        bool gradient = false;
        GradientType type = GradientType::Linear;
        std::uint32_t rgb = 0;
        float alpha = 1;
        std::vector<std::uint32_t> colors;
        std::vector<float> alphas, ratios;
        Matrix matrix;
    };
    struct Line {
        float thickness = 0;
        std::uint32_t rgb = 0;
        float alpha = 1;
    };
    // A run of path commands drawn with one fill and one outline.
    struct Path {
        bool filled = false;
        Fill fill;
        Line line;
        std::vector<Op> ops;
    };

    // A run cut into polylines for bounds and hit tests, kept until the drawing changes.
    struct FlatPath {
        bool filled = false;
        float halfLine = 0;
        std::vector<std::vector<Point>> subpaths;
        std::vector<bool> closed;
    };
    const std::vector<FlatPath>& flat() const;

    Path& current();
    void startPath();
    void touch() { ++version_; }

    std::vector<Path> paths_;
    bool filling_ = false;
    Fill fill_;
    Line line_;
    Point pen_;
    Point subpathStart_;
    std::uint64_t version_ = 1;
    mutable std::uint64_t flatVersion_ = 0;
    mutable std::vector<FlatPath> flat_;
    mutable Rect bounds_;
};

} // namespace platform
