// A polygon in the plane: its corners in order, the last joined to the first. Builds regular
// polygons, tests whether a point lies inside or on the border, measures the perimeter and mirrors.
//
// Copies of a polygon share one corner list until an operation (a flip) gives one of them a new list.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "numerics/IDrawable.h"
#include "numerics/Point2D.h"

namespace Thistle::Numerics {

class Polygon2D : public IDrawable<Point2D> {
public:
    enum class TouchTestMode : std::int32_t {
        IncludeBorder = 0,  // a point on a corner or an edge is inside
        WithoutBorder = 1,  // a point on a corner or an edge is outside
    };

    // No corners.
    Polygon2D();
    // The corners, copied.
    explicit Polygon2D(const std::vector<Point2D>& points);
    // A regular polygon of `count` corners on the circle of radius `size` around `center`, turned by
    // `degree` (clockwise, 0 pointing to smaller Y). count >= 3, 0 <= degree < 360, size >= 1, tested
    // in this order (ArgumentOutOfRangeException).
    Polygon2D(int count, const Point2D& center, double size, double degree);

    // A new array of the corners.
    std::vector<Point2D> Points() const override;
    int Count() const;

    // True on a corner or (IsPointOnLineSegment) on an edge, tried in corner order. Two equal
    // consecutive corners make the edge test raise ArgumentException.
    bool IsPointAffected(const Point2D& point) const;
    // The border decides by `mode` first; then the even-odd crossing test. No corners: false.
    bool IsPointInPolygon(const Point2D& point, TouchTestMode mode) const;

    // The sum of the edge lengths, the last corner joined to the first; 0 without corners.
    double Perimeter() const;

    // Replace the corners by their mirror images: (-x, y), (x, -y) and (-x, -y).
    void FlipX();
    void FlipY();
    void FlipXY();

    // The same corners, each as often, in any order.
    bool Equals(const Polygon2D& other) const;
    // The exclusive-or of the corner hashes (so it ignores the order, as equality does).
    std::int32_t GetHashCode() const;
    // "Points: " and the number of corners.
    std::string ToString() const;

private:
    static Point2D RegularPoint(const Point2D& center, double degree, double radius);
    template <class Map>
    void Flip(Map map);

    std::shared_ptr<const std::vector<Point2D>> _points;
};

bool operator==(const Polygon2D& polygon1, const Polygon2D& polygon2);
bool operator!=(const Polygon2D& polygon1, const Polygon2D& polygon2);

}  // namespace Thistle::Numerics
