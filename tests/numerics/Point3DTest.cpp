// 3D points: spherical and cylindrical coordinates, arithmetic with vectors, ranges, equality and text.

#include "numerics/Point3D.h"

#include <gtest/gtest.h>

#include <any>
#include <cmath>
#include <numbers>
#include <vector>

#include "ExpectError.h"
#include "base/ArgumentOutOfRangeException.h"
#include "numerics/ArgumentDifferentException.h"

using NumericsTesting::Fails;
using Thistle::Numerics::AngleUnits;
using Thistle::Numerics::ArgumentDifferentException;
using Thistle::Numerics::Point3D;
using Thistle::Numerics::PointInRangeMatchOptions;
using Thistle::Numerics::Vector;

namespace {

// Checks 3D points against coordinates worked out by hand: reading and writing spherical and
// cylindrical values, offsets by vectors, range tests, equality and array access. Results that
// pass through trigonometry are mostly compared within a small tolerance, while plain arithmetic
// is compared exactly. Angles are read and written in the unit set on the point itself, so a test
// that works in degrees sets the unit first.
constexpr double kPi = std::numbers::pi;

void ExpectNear(const Point3D& actual, const Point3D& expected) {
    EXPECT_NEAR(actual.X(), expected.X(), 1e-12) << actual.ToString();
    EXPECT_NEAR(actual.Y(), expected.Y(), 1e-12) << actual.ToString();
    EXPECT_NEAR(actual.Z(), expected.Z(), 1e-12) << actual.ToString();
}

TEST(Point3DTest, SphericalCoordinates) {
    const Point3D up(0, 0, 5);
    EXPECT_EQ(up.PolarRadius(), 5);
    EXPECT_EQ(up.PolarAngleTheta(), 0);
    EXPECT_EQ(up.PolarAnglePhi(), 0);
    EXPECT_NEAR(Point3D(0, 0, -2).PolarAngleTheta(), kPi, 1e-15);
    EXPECT_NEAR(Point3D(1, 1, 0).PolarAngleTheta(), kPi / 2, 1e-15);
    // Phi runs on through the full turn instead of going negative: the direction of -Y is 3 pi /
    // 2, where atan2 alone would give -pi / 2.
    EXPECT_NEAR(Point3D(0, -1, 0).PolarAnglePhi(), 3 * kPi / 2, 1e-15);
    // The origin has no direction: 0 / 0.
    EXPECT_TRUE(std::isnan(Point3D(0, 0, 0).PolarAngleTheta()));

    Point3D degrees(1, 1, 0);
    degrees.SetAngleUnit(AngleUnits::Degree);
    EXPECT_NEAR(degrees.PolarAngleTheta(), 90, 1e-12);
    EXPECT_NEAR(degrees.PolarAnglePhi(), 45, 1e-12);
}

TEST(Point3DTest, WritingOneSphericalCoordinateKeepsTheOthers) {
    Point3D p(1, 2, 2);  // r = 3
    // The point is scaled along its own direction: 6 / 3 = 2 doubles (1, 2, 2) to (2, 4, 4).
    p.SetPolarRadius(6);
    ExpectNear(p, Point3D(2, 4, 4));

    Point3D q(0, 3, 0);
    // Theta is measured from the positive Z axis, so 0 turns the point onto that axis while its
    // radius of 3 stays.
    q.SetPolarAngleTheta(0);
    ExpectNear(q, Point3D(0, 0, 3));

    Point3D s(2, 0, 1);
    s.SetAngleUnit(AngleUnits::Degree);
    s.SetPolarAnglePhi(90);
    ExpectNear(s, Point3D(0, 2, 1));
}

TEST(Point3DTest, CylindricalCoordinatesNeverChangeTheHeight) {
    Point3D p(3, 4, 7);
    EXPECT_EQ(p.CylindricalRadius(), 5);
    EXPECT_NEAR(p.CylindricalAnglePhi(), std::atan(4.0 / 3.0), 1e-15);
    p.SetCylindricalRadius(10);
    ExpectNear(p, Point3D(6, 8, 7));
    // Compared exactly, because ExpectNear would let the height drift by up to 1e-12.
    EXPECT_EQ(p.Z(), 7);
    p.SetCylindricalAnglePhi(kPi);
    ExpectNear(p, Point3D(-10, 0, 7));
    EXPECT_EQ(p.Z(), 7);
}

TEST(Point3DTest, ArithmeticWithVectors) {
    // The difference of two points is the vector from the left one to the right one: 4 - 1, 6 - 2
    // and 3 - 3 give (3, 4, 0).
    EXPECT_EQ(Point3D(1, 2, 3) - Point3D(4, 6, 3), Vector({3, 4, 0}));
    EXPECT_EQ(Point3D(1, 2, 3) + Vector({1, 0, -1}), Point3D(2, 2, 2));
    EXPECT_EQ(Point3D::Add(Point3D(1, 2, 3), Vector({1, 0, -1})), Point3D(2, 2, 2));
    EXPECT_EQ(Point3D::Subtract(Point3D(1, 2, 3), Vector({1, 0, -1})), Point3D(0, 2, 4));
    EXPECT_EQ(Point3D::Subtract(Point3D(1, 2, 3), Point3D(0, 0, 0)), Vector({-1, -2, -3}));
    EXPECT_TRUE(Fails<ArgumentDifferentException>(
        [] {
            (void)(Point3D(1, 2, 3) + Vector({1, 2}));
        },
        "ArgDiff_Dimension", {"point", "vector"}, "vector / point"));
    try {
        (void)(Point3D(1, 2, 3) - Vector({1, 2}));
    } catch (const ArgumentDifferentException& e) {
        // Value1 holds the size of the vector and Value2 that of the point. The any_cast throws
        // unless the stored type is exactly int.
        EXPECT_EQ(std::any_cast<int>(e.Value1()), 2);
        EXPECT_EQ(std::any_cast<int>(e.Value2()), 3);
    }
}

TEST(Point3DTest, RangesEqualityAndText) {
    const Point3D o(0, 0, 0);
    // Sqare limits each axis on its own and includes the limit, so (1, 1, 1) passes with 1. Circle
    // limits the distance, here about 1.73.
    EXPECT_TRUE(o.IsInRangeOf(Point3D(1, 1, 1), 1, PointInRangeMatchOptions::Sqare));
    EXPECT_FALSE(o.IsInRangeOf(Point3D(1, 1, 1), 1, PointInRangeMatchOptions::Circle));
    EXPECT_FALSE(o.IsInRangeOf(Point3D(0, 0, 1.5), 1, PointInRangeMatchOptions::Sqare));
    EXPECT_TRUE(o.IsInRangeOf(Point3D(0, 0.6, 0.8), 1, PointInRangeMatchOptions::Circle));
    EXPECT_TRUE(Fails<Base::ArgumentOutOfRangeException>(
        [&] { (void)o.IsInRangeOf(o, 1, static_cast<PointInRangeMatchOptions>(-1)); },
        "ArgOutRang_WrongEnumValue", {}, "rangeType"));
    EXPECT_EQ(Point3D(1, 2, 2).Distance(o), 3);

    Point3D degree(1, 2.5, -3);
    degree.SetAngleUnit(AngleUnits::Degree);
    // The angle unit takes no part in equality or in the hash.
    EXPECT_EQ(degree, Point3D(1, 2.5, -3));
    EXPECT_EQ(degree.GetHashCode(), Point3D(1, 2.5, -3).GetHashCode());
    EXPECT_NE(degree, Point3D(1, 2.5, 3));
    EXPECT_EQ(degree.ToString(), "(1|2.5|-3)");
}

TEST(Point3DTest, CoordinatesAsAnArray) {
    Point3D p;
    p.SetCoordinates({1, 2, 3});
    EXPECT_EQ(p.Coordinates(), (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(p.ToVector(), Vector({1, 2, 3}));
    EXPECT_EQ(p.Dimension(), 3);
    EXPECT_TRUE(Fails<Base::ArgumentOutOfRangeException>(
        [&] {
            p.SetCoordinates({1, 2});
        },
        "ArgOutRang_ArraySize", {"value", "3"}, "value"));
    // The rejected array of two values left the earlier coordinates in place.
    EXPECT_EQ(p, Point3D(1, 2, 3));
}

}  // namespace
