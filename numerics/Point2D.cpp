/*
 * Keeps a plane point as X, Y and an angle unit, and works out the radius and azimuth from them
 * each time they are asked for. The polar setters first read the part they must keep, then write X
 * and Y back, so no polar value is stored that could go stale. Azimuth also serves Point3D, and
 * the exact segment test serves the border test of Polygon2D. The vector operators check the
 * dimension before they touch a component.
 */
#include "numerics/Point2D.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/ArgumentException.h"
#include "base/ArgumentOutOfRangeException.h"
#include "base/Culture.h"
#include "base/NumberText.h"
#include "numerics/ArgumentDifferentException.h"
#include "numerics/Calculator.h"
#include "numerics/Extensions_.h"
#include "numerics/Point3D.h"
#include "numerics/Resources/ResourceManager.h"

namespace Thistle::Numerics {

using Resources::ResourceManager;

namespace {

// Runs before the operators index the vector, so a wrong dimension ends in an error giving both
// dimensions, not in a read of a component that isn't there.
void CheckVector(const Vector& vector) {
    if (vector.Dimension() != 2) {
        throw ArgumentDifferentException(ResourceManager::GetMessage("ArgDiff_Dimension", "point", "vector"),
                                         "vector", "point", vector.Dimension(), 2);
    }
}

// Strictly between the ends along an axis on which they differ; on the ends' value where they agree
// (a segment parallel to the other axis).
bool WithinSpan(double value, double end1, double end2) {
    if (end1 == end2) return value == end1;
    return value > std::min(end1, end2) && value < std::max(end1, end2);
}

}  // namespace

Point2D::Point2D(double x, double y) : _x(x), _y(y) {}

double Point2D::PolarRadius() const {
    return Calculator::Sqrt(_x * _x + _y * _y);
}

void Point2D::SetPolarRadius(double value) {
    // The angle must be read before X and Y are overwritten, since it depends on both. The
    // origin's angle is 0, so giving it radius 5 yields (5, 0).
    const double phi = PolarAnglePhi();
    _x = value * Calculator::Cos(phi, _angleUnit);
    _y = value * Calculator::Sin(phi, _angleUnit);
}

double Point2D::PolarAnglePhi() const {
    return Azimuth(_x, _y, _angleUnit);
}

void Point2D::SetPolarAnglePhi(double value) {
    const double r = PolarRadius();
    _x = r * Calculator::Cos(value, _angleUnit);
    _y = r * Calculator::Sin(value, _angleUnit);
}

double Point2D::Azimuth(double x, double y, AngleUnits unit) {
    const double circle = Calculator::Circle(unit);
    // The arctangent covers just the half turn around +X, so the signs choose the correction. With
    // a circle of 360, (1, -1) gives -45 + 360 = 315 and (-1, 1) gives -45 + 180 = 135.
    if (x > 0.0) {
        const double a = Calculator::Atan(y / x, unit);
        return y >= 0.0 ? a : a + circle;
    }
    if (x < 0.0) return Calculator::Atan(y / x, unit) + circle / 2.0;
    if (x == 0.0) {
        if (y == 0.0) return 0.0;
        if (y > 0.0) return circle / 4.0;
        if (y < 0.0) return 3.0 * circle / 4.0;
    }
    // Reached when x is NaN, or when x is 0 and y is NaN.
    return std::numeric_limits<double>::quiet_NaN();
}

bool Point2D::IsPointOnLine(const Point2D& p1, const Point2D& p2) const {
    if (p1._x == p2._x && p1._y == p2._y) {
        throw Base::ArgumentException(ResourceManager::GetMessage("Arg_XCantEqualWithY", "p1", "p2"), "p2");
    }
    // For (2, 2) against (0, 0) and (4, 4) this is 2 * 4 - 2 * 4 = 0, so the point is on the line.
    return (_x - p1._x) * (p2._y - p1._y) - (_y - p1._y) * (p2._x - p1._x) == 0.0;
}

bool Point2D::IsPointOnLineSegment(const Point2D& p1, const Point2D& p2) const {
    // IsPointOnLine runs first, so equal end points throw here too.
    return IsPointOnLine(p1, p2) && WithinSpan(_x, p1._x, p2._x) && WithinSpan(_y, p1._y, p2._y);
}

Point3D Point2D::Add(const Point3D& point, const Vector& vector) {
    return point + vector;
}
Point3D Point2D::Subtract(const Point3D& point, const Vector& vector) {
    return point - vector;
}
Vector Point2D::Subtract(const Point3D& point1, const Point3D& point2) {
    return point1 - point2;
}

bool Point2D::Equals(const Point2D& other) const {
    return _x == other._x && _y == other._y;
}

std::int32_t Point2D::GetHashCode() const {
    // XOR ignores order, so (1, 2) and (2, 1) share a hash. The angle unit is left out because
    // Equals ignores it.
    return Extensions_::HashOfDouble(_x) ^ Extensions_::HashOfDouble(_y);
}

std::string Point2D::ToString() const {
    const Base::Culture& invariant = Base::Culture::Invariant();
    std::string text = "(";
    text += Base::NumberText::FormatDouble(_x, invariant);
    text += '|';
    text += Base::NumberText::FormatDouble(_y, invariant);
    text += ')';
    return text;
}

double Point2D::Distance(const Point2D& p2) const {
    const double dx = _x - p2._x;
    const double dy = _y - p2._y;
    return Calculator::Sqrt(dx * dx + dy * dy);
}

std::vector<double> Point2D::Coordinates() const {
    return {_x, _y};
}

void Point2D::SetCoordinates(const std::vector<double>& value) {
    // Checked before either field is written, so a failed call leaves the point as it was.
    if (value.size() != 2) {
        throw Base::ArgumentOutOfRangeException(
            ResourceManager::GetMessage("ArgOutRang_ArraySize", "value", "2"), "value");
    }
    _x = value[0];
    _y = value[1];
}

bool Point2D::IsInRangeOf(const Point2D& point2, double accuracy, PointInRangeMatchOptions rangeType) const {
    // Both shapes include their border. A point offset by (3, 4) with accuracy 4 is within the
    // square, but its distance of 5 puts it outside the circle.
    switch (rangeType) {
        case PointInRangeMatchOptions::Circle:
            return Distance(point2) <= accuracy;
        case PointInRangeMatchOptions::Sqare:
            return point2._x >= _x - accuracy && point2._x <= _x + accuracy && point2._y >= _y - accuracy &&
                   point2._y <= _y + accuracy;
    }
    throw Base::ArgumentOutOfRangeException(ResourceManager::GetMessage("ArgOutRang_WrongEnumValue"),
                                            "rangeType");
}

Vector Point2D::ToVector() const {
    return Vector(Coordinates());
}

Point2D operator+(const Point2D& point, const Vector& vector) {
    CheckVector(vector);
    return Point2D(point.X() + vector[0], point.Y() + vector[1]);
}

Point2D operator-(const Point2D& point, const Vector& vector) {
    CheckVector(vector);
    return Point2D(point.X() - vector[0], point.Y() - vector[1]);
}

Vector operator-(const Point2D& point1, const Point2D& point2) {
    // From (1, 1) to (4, 5) this gives (3, 4), the vector that added to point1 reaches point2.
    return Vector({point2.X() - point1.X(), point2.Y() - point1.Y()});
}

bool operator==(const Point2D& point1, const Point2D& point2) {
    return point1.Equals(point2);
}
bool operator!=(const Point2D& point1, const Point2D& point2) {
    return !point1.Equals(point2);
}

}  // namespace Thistle::Numerics
