// The constants pi and e as doubles.
#pragma once

#include "numerics/IConstant.h"

namespace Thistle::Numerics {

class Constants final : public IConstant<double> {
public:
    static constexpr double kPI = 3.141592653589793;
    static constexpr double kE = 2.718281828459045;

    double PI() const override;
    double E() const override;
};

}  // namespace Thistle::Numerics
