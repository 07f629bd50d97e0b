// Triangles: measures in every unit, corner changes and their listeners, refused corners, space and
// degenerate ones.

#include "numerics/Triangle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "ExpectError.h"
#include "base/ArgumentException.h"
#include "numerics/Point2D.h"
#include "numerics/Point3D.h"

using NumericsTesting::Fails;
using Thistle::Numerics::AngleUnits;
using Thistle::Numerics::Point2D;
using Thistle::Numerics::Point3D;
using Thistle::Numerics::Triangle;

namespace {

// Angles are in radians until a test sets another unit, so the expected values of a fresh triangle
// are written as fractions of this constant.
constexpr double kPi = std::numbers::pi;

// The order counts: the notification test compares its log with this list element by element,
// after the name of the moved corner. These are the names as notified, which can differ from the
// method names: "RadiusOfInnerCircle" here, RadiusOfInCircle() on the triangle. The medians and
// the centroid are not in the list, so a notification for them would make that test fail.
const std::vector<std::string> kDependent = {"HeightA",
                                             "HeightB",
                                             "HeightC",
                                             "AngleA",
                                             "AngleB",
                                             "AngleC",
                                             "SideA",
                                             "SideB",
                                             "SideC",
                                             "Perimeter",
                                             "Area",
                                             "IsRightTriangle",
                                             "IsEquilateralTriangle",
                                             "IsIsosceles",
                                             "RadiusOfInnerCircle",
                                             "RadiusOfOuterCircle",
                                             "CenterOfInnerCircle",
                                             "CenterOfOuterCircle"};

// The 3-4-5 triangle with the right angle at A, and a log of what it notifies.
class RightTriangleTest : public ::testing::Test {
protected:
    // The listener is added in the constructor body, when triangle and notified both exist. It
    // captures this, so it writes into the log of the fixture object that the running test uses.
    RightTriangleTest() {
        triangle.AddPropertyChanged([this](Triangle<Point2D>& sender, const std::string& name) {
            // Compares addresses, not values: the sender must be this very triangle, not an equal
            // copy.
            EXPECT_EQ(&sender, &triangle);
            notified.push_back(name);
        });
    }

    // Side A lies opposite corner A, and so on: B to C is 5, A to C is 4, A to B is 3. The right
    // angle at A therefore faces the longest side.
    Triangle<Point2D> triangle{Point2D(0, 0), Point2D(3, 0), Point2D(0, 4)};
    std::vector<std::string> notified;
};

TEST_F(RightTriangleTest, Measures) {
    struct Case {
        const char* name;
        double value;
        double expected;
    };
    // The expected values follow from the sides. HeightA is 2 * 6 / 5 = 2.4, and the in-circle
    // radius is the area over half the perimeter, 6 / 6 = 1. MedianB runs from (3, 0) to (0, 2),
    // the middle of side B, so its length is sqrt(9 + 4) = sqrt(52) / 2. MedianC runs from (0, 4)
    // to (1.5, 0): sqrt(2.25 + 16) = sqrt(73) / 2.
    const Case cases[] = {
        {"SideA", triangle.SideA(), 5},
        {"SideB", triangle.SideB(), 4},
        {"SideC", triangle.SideC(), 3},
        {"Perimeter", triangle.Perimeter(), 12},
        {"Area", triangle.Area(), 6},
        {"AngleA", triangle.AngleA(), kPi / 2},
        {"AngleB", triangle.AngleB(), std::acos(0.6)},
        {"AngleC", triangle.AngleC(), std::acos(0.8)},
        {"HeightA", triangle.HeightA(), 2.4},
        {"HeightB", triangle.HeightB(), 3},
        {"HeightC", triangle.HeightC(), 4},
        {"MedianA", triangle.MedianA(), 2.5},
        {"MedianB", triangle.MedianB(), std::sqrt(52.0) / 2},
        {"MedianC", triangle.MedianC(), std::sqrt(73.0) / 2},
        {"RadiusOfInCircle", triangle.RadiusOfInCircle(), 1},
        {"RadiusOfCircumscribedCircle", triangle.RadiusOfCircumscribedCircle(), 2.5},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(c.value, c.expected, 1e-12) << c.name;
    EXPECT_EQ(triangle.CenterOfInCircle(), Point2D(1, 1));
    EXPECT_EQ(triangle.CenterOfCircumscribedCircle(), Point2D(1.5, 2));
    // The mean of the Y values, 4 / 3, has no exact double and needs a tolerance; the mean of the
    // X values, 3 / 3, is exactly 1 and is compared as such.
    EXPECT_NEAR(triangle.Centroid().Y(), 4.0 / 3.0, 1e-15);
    EXPECT_EQ(triangle.Centroid().X(), 1);
    EXPECT_EQ(triangle.Centroid().AngleUnit(), AngleUnits::Radian);
    EXPECT_EQ(triangle.Dimension(), 2);
    EXPECT_FALSE(triangle.IsIsosceles());
    EXPECT_FALSE(triangle.IsEquilateralTriangle());
    EXPECT_EQ(triangle.Points(), (std::vector<Point2D>{Point2D(0, 0), Point2D(3, 0), Point2D(0, 4)}));
}

TEST_F(RightTriangleTest, RightInEveryUnit) {
    EXPECT_TRUE(triangle.IsRightTriangle());
    triangle.SetAngleUnit(AngleUnits::Degree);
    EXPECT_NEAR(triangle.AngleA(), 90, 1e-12);
    EXPECT_TRUE(triangle.IsRightTriangle());
    // A length must not depend on the angle unit. Any formula that takes the sine of a stored
    // angle has to convert it to radians first, or this value would change with the unit.
    EXPECT_NEAR(triangle.RadiusOfCircumscribedCircle(), 2.5, 1e-12);
    triangle.SetAngleUnit(AngleUnits::Gradian);
    EXPECT_NEAR(triangle.AngleA(), 100, 1e-12);
    EXPECT_TRUE(triangle.IsRightTriangle());
    // Still in gradians. With C at (1, 4) the squared sides are 20, 17 and 9, and no two of them
    // add up to the third, so no corner is right.
    triangle.SetPointC(Point2D(1, 4));
    EXPECT_FALSE(triangle.IsRightTriangle());
}

TEST_F(RightTriangleTest, MovingACornerNotifiesItAndEveryMeasure) {
    triangle.SetPointB(Point2D(6, 0));
    // A corner is announced under its name with a leading underscore, before the dependent
    // measures.
    std::vector<std::string> expected = {"_PointB"};
    expected.insert(expected.end(), kDependent.begin(), kDependent.end());
    EXPECT_EQ(notified, expected);
    EXPECT_EQ(triangle.PointB(), Point2D(6, 0));

    notified.clear();
    triangle.SetPointA(Point2D(0, 0));  // its own value: nothing happens
    EXPECT_TRUE(notified.empty());
    triangle.SetPointC(Point2D(0, 5));
    ASSERT_FALSE(notified.empty());
    EXPECT_EQ(notified.front(), "_PointC");
}

TEST_F(RightTriangleTest, ACornerEqualToAnotherIsRefusedAndChangesNothing) {
    // The setter is held as a member pointer, so the same check runs for the three corners.
    struct Case {
        void (Triangle<Point2D>::*set)(const Point2D&);
        Point2D value;
        const char* others;
    };
    // The proposed value coincides with just one of the other corners, but the message names both
    // of them: moving A onto B's (3, 0) reports "PointB / PointC".
    const Case cases[] = {
        {&Triangle<Point2D>::SetPointA, Point2D(3, 0), "PointB / PointC"},
        {&Triangle<Point2D>::SetPointB, Point2D(0, 0), "PointA / PointC"},
        {&Triangle<Point2D>::SetPointC, Point2D(3, 0), "PointA / PointB"},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(Fails<Base::ArgumentException>([&] { (triangle.*c.set)(c.value); }, "Arg_CantSame",
                                                   {"value", c.others}, "value"));
    }
    // The refusals run one after another on the same triangle. An empty log and the original
    // points show that a setter checks before it stores or notifies.
    EXPECT_TRUE(notified.empty());
    EXPECT_EQ(triangle.Points(), (std::vector<Point2D>{Point2D(0, 0), Point2D(3, 0), Point2D(0, 4)}));
}

TEST_F(RightTriangleTest, UnitChangesAndListeners) {
    triangle.SetAngleUnit(AngleUnits::Degree);
    // Changing the unit touches the three angles alone; sides, area and radii are not announced.
    EXPECT_EQ(notified, (std::vector<std::string>{"AngleUnit", "AngleA", "AngleB", "AngleC"}));
    notified.clear();
    triangle.SetAngleUnit(AngleUnits::Degree);
    EXPECT_TRUE(notified.empty());

    std::vector<std::string> second;
    // The token returned here is what removes this one listener later; the fixture's own listener
    // stays in place.
    const int token = triangle.AddPropertyChanged(
        [&second](Triangle<Point2D>&, const std::string& name) { second.push_back(name); });
    triangle.SetAngleUnit(AngleUnits::Radian);
    EXPECT_EQ(second.size(), 4u);
    triangle.RemovePropertyChanged(token);
    triangle.SetAngleUnit(AngleUnits::Gradian);
    EXPECT_EQ(second.size(), 4u);
    // The log was cleared after the change to degrees. The changes to radians and to gradians add
    // four names each, so it holds 8, while the removed listener stopped at 4.
    EXPECT_EQ(notified.size(), 8u);
}

TEST(TriangleTest, SpaceTriangles) {
    // The corners are one unit out on each axis, so the three sides are all sqrt(2) and the angles
    // 60 degrees.
    const Triangle<Point3D> equilateral(Point3D(1, 0, 0), Point3D(0, 1, 0), Point3D(0, 0, 1));
    EXPECT_TRUE(equilateral.IsEquilateralTriangle());
    EXPECT_TRUE(equilateral.IsIsosceles());
    EXPECT_FALSE(equilateral.IsRightTriangle());
    EXPECT_NEAR(equilateral.AngleA(), kPi / 3, 1e-15);
    EXPECT_EQ(equilateral.Dimension(), 3);
    const Point3D centroid = equilateral.Centroid();
    EXPECT_NEAR(centroid.X(), 1.0 / 3, 1e-15);

    // The circumscribed centre lies at the same distance from all three corners.
    const Triangle<Point3D> t(Point3D(1, 2, 3), Point3D(4, 0, 1), Point3D(-2, 5, 0));
    const Point3D center = t.CenterOfCircumscribedCircle();
    const double r = t.RadiusOfCircumscribedCircle();
    for (const Point3D& corner : t.Points())
        EXPECT_NEAR(center.Distance(corner), r, 1e-12);
    // The in-circle radius is the distance from its centre to each side: Area = r * s.
    EXPECT_NEAR(t.RadiusOfInCircle() * t.Perimeter() / 2, t.Area(), 1e-12);
}

TEST(TriangleTest, IsoscelesAndDegenerate) {
    // Sides A and B are both sqrt(26) and side C is 2, so two sides agree and the third does not.
    const Triangle<Point2D> isosceles(Point2D(0, 0), Point2D(2, 0), Point2D(1, 5));
    EXPECT_TRUE(isosceles.IsIsosceles());
    EXPECT_FALSE(isosceles.IsEquilateralTriangle());

    // Three different points on one line are accepted, since the corner check refuses only equal
    // corners. The area is 0, and so are a height, 2 * 0 / 1, and the in-circle radius, 0 / 2.
    const Triangle<Point2D> flat(Point2D(0, 0), Point2D(1, 0), Point2D(2, 0));
    EXPECT_EQ(flat.Area(), 0);
    EXPECT_EQ(flat.HeightA(), 0);
    EXPECT_EQ(flat.RadiusOfInCircle(), 0);
}

}  // namespace
