/*
 * Records drawing calls as runs of path operations, each run carrying the fill and line style in
 * force when it began. A style change starts a new run at the pen, so earlier runs keep their
 * look. The runs are read in two ways: toSvg writes them out with their true curves, while flat()
 * cuts them into polylines, cached by version, from which bounds and hit tests are answered. Both
 * readings use the even-odd rule and round line ends, so what is drawn and what can be hit agree.
 */
#include "platform/display/Graphics.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace platform {

namespace {

// Control-point distance that makes a cubic quarter arc match a circle.
constexpr float KAPPA = 0.5522847498f;

// Writes at most three decimals, with a point whatever the locale: 2.5 gives "2.5" and 3 gives
// "3". Values nearer to zero than 0.0001 are written as 0.
void appendNumber(std::string& out, float v) {
    char buf[32];
    if (std::fabs(v) < 1e-4f)
        v = 0;
    auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 3);
    // Trailing zeros only make the document longer.
    char* end = res.ptr;
    // Zeros are cut only behind a decimal point, since those of a whole number count.
    if (std::find(buf, end, '.') != end) {
        while (end > buf && end[-1] == '0')
            --end;
        if (end > buf && end[-1] == '.')
            --end;
    }
    out.append(buf, end);
}

void appendColor(std::string& out, std::uint32_t rgb) {
    static const char* hex = "0123456789abcdef";
    out += '#';
    // Takes four bits at a time from bit 20 down to bit 0, so there are always six digits and
    // anything above the low 24 bits is ignored.
    for (int shift = 20; shift >= 0; shift -= 4)
        out += hex[(rgb >> shift) & 0xf];
}

struct Polyline {
    std::vector<Point> points;
};

// Projects p onto the line through a and b and clamps the foot to the segment. For a (0,0), b
// (10,0) and p (13,4), t is 1.3, clamped to 1, so the distance is measured to b and is 5. A
// segment of no length uses t = 0, which avoids dividing by zero.
float segmentDistance(Point p, Point a, Point b) {
    float dx = b.x - a.x, dy = b.y - a.y;
    float len2 = dx * dx + dy * dy;
    float t = len2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len2, 0.0f, 1.0f) : 0.0f;
    float qx = a.x + t * dx - p.x, qy = a.y + t * dy - p.y;
    return std::sqrt(qx * qx + qy * qy);
}

} // namespace

// Styles and pen are reset along with the runs; the next drawing call makes a new run through
// current().
void Graphics::clear() {
    paths_.clear();
    filling_ = false;
    fill_ = Fill{};
    line_ = Line{};
    pen_ = subpathStart_ = {};
    touch();
}

void Graphics::beginFill(std::uint32_t rgb, float alpha) {
    fill_ = Fill{};
    fill_.rgb = rgb & 0xffffff;
    fill_.alpha = std::clamp(alpha, 0.0f, 1.0f);
    filling_ = true;
    // Comes last, because startPath copies the fill as it stands at that moment into the new run.
    startPath();
}

void Graphics::beginGradientFill(GradientType type, const std::vector<std::uint32_t>& colors,
                                 const std::vector<float>& alphas, const std::vector<float>& ratios,
                                 const Matrix& matrix) {
    fill_ = Fill{};
    fill_.gradient = true;
    fill_.type = type;
    // The three lists may differ in length: toSvg makes one stop per colour and fills in missing
    // alphas and ratios.
    fill_.colors = colors;
    fill_.alphas = alphas;
    fill_.ratios = ratios;
    fill_.matrix = matrix;
    filling_ = true;
    startPath();
}

Matrix Graphics::gradientBox(float width, float height, float rotationDegrees, float tx, float ty) {
    // The gradient square spans -819.2..819.2; it is turned first and then stretched to the
    // box, so that a ramp turned to 90 degrees runs over the box's height, not its width.
    Matrix scale = Matrix::scaling(width / 1638.4f, height / 1638.4f);
    Matrix turn = Matrix::rotationDegrees(rotationDegrees);
    // Matrices apply from right to left: turn, stretch, then move to the box's centre. For a 200
    // by 100 box at the origin turned by 90 degrees, the ramp's end (819.2, 0) turns to (0,
    // 819.2), shrinks to (0, 50) and lands at (100, 100), the middle of the bottom edge.
    return Matrix::translation(tx + width / 2, ty + height / 2) * scale * turn;
}

void Graphics::endFill() {
    filling_ = false;
    fill_ = Fill{};
    startPath();
}

// A thickness of zero or less leaves the default line in place, and the colour and alpha given
// with it are dropped.
void Graphics::lineStyle(float thickness, std::uint32_t rgb, float alpha) {
    line_ = Line{};
    if (thickness > 0) {
        line_.thickness = thickness;
        line_.rgb = rgb & 0xffffff;
        line_.alpha = std::clamp(alpha, 0.0f, 1.0f);
    }
    startPath();
}

void Graphics::startPath() {
    // An empty run just takes the new style.
    if (!paths_.empty() && paths_.back().ops.size() <= 1)
        paths_.pop_back();
    Path p;
    p.filled = filling_;
    p.fill = fill_;
    p.line = line_;
    paths_.push_back(std::move(p));
    // Opening at the pen lets a line go on from where it was when only the style changes.
    paths_.back().ops.push_back({OpKind::MoveTo, {pen_.x, pen_.y}});
    subpathStart_ = pen_;
    touch();
}

// Gives the run being drawn, making one if there is none, so an operation always follows an
// opening move. The reference holds only until the next startPath, which may move the runs in
// memory.
Graphics::Path& Graphics::current() {
    if (paths_.empty())
        startPath();
    return paths_.back();
}

void Graphics::moveTo(float x, float y) {
    Path& p = current();
    // Moves in a row collapse into the last one, which also keeps a run without any drawing at one
    // operation, as startPath expects.
    if (!p.ops.empty() && p.ops.back().kind == OpKind::MoveTo)
        p.ops.back() = {OpKind::MoveTo, {x, y}};
    else
        p.ops.push_back({OpKind::MoveTo, {x, y}});
    pen_ = subpathStart_ = {x, y};
    touch();
}

void Graphics::lineTo(float x, float y) {
    current().ops.push_back({OpKind::LineTo, {x, y}});
    pen_ = {x, y};
    touch();
}

void Graphics::curveTo(float controlX, float controlY, float anchorX, float anchorY) {
    // Control point first, then end point; flatten and toSvg both read the values in this order.
    current().ops.push_back({OpKind::CurveTo, {controlX, controlY, anchorX, anchorY}});
    pen_ = {anchorX, anchorY};
    touch();
}

void Graphics::cubicCurveTo(float c1x, float c1y, float c2x, float c2y, float anchorX, float anchorY) {
    current().ops.push_back({OpKind::CubicTo, {c1x, c1y, c2x, c2y, anchorX, anchorY}});
    pen_ = {anchorX, anchorY};
    touch();
}

void Graphics::drawRect(float x, float y, float width, float height) {
    moveTo(x, y);
    lineTo(x + width, y);
    lineTo(x + width, y + height);
    lineTo(x, y + height);
    current().ops.push_back({OpKind::Close, {}});
    // Closing returns to the first corner, but the last lineTo left the pen at the bottom left, so
    // it is put back by hand for whatever is drawn next.
    pen_ = {x, y};
}

// The ellipse sizes are full diameters, and a negative height means the same as the width. The
// outline runs clockwise from the left end of the top edge.
void Graphics::drawRoundRect(float x, float y, float width, float height, float ellipseWidth, float ellipseHeight) {
    if (ellipseHeight < 0)
        ellipseHeight = ellipseWidth;
    // Radii stop at half a side, so opposite corners cannot overlap: a 100 by 20 box with an
    // ellipse of 30 gets rx = 15 and ry = 10.
    float rx = std::min(std::fabs(ellipseWidth) / 2, std::fabs(width) / 2);
    float ry = std::min(std::fabs(ellipseHeight) / 2, std::fabs(height) / 2);
    // Without a radius in both directions there is no arc to draw, so the corners are square.
    if (rx <= 0 || ry <= 0) {
        drawRect(x, y, width, height);
        return;
    }
    float r = x + width, b = y + height, kx = rx * KAPPA, ky = ry * KAPPA;
    moveTo(x + rx, y);
    lineTo(r - rx, y);
    cubicCurveTo(r - rx + kx, y, r, y + ry - ky, r, y + ry);
    lineTo(r, b - ry);
    cubicCurveTo(r, b - ry + ky, r - rx + kx, b, r - rx, b);
    lineTo(x + rx, b);
    cubicCurveTo(x + rx - kx, b, x, b - ry + ky, x, b - ry);
    lineTo(x, y + ry);
    cubicCurveTo(x, y + ry - ky, x + rx - kx, y, x + rx, y);
    current().ops.push_back({OpKind::Close, {}});
    pen_ = {x + rx, y};
}

void Graphics::drawCircle(float x, float y, float radius) {
    drawEllipse(x - radius, y - radius, radius * 2, radius * 2);
}

void Graphics::drawEllipse(float x, float y, float width, float height) {
    // kx and ky are how far the control points lie from the arc ends along the tangents, about
    // 27.6 for a radius of 50. The four quarter arcs start at the rightmost point and go round by
    // the bottom.
    float rx = width / 2, ry = height / 2, cx = x + rx, cy = y + ry, kx = rx * KAPPA, ky = ry * KAPPA;
    moveTo(cx + rx, cy);
    cubicCurveTo(cx + rx, cy + ky, cx + kx, cy + ry, cx, cy + ry);
    cubicCurveTo(cx - kx, cy + ry, cx - rx, cy + ky, cx - rx, cy);
    cubicCurveTo(cx - rx, cy - ky, cx - kx, cy - ry, cx, cy - ry);
    cubicCurveTo(cx + kx, cy - ry, cx + rx, cy - ky, cx + rx, cy);
    current().ops.push_back({OpKind::Close, {}});
    pen_ = {cx + rx, cy};
}

namespace {

// Each subpath of a run as a polyline, curves cut into short lines; `closed` tells whether
// the subpath was closed explicitly.
template <class Ops> std::vector<std::pair<Polyline, bool>> flatten(const Ops& ops) {
    std::vector<std::pair<Polyline, bool>> out;
    Point pen{};
    // Called at each move and after each close, so a polyline may be begun that never gets a
    // second point; those are removed at the end.
    auto fresh = [&](Point start) { out.push_back({Polyline{{start}}, false}); };
    for (const auto& op : ops) {
        using K = std::decay_t<decltype(op.kind)>;
        if (op.kind == K::MoveTo) {
            pen = {op.v[0], op.v[1]};
            fresh(pen);
            continue;
        }
        if (out.empty())
            fresh(pen);
        auto& pts = out.back().first.points;
        if (op.kind == K::LineTo) {
            pen = {op.v[0], op.v[1]};
            pts.push_back(pen);
        } else if (op.kind == K::CurveTo) {
            Point p0 = pen, c{op.v[0], op.v[1]}, p1{op.v[2], op.v[3]};
            // Starts at 1 because the curve's start is already in the list, and at 16 lands
            // exactly on the end point. From (0,0) with control (10,0) to (10,10), step 8 gives
            // (7.5, 2.5).
            for (int i = 1; i <= 16; ++i) {
                float t = float(i) / 16, u = 1 - t;
                pts.push_back(
                    {u * u * p0.x + 2 * u * t * c.x + t * t * p1.x, u * u * p0.y + 2 * u * t * c.y + t * t * p1.y});
            }
            pen = p1;
        } else if (op.kind == K::CubicTo) {
            Point p0 = pen, c1{op.v[0], op.v[1]}, c2{op.v[2], op.v[3]}, p1{op.v[4], op.v[5]};
            for (int i = 1; i <= 16; ++i) {
                float t = float(i) / 16, u = 1 - t;
                float w0 = u * u * u, w1 = 3 * u * u * t, w2 = 3 * u * t * t, w3 = t * t * t;
                pts.push_back(
                    {w0 * p0.x + w1 * c1.x + w2 * c2.x + w3 * p1.x, w0 * p0.y + w1 * c1.y + w2 * c2.y + w3 * p1.y});
            }
            pen = p1;
        } else if (op.kind == K::Close) {
            out.back().second = true;
            // Read before fresh(), which can reallocate the list that pts refers into. Drawing
            // after a close goes on from the subpath's first point.
            pen = pts.front();
            fresh(pen);
        }
    }
    // A closed rectangle leaves its four corners and a lone point from the close; only the first
    // is kept. Users of the result can rely on at least two points in each subpath.
    std::erase_if(out, [](const auto& sub) { return sub.first.points.size() < 2; });
    return out;
}

} // namespace

// Rebuilds the polylines and the bounds together when the version has changed, otherwise returns
// the kept ones. The reference shows the new content after a later rebuild, so it should not be
// held across drawing calls.
const std::vector<Graphics::FlatPath>& Graphics::flat() const {
    if (flatVersion_ == version_)
        return flat_;
    flatVersion_ = version_;
    flat_.clear();
    bounds_ = {};
    bool any = false;
    float l = 0, t = 0, r = 0, b = 0;
    for (const Path& path : paths_) {
        // Runs with neither fill nor line draw nothing, so they add nothing to the bounds and
        // cannot be hit.
        if (!path.filled && path.line.thickness <= 0)
            continue;
        FlatPath fp;
        fp.filled = path.filled;
        fp.halfLine = path.line.thickness / 2;
        for (auto& [poly, closed] : flatten(path.ops)) {
            for (const Point& p : poly.points) {
                // The first point seeds the box; starting from zeros would pull the origin into
                // every shape's bounds.
                if (!any) {
                    l = r = p.x;
                    t = b = p.y;
                    any = true;
                }
                // Half the line lies outside the path: a rectangle from 10 to 30 with a line of 4
                // reaches from 8 to 32.
                l = std::min(l, p.x - fp.halfLine);
                t = std::min(t, p.y - fp.halfLine);
                r = std::max(r, p.x + fp.halfLine);
                b = std::max(b, p.y + fp.halfLine);
            }
            fp.subpaths.push_back(std::move(poly.points));
            // Kept in step with subpaths, since hitTest looks up both by the same index.
            fp.closed.push_back(closed);
        }
        flat_.push_back(std::move(fp));
    }
    if (any)
        bounds_ = {l, t, r - l, b - t};
    return flat_;
}

Rect Graphics::bounds() const {
    // Called for its side effect: it brings bounds_ up to date.
    flat();
    return bounds_;
}

// True when p lies in a run's fill or within half a line's thickness of its path. Alpha plays no
// part, so a fully transparent fill is still hit.
bool Graphics::hitTest(Point p) const {
    for (const FlatPath& path : flat()) {
        if (path.filled) {
            // Flips at each edge crossed to the right of p, over all subpaths of the run together,
            // so a rectangle drawn inside another in the same fill is a hole.
            bool inside = false;
            for (const auto& pts : path.subpaths) {
                // j starts at the last point, so an open subpath is closed for the fill, as SVG
                // does.
                for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
                    // An edge counts only when its ends lie on different sides of p's height.
                    // Horizontal edges therefore never reach the division, and a corner shared by
                    // two edges is not counted twice.
                    if ((pts[i].y > p.y) != (pts[j].y > p.y) &&
                        p.x < (pts[j].x - pts[i].x) * (p.y - pts[i].y) / (pts[j].y - pts[i].y) + pts[i].x)
                        inside = !inside;
                }
            }
            if (inside)
                return true;
        }
        if (path.halfLine > 0) {
            for (std::size_t s = 0; s < path.subpaths.size(); ++s) {
                const auto& pts = path.subpaths[s];
                for (std::size_t i = 1; i < pts.size(); ++i)
                    if (segmentDistance(p, pts[i - 1], pts[i]) <= path.halfLine)
                        return true;
                // The edge back to the start carries a line only if the subpath was closed
                // explicitly.
                if (path.closed[s] && segmentDistance(p, pts.back(), pts.front()) <= path.halfLine)
                    return true;
            }
        }
    }
    return false;
}

// Writes the runs as an SVG document of width by height pixels, in which a point p lands at (p -
// origin) * scale. With scale 2 and origin (10, 5), the point (15, 5) is drawn at (10, 0).
std::string Graphics::toSvg(float scale, Point origin, int width, int height) const {
    std::string out;
    out.reserve(256 + paths_.size() * 128);
    out += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"";
    out += std::to_string(width);
    out += "\" height=\"";
    out += std::to_string(height);
    out += "\" viewBox=\"0 0 ";
    out += std::to_string(width) + " " + std::to_string(height);
    out += "\"><defs>";
    // Gradients are defined first and named by their run's index; the second loop uses the same
    // index, so runs skipped on the way cannot shift the names.
    for (std::size_t i = 0; i < paths_.size(); ++i) {
        const Fill& f = paths_[i].fill;
        if (!paths_[i].filled || !f.gradient)
            continue;
        bool linear = f.type == GradientType::Linear;
        out += linear ? "<linearGradient" : "<radialGradient";
        out += " id=\"g" + std::to_string(i) + "\" gradientUnits=\"userSpaceOnUse\"";
        // The same square of -819.2 to 819.2 that gradientBox maps onto its box.
        out += linear ? " x1=\"-819.2\" y1=\"0\" x2=\"819.2\" y2=\"0\"" : " cx=\"0\" cy=\"0\" r=\"819.2\"";
        out += " gradientTransform=\"matrix(";
        for (float v : {f.matrix.a, f.matrix.b, f.matrix.c, f.matrix.d, f.matrix.tx, f.matrix.ty}) {
            appendNumber(out, v);
            out += ' ';
        }
        // Replaces the space left after the last number.
        out.back() = ')';
        out += "\">";
        for (std::size_t s = 0; s < f.colors.size(); ++s) {
            // Missing ratios are spread evenly over 0 to 255: three colours without ratios get 0,
            // 127.5 and 255, written as offsets 0, 0.5 and 1. A single colour gets 0, which avoids
            // dividing by zero.
            float ratio =
                s < f.ratios.size() ? f.ratios[s] : (f.colors.size() > 1 ? 255.0f * s / (f.colors.size() - 1) : 0);
            float alpha = s < f.alphas.size() ? f.alphas[s] : 1.0f;
            out += "<stop offset=\"";
            appendNumber(out, std::clamp(ratio / 255.0f, 0.0f, 1.0f));
            out += "\" stop-color=\"";
            appendColor(out, f.colors[s]);
            out += "\" stop-opacity=\"";
            appendNumber(out, std::clamp(alpha, 0.0f, 1.0f));
            out += "\"/>";
        }
        out += linear ? "</linearGradient>" : "</radialGradient>";
    }
    out += "</defs><g transform=\"matrix(";
    appendNumber(out, scale);
    out += " 0 0 ";
    appendNumber(out, scale);
    out += ' ';
    appendNumber(out, -origin.x * scale);
    out += ' ';
    appendNumber(out, -origin.y * scale);
    out += ")\">";
    for (std::size_t i = 0; i < paths_.size(); ++i) {
        const Path& path = paths_[i];
        // A lone opening move has nothing to draw.
        if ((!path.filled && path.line.thickness <= 0) || path.ops.size() < 2)
            continue;
        out += "<path d=\"";
        for (const Op& op : path.ops) {
            // How many of the operation's values are coordinates to write; a close has none.
            int n = 0;
            switch (op.kind) {
            case OpKind::MoveTo:
                out += 'M';
                n = 2;
                break;
            case OpKind::LineTo:
                out += 'L';
                n = 2;
                break;
            case OpKind::CurveTo:
                out += 'Q';
                n = 4;
                break;
            case OpKind::CubicTo:
                out += 'C';
                n = 6;
                break;
            case OpKind::Close:
                out += 'Z';
                break;
            }
            for (int k = 0; k < n; ++k) {
                appendNumber(out, op.v[k]);
                out += ' ';
            }
        }
        // Must stay the same rule as in hitTest, or holes would be drawn in one place and hit in
        // another.
        out += "\" fill-rule=\"evenodd\"";
        if (!path.filled) {
            out += " fill=\"none\"";
        } else if (path.fill.gradient) {
            out += " fill=\"url(#g" + std::to_string(i) + ")\"";
        } else {
            out += " fill=\"";
            appendColor(out, path.fill.rgb);
            out += "\" fill-opacity=\"";
            appendNumber(out, path.fill.alpha);
            out += '"';
        }
        if (path.line.thickness > 0) {
            out += " stroke=\"";
            appendColor(out, path.line.rgb);
            out += "\" stroke-opacity=\"";
            appendNumber(out, path.line.alpha);
            out += "\" stroke-width=\"";
            appendNumber(out, path.line.thickness);
            // Round ends and joins cover just the points within half the thickness of the path,
            // which is what hitTest measures.
            out += "\" stroke-linecap=\"round\" stroke-linejoin=\"round\"";
        }
        out += "/>";
    }
    out += "</g></svg>";
    return out;
}

} // namespace platform
