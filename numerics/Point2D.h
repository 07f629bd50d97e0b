// A point in the plane with Cartesian and polar coordinates. Angles are given and taken in the
// point's AngleUnit; every point an operation returns has Radian.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "numerics/AngleUnits.h"
#include "numerics/IPoint.h"
#include "numerics/Vector.h"

namespace Thistle::Numerics {

class Point3D;

class Point2D : public IPoint<Point2D> {
public:
    Point2D() = default;
    Point2D(double x, double y);

    double X() const { return _x; }
    void SetX(double value) { _x = value; }
    double Y() const { return _y; }
    void SetY(double value) { _y = value; }
    AngleUnits AngleUnit() const { return _angleUnit; }
    void SetAngleUnit(AngleUnits value) { _angleUnit = value; }

    // sqrt(X^2 + Y^2). Writing keeps the angle the point had before.
    double PolarRadius() const;
    void SetPolarRadius(double value);
    // The azimuth of (X, Y) in [0, full turn). Writing keeps the radius the point had before.
    double PolarAnglePhi() const;
    void SetPolarAnglePhi(double value);

    // The angle of (x, y) from the +X axis towards +Y, in [0, Circle(unit)): 0 for the origin.
    static double Azimuth(double x, double y, AngleUnits unit);

    // Whether this point lies on the line through p1 and p2: the cross product of (this - p1) and
    // (p2 - p1) is exactly zero, so lines parallel to an axis work too. Equal p1 and p2 raise
    // ArgumentException ("p2").
    bool IsPointOnLine(const Point2D& p1, const Point2D& p2) const;
    // On the line and strictly between the end points (the end points themselves are not on it).
    bool IsPointOnLineSegment(const Point2D& p1, const Point2D& p2) const;

    // The Point3D operators, reachable from the plane type as well.
    static Point3D Add(const Point3D& point, const Vector& vector);
    static Point3D Subtract(const Point3D& point, const Vector& vector);
    static Vector Subtract(const Point3D& point1, const Point3D& point2);

    // Both coordinates equal, exactly; the angle unit takes no part.
    bool Equals(const Point2D& other) const;
    std::int32_t GetHashCode() const;
    // "(X|Y)" in the invariant culture, e.g. "(1.5|-2)".
    std::string ToString() const;

    double Distance(const Point2D& p2) const override;
    int Dimension() const override { return 2; }
    std::vector<double> Coordinates() const override;
    void SetCoordinates(const std::vector<double>& value) override;
    bool IsInRangeOf(const Point2D& point2, double accuracy,
                     PointInRangeMatchOptions rangeType) const override;
    Vector ToVector() const override;

private:
    double _x = 0.0;
    double _y = 0.0;
    AngleUnits _angleUnit = AngleUnits::Radian;
};

// The vector must have 2 components (else ArgumentDifferentException "ArgDiff_Dimension").
Point2D operator+(const Point2D& point, const Vector& vector);
Point2D operator-(const Point2D& point, const Vector& vector);
// The vector from point1 to point2 (point2 minus point1, component by component).
Vector operator-(const Point2D& point1, const Point2D& point2);
bool operator==(const Point2D& point1, const Point2D& point2);
bool operator!=(const Point2D& point1, const Point2D& point2);

}  // namespace Thistle::Numerics
