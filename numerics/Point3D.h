// A point in space with Cartesian, spherical and cylindrical coordinates. Angles are given and taken
// in the point's AngleUnit; every point an operation returns has Radian.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "numerics/AngleUnits.h"
#include "numerics/IPoint.h"
#include "numerics/Vector.h"

namespace Thistle::Numerics {

class Point3D : public IPoint<Point3D> {
public:
    Point3D() = default;
    Point3D(double x, double y, double z);

    double X() const { return _x; }
    void SetX(double value) { _x = value; }
    double Y() const { return _y; }
    void SetY(double value) { _y = value; }
    double Z() const { return _z; }
    void SetZ(double value) { _z = value; }
    AngleUnits AngleUnit() const { return _angleUnit; }
    void SetAngleUnit(AngleUnits value) { _angleUnit = value; }

    // Spherical coordinates: r = sqrt(X^2 + Y^2 + Z^2), theta the angle from +Z, phi the azimuth of
    // (X, Y). Writing one keeps the other two the point had before. The origin's theta is NaN (0/0).
    double PolarRadius() const;
    void SetPolarRadius(double value);
    double PolarAngleTheta() const;
    void SetPolarAngleTheta(double value);
    double PolarAnglePhi() const;
    void SetPolarAnglePhi(double value);

    // Cylindrical coordinates: rho = sqrt(X^2 + Y^2) and the azimuth phi; the height is Z, which
    // writing them never changes.
    double CylindricalRadius() const;
    void SetCylindricalRadius(double value);
    double CylindricalAnglePhi() const;
    void SetCylindricalAnglePhi(double value);

    static Point3D Add(const Point3D& point, const Vector& vector);
    static Point3D Subtract(const Point3D& point, const Vector& vector);
    static Vector Subtract(const Point3D& point1, const Point3D& point2);

    // All three coordinates equal, exactly; the angle unit takes no part.
    bool Equals(const Point3D& other) const;
    std::int32_t GetHashCode() const;
    // "(X|Y|Z)" in the invariant culture.
    std::string ToString() const;

    double Distance(const Point3D& p2) const override;
    int Dimension() const override { return 3; }
    std::vector<double> Coordinates() const override;
    void SetCoordinates(const std::vector<double>& value) override;
    bool IsInRangeOf(const Point3D& point2, double accuracy,
                     PointInRangeMatchOptions rangeType) const override;
    Vector ToVector() const override;

private:
    void SetSpherical(double r, double theta, double phi);
    void SetCylindrical(double rho, double phi);

    double _x = 0.0;
    double _y = 0.0;
    double _z = 0.0;
    AngleUnits _angleUnit = AngleUnits::Radian;
};

// The vector must have 3 components (else ArgumentDifferentException "ArgDiff_Dimension").
Point3D operator+(const Point3D& point, const Vector& vector);
Point3D operator-(const Point3D& point, const Vector& vector);
// The vector from point1 to point2 (point2 minus point1, component by component).
Vector operator-(const Point3D& point1, const Point3D& point2);
bool operator==(const Point3D& point1, const Point3D& point2);
bool operator!=(const Point3D& point1, const Point3D& point2);

}  // namespace Thistle::Numerics
