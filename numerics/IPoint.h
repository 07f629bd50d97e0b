// What the plane and space points share: a dimension, coordinates as an array, distances, range
// tests and the conversion to a vector. T is the point type itself.
#pragma once

#include <vector>

#include "numerics/PointInRangeMatchOptions.h"
#include "numerics/Vector.h"

namespace Thistle::Numerics {

template <class T>
class IPoint {
public:
    virtual ~IPoint() = default;

    // sqrt of the summed squared coordinate differences.
    virtual double Distance(const T& p2) const = 0;
    virtual int Dimension() const = 0;
    // A new array of the coordinates in order.
    virtual std::vector<double> Coordinates() const = 0;
    // Takes exactly Dimension() values (else ArgumentOutOfRangeException "ArgOutRang_ArraySize").
    virtual void SetCoordinates(const std::vector<double>& value) = 0;
    // Circle: within `accuracy` of this point; Sqare: every coordinate within `accuracy` (ends
    // included). Any other option raises ArgumentOutOfRangeException.
    virtual bool IsInRangeOf(const T& point2, double accuracy, PointInRangeMatchOptions rangeType) const = 0;
    // A new vector over the coordinates.
    virtual Vector ToVector() const = 0;

protected:
    IPoint() = default;
    IPoint(const IPoint&) = default;
    IPoint& operator=(const IPoint&) = default;
};

}  // namespace Thistle::Numerics
