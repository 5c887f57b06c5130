/*
 * Turns the text of a model script into a ModelSource. The text is cut into numbered lines of
 * words, which then run from top to bottom against one model and one table of kind names. Blocks
 * run recursively, and a Placement handed down the calls maps the coordinates written in a block
 * to cells of the model. Shapes reach the model through callbacks, pictures and layers through
 * DrawRow, tubes as point lists. Lines take effect in order, so the size comes before drawing and
 * a kind before its first use.
 */
#include "content/ModelScript.h"

#include <charconv>
#include <cmath>
#include <map>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "content/Shapes.h"
#include "content/TubePath.h"

namespace content {
namespace {

// Where the cells of a nested block land: each axis multiplied by +1 or -1 (mirrors), then shifted
// (repeats).
struct Placement {
    Vector3i sign{1, 1, 1};
    Vector3i shift;

    Vector3i operator()(const Vector3i& p) const {
        return {sign.x * p.x + shift.x, sign.y * p.y + shift.y, sign.z * p.z + shift.z};
    }
    engine::Vector3 operator()(const engine::Vector3& p) const {
        return {static_cast<float>(sign.x) * p.x + static_cast<float>(shift.x),
                static_cast<float>(sign.y) * p.y + static_cast<float>(shift.y),
                static_cast<float>(sign.z) * p.z + static_cast<float>(shift.z)};
    }
    // Gives the placement that puts p where this one puts p + d. The step goes through the current
    // signs, so inside an x mirror a repeat by +2 moves its copies by -2 in the model.
    Placement Shifted(const Vector3i& d) const {
        Placement p = *this;
        p.shift = (*this)(d);
        return p;
    }
    // Puts p where this placement would put sum - p on the given axis: sign * (sum - p) + shift,
    // so the shift grows by sign * sum and the sign turns over. With sign 1, shift 2 and sum 15
    // the new shift is 17, and cell 3 lands on 14, the same as 2 + (15 - 3).
    Placement Mirrored(int axis, int sum) const {
        Placement p = *this;
        p.shift[axis] += sign[axis] * sum;
        p.sign[axis] = -sign[axis];
        return p;
    }
};

// A script line with at least one word; the constructor drops the others, so words.front() can be
// read without a check. The raw text stays because spaces count in rows and names.
struct Line {
    size_t number;  // 1-based, for messages
    std::string text;
    std::vector<std::string> words;
};

// MatchingEnd counts these words and RunBlock sends them to RunNested, whose last branch takes
// whatever is left as a tube. A new block word needs a branch there as well as a place here.
bool IsBlockOpener(const std::string& word) {
    return word == "repeat" || word == "mirror" || word == "layers" || word == "picture" || word == "tube";
}

// The characters between the first '|' and the last (or the end of the line).
std::optional<std::string> RowOf(const std::string& text) {
    // Spaces between the marks are kept, since the position in the row gives the column.
    const size_t open = text.find('|');
    if (open == std::string::npos) return std::nullopt;
    const size_t close = text.rfind('|');
    return close > open ? text.substr(open + 1, close - open - 1) : text.substr(open + 1);
}

class Runner {
  public:
    Runner(std::string_view text, std::string sourceName) : source_(std::move(sourceName)) {
        std::istringstream in{std::string(text)};
        size_t number = 0;
        for (std::string raw; std::getline(in, raw);) {
            ++number;
            // getline leaves the '\r' of a Windows line ending, which would otherwise end up in
            // names and in rows without a closing mark.
            if (!raw.empty() && raw.back() == '\r') raw.pop_back();
            Line line{number, raw, {}};
            // Rows keep '#' as a character; everything else ends at a comment.
            const std::string command =
                raw.find('|') == std::string::npos ? raw.substr(0, raw.find('#')) : raw;
            std::istringstream words(command);
            for (std::string w; words >> w;) line.words.push_back(w);
            if (!line.words.empty()) lines_.push_back(std::move(line));
        }
    }

    // Moves the model out at the end, so a Runner is good for one run.
    ModelSource Run() {
        RunBlock(0, lines_.size(), Placement{});
        if (!sized_) Fail(lines_.empty() ? 1 : lines_.back().number, "the model never gives its size");
        return std::move(model_);
    }

  private:
    [[noreturn]] void Fail(size_t number, const std::string& reason) const {
        throw std::runtime_error(source_ + ":" + std::to_string(number) + ": " + reason);
    }

    // Returns the index of the "end" that closes the block. The opener itself lifts the depth to 1
    // and each nested opener adds one: for repeat, mirror, end, end the depth goes 1, 2, 1, 0, so
    // the second end matches. Later lines with a '|' are passed over as picture data.
    size_t MatchingEnd(size_t opener) const {
        int depth = 0;
        for (size_t i = opener; i < lines_.size(); ++i) {
            const std::string& first = lines_[i].words.front();
            if (i > opener && RowOf(lines_[i].text)) continue;
            if (IsBlockOpener(first)) ++depth;
            if (first == "end" && --depth == 0) return i;
        }
        Fail(lines_[opener].number, "\"" + lines_[opener].words.front() + "\" has no \"end\"");
    }

    void RunBlock(size_t begin, size_t end, const Placement& place) {
        for (size_t i = begin; i < end; ++i) {
            const Line& line = lines_[i];
            const std::string& command = line.words.front();
            if (IsBlockOpener(command)) {
                const size_t close = MatchingEnd(i);
                RunNested(i, close, place);
                // Go on after the closing line; stepping into the body would draw it again without
                // its block and then fail at the "end".
                i = close;
            } else if (command == "end") {
                Fail(line.number, "\"end\" without a block to close");
            } else {
                RunCommand(line, place);
            }
        }
    }

    void RunNested(size_t open, size_t close, const Placement& place) {
        const Line& line = lines_[open];
        const std::string& command = line.words.front();
        if (command == "repeat") {
            Expect(line, 5);
            const int count = Int(line, 1);
            const Vector3i step{Int(line, 2), Int(line, 3), Int(line, 4)};
            // The first copy is not shifted, and a count of 0 or less draws nothing. A step of 3
            // and a count of 4 give shifts of 0, 3, 6 and 9.
            for (int n = 0; n < count; ++n) RunBlock(open + 1, close, place.Shifted(step * n));
        } else if (command == "mirror") {
            Expect(line, 3);
            const std::string& axis = line.words[1];
            if (axis != "x" && axis != "z") Fail(line.number, "mirror takes the axis x or z");
            // The body runs as written first, then mirrored, so where the two overlap the mirrored
            // cells win. In a model 16 wide, C = 15 swaps the two sides: x 3 becomes 12.
            RunBlock(open + 1, close, place);
            RunBlock(open + 1, close, place.Mirrored(axis == "x" ? 0 : 2, Int(line, 2)));
        } else if (command == "layers") {
            Expect(line, 4);
            DrawLayers(open, close, place, {Int(line, 1), Int(line, 2), Int(line, 3)});
        } else if (command == "picture") {
            Expect(line, 5);
            DrawPicture(open, close, place, {Int(line, 1), Int(line, 2), Int(line, 3)}, Int(line, 4));
        } else {
            DrawTube(open, close, place);
        }
    }

    void RunCommand(const Line& line, const Placement& place) {
        const std::string& c = line.words.front();
        if (c == "name" || c == "about") {
            // The command is the first word, so the first match is the command itself. Taking the
            // raw text keeps the spacing between the words that follow.
            const size_t start = line.text.find(c) + c.size();
            std::string rest = line.text.substr(start);
            rest.erase(0, rest.find_first_not_of(' '));
            (c == "name" ? model_.name : model_.description) = rest;
            return;
        }
        if (c == "size") return SetSize(line);
        if (c == "kind") {
            Expect(line, 3);
            if (line.words[1].size() != 1 || line.words[1] == ".")
                Fail(line.number, "a kind's short name is one character other than '.'");
            // The right side may itself be a short name, and a name given again stands for its new
            // kind from that line on.
            legend_[line.words[1][0]] = Kind(line, 2);
            return;
        }
        if (!sized_) Fail(line.number, "\"size\" comes before anything is drawn");
        // put fails on a cell outside the model, where cut below drops it. Both hold references to
        // line and place, so a shape must call its sink before it returns and not store it.
        const auto put = [&](ColorCode kind) {
            return [this, &line, &place, kind](const Vector3i& cell) { Put(line, place(cell), kind); };
        };
        // Round solids are cut off at the model's box, so an arch may rise from below the floor.
        const auto cut = [&](ColorCode kind) {
            return [this, &place, kind](const Vector3i& cell) {
                if (model_.Contains(place(cell))) model_.Set(place(cell), kind);
            };
        };
        using namespace shapes;
        const auto box = [&] {
            return Box{{Int(line, 1), Int(line, 2), Int(line, 3)},
                       {Int(line, 4), Int(line, 5), Int(line, 6)}};
        };
        const std::map<std::string, BoxPart> boxParts = {{"box", BoxPart::Solid},
                                                         {"shell", BoxPart::Faces},
                                                         {"walls", BoxPart::Sides},
                                                         {"frame", BoxPart::Edges}};
        if (const auto part = boxParts.find(c); part != boxParts.end()) {
            Expect(line, 8);
            DrawBox(box(), part->second, put(Kind(line, 7)));
        } else if (c == "cylinder" || c == "pipe") {
            Expect(line, 7);
            const float r = Float(line, 5);
            DrawCone(Float(line, 1), Float(line, 2), Int(line, 3), Int(line, 4), r, r, c == "pipe",
                     cut(Kind(line, 6)));
        } else if (c == "cone") {
            Expect(line, 8);
            DrawCone(Float(line, 1), Float(line, 2), Int(line, 3), Int(line, 4), Float(line, 5),
                     Float(line, 6), false, cut(Kind(line, 7)));
        } else if (c == "xcylinder" || c == "zcylinder") {
            Expect(line, 7);
            DrawLyingCylinder(c == "xcylinder" ? 0 : 2, Float(line, 1), Float(line, 2), Int(line, 3),
                              Int(line, 4), Float(line, 5), cut(Kind(line, 6)));
        } else if (c == "sphere") {
            Expect(line, 6);
            const float r = Float(line, 4);
            DrawEllipsoid(Point(line, 1), {r, r, r}, false, cut(Kind(line, 5)));
        } else if (c == "ellipsoid" || c == "dome") {
            Expect(line, 8);
            DrawEllipsoid(Point(line, 1), Point(line, 4), c == "dome", cut(Kind(line, 7)));
        } else if (c == "line") {
            Expect(line, 8);
            DrawLine({Int(line, 1), Int(line, 2), Int(line, 3)}, {Int(line, 4), Int(line, 5), Int(line, 6)},
                     put(Kind(line, 7)));
        } else if (c == "replace" || c == "speckle") {
            Expect(line, c == "replace" ? 9 : 10);
            const ColorCode from = Kind(line, 7), to = Kind(line, 8);
            const int percent = c == "replace" ? 100 : Int(line, 9);
            DrawBox(box(), BoxPart::Solid, [&](const Vector3i& local) {
                // Kind and hash are both taken at the model cell, after placement, so the copies
                // of a repeat are speckled by where they land. The hash runs from 0 to 99: 100
                // percent takes every cell, 30 those hashed 0 to 29, and a later run at 60 adds
                // those from 30 to 59.
                const Vector3i cell = place(local);
                if (model_.At(cell) == from && CellHash(cell) < percent) model_.Set(cell, to);
            });
        } else {
            Fail(line.number, "unknown command \"" + c + "\"");
        }
    }

    void SetSize(const Line& line) {
        if (sized_) Fail(line.number, "the size is given twice");
        if (line.words.size() != 2 && line.words.size() != 4)
            Fail(line.number, "size takes one or three numbers");
        const int x = Int(line, 1);
        const Vector3i size =
            line.words.size() == 2 ? Vector3i{x, x, x} : Vector3i{x, Int(line, 2), Int(line, 3)};
        if (size.x < 1 || size.y < 1 || size.z < 1 || size.x > 256 || size.y > 256 || size.z > 256)
            Fail(line.number, "a size runs from 1 to 256");
        // The sized model replaces the old one, and name and about may stand before size, so their
        // texts are carried over.
        const std::string name = model_.name, description = model_.description;
        model_ = ModelSource(size);
        model_.name = name;
        model_.description = description;
        sized_ = true;
    }

    // "--" goes up one layer and starts again at the back row. Blank lines were dropped on
    // reading, so an empty row must be written with its marks to take up its place.
    void DrawLayers(size_t open, size_t close, const Placement& place, const Vector3i& origin) {
        int layer = 0, row = 0;
        for (size_t i = open + 1; i < close; ++i) {
            const Line& line = lines_[i];
            if (line.words.front() == "--") {
                ++layer;
                row = 0;
                continue;
            }
            DrawRow(line, place, [&](int column) { return origin + Vector3i{column, layer, row}; });
            ++row;
        }
    }

    // Draws every row once per depth step. The first line is the top, so with 3 rows and a corner
    // at y 5 the rows land at y 7, 6 and 5.
    void DrawPicture(size_t open, size_t close, const Placement& place, const Vector3i& corner, int depth) {
        if (depth < 1) Fail(lines_[open].number, "a picture is at least one cell deep");
        const int rows = static_cast<int>(close - open - 1);
        for (int d = 0; d < depth; ++d)
            for (int r = 0; r < rows; ++r)
                DrawRow(lines_[open + 1 + r], place, [&](int column) {
                    return corner + Vector3i{column, rows - 1 - r, d};
                });
    }

    template <typename CellOf>
    void DrawRow(const Line& line, const Placement& place, CellOf cellOf) {
        const std::optional<std::string> row = RowOf(line.text);
        if (!row) Fail(line.number, "a row is written between '|' marks");
        for (int column = 0; column < static_cast<int>(row->size()); ++column) {
            const char ch = (*row)[column];
            if (ch == ' ') continue;
            Put(line, place(cellOf(column)), KindOfChar(line, ch));
        }
    }

    void DrawTube(size_t open, size_t close, const Placement& place) {
        const Line& line = lines_[open];
        if (line.words.size() != 3 && line.words.size() != 5)
            Fail(line.number, "tube takes SHAPE KIND [smooth N]");
        const std::optional<PolylineShape> shape = ParsePolylineShape(line.words[1]);
        if (!shape) Fail(line.number, "no tube shape \"" + line.words[1] + "\"");
        int smooth = 1;
        if (line.words.size() == 5) {
            if (line.words[3] != "smooth") Fail(line.number, "tube takes SHAPE KIND [smooth N]");
            smooth = Int(line, 4);
            if (smooth < 1 || smooth > 16) Fail(line.number, "smooth runs from 1 to 16");
        }
        std::vector<TubePoint> points;
        for (size_t i = open + 1; i < close; ++i) {
            Expect(lines_[i], 4);
            const float r = Float(lines_[i], 3);
            if (r <= 0.0f) Fail(lines_[i].number, "a tube's radius is more than 0");
            points.push_back({place(Point(lines_[i], 0)), r});
        }
        if (points.size() < 2) Fail(line.number, "a tube needs at least two points");
        // Whole numbers are cell centres, so the box reaches half a cell past the first and last
        // of them: with a size of 16, from -0.5 to 15.5.
        for (const TubePoint& p : points)
            for (int axis = 0; axis < 3; ++axis)
                if (p.cell[axis] < -0.5f || p.cell[axis] > static_cast<float>(model_.size()[axis]) - 0.5f)
                    Fail(line.number, "a tube point lies outside the size");
        model_.tubes.push_back(
            ToCreationSpace(Smoothed(points, smooth), model_.size(), Kind(line, 2), *shape));
    }

    void Put(const Line& line, const Vector3i& cell, ColorCode kind) {
        if (!model_.Contains(cell))
            Fail(line.number, "cell (" + std::to_string(cell.x) + ", " + std::to_string(cell.y) + ", " +
                                  std::to_string(cell.z) + ") lies outside the size");
        model_.Set(cell, kind);
    }

    // Counts the command word too, so callers pass one more than the number of values. Call it
    // before reading values, so that a missing one is reported with its line.
    void Expect(const Line& line, size_t words) const {
        if (line.words.size() != words)
            Fail(line.number,
                 "\"" + line.words.front() + "\" takes " + std::to_string(words - 1) + " values");
    }
    // from_chars stops at the first character it cannot use, so the end is compared as well: "3.5"
    // would otherwise pass as 3. A number too large for int comes back as an error.
    int Int(const Line& line, size_t i) const {
        const std::string& w = line.words.at(i);
        int value = 0;
        const auto [end, error] = std::from_chars(w.data(), w.data() + w.size(), value);
        if (error != std::errc() || end != w.data() + w.size())
            Fail(line.number, "\"" + w + "\" is not a whole number");
        return value;
    }
    float Float(const Line& line, size_t i) const {
        const std::string& w = line.words.at(i);
        float value = 0;
        const auto [end, error] = std::from_chars(w.data(), w.data() + w.size(), value);
        // from_chars also reads "inf" and "nan", which the shapes cannot turn into cell ranges.
        if (error != std::errc() || end != w.data() + w.size() || !std::isfinite(value))
            Fail(line.number, "\"" + w + "\" is not a number");
        return value;
    }
    engine::Vector3 Point(const Line& line, size_t i) const {
        return {Float(line, i), Float(line, i + 1), Float(line, i + 2)};
    }
    // One character is looked up among the script's own names, anything longer is parsed as a full
    // kind name. Words that start with a digit are refused whatever ParseColorCode makes of them.
    ColorCode Kind(const Line& line, size_t i) const {
        const std::string& w = line.words.at(i);
        if (w.size() == 1) return KindOfChar(line, w[0]);
        const std::optional<ColorCode> kind = ParseColorCode(w);
        if (!kind || std::isdigit(static_cast<unsigned char>(w[0])))
            Fail(line.number, "no block kind \"" + w + "\"");
        return *kind;
    }
    ColorCode KindOfChar(const Line& line, char ch) const {
        if (ch == '.') return ColorCode::Clear;
        const auto found = legend_.find(ch);
        if (found == legend_.end()) Fail(line.number, std::string("no kind is named '") + ch + "'");
        return found->second;
    }

    std::string source_;
    std::vector<Line> lines_;
    std::map<char, ColorCode> legend_;
    ModelSource model_;
    bool sized_ = false;
};

}  // namespace

ModelSource RunModelScript(std::string_view text, const std::string& sourceName) {
    return Runner(text, sourceName).Run();
}

}  // namespace content
