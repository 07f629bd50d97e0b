/*
 * Computes the measures of a triangle from its three corners and tells listeners when a corner or
 * the angle unit changes. Only the corners, the unit and the listeners are kept; sides, angles,
 * area, radii and centres are worked out afresh at each call, so there is nothing cached to go
 * stale. The side lengths feed nearly everything else, and the centres are weighted means of the
 * corners. A corner setter stores the new value before it notifies, so a listener that reads the
 * triangle sees the new state.
 */
#include "numerics/Triangle.h"

#include <cmath>
#include <cstddef>

#include "base/ArgumentException.h"
#include "numerics/Calculator.h"
#include "numerics/Point2D.h"
#include "numerics/Point3D.h"
#include "numerics/Resources/ResourceManager.h"

namespace Thistle::Numerics {

using Resources::ResourceManager;

namespace {

// The tolerance is absolute and in the unit of the angles compared, so in radians it admits a
// deviation about 57 times wider than in degrees.
constexpr double kRightAngleTolerance = 1e-9;
constexpr double kHalfPi = 1.5707963267948966;

// A NaN angle fails both comparisons and so is near nothing.
bool Near(double angle, double value) {
    const double d = angle - value;
    return d > -kRightAngleTolerance && d < kRightAngleTolerance;
}

}  // namespace

template <class T>
Triangle<T>::Triangle(const T& pA, const T& pB, const T& pC) : PointA_(pA), PointB_(pB), PointC_(pC) {}

// A value equal to another corner is refused before anything changes. Setting the corner to its
// present value returns without notifying, which also ends the chain when a listener writes the
// same value back.
template <class T>
void Triangle<T>::SetPoint(T& corner, const T& value, const T& other1, const T& other2, const char* others,
                           const char* name) {
    if (value.Equals(other1) || value.Equals(other2)) {
        throw Base::ArgumentException(ResourceManager::GetMessage("Arg_CantSame", "value", others), "value");
    }
    if (value.Equals(corner)) return;
    corner = value;
    OnPropertyChanged(name);
    OnDependendedPropertyChanged();
}

template <class T>
void Triangle<T>::SetPointA(const T& value) {
    SetPoint(PointA_, value, PointB_, PointC_, "PointB / PointC", "_PointA");
}

template <class T>
void Triangle<T>::SetPointB(const T& value) {
    SetPoint(PointB_, value, PointA_, PointC_, "PointA / PointC", "_PointB");
}

template <class T>
void Triangle<T>::SetPointC(const T& value) {
    SetPoint(PointC_, value, PointA_, PointB_, "PointA / PointB", "_PointC");
}

// Only the angles are announced, since lengths, area and centres do not depend on the unit.
template <class T>
void Triangle<T>::SetAngleUnit(AngleUnits value) {
    if (value == AngleUnit_) return;
    AngleUnit_ = value;
    OnPropertyChanged("AngleUnit");
    OnPropertyChanged("AngleA");
    OnPropertyChanged("AngleB");
    OnPropertyChanged("AngleC");
}

// A side is named after the corner opposite to it. The angle, height, median and centre formulas
// below rely on this pairing.
template <class T>
double Triangle<T>::SideA() const {
    return PointB_.Distance(PointC_);
}

template <class T>
double Triangle<T>::SideB() const {
    return PointC_.Distance(PointA_);
}

template <class T>
double Triangle<T>::SideC() const {
    return PointA_.Distance(PointB_);
}

// Law of cosines: the side opposite the angle is the one subtracted, and the two adjacent sides
// form the divisor. With sides 3, 4, 5 AngleC gets (9 + 16 - 25) / 24 = 0, a right angle.
template <class T>
double Triangle<T>::AngleA() const {
    const double a = SideA(), b = SideB(), c = SideC();
    return Calculator::Acos((b * b + c * c - a * a) / (2 * b * c), AngleUnit_);
}

template <class T>
double Triangle<T>::AngleB() const {
    const double a = SideA(), b = SideB(), c = SideC();
    return Calculator::Acos((a * a + c * c - b * b) / (2 * a * c), AngleUnit_);
}

template <class T>
double Triangle<T>::AngleC() const {
    const double a = SideA(), b = SideB(), c = SideC();
    return Calculator::Acos((a * a + b * b - c * c) / (2 * a * b), AngleUnit_);
}

template <class T>
double Triangle<T>::Perimeter() const {
    return PointA_.Distance(PointB_) + PointB_.Distance(PointC_) + PointC_.Distance(PointA_);
}

// Heron's formula, which needs only the side lengths and so serves points in the plane and in
// space alike. Sides 3, 4, 5 give s = 6 and the root of 6 * 3 * 2 * 1 = 36, an area of 6.
template <class T>
double Triangle<T>::Area() const {
    const double a = SideA(), b = SideB(), c = SideC();
    const double s = Perimeter() * 0.5;
    return Calculator::Sqrt(s * (s - a) * (s - b) * (s - c));
}

// Area = side * height / 2, solved for the height: area 6 over side 3 gives 4.
template <class T>
double Triangle<T>::HeightA() const {
    return 2 * Area() / SideA();
}

template <class T>
double Triangle<T>::HeightB() const {
    return 2 * Area() / SideB();
}

template <class T>
double Triangle<T>::HeightC() const {
    return 2 * Area() / SideC();
}

// Length of the line from corner A to the middle of side a, from the sides alone. For sides 3, 4,
// 5 MedianC is the root of (9 + 16) * 2 - 25 = 25, halved: 2.5.
template <class T>
double Triangle<T>::MedianA() const {
    const double a = SideA(), b = SideB(), c = SideC();
    return Calculator::Sqrt((b * b + c * c) * 2 - a * a) * 0.5;
}

template <class T>
double Triangle<T>::MedianB() const {
    const double a = SideA(), b = SideB(), c = SideC();
    return Calculator::Sqrt((c * c + a * a) * 2 - b * b) * 0.5;
}

template <class T>
double Triangle<T>::MedianC() const {
    const double a = SideA(), b = SideB(), c = SideC();
    return Calculator::Sqrt((a * a + b * b) * 2 - c * c) * 0.5;
}

template <class T>
bool Triangle<T>::IsRightTriangle() const {
    const double angles[3] = {AngleA(), AngleB(), AngleC()};
    const auto any = [&angles](double value) {
        for (double angle : angles) {
            if (Near(angle, value)) return true;
        }
        return false;
    };
    // The number alone does not settle it, as 90 is also an ordinary angle in gradians (81
    // degrees); the unit has to match as well.
    if (any(90.0) && AngleUnit_ == AngleUnits::Degree) return true;
    if (any(100.0) && AngleUnit_ == AngleUnits::Gradian) return true;
    if (any(kHalfPi)) return AngleUnit_ == AngleUnits::Radian;
    return false;
}

// The lengths are compared exactly, without the tolerance of the right-angle test, so sides that
// differ only by rounding count as different.
template <class T>
bool Triangle<T>::IsEquilateralTriangle() const {
    const double a = SideA(), b = SideB(), c = SideC();
    return a == b && b == c;
}

template <class T>
bool Triangle<T>::IsIsosceles() const {
    const double a = SideA(), b = SideB(), c = SideC();
    return a == b || b == c || c == a;
}

template <class T>
int Triangle<T>::Dimension() const {
    return PointA_.Dimension();
}

template <class T>
double Triangle<T>::RadiusOfInCircle() const {
    return Area() / (Perimeter() * 0.5);
}

// Law of sines. The angle goes back into Sin in the unit AngleA produced it in, so the radius does
// not depend on the unit: 3 / (2 * 0.6) = 2.5 for sides 3, 4, 5.
template <class T>
double Triangle<T>::RadiusOfCircumscribedCircle() const {
    return SideA() / (2 * Calculator::Sin(AngleA(), AngleUnit_));
}

// Works coordinate by coordinate, so one body serves both point types. The divisor has to be the
// sum of the weights for the result to be a weighted mean of the corners.
template <class T>
T Triangle<T>::Weighted(double wA, double wB, double wC, double divisor) const {
    const std::vector<double> a = PointA_.Coordinates();
    const std::vector<double> b = PointB_.Coordinates();
    const std::vector<double> c = PointC_.Coordinates();
    std::vector<double> coordinates(a.size());
    for (std::size_t i = 0; i < coordinates.size(); ++i) {
        coordinates[i] = (wA * a[i] + wB * b[i] + wC * c[i]) / divisor;
    }
    T point;
    point.SetCoordinates(coordinates);
    return point;
}

// Each corner is weighted by the opposite side. With A (0, 4), B (3, 0), C (0, 0) the sides are 3,
// 4, 5 and the centre is (12 / 12, 12 / 12) = (1, 1).
template <class T>
T Triangle<T>::CenterOfInCircle() const {
    return Weighted(SideA(), SideB(), SideC(), Perimeter());
}

template <class T>
T Triangle<T>::CenterOfCircumscribedCircle() const {
    const double a2 = SideA() * SideA(), b2 = SideB() * SideB(), c2 = SideC() * SideC();
    // A weight is zero at a right angle and negative at an obtuse one, which moves the centre
    // outside the triangle. For squares 9, 16, 25 the weights are 288, 288, 0, so the centre is
    // the middle of side c. Their sum is 16 times the squared area, so corners on one line have no
    // such centre.
    const double wA = a2 * (b2 + c2 - a2);
    const double wB = b2 * (c2 + a2 - b2);
    const double wC = c2 * (a2 + b2 - c2);
    return Weighted(wA, wB, wC, wA + wB + wC);
}

template <class T>
T Triangle<T>::Centroid() const {
    return Weighted(1.0, 1.0, 1.0, 3.0);
}

template <class T>
std::vector<T> Triangle<T>::Points() const {
    return {PointA_, PointB_, PointC_};
}

// Tokens come from a rising counter, not from the position in the list, so they stay valid when
// other listeners are removed.
template <class T>
int Triangle<T>::AddPropertyChanged(PropertyChangedHandler handler) {
    const int token = _nextToken++;
    _listeners.emplace_back(token, std::move(handler));
    return token;
}

template <class T>
void Triangle<T>::RemovePropertyChanged(int token) {
    for (auto it = _listeners.begin(); it != _listeners.end(); ++it) {
        if (it->first == token) {
            // Erasing invalidates the iterator, hence the immediate return. An unknown token
            // leaves the list as it is.
            _listeners.erase(it);
            return;
        }
    }
}

template <class T>
void Triangle<T>::OnDependendedPropertyChanged() {
    // Listeners receive exactly these strings, and some differ from the method names:
    // RadiusOfInCircle is announced as "RadiusOfInnerCircle".
    static const char* const kDependent[] = {"HeightA",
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
    for (const char* name : kDependent)
        OnPropertyChanged(name);
}

template <class T>
void Triangle<T>::OnPropertyChanged(const std::string& propertyName) {
    if (_listeners.empty()) return;
    // A listener may add or remove listeners while it is called; the ones present now are told.
    const auto listeners = _listeners;
    // A listener removed during this loop is still called for this property. The copy is made anew
    // for each property name, so the removal counts from the next one.
    for (const auto& listener : listeners)
        listener.second(*this, propertyName);
}

// The member templates are defined in this source file, so other files can link only against the
// point types instantiated here; a further type needs its own line.
template class Triangle<Point2D>;
template class Triangle<Point3D>;

}  // namespace Thistle::Numerics
