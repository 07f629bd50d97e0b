// A shape that can be drawn through its corner points, in order.
#pragma once

#include <vector>

namespace Thistle::Numerics {

template <class T>
class IDrawable {
public:
    virtual ~IDrawable() = default;

    // A new array of the shape's points.
    virtual std::vector<T> Points() const = 0;

protected:
    IDrawable() = default;
    IDrawable(const IDrawable&) = default;
    IDrawable& operator=(const IDrawable&) = default;
};

}  // namespace Thistle::Numerics
