/*
 * Turns an XML package document into named symbol definitions and builds display objects from
 * them. AssetPackage::parse loads the XML and hands it to PackageParser, which checks it and fills
 * the package's symbol map; a failed check throws a ParseError whose byte offset parse converts
 * into a line number. After that parse gives each symbol a Timeline whose tracks hold functions
 * that call instantiate, and instantiate goes back to createChild for nested symbols. Clips made
 * by create share their symbol's Timeline, and its tracks point into the definition, so
 * definitions must not change once parse has returned.
 */
#include "util/display/AssetPackage.h"

#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Graphics.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Shape.h"
#include "platform/display/TextField.h"
#include "util/display/VectorPicture.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <pugixml.hpp>
#include <sstream>
#include <stdexcept>

namespace util {

using platform::ColorTransform;
using platform::TimelineKeyframe;

// What one child of a symbol is, as read from the file.
struct ChildDef {
    // Selects which of the field groups below are filled by readChild and read by instantiate; the
    // other groups keep their defaults.
    enum class Kind { Use, Image, Shape, Text };
    Kind kind = Kind::Use;
    std::string name;
    // Frames count from 1, and both ends belong to the child's span.
    int from = 1;
    int to = 0; // 0: to the symbol's last frame
    // Holds at least one key once readChild has run: the first sits at `from` with the child's own
    // attributes, and later ones have strictly rising frames no greater than `to`.
    std::vector<TimelineKeyframe> keys;
    bool mouseEnabled = true;
    bool visible = true;

    std::string symbol; // Use

    // For a bitmap, zero in either one means the picture is shown at its own pixel size.
    float width = 0, height = 0;                  // Image, Text box
    // The text of the file, not a parsed picture; instantiate builds a VectorPicture from it for
    // each child.
    std::shared_ptr<const std::string> svg;       // Image (SVG)
    std::shared_ptr<platform::BitmapData> bitmap; // Image (PNG, JPEG)

    std::shared_ptr<const platform::Graphics> graphics; // Shape

    std::string text, font; // Text
    float size = 20;
    std::uint32_t color = 0x4a3728;
    platform::TextAlign align = platform::TextAlign::Left;
    bool bold = false, wrap = false, multiline = false, input = false;
    // Read for any text, but applied only when `input` is set.
    int maxChars = 0;
};

// The package's map holds this as const. The timeline is filled in last, and its tracks keep
// pointers to elements of `children`, so that vector must not grow, shrink or move afterwards.
struct SymbolDef {
    std::string name;
    int frames = 1;
    // When false, create stops the new clip before returning it.
    bool playing = true;
    std::vector<ChildDef> children;
    std::shared_ptr<const platform::Timeline> timeline;
    std::vector<platform::FrameLabel> labels;
    std::vector<int> stops;
};

namespace {

// Carries a byte offset into the document instead of a line, because the parser sees nodes and not
// the text; parse still has the text and does the conversion.
struct ParseError : std::runtime_error {
    ParseError(std::ptrdiff_t at, const std::string& what) : std::runtime_error(what), offset(at) {}
    std::ptrdiff_t offset;
};

int lineOf(const std::string& text, std::ptrdiff_t offset) {
    if (offset < 0) {
        return 0;
    }
    int line = 1;
    for (std::ptrdiff_t i = 0; i < offset && i < std::ptrdiff_t(text.size()); ++i) {
        line += text[std::size_t(i)] == '\n';
    }
    return line;
}

// Does not return, which is why functions such as flag and parseAlign can end with a call to it
// and no return value.
[[noreturn]] void fail(const pugi::xml_node& node, const std::string& what) {
    throw ParseError(node.offset_debug(), what);
}

// The whole attribute must be one finite number: "12px" fails because strtof stops at the p, and
// an empty value fails because nothing was read. The fallback is returned unchecked, which lets
// readKey pass NAN as a mark for "absent".
float number(const pugi::xml_node& node, const char* attr, float fallback) {
    pugi::xml_attribute a = node.attribute(attr);
    if (!a) {
        return fallback;
    }
    const char* s = a.value();
    char* end = nullptr;
    float v = std::strtof(s, &end);
    if (end == s || *end != '\0' || !std::isfinite(v)) {
        fail(node, std::string("attribute ") + attr + " is not a number: \"" + s + "\"");
    }
    return v;
}

// Goes through float, so "2.0" is accepted and "2.5" is refused. Floats hold whole numbers exactly
// up to 16777216, well above the 100000 frames a symbol may have.
int integer(const pugi::xml_node& node, const char* attr, int fallback) {
    float v = number(node, attr, float(fallback));
    if (v != std::floor(v)) {
        fail(node, std::string("attribute ") + attr + " is not a whole number");
    }
    return int(v);
}

// Accepts just four lower-case spellings; anything else, even "True" or an empty value, is an
// error and does not quietly become the fallback.
bool flag(const pugi::xml_node& node, const char* attr, bool fallback) {
    pugi::xml_attribute a = node.attribute(attr);
    if (!a) {
        return fallback;
    }
    std::string v = a.value();
    if (v == "true" || v == "1") {
        return true;
    }
    if (v == "false" || v == "0") {
        return false;
    }
    fail(node, std::string("attribute ") + attr + " is not true or false");
}

// "#rgb", "#rrggbb" (alpha 1) or "#rrggbbaa".
std::uint32_t parseColor(const pugi::xml_node& node, const std::string& s, float* alpha = nullptr) {
    // A missing '#' or a stray character leaves this empty, so such input reaches the same length
    // check and error as a colour with the wrong number of digits.
    std::string hex = s.size() > 1 && s[0] == '#' ? s.substr(1) : "";
    for (char ch : hex) {
        if (!std::isxdigit(static_cast<unsigned char>(ch))) {
            hex.clear();
            break;
        }
    }
    // Doubles each digit, so "#fa0" becomes "ffaa00".
    if (hex.size() == 3) {
        hex = std::string{hex[0], hex[0], hex[1], hex[1], hex[2], hex[2]};
    }
    if (hex.size() != 6 && hex.size() != 8) {
        fail(node, "not a colour: \"" + s + "\"");
    }
    auto v = std::uint32_t(std::strtoul(hex.c_str(), nullptr, 16));
    // With eight digits the alpha is the lowest byte and is shifted out of the result: "#4a372880"
    // returns 0x4a3728 with alpha 128/255, about 0.5. A caller that passes no alpha pointer, as
    // the text fill does, drops it.
    if (hex.size() == 8) {
        if (alpha) {
            *alpha = float(v & 0xff) / 255.0f;
        }
        return v >> 8;
    }
    if (alpha) {
        *alpha = 1.0f;
    }
    return v;
}

// The attribute replaces the fallback as a whole, so a key cannot change one component and inherit
// the other seven. Numbers are separated by spaces; a comma stops the reading and fails.
ColorTransform parseColorTransform(const pugi::xml_node& node, const char* attr, const ColorTransform& fallback) {
    pugi::xml_attribute a = node.attribute(attr);
    if (!a) {
        return fallback;
    }
    std::istringstream in(a.value());
    float v[8];
    for (float& x : v) {
        if (!(in >> x)) {
            fail(node, std::string("attribute ") + attr + " needs 8 numbers (multipliers r g b a, offsets r g b a)");
        }
    }
    ColorTransform ct;
    ct.redMultiplier = v[0];
    ct.greenMultiplier = v[1];
    ct.blueMultiplier = v[2];
    ct.alphaMultiplier = v[3];
    ct.redOffset = v[4];
    ct.greenOffset = v[5];
    ct.blueOffset = v[6];
    ct.alphaOffset = v[7];
    return ct;
}

// Properties of a key, each defaulting to those of `base`.
TimelineKeyframe readKey(const pugi::xml_node& node, const TimelineKeyframe& base) {
    // Starting from a copy also carries over the frame, which readChild then overwrites for both
    // the first key and the later ones.
    TimelineKeyframe k = base;
    k.x = number(node, "x", base.x);
    k.y = number(node, "y", base.y);
    // NAN stands for an absent `scale`, since number refuses a written one. `scale` sets both axes
    // and scaleX or scaleY overrides it on its own axis: scale="2" scaleY="3" gives 2 and 3.
    float scale = number(node, "scale", NAN);
    k.scaleX = number(node, "scaleX", std::isnan(scale) ? base.scaleX : scale);
    k.scaleY = number(node, "scaleY", std::isnan(scale) ? base.scaleY : scale);
    k.rotation = number(node, "rotation", base.rotation);
    k.alpha = number(node, "alpha", base.alpha);
    k.colorTransform = parseColorTransform(node, "color", base.colorTransform);
    // The one property that is not inherited: a key without the attribute does not tween, even if
    // the key before it does.
    k.tween = flag(node, "tween", false);
    return k;
}

// Opens in binary mode so that picture bytes arrive unchanged and the offsets of XML errors match
// the text. An empty file still counts as read; `ok` turns false only when the file cannot be
// opened.
std::string readFile(const std::string& path, bool* ok) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        *ok = false;
        return {};
    }
    std::ostringstream s;
    s << in.rdbuf();
    *ok = true;
    return s.str();
}

// Only `s` is lowered before comparing, so the suffix must be given in lower case: "Icon.SVG" ends
// with ".svg".
bool endsWith(const std::string& s, const char* suffix) {
    std::string t(suffix);
    if (s.size() < t.size()) {
        return false;
    }
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(s[s.size() - t.size() + i])) != t[i]) {
            return false;
        }
    }
    return true;
}

// A small reader of SVG-like path data: M L H V Q C Z, absolute and relative.
void drawPath(const pugi::xml_node& node, const std::string& d, platform::Graphics& g) {
    // `cmd` persists between rounds so that a command can be followed by several groups of
    // numbers; zero means a letter must come next. (cx, cy) is the current point and (sx, sy) the
    // start of the current subpath, to which Z returns.
    std::size_t i = 0;
    char cmd = 0;
    float cx = 0, cy = 0, sx = 0, sy = 0;
    auto skip = [&] {
        while (i < d.size() && (std::isspace(static_cast<unsigned char>(d[i])) || d[i] == ',')) {
            ++i;
        }
    };
    // Takes the longest number strtof accepts, so separators are optional where the sign makes the
    // break clear: "10-5" reads as 10 and then -5.
    auto num = [&]() -> float {
        skip();
        const char* start = d.c_str() + i;
        char* end = nullptr;
        float v = std::strtof(start, &end);
        if (end == start) {
            fail(node, "path data: a number is missing near \"" + d.substr(i, 12) + "\"");
        }
        i += std::size_t(end - start);
        return v;
    };
    for (;;) {
        skip();
        if (i >= d.size()) {
            break;
        }
        // Any letter here begins a new command. The exponent letter in "1e3" does not get this
        // far, as strtof has already consumed it.
        if (std::isalpha(static_cast<unsigned char>(d[i]))) {
            cmd = d[i++];
        } else if (cmd == 0) {
            fail(node, "path data must start with a command");
        }
        bool rel = std::islower(static_cast<unsigned char>(cmd));
        // Taken once per segment, so all points of a relative curve are measured from where the
        // segment starts, not from its previous control point. For absolute commands the offset is
        // zero.
        float ox = rel ? cx : 0, oy = rel ? cy : 0;
        switch (std::toupper(static_cast<unsigned char>(cmd))) {
        case 'M': {
            float x = num() + ox, y = num() + oy;
            g.moveTo(x, y);
            cx = sx = x;
            cy = sy = y;
            // In "m10 10 5 0" the first pair moves to (10, 10) and the second draws a line to (15,
            // 10). `rel` was computed before this change, so the case of the letter is kept.
            cmd = rel ? 'l' : 'L'; // further pairs are lines
            break;
        }
        case 'L': {
            float x = num() + ox, y = num() + oy;
            g.lineTo(x, y);
            cx = x;
            cy = y;
            break;
        }
        case 'H':
            cx = num() + ox;
            g.lineTo(cx, cy);
            break;
        case 'V':
            cy = num() + oy;
            g.lineTo(cx, cy);
            break;
        case 'Q': {
            float x1 = num() + ox, y1 = num() + oy, x = num() + ox, y = num() + oy;
            g.curveTo(x1, y1, x, y);
            cx = x;
            cy = y;
            break;
        }
        case 'C': {
            float x1 = num() + ox, y1 = num() + oy, x2 = num() + ox, y2 = num() + oy;
            float x = num() + ox, y = num() + oy;
            g.cubicCurveTo(x1, y1, x2, y2, x, y);
            cx = x;
            cy = y;
            break;
        }
        // Draws the closing line explicitly and moves the current point back to the start, so a
        // relative command that follows is measured from there.
        case 'Z':
            g.lineTo(sx, sy);
            cx = sx;
            cy = sy;
            // Z takes no numbers. Without this reset, a number after it would run Z again without
            // being consumed, and the loop would not end.
            cmd = 0;
            break;
        default:
            fail(node, std::string("path data: unknown command ") + cmd);
        }
    }
}

// Style of one drawn item, with the shape element's attributes as defaults.
struct ItemStyle {
    std::string fill;
    std::string stroke;
    float strokeWidth = 0;
};

// An attribute that is present wins even when empty, so fill="none" or fill="" on an item switches
// off a fill set on the shape.
ItemStyle styleOf(const pugi::xml_node& item, const ItemStyle& base) {
    ItemStyle s = base;
    if (auto a = item.attribute("fill")) {
        s.fill = a.value();
    }
    if (auto a = item.attribute("stroke")) {
        s.stroke = a.value();
    }
    s.strokeWidth = number(item, "stroke-width", base.strokeWidth);
    return s;
}

// fill="#rrggbb", "none", or "linear(angle, #c1 ratio, #c2 ratio, ...)" over the item's box.
void beginFill(const pugi::xml_node& node, const std::string& fill, const platform::Rect& box, platform::Graphics& g) {
    // No fill is begun, so the item shows just its stroke, if it has one.
    if (fill.empty() || fill == "none") {
        return;
    }
    if (fill.rfind("linear(", 0) == 0 && fill.back() == ')') {
        // Cuts the 7 characters of "linear(" and the closing parenthesis: "linear(90, #fff, #000)"
        // leaves "90, #fff, #000", which splits at the commas into the angle and two stops.
        std::string inner = fill.substr(7, fill.size() - 8);
        std::vector<std::string> parts;
        std::stringstream ss(inner);
        std::string part;
        while (std::getline(ss, part, ',')) {
            parts.push_back(part);
        }
        if (parts.size() < 3) {
            fail(node, "a linear fill needs an angle and at least two stops");
        }
        float angle = std::strtof(parts[0].c_str(), nullptr);
        std::vector<std::uint32_t> colors;
        std::vector<float> alphas, ratios;
        for (std::size_t k = 1; k < parts.size(); ++k) {
            std::istringstream stop(parts[k]);
            std::string color;
            float ratio = -1;
            stop >> color >> ratio;
            // A stop without a ratio leaves the -1 in place and is spread evenly over 0..255 by
            // its position. With three stops parts.size() is 4, so they get 0, 127.5 and 255. The
            // minimum of three parts checked above keeps the divisor from being zero.
            if (ratio < 0) {
                ratio = 255.0f * float(k - 1) / float(parts.size() - 2);
            }
            float alpha = 1;
            colors.push_back(parseColor(node, color, &alpha));
            alphas.push_back(alpha);
            ratios.push_back(ratio);
        }
        g.beginGradientFill(platform::Graphics::GradientType::Linear, colors, alphas, ratios,
                            platform::Graphics::gradientBox(box.width, box.height, angle, box.x, box.y));
        return;
    }
    float alpha = 1;
    std::uint32_t rgb = parseColor(node, fill, &alpha);
    g.beginFill(rgb, alpha);
}

// A stroke needs both a colour and a positive stroke-width, whose default is 0. Otherwise the line
// style is cleared explicitly, because the items of a shape share one Graphics and an earlier
// item's stroke must not carry over.
void applyStroke(const pugi::xml_node& node, const ItemStyle& s, platform::Graphics& g) {
    if (s.stroke.empty() || s.stroke == "none" || s.strokeWidth <= 0) {
        g.lineStyle(0);
        return;
    }
    float alpha = 1;
    std::uint32_t rgb = parseColor(node, s.stroke, &alpha);
    g.lineStyle(s.strokeWidth, rgb, alpha);
}

// Draws all items of a shape, in file order, into one Graphics, so later items lie over earlier
// ones. Attributes on the shape element serve as the default style of each item.
std::shared_ptr<const platform::Graphics> readShape(const pugi::xml_node& node) {
    auto g = std::make_shared<platform::Graphics>();
    ItemStyle base = styleOf(node, ItemStyle{});
    for (pugi::xml_node item : node.children()) {
        // Keys animate the shape as a whole; they are read with the other children.
        if (item.type() != pugi::node_element || std::string(item.name()) == "key") {
            continue;
        }
        std::string kind = item.name();
        ItemStyle s = styleOf(item, base);
        // Used twice: as the area of a linear gradient and as the geometry drawn below. A circle
        // with cx 50 and r 20 gets a box at x 30 of width 40, from which drawCircle's centre is
        // worked back as 30 + 20.
        platform::Rect box;
        if (kind == "rect") {
            box = {number(item, "x", 0), number(item, "y", 0), number(item, "w", 0), number(item, "h", 0)};
        } else if (kind == "circle") {
            float r = number(item, "r", 0);
            box = {number(item, "cx", 0) - r, number(item, "cy", 0) - r, 2 * r, 2 * r};
        } else if (kind == "ellipse") {
            box = {number(item, "x", 0), number(item, "y", 0), number(item, "w", 0), number(item, "h", 0)};
        } else if (kind == "path") {
            // The gradient box of a path is its own outline's bounds.
            platform::Graphics probe;
            // The gradient needs the bounds before the fill begins on `g`, so the path is run once
            // into a throwaway Graphics and then again into the real one.
            probe.beginFill(0);
            drawPath(item, item.attribute("d").value(), probe);
            probe.endFill();
            box = probe.bounds();
        } else {
            fail(item, "unknown drawing element <" + kind + ">");
        }
        // Stroke and fill are set before the geometry, since they apply to what is drawn after
        // them.
        applyStroke(item, s, *g);
        beginFill(item, s.fill, box, *g);
        if (kind == "rect") {
            float r = number(item, "r", 0);
            if (r > 0) {
                // The corner arguments are the full width and height of the corner ellipse, hence
                // twice the radius.
                g->drawRoundRect(box.x, box.y, box.width, box.height, 2 * r, 2 * r);
            } else {
                g->drawRect(box.x, box.y, box.width, box.height);
            }
        } else if (kind == "circle") {
            g->drawCircle(box.x + box.width / 2, box.y + box.height / 2, box.width / 2);
        } else if (kind == "ellipse") {
            g->drawEllipse(box.x, box.y, box.width, box.height);
        } else {
            drawPath(item, item.attribute("d").value(), *g);
        }
        g->endFill();
    }
    g->lineStyle(0);
    return g;
}

platform::TextAlign parseAlign(const pugi::xml_node& node) {
    std::string a = node.attribute("align").as_string("left");
    if (a == "left") {
        return platform::TextAlign::Left;
    }
    if (a == "center") {
        return platform::TextAlign::Center;
    }
    if (a == "right") {
        return platform::TextAlign::Right;
    }
    fail(node, "align must be left, center or right");
}

} // namespace

// Reads a package document into definitions; throws ParseError.
class PackageParser {
public:
    PackageParser(AssetPackage& package, const std::string& folder) : package_(package), folder_(folder) {}

    void read(const pugi::xml_document& doc) {
        pugi::xml_node root = doc.document_element();
        if (std::string(root.name()) != "package") {
            fail(root, "the root element must be <package>");
        }
        package_.name_ = root.attribute("name").value();
        if (package_.name_.empty()) {
            fail(root, "the package has no name");
        }
        for (pugi::xml_node node : root.children("symbol")) {
            // Symbols are read in full before being registered, so an error inside a symbol is
            // reported ahead of a duplicate name.
            auto def = std::make_shared<SymbolDef>(readSymbol(node));
            if (package_.symbols_.count(def->name)) {
                fail(node, "symbol \"" + def->name + "\" is defined twice");
            }
            // The map sorts by name, so file order has to be kept separately for symbolNames.
            package_.order_.push_back(def->name);
            package_.symbols_.emplace(def->name, std::move(def));
        }
        for (pugi::xml_node node : root.children()) {
            if (node.type() == pugi::node_element && std::string(node.name()) != "symbol") {
                fail(node, "unknown element <" + std::string(node.name()) + "> in a package");
            }
        }
        // Has to wait until all symbols are registered, so that a symbol may use one defined
        // further down the file.
        checkUses(root);
    }

private:
    SymbolDef readSymbol(const pugi::xml_node& node) {
        SymbolDef def;
        def.name = node.attribute("name").value();
        if (def.name.empty()) {
            fail(node, "a symbol has no name");
        }
        def.frames = integer(node, "frames", 1);
        // Checked before the children are read, because their frames, labels and stops are
        // validated against this count.
        if (def.frames < 1 || def.frames > 100000) {
            fail(node, "frames must be between 1 and 100000");
        }
        def.playing = flag(node, "play", true);
        for (pugi::xml_node child : node.children()) {
            if (child.type() != pugi::node_element) {
                continue;
            }
            std::string kind = child.name();
            if (kind == "label") {
                int frame = integer(child, "frame", 1);
                checkFrame(child, frame, def.frames);
                def.labels.push_back({child.attribute("name").value(), frame});
            } else if (kind == "stop") {
                int frame = integer(child, "frame", 1);
                checkFrame(child, frame, def.frames);
                def.stops.push_back(frame);
            } else {
                def.children.push_back(readChild(child, def.frames));
            }
        }
        return def;
    }

    static void checkFrame(const pugi::xml_node& node, int frame, int frames) {
        if (frame < 1 || frame > frames) {
            fail(node, "frame " + std::to_string(frame) + " is outside 1.." + std::to_string(frames));
        }
    }

    // Reads first what belongs to the element's kind, then what all kinds share: name, frame span,
    // flags and keys. `frames` is the symbol's length, used as the default end and as the upper
    // limit.
    ChildDef readChild(const pugi::xml_node& node, int frames) {
        ChildDef c;
        std::string kind = node.name();
        if (kind == "use") {
            c.kind = ChildDef::Kind::Use;
            c.symbol = node.attribute("symbol").value();
            if (c.symbol.empty()) {
                fail(node, "<use> names no symbol");
            }
            // The node is kept so that checkUses can read its `external` flag and report its
            // position. It is a handle into the document, which must therefore live until read
            // returns.
            uses_.emplace_back(c.symbol, node);
        } else if (kind == "image") {
            c.kind = ChildDef::Kind::Image;
            readImage(node, c);
        } else if (kind == "shape") {
            c.kind = ChildDef::Kind::Shape;
            c.graphics = readShape(node);
        } else if (kind == "text") {
            c.kind = ChildDef::Kind::Text;
            c.text = node.text().get();
            c.font = node.attribute("font").as_string("");
            c.size = number(node, "size", 20);
            // Text takes its colour from `fill`, since `color` on the same element is the colour
            // transform read by readKey.
            if (auto a = node.attribute("fill")) {
                c.color = parseColor(node, a.value());
            }
            c.align = parseAlign(node);
            c.bold = flag(node, "bold", false);
            c.wrap = flag(node, "wrap", false);
            // Wrapped text is multiline unless the file says otherwise, so `wrap` must be read
            // before this.
            c.multiline = flag(node, "multiline", c.wrap);
            c.input = flag(node, "input", false);
            c.maxChars = integer(node, "maxChars", 0);
            c.width = number(node, "width", 100);
            // Follows from the size read above: the default size of 20 gives a height of 28.
            c.height = number(node, "height", c.size * 1.4f);
        } else {
            fail(node, "unknown element <" + kind + "> in a symbol");
        }
        c.name = node.attribute("name").value();
        c.from = integer(node, "from", 1);
        c.to = integer(node, "to", frames);
        checkFrame(node, c.from, frames);
        checkFrame(node, c.to, frames);
        if (c.to < c.from) {
            fail(node, "to comes before from");
        }
        c.mouseEnabled = flag(node, "mouse", true);
        c.visible = flag(node, "visible", true);
        // The element's own attributes form the first key, so a child without any <key> still has
        // a position, and keys need to state only what changes.
        TimelineKeyframe base = readKey(node, TimelineKeyframe{});
        base.frame = c.from;
        base.tween = flag(node, "tween", false);
        c.keys.push_back(base);
        for (pugi::xml_node key : node.children("key")) {
            // Inherits from the previous key, not from the element: with x="10" on the element and
            // a first key of x="50", a second key giving only alpha stays at x 50.
            TimelineKeyframe k = readKey(key, c.keys.back());
            k.frame = integer(key, "frame", 0);
            // A key without a frame attribute reads as 0 and fails here, as does one on the `from`
            // frame, which the first key already occupies.
            if (k.frame <= c.keys.back().frame || k.frame > c.to) {
                fail(key, "keys must follow each other within the child's frames");
            }
            c.keys.push_back(k);
        }
        return c;
    }

    void readImage(const pugi::xml_node& node, ChildDef& c) {
        std::string src = node.attribute("src").value();
        // The test for emptiness comes first because src[0] is read last. Two dots anywhere are
        // refused, so a file called "a..b.png" is too.
        if (src.empty() || src.find("..") != std::string::npos || src[0] == '/') {
            fail(node, "<image> needs a src inside the package's folder");
        }
        bool ok = false;
        std::string bytes = readFile(folder_ + "/" + src, &ok);
        if (!ok) {
            fail(node, "picture \"" + src + "\" is missing");
        }
        c.width = number(node, "width", 0);
        c.height = number(node, "height", 0);
        if (endsWith(src, ".svg")) {
            c.svg = std::make_shared<const std::string>(std::move(bytes));
            // Parsed here only to report a bad picture while the package loads, with its line; the
            // probe is then dropped and the text kept.
            VectorPicture probe(c.svg);
            if (!probe.valid()) {
                fail(node, "picture \"" + src + "\" is not a readable SVG");
            }
        } else {
            c.bitmap = platform::BitmapData::decode(bytes.data(), bytes.size());
            if (!c.bitmap) {
                fail(node, "picture \"" + src + "\" cannot be decoded");
            }
        }
    }

    // A use of a symbol that is neither here nor marked external is a typo worth stopping on.
    void checkUses(const pugi::xml_node& root) {
        // Names found in the package pass whatever the flag says. An external use is not looked up
        // here; createChild tries to resolve it when the child is made.
        for (const auto& [symbol, node] : uses_) {
            if (!package_.symbols_.count(symbol) && !flag(node, "external", false)) {
                fail(node, "symbol \"" + symbol + "\" is not in this package (mark the use external=\"true\")");
            }
        }
    }

    AssetPackage& package_;
    std::string folder_;
    std::vector<std::pair<std::string, pugi::xml_node>> uses_;
};

namespace {

// Builds one child in the state of its first key. `useSymbol` supplies nested symbols, which keeps
// this function independent of the package.
std::shared_ptr<platform::DisplayObject>
instantiate(const ChildDef& c,
            const std::function<std::shared_ptr<platform::DisplayObject>(const std::string&)>& useSymbol) {
    std::shared_ptr<platform::DisplayObject> obj;
    switch (c.kind) {
    case ChildDef::Kind::Use:
        obj = useSymbol(c.symbol);
        // An unresolved symbol becomes an empty clip, so `obj` is not null when the shared
        // properties are set below, and the child still has its name and place.
        if (!obj) {
            obj = std::make_shared<platform::MovieClip>();
        }
        break;
    case ChildDef::Kind::Image:
        if (c.svg) {
            obj = std::make_shared<VectorPicture>(c.svg, c.width, c.height);
        } else if (c.width > 0 && c.height > 0 &&
                   (int(c.width) != c.bitmap->width() || int(c.height) != c.bitmap->height())) {
            // A picture drawn at another size than its pixels: the size lives on an inner
            // bitmap so that the child's own scale stays free for the timeline.
            auto holder = std::make_shared<platform::Sprite>();
            auto bmp = std::make_shared<platform::Bitmap>(c.bitmap, true);
            // A 200-pixel-wide picture with width 50 gets an inner scale of 0.25. The scale set on
            // the holder further down would overwrite it if both were one object.
            bmp->setScaleX(c.width / float(c.bitmap->width()));
            bmp->setScaleY(c.height / float(c.bitmap->height()));
            holder->addChild(bmp);
            obj = holder;
        } else {
            obj = std::make_shared<platform::Bitmap>(c.bitmap, true);
        }
        break;
    case ChildDef::Kind::Shape: {
        auto shape = std::make_shared<platform::Shape>();
        // Assigned by value, because the definition is const and is shared by all instances of the
        // child.
        shape->graphics() = *c.graphics;
        obj = shape;
        break;
    }
    case ChildDef::Kind::Text: {
        auto t = std::make_shared<platform::TextField>();
        t->setFontId(c.font);
        t->setSize(c.size);
        t->setColor(c.color);
        t->setAlign(c.align);
        t->setBold(c.bold);
        t->setWordWrap(c.wrap);
        t->setMultiline(c.multiline);
        t->setWidth(c.width);
        t->setHeight(c.height);
        if (c.input) {
            t->setInput(true);
            t->setMaxChars(c.maxChars);
        }
        t->setText(c.text);
        obj = t;
        break;
    }
    }
    // A used symbol arrives carrying the symbol's name from create. The child's own name replaces
    // it; without one, the symbol's name stays.
    if (!c.name.empty()) {
        obj->setName(c.name);
    }
    obj->setVisible(c.visible);
    obj->setMouseEnabled(c.mouseEnabled);
    // front() is valid because readChild always stores the element's own key first.
    const TimelineKeyframe& k = c.keys.front();
    obj->setX(k.x);
    obj->setY(k.y);
    obj->setScaleX(k.scaleX);
    obj->setScaleY(k.scaleY);
    obj->setRotation(k.rotation);
    obj->setAlpha(k.alpha);
    obj->setColorTransform(k.colorTransform);
    return obj;
}

} // namespace

AssetPackage::~AssetPackage() = default;

std::shared_ptr<AssetPackage> AssetPackage::load(const std::string& path, std::string* error) {
    bool ok = false;
    std::string text = readFile(path, &ok);
    if (!ok) {
        if (error) {
            *error = path + ":0: cannot be read";
        }
        return nullptr;
    }
    return parse(text, path, error);
}

std::shared_ptr<AssetPackage> AssetPackage::parse(const std::string& text, const std::string& path,
                                                  std::string* error) {
    pugi::xml_document doc;
    pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!parsed) {
        if (error) {
            *error = path + ":" + std::to_string(lineOf(text, parsed.offset)) + ": " + parsed.description();
        }
        return nullptr;
    }
    // The constructor is private, so make_shared cannot be used.
    std::shared_ptr<AssetPackage> package(new AssetPackage());
    package->path_ = path;
    // "ui/menu.xml" gives the folder "ui" and "menu.xml" gives ".". For "/menu.xml" the folder is
    // empty, and readImage's added slash still leads to the root.
    std::size_t slash = path.find_last_of('/');
    package->folder_ = slash == std::string::npos ? "." : path.substr(0, slash);
    try {
        PackageParser(*package, package->folder_).read(doc);
    } catch (const ParseError& e) {
        if (error) {
            *error = path + ":" + std::to_string(lineOf(text, e.offset)) + ": " + e.what();
        }
        return nullptr;
    }
    // Timelines are made once the package is shared, since their children find other symbols
    // through it.
    std::weak_ptr<const AssetPackage> weak = package;
    // Reached only when the whole document has passed its checks, so a failed parse returns null
    // and not a half-built package.
    for (auto& [name, constDef] : package->symbols_) {
        // Casting const away is allowed because PackageParser creates each definition as a
        // non-const SymbolDef.
        auto def = std::const_pointer_cast<SymbolDef>(constDef);
        auto timeline = std::make_shared<platform::Timeline>();
        timeline->totalFrames = def->frames;
        timeline->labels = def->labels;
        timeline->stopFrames = def->stops;
        for (std::size_t i = 0; i < def->children.size(); ++i) {
            // A plain pointer into the vector, valid as long as the definition lives and
            // `children` is left alone.
            const ChildDef* child = &def->children[i];
            platform::TimelineTrack track;
            track.name = child->name;
            track.firstFrame = child->from;
            track.lastFrame = child->to;
            track.keys = child->keys;
            // The definition lives as long as the package; a clip that outlives its package
            // makes empty children rather than touching freed definitions.
            std::weak_ptr<const SymbolDef> weakDef = def;
            // Both owners are captured weakly because the definition owns the timeline, which owns
            // this function; a strong capture would form a cycle that is never freed. The two
            // locks hold the package and the definition, and with it `child`, until instantiate
            // returns.
            track.create = [weak, weakDef, child]() -> std::shared_ptr<platform::DisplayObject> {
                auto pkg = weak.lock();
                auto keep = weakDef.lock();
                if (!pkg || !keep) {
                    return std::make_shared<platform::Sprite>();
                }
                return instantiate(*child, [&pkg](const std::string& s) { return pkg->createChild(s); });
            };
            timeline->tracks.push_back(std::move(track));
        }
        def->timeline = timeline;
    }
    return package;
}

// Each call makes a new clip over the same shared timeline. An unknown name gives null without
// logging, since createChild treats that as a cue to ask the resolver.
std::shared_ptr<platform::MovieClip> AssetPackage::create(const std::string& symbol) const {
    auto it = symbols_.find(symbol);
    if (it == symbols_.end()) {
        return nullptr;
    }
    auto clip = std::make_shared<platform::MovieClip>(it->second->timeline);
    clip->setName(symbol);
    if (!it->second->playing) {
        clip->stop();
    }
    return clip;
}

// The package's own symbols come first, so a package loaded later with the same name does not
// replace them inside this one. The resolver is unset until the package joins a library, and then
// external uses come back null.
std::shared_ptr<platform::DisplayObject> AssetPackage::createChild(const std::string& symbol) const {
    if (auto own = create(symbol)) {
        return own;
    }
    if (resolver_) {
        return resolver_(symbol);
    }
    return nullptr;
}

} // namespace util
