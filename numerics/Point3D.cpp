/*
 * Keeps a point in space as X, Y, Z and an angle unit, and derives the spherical and cylindrical
 * coordinates on each read. A spherical setter collects the two values it keeps and hands all
 * three to SetSpherical, which rewrites X, Y and Z. The cylindrical setters go through
 * SetCylindrical, which rewrites X and Y alone. Both systems take their azimuth from
 * Point2D::Azimuth, so they agree on its range and on 0 for points on the Z axis.
 */
#include "numerics/Point3D.h"

#include "base/ArgumentOutOfRangeException.h"
#include "base/Culture.h"
#include "base/NumberText.h"
#include "numerics/ArgumentDifferentException.h"
#include "numerics/Calculator.h"
#include "numerics/Extensions_.h"
#include "numerics/Point2D.h"
#include "numerics/Resources/ResourceManager.h"

namespace Thistle::Numerics {

using Resources::ResourceManager;

namespace {

// The same guard as in the plane type, but for 3 components; each file has its own copy in an
// unnamed namespace, so the two don't clash.
void CheckVector(const Vector& vector) {
    if (vector.Dimension() != 3) {
        throw ArgumentDifferentException(ResourceManager::GetMessage("ArgDiff_Dimension", "point", "vector"),
                                         "vector", "point", vector.Dimension(), 3);
    }
}

}  // namespace

Point3D::Point3D(double x, double y, double z) : _x(x), _y(y), _z(z) {}

double Point3D::PolarRadius() const {
    return Calculator::Sqrt(_x * _x + _y * _y + _z * _z);
}

double Point3D::PolarAngleTheta() const {
    // Z over the radius is the cosine of the angle from +Z: (0, 0, 5) gives acos(1) = 0, and (3,
    // 0, 0) gives acos(0), a quarter turn.
    return Calculator::Acos(_z / PolarRadius(), _angleUnit);
}

double Point3D::PolarAnglePhi() const {
    return Point2D::Azimuth(_x, _y, _angleUnit);
}

void Point3D::SetSpherical(double r, double theta, double phi) {
    // r * sinTheta is the distance from the Z axis, which phi then splits into X and Y. The three
    // inputs are plain values, so overwriting the fields can't disturb them midway.
    const double sinTheta = Calculator::Sin(theta, _angleUnit);
    _x = r * sinTheta * Calculator::Cos(phi, _angleUnit);
    _y = r * sinTheta * Calculator::Sin(phi, _angleUnit);
    _z = r * Calculator::Cos(theta, _angleUnit);
}

void Point3D::SetPolarRadius(double value) {
    // Both angles are computed as arguments, before SetSpherical changes the coordinates they come
    // from.
    SetSpherical(value, PolarAngleTheta(), PolarAnglePhi());
}
void Point3D::SetPolarAngleTheta(double value) {
    // On the Z axis phi reads as 0, so turning (0, 0, 2) to a quarter turn tilts it towards +X, to
    // about (2, 0, 0).
    SetSpherical(PolarRadius(), value, PolarAnglePhi());
}
void Point3D::SetPolarAnglePhi(double value) {
    SetSpherical(PolarRadius(), PolarAngleTheta(), value);
}

double Point3D::CylindricalRadius() const {
    // Leaves Z out, unlike PolarRadius: (3, 4, 12) has cylindrical radius 5 and polar radius 13.
    return Calculator::Sqrt(_x * _x + _y * _y);
}

double Point3D::CylindricalAnglePhi() const {
    return Point2D::Azimuth(_x, _y, _angleUnit);
}

void Point3D::SetCylindrical(double rho, double phi) {
    _x = rho * Calculator::Cos(phi, _angleUnit);
    _y = rho * Calculator::Sin(phi, _angleUnit);
}

void Point3D::SetCylindricalRadius(double value) {
    // The azimuth is taken before X and Y change. Setting radius 10 on (3, 4, 12) gives about (6,
    // 8, 12).
    SetCylindrical(value, CylindricalAnglePhi());
}
void Point3D::SetCylindricalAnglePhi(double value) {
    SetCylindrical(CylindricalRadius(), value);
}

Point3D Point3D::Add(const Point3D& point, const Vector& vector) {
    return point + vector;
}
Point3D Point3D::Subtract(const Point3D& point, const Vector& vector) {
    return point - vector;
}
Vector Point3D::Subtract(const Point3D& point1, const Point3D& point2) {
    return point1 - point2;
}

bool Point3D::Equals(const Point3D& other) const {
    return _x == other._x && _y == other._y && _z == other._z;
}

std::int32_t Point3D::GetHashCode() const {
    // Reordering the coordinates doesn't change the XOR, so such points collide and Equals has to
    // tell them apart.
    return Extensions_::HashOfDouble(_x) ^ Extensions_::HashOfDouble(_y) ^ Extensions_::HashOfDouble(_z);
}

std::string Point3D::ToString() const {
    const Base::Culture& invariant = Base::Culture::Invariant();
    std::string text = "(";
    text += Base::NumberText::FormatDouble(_x, invariant);
    text += '|';
    text += Base::NumberText::FormatDouble(_y, invariant);
    text += '|';
    text += Base::NumberText::FormatDouble(_z, invariant);
    text += ')';
    return text;
}

double Point3D::Distance(const Point3D& p2) const {
    const double dx = _x - p2._x;
    const double dy = _y - p2._y;
    const double dz = _z - p2._z;
    return Calculator::Sqrt(dx * dx + dy * dy + dz * dz);
}

std::vector<double> Point3D::Coordinates() const {
    return {_x, _y, _z};
}

void Point3D::SetCoordinates(const std::vector<double>& value) {
    // A wrong size throws before the first write, so the point is never left half updated.
    if (value.size() != 3) {
        throw Base::ArgumentOutOfRangeException(
            ResourceManager::GetMessage("ArgOutRang_ArraySize", "value", "3"), "value");
    }
    _x = value[0];
    _y = value[1];
    _z = value[2];
}

bool Point3D::IsInRangeOf(const Point3D& point2, double accuracy, PointInRangeMatchOptions rangeType) const {
    // With accuracy 1, an offset of (1, 1, 1) is a corner of the cube and counts as in range,
    // while its distance of about 1.73 is outside the sphere.
    switch (rangeType) {
        case PointInRangeMatchOptions::Circle:
            return Distance(point2) <= accuracy;
        case PointInRangeMatchOptions::Sqare:
            return point2._x >= _x - accuracy && point2._x <= _x + accuracy && point2._y >= _y - accuracy &&
                   point2._y <= _y + accuracy && point2._z >= _z - accuracy && point2._z <= _z + accuracy;
    }
    // Reached for a value that matches neither enumerator, which a cast from an integer can
    // produce.
    throw Base::ArgumentOutOfRangeException(ResourceManager::GetMessage("ArgOutRang_WrongEnumValue"),
                                            "rangeType");
}

Vector Point3D::ToVector() const {
    return Vector(Coordinates());
}

Point3D operator+(const Point3D& point, const Vector& vector) {
    CheckVector(vector);
    return Point3D(point.X() + vector[0], point.Y() + vector[1], point.Z() + vector[2]);
}

Point3D operator-(const Point3D& point, const Vector& vector) {
    CheckVector(vector);
    return Point3D(point.X() - vector[0], point.Y() - vector[1], point.Z() - vector[2]);
}

Vector operator-(const Point3D& point1, const Point3D& point2) {
    // From (1, 2, 3) to (4, 6, 8) this gives (3, 4, 5).
    return Vector({point2.X() - point1.X(), point2.Y() - point1.Y(), point2.Z() - point1.Z()});
}

bool operator==(const Point3D& point1, const Point3D& point2) {
    return point1.Equals(point2);
}
bool operator!=(const Point3D& point1, const Point3D& point2) {
    return !point1.Equals(point2);
}

}  // namespace Thistle::Numerics
