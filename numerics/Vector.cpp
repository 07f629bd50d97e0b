/*
 * Implements real vectors as handles over one shared component array. The element-wise operations
 * go through Combine or Map, which read the operands through Data() and write the result into
 * fresh storage; writing through the index operator or Data() instead reaches every handle on that
 * array. The vector and scalar operators forward to the static methods, so Combine holds the
 * dimension test for all the element-wise pairs. Cross products and the matrix product test
 * dimensions themselves before indexing, and they work with Matrix cells as Complex values of
 * which only the real part counts.
 */
#include "numerics/Vector.h"

#include <cmath>
#include <cstddef>
#include <utility>

#include "base/ArgumentNullException.h"
#include "base/IndexOutOfRangeException.h"
#include "numerics/ArgumentDifferentException.h"
#include "numerics/Complex.h"
#include "numerics/Extensions_.h"
#include "numerics/Matrix.h"
#include "numerics/Resources/ResourceManager.h"

namespace Thistle::Numerics {

using Resources::ResourceManager;

namespace {

[[noreturn]] void ThrowIndex(int index, int dimension) {
    throw Base::IndexOutOfRangeException("Index " + std::to_string(index) +
                                         " lies outside the vector of dimension " +
                                         std::to_string(dimension) + ".");
}

// Has to run before two arrays are walked with one index: Combine takes its loop bound from the
// first operand, so a shorter second one would be read past its end.
void CheckSameDimension(const Vector& vector1, const Vector& vector2) {
    if (vector1.Dimension() != vector2.Dimension()) {
        throw ArgumentDifferentException(ResourceManager::GetMessage("ArgDiff_VectorDimensionsCantDifferent"),
                                         "vector1", "vector2", vector1, vector2);
    }
}

// Fills a new array with op(a[i], b[i]): a product of (1, 2) and (3, 5) gives (3, 10). Two vectors
// of dimension 0 pass the test and give dimension 0. The result has its own storage even when both
// operands are the same handle.
template <class Op>
Vector Combine(const Vector& vector1, const Vector& vector2, Op op) {
    CheckSameDimension(vector1, vector2);
    const std::vector<double>& a = *vector1.Data();
    const std::vector<double>& b = *vector2.Data();
    std::vector<double> result(a.size());
    for (std::size_t i = 0; i < a.size(); ++i)
        result[i] = op(a[i], b[i]);
    return Vector(std::move(result));
}

template <class Op>
Vector Map(const Vector& vector, Op op) {
    const std::vector<double>& a = *vector.Data();
    std::vector<double> result(a.size());
    for (std::size_t i = 0; i < a.size(); ++i)
        result[i] = op(a[i]);
    return Vector(std::move(result));
}

}  // namespace

Vector::Vector() : _data(std::make_shared<std::vector<double>>()) {}

Vector::Vector(std::vector<double> values)
    : _data(std::make_shared<std::vector<double>>(std::move(values))) {}

Vector::Vector(std::initializer_list<double> values) : _data(std::make_shared<std::vector<double>>(values)) {}

// Keeps the rule that _data is never null, on which the other methods rely when they dereference
// it untested. The class declares its copy operations and so has no move: moving from a Vector
// copies the handle and leaves the source usable.
Vector::Vector(std::shared_ptr<std::vector<double>> values) : _data(std::move(values)) {
    if (!_data) _data = std::make_shared<std::vector<double>>();
}

double Vector::operator[](int index) const {
    // The test is made on the int, before the cast: -1 would turn into a huge size_t.
    if (index < 0 || index >= Dimension()) ThrowIndex(index, Dimension());
    return (*_data)[static_cast<std::size_t>(index)];
}

// The reference points into the shared array, so it lasts only until that array is resized or
// released.
double& Vector::operator[](int index) {
    if (index < 0 || index >= Dimension()) ThrowIndex(index, Dimension());
    return (*_data)[static_cast<std::size_t>(index)];
}

// Reads the array's present size, so resizing the array through Data() changes the dimension of
// every handle on it.
int Vector::Dimension() const {
    return static_cast<int>(_data->size());
}

double Vector::Length() const {
    double sum = 0.0;
    for (double v : *_data)
        sum += v * v;
    return std::sqrt(sum);
}

bool Vector::IsUnitVector() const {
    return Length() == 1.0;
}
// A vector of dimension 0 counts as a null vector too, because the empty sum leaves Length() at 0.
bool Vector::IsNullVector() const {
    return Length() == 0.0;
}

double Vector::Sum() const {
    double sum = 0.0;
    for (double v : *_data)
        sum += v;
    return sum;
}

// Matrix takes the column count first and is indexed (column, row), hence (1, n) here and (n, 1)
// in HorizontalMatrix. The cells are built from component values, so later writes to the matrix do
// not reach the vector.
Matrix Vector::VerticalMatrix() const {
    Matrix matrix(1, Dimension());
    for (int i = 0; i < Dimension(); ++i)
        matrix(0, i) = Complex((*_data)[static_cast<std::size_t>(i)], 0.0);
    return matrix;
}

Matrix Vector::HorizontalMatrix() const {
    Matrix matrix(Dimension(), 1);
    for (int i = 0; i < Dimension(); ++i)
        matrix(i, 0) = Complex((*_data)[static_cast<std::size_t>(i)], 0.0);
    return matrix;
}

Vector::operator Matrix() const {
    return VerticalMatrix();
}

Vector Vector::Add(const Vector& vector1, const Vector& vector2) {
    return Combine(vector1, vector2, [](double a, double b) { return a + b; });
}

Vector Vector::Subtract(const Vector& vector1, const Vector& vector2) {
    return Combine(vector1, vector2, [](double a, double b) { return a - b; });
}

Vector Vector::Multiply(const Vector& vector1, const Vector& vector2) {
    return Combine(vector1, vector2, [](double a, double b) { return a * b; });
}

Vector Vector::Negate(const Vector& vector) {
    return Map(vector, [](double a) { return -a; });
}

Vector Vector::Multiply(const Vector& vector, double scalar) {
    return Map(vector, [scalar](double a) { return a * scalar; });
}

Vector Vector::Multiply(double scalar, const Vector& vector) {
    return Multiply(vector, scalar);
}

// Follows std::pow for each component: a negative one with a fractional exponent gives NaN, and an
// exponent of 0 gives 1.
Vector Vector::Pow(const Vector& base, double exponent) {
    return Map(base, [exponent](double a) { return std::pow(a, exponent); });
}

// (1, 2, 3) and (4, 5, 6) give 4 + 10 + 18 = 32. Unequal dimensions raise from within Multiply,
// and two empty vectors give 0.
double Vector::ScalarProduct(const Vector& vector1, const Vector& vector2) {
    return Multiply(vector1, vector2).Sum();
}

Vector Vector::CrossProduct(std::initializer_list<Vector> vectors) {
    // The span only views the list's array, which outlives this call.
    return CrossProduct(std::span<const Vector>(vectors.begin(), vectors.size()));
}

Vector Vector::CrossProduct(std::span<const Vector> vectors) {
    if (vectors.empty()) {
        throw Base::ArgumentNullException(ResourceManager::GetMessage("ArgNull_Param", "vectors"), "vectors");
    }
    // The count of vectors fixes the dimension: three vectors must each have 4 components. All are
    // tested before any is indexed.
    const int n = static_cast<int>(vectors.size()) + 1;
    for (const Vector& v : vectors) {
        if (v.Dimension() != n) {
            throw ArgumentDifferentException(
                ResourceManager::GetMessage("ArgDiff_VectorDimensionsCantDifferent"));
        }
    }
    // A quarter turn: (3, 4) becomes (-4, 3), and their scalar product is -12 + 12 = 0.
    if (n == 2) {
        const Vector& a = vectors[0];
        return Vector({-a[1], a[0]});
    }
    // The usual cross product written out, without a matrix: (1, 0, 0) and (0, 1, 0) give (0, 0,
    // 1).
    if (n == 3) {
        const Vector& a = vectors[0];
        const Vector& b = vectors[1];
        return Vector({a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]});
    }
    // Vector y - 1 fills row y once; row 0 stays free for the unit row.
    Matrix matrix(n, n);
    for (int y = 1; y < n; ++y) {
        for (int x = 0; x < n; ++x)
            matrix(x, y) = Complex(vectors[static_cast<std::size_t>(y - 1)][x], 0.0);
    }
    std::vector<double> result(static_cast<std::size_t>(n));
    // With a 1 at column x and zeros elsewhere in row 0, the determinant is the cofactor of that
    // cell, which is component x. Only row 0 is rewritten between passes, so this relies on
    // Determinant() leaving the cells unchanged.
    for (int x = 0; x < n; ++x) {
        for (int i = 0; i < n; ++i)
            matrix(i, 0) = i == x ? Complex(1.0, 0.0) : Complex(0.0, 0.0);
        result[static_cast<std::size_t>(x)] = matrix.Determinant().Real();
    }
    return Vector(std::move(result));
}

bool Vector::Equals(const Vector& other) const {
    if (Dimension() != other.Dimension()) return false;
    const std::vector<double>& a = *_data;
    const std::vector<double>& b = *other._data;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i]) return false;
    }
    return true;
}

// dynamic_cast yields null both for a null pointer and for another kind of number, so one test
// covers the two cases.
bool Vector::Equals(const INumber* obj) const {
    const auto* vector = dynamic_cast<const Vector*>(obj);
    return vector != nullptr && Equals(*vector);
}

bool Vector::IsEqual(const Vector& param) const {
    return Equals(param);
}
bool Vector::IsNotEqual(const Vector& param) const {
    return !Equals(param);
}
bool Vector::IsInDomain(const DomainSet&) const {
    return false;
}

std::int32_t Vector::GetHashCode() const {
    return Extensions_::GetItemsHashCode(*_data);
}

std::string Vector::ToString() const {
    return ToString({}, Base::Culture::Current());
}

// The separator goes before each component but the first, so dimension 0 gives "()".
std::string Vector::ToString(std::string_view format, const Base::Culture& provider) const {
    std::string text = "(";
    for (std::size_t i = 0; i < _data->size(); ++i) {
        if (i > 0) text += ", ";
        // A complex number without imaginary part is written as its real part alone, in the
        // very formats the matrix cells use.
        text += Complex((*_data)[i], 0.0).ToString(format, provider);
    }
    text += ")";
    return text;
}

Vector::const_iterator Vector::begin() const {
    return _data->cbegin();
}
Vector::const_iterator Vector::end() const {
    return _data->cend();
}

const std::shared_ptr<std::vector<double>>& Vector::Data() const {
    return _data;
}

// Other copies of this vector keep the old array; from here on the two no longer see each other's
// writes.
void Vector::SetData(std::shared_ptr<std::vector<double>> values) {
    _data = values ? std::move(values) : std::make_shared<std::vector<double>>();
}

Vector operator+(const Vector& vector1, const Vector& vector2) {
    return Vector::Add(vector1, vector2);
}
Vector operator-(const Vector& vector1, const Vector& vector2) {
    return Vector::Subtract(vector1, vector2);
}
Vector operator*(const Vector& vector1, const Vector& vector2) {
    return Vector::Multiply(vector1, vector2);
}
Vector operator-(const Vector& vector) {
    return Vector::Negate(vector);
}
Vector operator*(const Vector& vector, double scalar) {
    return Vector::Multiply(vector, scalar);
}
Vector operator*(double scalar, const Vector& vector) {
    return Vector::Multiply(scalar, vector);
}

// The size test comes first because y runs over the matrix rows and indexes the vector. A vector
// of dimension 2 times a matrix of 3 columns and 2 rows gives 3 components. Imaginary parts of the
// cells are dropped.
Vector operator*(const Vector& vector, const Matrix& matrix) {
    if (matrix.SizeY() != vector.Dimension()) {
        throw ArgumentDifferentException(ResourceManager::GetMessage("ArgDiff_VectorMatrixProductParams"),
                                         "matrix.SizeY", "vector.Dimension", matrix.SizeY(),
                                         vector.Dimension());
    }
    std::vector<double> result(static_cast<std::size_t>(matrix.SizeX()));
    for (int x = 0; x < matrix.SizeX(); ++x) {
        double sum = 0.0;
        for (int y = 0; y < matrix.SizeY(); ++y)
            sum += vector[y] * matrix(x, y).Real();
        result[static_cast<std::size_t>(x)] = sum;
    }
    return Vector(std::move(result));
}

// Compares components, not storage: two handles on one array still differ if a component is NaN.
bool operator==(const Vector& vector1, const Vector& vector2) {
    return vector1.Equals(vector2);
}
bool operator!=(const Vector& vector1, const Vector& vector2) {
    return !vector1.Equals(vector2);
}

}  // namespace Thistle::Numerics
