// A vector of any dimension with real components: element-wise arithmetic, scalar and generalised
// cross products, and the bracket text "(1, 2.5, -3)".
//
// A Vector is a handle: copies share one component array, so a component written through one copy
// is seen through every other. Operations that return a vector always return new storage and never
// change their operands.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/Culture.h"
#include "numerics/IMathEqualComparison.h"
#include "numerics/INumber.h"

namespace Thistle::Numerics {

class Matrix;

class Vector : public INumber, public IMathEqualComparison<Vector> {
public:
    using const_iterator = std::vector<double>::const_iterator;

    // Dimension 0.
    Vector();
    // A vector over `values`: the storage is taken over, not copied.
    explicit Vector(std::vector<double> values);
    Vector(std::initializer_list<double> values);
    // A vector over a component array that the caller keeps sharing; a null array gives dimension 0.
    explicit Vector(std::shared_ptr<std::vector<double>> values);

    Vector(const Vector&) = default;
    Vector& operator=(const Vector&) = default;
    ~Vector() override = default;

    // One component; an index outside 0 .. Dimension() - 1 raises IndexOutOfRangeException.
    double operator[](int index) const;
    double& operator[](int index);

    int Dimension() const;
    // sqrt of the sum of the squared components.
    double Length() const;
    // Exact tests of Length(), no tolerance: (cos 0.14, sin 0.14) is not a unit vector.
    bool IsUnitVector() const;
    bool IsNullVector() const;
    double Sum() const;

    // One column, Dimension() rows; cell [0, i] is component i. A one-component vector would make a
    // 1 x 1 matrix, which the size rule of Matrix refuses.
    Matrix VerticalMatrix() const;
    // One row, Dimension() columns; cell [i, 0] is component i.
    Matrix HorizontalMatrix() const;
    // The conversion to a matrix gives VerticalMatrix(). Explicit, so that vector * matrix never
    // turns into a matrix product by accident.
    explicit operator Matrix() const;

    // Element-wise; unequal dimensions raise ArgumentDifferentException ("vector1" / "vector2").
    static Vector Add(const Vector& vector1, const Vector& vector2);
    static Vector Subtract(const Vector& vector1, const Vector& vector2);
    static Vector Multiply(const Vector& vector1, const Vector& vector2);
    static Vector Negate(const Vector& vector);
    static Vector Multiply(const Vector& vector, double scalar);
    static Vector Multiply(double scalar, const Vector& vector);
    // Every component raised to `exponent`.
    static Vector Pow(const Vector& base, double exponent);
    // The sum of the components of vector1 * vector2.
    static double ScalarProduct(const Vector& vector1, const Vector& vector2);
    // The generalised cross product of n - 1 vectors of dimension n (n >= 2): the vector orthogonal
    // to all of them whose components are the cofactors of a unit row.
    static Vector CrossProduct(std::span<const Vector> vectors);
    static Vector CrossProduct(std::initializer_list<Vector> vectors);

    // Exact component-wise equality of vectors of the same dimension (0 and -0 are equal, NaN equals
    // nothing). GetHashCode stays order-blind, so equal vectors hash alike but not the reverse.
    bool Equals(const Vector& other) const;
    // False unless `obj` is a vector (null is none).
    bool Equals(const INumber* obj) const;
    bool IsEqual(const Vector& param) const override;
    bool IsNotEqual(const Vector& param) const override;
    // No number domain holds a vector.
    bool IsInDomain(const DomainSet& domainSet) const override;
    // The exclusive-or of the component hashes (0 for both zeros; else the two halves of the bits).
    std::int32_t GetHashCode() const;

    const INumber& Result() const override { return *this; }
    SpecialValues SpecialValue() const override { return SpecialValues::None; }

    // "(" + the components joined by ", " + ")", each in the current culture's general format.
    std::string ToString() const;
    // The same with each component written with `format` (the formats of Complex::ToString) in
    // `provider`.
    std::string ToString(std::string_view format, const Base::Culture& provider) const;

    const_iterator begin() const;
    const_iterator end() const;

    // The component storage itself, shared with the caller.
    const std::shared_ptr<std::vector<double>>& Data() const;
    // Replaces the storage of this handle only; null stores an empty array.
    void SetData(std::shared_ptr<std::vector<double>> values);

private:
    std::shared_ptr<std::vector<double>> _data;
};

Vector operator+(const Vector& vector1, const Vector& vector2);
Vector operator-(const Vector& vector1, const Vector& vector2);
Vector operator*(const Vector& vector1, const Vector& vector2);
Vector operator-(const Vector& vector);
Vector operator*(const Vector& vector, double scalar);
Vector operator*(double scalar, const Vector& vector);
// Component x is the sum over y of vector[y] * Re(matrix[x, y]): a row vector times the matrix,
// giving matrix.SizeX() components. matrix.SizeY() must equal vector.Dimension().
Vector operator*(const Vector& vector, const Matrix& matrix);
bool operator==(const Vector& vector1, const Vector& vector2);
bool operator!=(const Vector& vector1, const Vector& vector2);

}  // namespace Thistle::Numerics
