/*
 * Holds a polygon's corners as a read-only list whose edges join each corner to the next and the
 * last to the first. The regular-polygon constructor checks its arguments and places corners on a
 * circle through RegularPoint. Containment settles the border first, by the exact segment test of
 * Point2D, and then counts edge crossings. Flips build a new list and swap it in, so another
 * holder of the old list sees no change. Equality ignores the order of the corners.
 */
#include "numerics/Polygon2D.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

#include "base/ArgumentOutOfRangeException.h"
#include "numerics/Extensions_.h"
#include "numerics/Resources/ResourceManager.h"

namespace Thistle::Numerics {

using Resources::ResourceManager;

namespace {

constexpr double kPi = 3.141592653589793;

double Radians(double degrees) {
    return degrees * kPi / 180.0;
}

// Regular corners carry single precision only: rounding through float hides the last-bit differences
// of sin and cos between platforms, so the corners compare and print alike everywhere.
double Single(double value) {
    return static_cast<double>(static_cast<float>(value));
}

}  // namespace

Polygon2D::Polygon2D() : _points(std::make_shared<const std::vector<Point2D>>()) {}

Polygon2D::Polygon2D(const std::vector<Point2D>& points)
    : _points(std::make_shared<const std::vector<Point2D>>(points)) {}

Polygon2D::Polygon2D(int count, const Point2D& center, double size, double degree) {
    // Comes first because the code below divides by count.
    if (count < 3) {
        throw Base::ArgumentOutOfRangeException(
            ResourceManager::GetMessage("ArgOutRang_ParamMustGreaterEqual", "count", "3"), "count");
    }
    // Written as a negated range so that NaN, which fails every comparison, is rejected too; the
    // size check does the same.
    if (!(degree >= 0.0 && degree < 360.0)) {
        throw Base::ArgumentOutOfRangeException(
            ResourceManager::GetMessage("ArgOutRang_ParamMustInRangeWithoutRight", "degree", "0", "360"),
            "degree");
    }
    if (!(size >= 1.0)) {
        throw Base::ArgumentOutOfRangeException(
            ResourceManager::GetMessage("ArgOutRang_ParamMustGreaterEqual", "size", "1"), "size");
    }
    // Turning by a whole corner step changes nothing, so the turn is reduced below one step. With
    // more than 360 corners the step rounds down to 0 and there is nothing to reduce.
    const int step = 360 / count;
    // Without this guard a step of 0 would keep the loop running forever.
    if (step > 0) {
        while (degree >= step)
            degree -= step;
    }
    std::vector<Point2D> points;
    points.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        // With count 4 and degree 0 the angles are 45, 135, 225 and 315, a square with sides
        // parallel to the axes.
        double angle = degree + i * (360.0 / count) + (180 / count);
        // The sum stays below 720, so one subtraction is enough: count 4 and degree 60 give 60 +
        // 270 + 45 = 375 for the last corner, which becomes 15.
        if (angle >= 360.0) angle -= 360.0;
        points.push_back(RegularPoint(center, angle, size));
    }
    _points = std::make_shared<const std::vector<Point2D>>(std::move(points));
}

Point2D Polygon2D::RegularPoint(const Point2D& center, double degree, double radius) {
    // The angle runs clockwise from the direction of smaller Y; each quarter measures the rest of
    // the angle to its end.
    const double cx = center.X();
    const double cy = center.Y();
    const double r = radius;
    // The four axis directions are handled apart because sine and cosine of a rounded pi leave a
    // tiny remainder where the offset should be 0.
    if (degree == 0.0) return Point2D(cx, Single(cy - r));
    if (degree < 90.0) {
        // Here cosine gives X and sine gives Y: 30 degrees with radius 10 around the origin has 60
        // left, giving about (5, -8.66).
        const double t = Radians(90.0 - degree);
        return Point2D(cx + Single(std::cos(t) * r), cy - Single(std::sin(t) * r));
    }
    if (degree == 90.0) return Point2D(Single(cx + r), cy);
    if (degree < 180.0) {
        // The rest now runs to the direction of larger Y, so sine and cosine swap roles: 120
        // degrees with radius 10 gives about (8.66, 5). The quarters below alternate in the same
        // way.
        const double t = Radians(180.0 - degree);
        return Point2D(cx + Single(std::sin(t) * r), cy + Single(std::cos(t) * r));
    }
    if (degree == 180.0) return Point2D(cx, cy + r);
    if (degree < 270.0) {
        const double t = Radians(270.0 - degree);
        return Point2D(cx - Single(std::cos(t) * r), cy + Single(std::sin(t) * r));
    }
    if (degree == 270.0) return Point2D(Single(cx - r), cy);
    if (degree < 360.0) {
        const double t = Radians(360.0 - degree);
        return Point2D(cx - Single(std::sin(t) * r), cy - Single(std::cos(t) * r));
    }
    // Reached for 360 or more and for NaN; the constructor wraps its angles before calling.
    return Point2D(0.0, 0.0);
}

std::vector<Point2D> Polygon2D::Points() const {
    // Returns a copy, so changing it doesn't alter the polygon.
    return *_points;
}

int Polygon2D::Count() const {
    return static_cast<int>(_points->size());
}

bool Polygon2D::IsPointAffected(const Point2D& point) const {
    const std::vector<Point2D>& corners = *_points;
    // Corners need their own test because the segment test leaves out the end points.
    if (std::find(corners.begin(), corners.end(), point) != corners.end()) return true;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        // The remainder wraps the last corner to the first. Neighbouring corners must differ, as
        // the segment test throws on equal ends.
        const Point2D& next = corners[(i + 1) % corners.size()];
        if (point.IsPointOnLineSegment(corners[i], next)) return true;
    }
    return false;
}

bool Polygon2D::IsPointInPolygon(const Point2D& point, TouchTestMode mode) const {
    // A mode other than these two skips the border test and leaves border points to the crossing
    // count.
    if (mode == TouchTestMode::IncludeBorder) {
        if (IsPointAffected(point)) return true;
    } else if (mode == TouchTestMode::WithoutBorder) {
        if (IsPointAffected(point)) return false;
    }
    const std::vector<Point2D>& corners = *_points;
    bool inside = false;
    // Must come before the next line, where size() - 1 would wrap around for an empty list.
    if (corners.empty()) return inside;
    std::size_t j = corners.size() - 1;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const Point2D& ci = corners[i];
        const Point2D& cj = corners[j];
        // True when the edge's ends lie on different sides of the point's height. Since equal
        // heights count as not above, a corner shared by two edges isn't counted twice, and a
        // horizontal edge never reaches the division.
        if ((ci.Y() > point.Y()) != (cj.Y() > point.Y())) {
            const double x = (cj.X() - ci.X()) * (point.Y() - ci.Y()) / (cj.Y() - ci.Y()) + ci.X();
            // Counts crossings to the right, an odd number meaning inside. In the square (0, 0) to
            // (4, 4), the point (2, 2) passes the edge at x = 4 but not the one at x = 0, so it is
            // inside.
            if (point.X() < x) inside = !inside;
        }
        j = i;
    }
    return inside;
}

double Polygon2D::Perimeter() const {
    const std::vector<Point2D>& corners = *_points;
    double sum = 0.0;
    // The closing edge is included. Two corners count their edge both ways: (0, 0) and (3, 4) give
    // 10.
    for (std::size_t i = 0; i < corners.size(); ++i)
        sum += corners[i].Distance(corners[(i + 1) % corners.size()]);
    return sum;
}

template <class Map>
void Polygon2D::Flip(Map map) {
    std::vector<Point2D> flipped;
    flipped.reserve(_points->size());
    for (const Point2D& p : *_points)
        flipped.push_back(map(p));
    _points = std::make_shared<const std::vector<Point2D>>(std::move(flipped));
}

void Polygon2D::FlipX() {
    // Negating X mirrors across the Y axis: (2, 3) becomes (-2, 3).
    Flip([](const Point2D& p) { return Point2D(-p.X(), p.Y()); });
}

void Polygon2D::FlipY() {
    Flip([](const Point2D& p) { return Point2D(p.X(), -p.Y()); });
}

void Polygon2D::FlipXY() {
    // Negating both is a half turn about the origin.
    Flip([](const Point2D& p) { return Point2D(-p.X(), -p.Y()); });
}

bool Polygon2D::Equals(const Polygon2D& other) const {
    if (_points->size() != other._points->size()) return false;
    // Compared as multisets: sorted copies side by side. A NaN corner equals nothing, and leaving it
    // out of the sort keeps the ordering strict.
    const auto hasNaN = [](const Point2D& p) { return std::isnan(p.X()) || std::isnan(p.Y()); };
    // A polygon with a NaN corner is therefore unequal even to itself.
    if (std::any_of(_points->begin(), _points->end(), hasNaN)) return false;
    if (std::any_of(other._points->begin(), other._points->end(), hasNaN)) return false;
    const auto less = [](const Point2D& a, const Point2D& b) {
        return a.X() < b.X() || (a.X() == b.X() && a.Y() < b.Y());
    };
    std::vector<Point2D> mine = *_points;
    std::vector<Point2D> theirs = *other._points;
    std::sort(mine.begin(), mine.end(), less);
    std::sort(theirs.begin(), theirs.end(), less);
    return mine == theirs;
}

std::int32_t Polygon2D::GetHashCode() const {
    // Equals ignores corner order, so the item hash has to ignore it as well for equal polygons to
    // hash alike.
    return Extensions_::GetItemsHashCode(*_points);
}

std::string Polygon2D::ToString() const {
    return "Points: " + std::to_string(_points->size());
}

bool operator==(const Polygon2D& polygon1, const Polygon2D& polygon2) {
    return polygon1.Equals(polygon2);
}
bool operator!=(const Polygon2D& polygon1, const Polygon2D& polygon2) {
    return !polygon1.Equals(polygon2);
}

}  // namespace Thistle::Numerics
