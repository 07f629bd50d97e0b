// 2D polygons: inside, outside and on the border, perimeter, text, flips and corner-order equality.

#include "numerics/Polygon2D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "ExpectError.h"
#include "base/ArgumentException.h"
#include "base/ArgumentOutOfRangeException.h"

using NumericsTesting::Fails;
using Thistle::Numerics::Point2D;
using Thistle::Numerics::Polygon2D;
using Mode = Thistle::Numerics::Polygon2D::TouchTestMode;

namespace {

class SquareTest : public ::testing::Test {
protected:
    const Polygon2D square{{Point2D(0, 0), Point2D(2, 0), Point2D(2, 2), Point2D(0, 2)}};
};

TEST_F(SquareTest, InsideOutsideAndOnTheBorder) {
    struct Case {
        Point2D p;
        bool affected;
        bool withBorder;
        bool withoutBorder;
    };
    const Case cases[] = {
        {Point2D(1, 1), false, true, true},
        {Point2D(0, 0), true, true, false},  // a corner
        {Point2D(2, 2), true, true, false},
        {Point2D(1, 0), true, true, false},  // edges parallel to the axes are found
        {Point2D(2, 1), true, true, false},
        {Point2D(0, 1.5), true, true, false},
        {Point2D(1, 2), true, true, false},
        {Point2D(3, 1), false, false, false},
        {Point2D(1, -0.5), false, false, false},
        {Point2D(-1, -1), false, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(square.IsPointAffected(c.p), c.affected) << c.p.ToString();
        EXPECT_EQ(square.IsPointInPolygon(c.p, Mode::IncludeBorder), c.withBorder) << c.p.ToString();
        EXPECT_EQ(square.IsPointInPolygon(c.p, Mode::WithoutBorder), c.withoutBorder) << c.p.ToString();
    }
    // Another mode leaves the border to the crossing test.
    EXPECT_TRUE(square.IsPointInPolygon(Point2D(1, 0), static_cast<Mode>(5)));
    EXPECT_FALSE(square.IsPointInPolygon(Point2D(2, 1), static_cast<Mode>(5)));
}

TEST_F(SquareTest, PerimeterTextAndFlips) {
    EXPECT_EQ(square.Perimeter(), 8);
    EXPECT_EQ(square.ToString(), "Points: 4");
    EXPECT_EQ(square.Count(), 4);

    Polygon2D flipped = square;
    flipped.FlipX();
    EXPECT_EQ(flipped.Points(),
              (std::vector<Point2D>{Point2D(0, 0), Point2D(-2, 0), Point2D(-2, 2), Point2D(0, 2)}));
    EXPECT_EQ(square.Points()[1], Point2D(2, 0));  // the copy got a list of its own
    flipped.FlipY();
    EXPECT_EQ(flipped.Points()[2], Point2D(-2, -2));
    flipped.FlipXY();
    EXPECT_EQ(flipped.Points()[2], Point2D(2, 2));
}

TEST_F(SquareTest, EqualityIgnoresTheOrderButNotTheCorners) {
    const Polygon2D turned{{Point2D(2, 2), Point2D(0, 0), Point2D(0, 2), Point2D(2, 0)}};
    EXPECT_TRUE(square == turned);
    EXPECT_EQ(square.GetHashCode(), turned.GetHashCode());

    const Polygon2D reversed{{Point2D(0, 0), Point2D(0, 2), Point2D(2, 2), Point2D(2, 0)}};
    EXPECT_TRUE(square == reversed);

    // Points with swapped coordinates hash alike, and a doubled corner cancels out of the hash; the
    // polygons still differ.
    const Polygon2D a{{Point2D(1, 2), Point2D(3, 4), Point2D(5, 6)}};
    const Polygon2D b{{Point2D(2, 1), Point2D(4, 3), Point2D(6, 5)}};
    EXPECT_EQ(a.GetHashCode(), b.GetHashCode());
    EXPECT_TRUE(a != b);
    const Polygon2D doubled{{Point2D(1, 2), Point2D(1, 2), Point2D(3, 4)}};
    EXPECT_EQ(doubled.GetHashCode(), Polygon2D({Point2D(3, 4)}).GetHashCode());
    EXPECT_TRUE(doubled != Polygon2D({Point2D(3, 4)}));
    EXPECT_TRUE(doubled != Polygon2D({Point2D(1, 2), Point2D(3, 4), Point2D(3, 4)}));
    EXPECT_TRUE(Polygon2D() == Polygon2D(std::vector<Point2D>{}));
    EXPECT_EQ(Polygon2D().GetHashCode(), 0);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Polygon2D withNaN{{Point2D(nan, 0), Point2D(1, 1), Point2D(2, 0)}};
    EXPECT_TRUE(withNaN != withNaN);
}

TEST(Polygon2DTest, RegularSquare) {
    const double h = 0.7071067690849304;  // sin 45 degrees at single precision
    const Polygon2D p(4, Point2D(0, 0), 1, 0);
    EXPECT_EQ(p.Points(),
              (std::vector<Point2D>{Point2D(h, -h), Point2D(h, h), Point2D(-h, h), Point2D(-h, -h)}));
    for (const Point2D& corner : p.Points())
        EXPECT_EQ(corner.AngleUnit(), Thistle::Numerics::AngleUnits::Radian);
    // A turn by a whole corner step gives the same corners in the same order.
    EXPECT_EQ(Polygon2D(4, Point2D(0, 0), 1, 90).Points(), p.Points());
    EXPECT_EQ(Polygon2D(4, Point2D(0, 0), 1, 270).Points(), p.Points());
}

TEST(Polygon2DTest, RegularPolygonsOnTheAxes) {
    // A triangle turned by 30 degrees: the corners at 90, 210 and 330 degrees (0 points to smaller Y).
    const Polygon2D triangle(3, Point2D(10, 20), 2, 30);
    const std::vector<Point2D> corners = triangle.Points();
    ASSERT_EQ(corners.size(), 3u);
    EXPECT_EQ(corners[0], Point2D(12, 20));
    EXPECT_EQ(corners[1].X(), 9);
    EXPECT_NEAR(corners[1].Y(), 20 + std::sqrt(3.0), 1e-6);
    EXPECT_EQ(corners[2].X(), 9);
    EXPECT_NEAR(corners[2].Y(), 20 - std::sqrt(3.0), 1e-6);

    // Six corners at 30 + 60 i: 90 and 270 fall on the axes exactly.
    const std::vector<Point2D> hexagon = Polygon2D(6, Point2D(0, 0), 4, 0).Points();
    EXPECT_EQ(hexagon[1], Point2D(4, 0));
    EXPECT_EQ(hexagon[4], Point2D(-4, 0));

    // Four corners turned by 45: 90, 180, 270 and 360 - 360 = 0.
    const std::vector<Point2D> diamond = Polygon2D(4, Point2D(1, 1), 3, 45).Points();
    EXPECT_EQ(diamond, (std::vector<Point2D>{Point2D(4, 1), Point2D(1, 4), Point2D(-2, 1), Point2D(1, -2)}));

    // More corners than degrees: the step is 0 and there is nothing to reduce.
    const Polygon2D many(400, Point2D(0, 0), 1, 359.5);
    EXPECT_EQ(many.Count(), 400);
    EXPECT_NEAR(many.Perimeter(), 2 * 3.141592653589793, 1e-3);
}

TEST(Polygon2DTest, RegularPolygonArguments) {
    EXPECT_TRUE(Fails<Base::ArgumentOutOfRangeException>([] { Polygon2D(2, Point2D(0, 0), 1, 0); },
                                                         "ArgOutRang_ParamMustGreaterEqual", {"count", "3"},
                                                         "count"));
    for (double degree : {-1.0, 360.0, 1000.0, std::numeric_limits<double>::quiet_NaN()}) {
        EXPECT_TRUE(Fails<Base::ArgumentOutOfRangeException>([&] { Polygon2D(5, Point2D(0, 0), 1, degree); },
                                                             "ArgOutRang_ParamMustInRangeWithoutRight",
                                                             {"degree", "0", "360"}, "degree"))
            << degree;
    }
    for (double size : {0.5, 0.0, -3.0, std::numeric_limits<double>::quiet_NaN()}) {
        EXPECT_TRUE(Fails<Base::ArgumentOutOfRangeException>([&] { Polygon2D(5, Point2D(0, 0), size, 0); },
                                                             "ArgOutRang_ParamMustGreaterEqual",
                                                             {"size", "1"}, "size"))
            << size;
    }
    // The count is tested first.
    EXPECT_TRUE(Fails<Base::ArgumentOutOfRangeException>([] { Polygon2D(1, Point2D(0, 0), 0, -5); },
                                                         "ArgOutRang_ParamMustGreaterEqual", {"count", "3"},
                                                         "count"));
}

TEST(Polygon2DTest, DegenerateShapes) {
    const Polygon2D empty;
    EXPECT_FALSE(empty.IsPointInPolygon(Point2D(0, 0), Mode::IncludeBorder));
    EXPECT_FALSE(empty.IsPointAffected(Point2D(0, 0)));
    EXPECT_EQ(empty.Perimeter(), 0);
    EXPECT_EQ(empty.ToString(), "Points: 0");

    // Two equal consecutive corners make an edge without direction.
    const Polygon2D repeated{{Point2D(0, 0), Point2D(0, 0), Point2D(2, 0), Point2D(1, 2)}};
    EXPECT_TRUE(repeated.IsPointAffected(Point2D(2, 0)));  // a corner is found before any edge is tried
    EXPECT_TRUE(Fails<Base::ArgumentException>([&] { (void)repeated.IsPointAffected(Point2D(1, 1)); },
                                               "Arg_XCantEqualWithY", {"p1", "p2"}, "p2"));
    EXPECT_TRUE(Fails<Base::ArgumentException>(
        [&] { (void)repeated.IsPointInPolygon(Point2D(1, 1), Mode::WithoutBorder); }, "Arg_XCantEqualWithY",
        {"p1", "p2"}, "p2"));
}

TEST(Polygon2DTest, ConcaveShape) {
    // A "U": the notch between x = 1 and x = 2 above y = 1 is outside.
    const Polygon2D u{{Point2D(0, 0), Point2D(3, 0), Point2D(3, 3), Point2D(2, 3), Point2D(2, 1),
                       Point2D(1, 1), Point2D(1, 3), Point2D(0, 3)}};
    EXPECT_TRUE(u.IsPointInPolygon(Point2D(0.5, 2), Mode::WithoutBorder));
    EXPECT_TRUE(u.IsPointInPolygon(Point2D(2.5, 2), Mode::WithoutBorder));
    EXPECT_FALSE(u.IsPointInPolygon(Point2D(1.5, 2), Mode::IncludeBorder));
    EXPECT_TRUE(u.IsPointInPolygon(Point2D(1.5, 1), Mode::IncludeBorder));
    EXPECT_FALSE(u.IsPointInPolygon(Point2D(1.5, 1), Mode::WithoutBorder));
    EXPECT_EQ(u.Perimeter(), 16);
}

}  // namespace
