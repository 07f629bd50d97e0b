// 2D points: polar coordinates, arithmetic with vectors, wrong dimensions and range tests.

#include "numerics/Point2D.h"

#include <gtest/gtest.h>

#include <any>
#include <cmath>
#include <numbers>
#include <vector>

#include "ExpectError.h"
#include "base/ArgumentException.h"
#include "base/ArgumentOutOfRangeException.h"
#include "base/CultureScope.h"
#include "numerics/ArgumentDifferentException.h"
#include "numerics/Point3D.h"

using NumericsTesting::Fails;
using Thistle::Numerics::AngleUnits;
using Thistle::Numerics::ArgumentDifferentException;
using Thistle::Numerics::Point2D;
using Thistle::Numerics::Point3D;
using Thistle::Numerics::PointInRangeMatchOptions;
using Thistle::Numerics::Vector;

namespace {

// Points are built from Cartesian coordinates and checked through their polar view, their
// arithmetic with vectors, and their range and line tests. The angle unit affects only how the
// polar angle is read and written; equality, hash and text depend on the coordinates alone.
// Expected values that pass through trigonometry are compared with a tolerance, and most others
// exactly.
constexpr double kPi = std::numbers::pi;

// The constructor takes no unit, so it is set afterwards; this leaves x and y as they are.
Point2D In(double x, double y, AngleUnits unit) {
    Point2D p(x, y);
    p.SetAngleUnit(unit);
    return p;
}

TEST(Point2DTest, PolarAngleCoversTheFullTurn) {
    struct Case {
        Point2D p;
        double expected;
    };
    // Angles run from 0 up to, but not including, a full turn. Below the x axis atan2 would give a
    // negative angle, so a turn has to be added: (1, -1) is -pi/4 and becomes 7 pi/4. The origin,
    // which has no direction, yields 0. A full turn is 360 in degrees and 400 in gradians.
    const Case cases[] = {
        {Point2D(1, 0), 0},
        {Point2D(0, 0), 0},
        {Point2D(0, 3), kPi / 2},
        {Point2D(-1, 0), kPi},
        {Point2D(-1, -1), kPi + kPi / 4},
        {Point2D(0, -2), 3 * kPi / 2},
        {Point2D(1, -1), 7 * kPi / 4},
        {In(1, 1, AngleUnits::Degree), 45},
        {In(-1, 0, AngleUnits::Degree), 180},
        {In(0, 1, AngleUnits::Gradian), 100},
        {In(0, -1, AngleUnits::Gradian), 300},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(c.p.PolarAnglePhi(), c.expected, 1e-12) << c.p.ToString();
    // These two are compared without tolerance: the conversion must not add a rounding error here.
    EXPECT_EQ(Point2D(-1, 0).PolarAnglePhi(), kPi);
    EXPECT_EQ(In(1, 1, AngleUnits::Degree).PolarAnglePhi(), 45);
}

TEST(Point2DTest, WritingOnePolarCoordinateKeepsTheOther) {
    Point2D p(3, 4);
    EXPECT_EQ(p.PolarRadius(), 5);
    // The radius goes from 5 to 10, so both coordinates double and the direction stays.
    p.SetPolarRadius(10);
    EXPECT_NEAR(p.X(), 6, 1e-12);
    EXPECT_NEAR(p.Y(), 8, 1e-12);

    Point2D q(3, 4);
    q.SetPolarAnglePhi(kPi / 2);
    // The cosine of the double nearest to pi/2 is not exactly zero, hence the tolerance.
    EXPECT_NEAR(q.X(), 0, 1e-12);
    EXPECT_NEAR(q.Y(), 5, 1e-12);

    Point2D d = In(3, 4, AngleUnits::Degree);
    // The angle is read in the point's own unit: 180 degrees at radius 5 gives (-5, 0).
    d.SetPolarAnglePhi(180);
    EXPECT_NEAR(d.X(), -5, 1e-12);
    EXPECT_NEAR(d.Y(), 0, 1e-12);
}

TEST(Point2DTest, ArithmeticWithVectors) {
    const Vector v = Point2D(1, 2) - Point2D(4, 6);  // from the first point to the second
    EXPECT_EQ(v, Vector({3, 4}));
    const Point2D moved = In(1, 2, AngleUnits::Degree) + Vector({0.5, -1});
    EXPECT_EQ(moved, Point2D(1.5, 1));
    // The sum does not inherit the degree setting of its left operand. Equality ignores the unit,
    // so it needs a check of its own.
    EXPECT_EQ(moved.AngleUnit(), AngleUnits::Radian);
    EXPECT_EQ(Point2D(1, 2) - Vector({0.5, -1}), Point2D(0.5, 3));

    // The space forms reachable from the plane type.
    EXPECT_EQ(Point2D::Add(Point3D(1, 2, 3), Vector({1, 1, 1})), Point3D(2, 3, 4));
    EXPECT_EQ(Point2D::Subtract(Point3D(1, 2, 3), Vector({1, 1, 1})), Point3D(0, 1, 2));
    // As in the plane, the difference runs from the first point to the second: 2 - 1, 2 - 2 and 2
    // - 3.
    EXPECT_EQ(Point2D::Subtract(Point3D(1, 2, 3), Point3D(2, 2, 2)), Vector({1, 0, -1}));
}

TEST(Point2DTest, VectorOfTheWrongDimensionIsRefused) {
    // The inserts name the point first, but the parameter name puts the vector first.
    EXPECT_TRUE(Fails<ArgumentDifferentException>(
        [] {
            (void)(Point2D(1, 2) + Vector({1, 2, 3}));
        },
        "ArgDiff_Dimension", {"point", "vector"}, "vector / point"));
    EXPECT_TRUE(Fails<ArgumentDifferentException>([] { (void)(Point2D(1, 2) - Vector({1})); },
                                                  "ArgDiff_Dimension", {"point", "vector"},
                                                  "vector / point"));
    // The carried values can be read only from the exception itself. That it is thrown at all is
    // asserted above.
    try {
        (void)(Point2D(1, 2) + Vector({1, 2, 3}));
    } catch (const ArgumentDifferentException& e) {
        EXPECT_EQ(std::any_cast<int>(e.Value1()), 3);  // the vector's dimension
        EXPECT_EQ(std::any_cast<int>(e.Value2()), 2);  // the point's
    }
}

TEST(Point2DTest, RangeTests) {
    const Point2D origin(0, 0);
    struct Case {
        Point2D other;
        double accuracy;
        bool square;
        bool circle;
    };
    // The square test compares each coordinate difference with the accuracy, the circle test the
    // distance. (1, 1) is therefore in the square but not in the circle, as its distance is about
    // 1.41.
    const Case cases[] = {
        {Point2D(1, 1), 1, true, false},     {Point2D(1, 0), 1, true, true},  // both ends belong to the range
        {Point2D(-0.5, 0.5), 1, true, true}, {Point2D(1.5, 0), 1, false, false},
        {Point2D(0, 0), 0, true, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(origin.IsInRangeOf(c.other, c.accuracy, PointInRangeMatchOptions::Sqare), c.square)
            << c.other.ToString();
        EXPECT_EQ(origin.IsInRangeOf(c.other, c.accuracy, PointInRangeMatchOptions::Circle), c.circle)
            << c.other.ToString();
    }
    // The cast produces a value that matches no range type, which must raise an error and not fall
    // back to one of the shapes.
    EXPECT_TRUE(Fails<Base::ArgumentOutOfRangeException>(
        [&] { (void)origin.IsInRangeOf(Point2D(1, 1), 1, static_cast<PointInRangeMatchOptions>(7)); },
        "ArgOutRang_WrongEnumValue", {}, "rangeType"));
    EXPECT_EQ(Point2D(1, 1).Distance(Point2D(4, 5)), 5);
}

TEST(Point2DTest, PointsOnLinesAndSegments) {
    struct Case {
        Point2D p;
        Point2D p1;
        Point2D p2;
        bool onLine;
        bool onSegment;
    };
    // A segment excludes its end points, while the line includes them. For points sharing an x, as
    // in the rows with x = 5, a slope would divide by zero. In the last rows the slope is -2: at x
    // = -1 the line has y = 3 + 2 * 2 = 7, which lies outside the segment.
    const Case cases[] = {
        {Point2D(1, 1), Point2D(0, 0), Point2D(2, 2), true, true},
        {Point2D(2, 2), Point2D(0, 0), Point2D(2, 2), true, false},  // an end point
        {Point2D(3, 3), Point2D(0, 0), Point2D(2, 2), true, false},
        {Point2D(1, 1.5), Point2D(0, 0), Point2D(2, 2), false, false},
        // Lines parallel to an axis.
        {Point2D(1, 0), Point2D(0, 0), Point2D(2, 0), true, true},
        {Point2D(3, 0), Point2D(0, 0), Point2D(2, 0), true, false},
        {Point2D(0, 0), Point2D(0, 0), Point2D(2, 0), true, false},
        {Point2D(1, 1), Point2D(0, 0), Point2D(2, 0), false, false},
        {Point2D(5, 1), Point2D(5, 4), Point2D(5, -2), true, true},
        {Point2D(5.5, 1), Point2D(5, 4), Point2D(5, -2), false, false},
        {Point2D(-1, 7), Point2D(1, 3), Point2D(2, 1), true, false},
        {Point2D(1.5, 2), Point2D(1, 3), Point2D(2, 1), true, true},
    };
    for (const Case& c : cases) {
        const std::string what = c.p.ToString() + " on " + c.p1.ToString() + "-" + c.p2.ToString();
        EXPECT_EQ(c.p.IsPointOnLine(c.p1, c.p2), c.onLine) << what;
        EXPECT_EQ(c.p.IsPointOnLineSegment(c.p1, c.p2), c.onSegment) << what;
    }
    // Two equal points determine no line, so the call is refused and p2 is reported.
    EXPECT_TRUE(Fails<Base::ArgumentException>(
        [] { (void)Point2D(0, 0).IsPointOnLine(Point2D(1, 1), Point2D(1, 1)); }, "Arg_XCantEqualWithY",
        {"p1", "p2"}, "p2"));
    EXPECT_TRUE(Fails<Base::ArgumentException>(
        [] { (void)Point2D(0, 0).IsPointOnLineSegment(Point2D(1, 1), Point2D(1, 1)); }, "Arg_XCantEqualWithY",
        {"p1", "p2"}, "p2"));
}

TEST(Point2DTest, EqualityHashAndText) {
    const Point2D radian(1.5, -2);
    const Point2D degree = In(1.5, -2, AngleUnits::Degree);
    EXPECT_TRUE(radian == degree);
    EXPECT_FALSE(radian != degree);
    // Equal points must have equal hashes, so the unit may not enter the hash either.
    EXPECT_EQ(radian.GetHashCode(), degree.GetHashCode());
    EXPECT_NE(radian, Point2D(1.5, 2));
    // 0.0 and -0.0 compare equal but differ in their sign bit, so a hash taken from the raw bits
    // would separate equal points.
    EXPECT_EQ(Point2D(0.0, 1).GetHashCode(), Point2D(-0.0, 1).GetHashCode());
    // The upper 32 bits of 1.0 and 2.0 are 0x3FF00000 and 0x40000000 and the lower ones are zero,
    // so the hash is the XOR of the two.
    EXPECT_EQ(Point2D(1, 2).GetHashCode(), 0x3FF00000 ^ 0x40000000);

    EXPECT_EQ(radian.ToString(), "(1.5|-2)");
    // Unlike number conversion, a point's text keeps the decimal point under a comma culture.
    Base::CultureScope comma(Base::Culture("de-DE", ",", "."));
    EXPECT_EQ(radian.ToString(), "(1.5|-2)");
}

TEST(Point2DTest, CoordinatesAsAnArray) {
    Point2D p(1, 2);
    EXPECT_EQ(p.Coordinates(), (std::vector<double>{1, 2}));
    EXPECT_EQ(p.Dimension(), 2);
    p.SetCoordinates({7, 8});
    EXPECT_EQ(p, Point2D(7, 8));
    EXPECT_EQ(p.ToVector(), Vector({7, 8}));
    // One array is too short and one too long; the size must be exactly 2.
    for (const std::vector<double>& wrong : {std::vector<double>{}, std::vector<double>{1, 2, 3}}) {
        EXPECT_TRUE(Fails<Base::ArgumentOutOfRangeException>(
            [&] { p.SetCoordinates(wrong); }, "ArgOutRang_ArraySize", {"value", "2"}, "value"));
    }
    // A refused array leaves the point as it was, so the size is checked before a coordinate is
    // written.
    EXPECT_EQ(p, Point2D(7, 8));
}

}  // namespace
