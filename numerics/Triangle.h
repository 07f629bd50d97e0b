// A triangle over plane or space points (T = Point2D or Point3D): sides, angles, area, heights,
// medians, the in-circle, the circumscribed circle and the centroid, with change notifications for
// views that show the measures.
//
// Sides are named after the opposite corner: SideA = |BC|, SideB = |CA|, SideC = |AB|; angle A lies at
// corner A. Angles are in the triangle's AngleUnit. A triangle is an object with identity (listeners
// hold on to it), so it is not copied.
#pragma once

#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "numerics/AngleUnits.h"
#include "numerics/IDrawable.h"
#include "numerics/IPoint.h"
#include "numerics/Point2D.h"
#include "numerics/Point3D.h"

namespace Thistle::Numerics {

template <class T>
class Triangle : public IDrawable<T> {
    static_assert(std::is_base_of_v<IPoint<T>, T> && std::is_default_constructible_v<T>,
                  "a triangle's corners are points that can be made empty and given coordinates");

public:
    // Receives the triangle and the name of the property that changed.
    using PropertyChangedHandler = std::function<void(Triangle& sender, const std::string& propertyName)>;

    // Stores the corners as given: no tests, no notifications.
    Triangle(const T& pA, const T& pB, const T& pC);
    ~Triangle() override = default;
    Triangle(const Triangle&) = delete;
    Triangle& operator=(const Triangle&) = delete;

    const T& PointA() const { return PointA_; }
    const T& PointB() const { return PointB_; }
    const T& PointC() const { return PointC_; }
    // A corner equal to one of the other two raises ArgumentException ("Arg_CantSame") and changes
    // nothing; the corner's own value changes nothing either. Otherwise the corner is stored and
    // "_PointA" (or B, C) is notified, then every dependent measure.
    void SetPointA(const T& value);
    void SetPointB(const T& value);
    void SetPointC(const T& value);

    AngleUnits AngleUnit() const { return AngleUnit_; }
    // A new unit notifies "AngleUnit", "AngleA", "AngleB", "AngleC".
    void SetAngleUnit(AngleUnits value);

    double SideA() const;
    double SideB() const;
    double SideC() const;
    // By the law of cosines.
    double AngleA() const;
    double AngleB() const;
    double AngleC() const;
    // Heron's formula.
    double Area() const;
    double Perimeter() const;
    double HeightA() const;
    double HeightB() const;
    double HeightC() const;
    double MedianA() const;
    double MedianB() const;
    double MedianC() const;
    // One angle within 1e-9 of the right angle in the triangle's unit.
    bool IsRightTriangle() const;
    // Sides compared exactly.
    bool IsEquilateralTriangle() const;
    bool IsIsosceles() const;
    int Dimension() const;
    // Area divided by the half-perimeter.
    double RadiusOfInCircle() const;
    double RadiusOfCircumscribedCircle() const;
    // The corners weighted by the opposite sides.
    T CenterOfInCircle() const;
    // The point at the same distance from all three corners (corners weighted by a^2 (b^2 + c^2 - a^2)
    // and its cyclic counterparts, which are proportional to sin 2A, sin 2B, sin 2C).
    T CenterOfCircumscribedCircle() const;
    T Centroid() const;

    // PointA, PointB, PointC, as they are now.
    std::vector<T> Points() const override;

protected:
    // Notifies every measure that depends on the corners.
    virtual void OnDependendedPropertyChanged();
    // Tells every listener present now; a listener may add or remove listeners meanwhile.
    virtual void OnPropertyChanged(const std::string& propertyName);

public:
    // Adds a listener; the returned token removes it again.
    virtual int AddPropertyChanged(PropertyChangedHandler handler);
    virtual void RemovePropertyChanged(int token);

private:
    void SetPoint(T& corner, const T& value, const T& other1, const T& other2, const char* others,
                  const char* name);
    T Weighted(double wA, double wB, double wC, double divisor) const;

    T PointA_;
    T PointB_;
    T PointC_;
    AngleUnits AngleUnit_ = AngleUnits::Radian;
    std::vector<std::pair<int, PropertyChangedHandler>> _listeners;
    int _nextToken = 1;
};

// Made for the two point types in the library.
extern template class Triangle<Point2D>;
extern template class Triangle<Point3D>;

}  // namespace Thistle::Numerics
