// Vectors: element-wise and named operators, dimensions, lengths, equality and hash, cross
// products, matrix forms, text.

#include "numerics/Vector.h"

#include <gtest/gtest.h>

#include <any>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "ExpectError.h"
#include "base/ArgumentException.h"
#include "base/ArgumentNullException.h"
#include "base/CultureScope.h"
#include "base/IndexOutOfRangeException.h"
#include "numerics/ArgumentDifferentException.h"
#include "numerics/DomainSet.h"
#include "numerics/Matrix.h"

using NumericsTesting::Fails;
using Thistle::Numerics::ArgumentDifferentException;
using Thistle::Numerics::Complex;
using Thistle::Numerics::DomainSet;
using Thistle::Numerics::DomainSets;
using Thistle::Numerics::Matrix;
using Thistle::Numerics::Vector;

namespace {

// Copies the components into a standard vector, so that results can be compared exactly and
// printed by the test framework when they differ.
std::vector<double> Components(const Vector& v) {
    return std::vector<double>(v.begin(), v.end());
}

TEST(VectorTest, ElementWiseOperatorsAndNamedFormsAgree) {
    const Vector a{1, 2};
    const Vector b{3, 5};
    struct Case {
        const char* name;
        Vector result;
        std::vector<double> expected;
    };
    // The operators and their named forms are evaluated while this table is built, so the operand
    // checks at the end of the test see a and b after all of them have run. The values are small
    // whole numbers and halves, which doubles hold exactly, so no tolerance is needed.
    const Case cases[] = {
        {"+", a + b, {4, 7}},
        {"Add", Vector::Add(a, b), {4, 7}},
        {"-", a - b, {-2, -3}},
        {"Subtract", Vector::Subtract(a, b), {-2, -3}},
        {"*", a * b, {3, 10}},
        {"Multiply", Vector::Multiply(a, b), {3, 10}},
        {"unary -", -a, {-1, -2}},
        {"Negate", Vector::Negate(a), {-1, -2}},
        {"v * s", a * 2.5, {2.5, 5}},
        {"s * v", 2.5 * a, {2.5, 5}},
        {"Multiply(v, s)", Vector::Multiply(a, 2.5), {2.5, 5}},
        {"Multiply(s, v)", Vector::Multiply(2.5, a), {2.5, 5}},
        {"Pow", Vector::Pow(b, 2), {9, 25}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Components(c.result), c.expected) << c.name;
    // 1 * 3 + 2 * 5 = 13: the sum of the products that a * b keeps apart as {3, 10}.
    EXPECT_EQ(Vector::ScalarProduct(a, b), 13);
    // No operation changes its operands.
    EXPECT_EQ(Components(a), (std::vector<double>{1, 2}));
    EXPECT_EQ(Components(b), (std::vector<double>{3, 5}));
}

TEST(VectorTest, DifferentDimensionsAreRefusedWithBothVectors) {
    const Vector a{1, 2};
    const Vector b{1, 2, 3};
    // Lambdas have distinct types; std::function gives them a common one, so they fit in one
    // array. The casts to void drop results that are not wanted.
    const std::function<void()> calls[] = {
        [&] { (void)(a + b); },
        [&] { (void)(a - b); },
        [&] { (void)(a * b); },
        [&] { (void)Vector::ScalarProduct(a, b); },
    };
    for (const auto& call : calls) {
        EXPECT_TRUE(Fails<ArgumentDifferentException>(call, "ArgDiff_VectorDimensionsCantDifferent", {},
                                                      "vector1 / vector2"));
    }
    // Catches the exception directly to look at the two values it carries. FAIL leaves the test at
    // once if Add returns normally.
    try {
        (void)Vector::Add(a, b);
        FAIL() << "did not throw";
    } catch (const ArgumentDifferentException& e) {
        EXPECT_EQ(e.Parameter1(), "vector1");
        EXPECT_EQ(e.Parameter2(), "vector2");
        // any_cast throws unless the stored type is exactly Vector, so this checks the type as
        // well as the order: the first operand has 2 components, the second 3.
        EXPECT_EQ(std::any_cast<Vector>(e.Value1()).Dimension(), 2);
        EXPECT_EQ(std::any_cast<Vector>(e.Value2()).Dimension(), 3);
    }
}

TEST(VectorTest, CopiesShareComponentsButResultsDoNot) {
    Vector a{1, 2};
    Vector copy = a;
    // Copying a Vector copies its hold on the storage, not the numbers, so a write through the
    // copy shows in the original. Code that needs independent components has to build a new
    // vector.
    copy[1] = 9;
    EXPECT_EQ(a[1], 9);

    // Adding zeros gives the same numbers in storage of its own, so writing 42 into the sum leaves
    // a at 1.
    Vector sum = a + Vector{0, 0};
    sum[0] = 42;
    EXPECT_EQ(a[0], 1);

    auto shared = std::make_shared<std::vector<double>>(std::vector<double>{1, 2, 3});
    // A vector built from a shared pointer uses the caller's storage directly. The later write
    // through shared is therefore visible in it.
    Vector over(shared);
    (*shared)[2] = 7;
    EXPECT_EQ(over[2], 7);
    // An empty pointer is accepted and reads as a vector with no components.
    EXPECT_EQ(Vector(std::shared_ptr<std::vector<double>>()).Dimension(), 0);
    // Setting null drops this vector's hold on the storage and does not clear it: the caller's
    // data still has its 3 elements afterwards.
    over.SetData(nullptr);
    EXPECT_EQ(over.Dimension(), 0);
    EXPECT_EQ(shared->size(), 3u);
}

TEST(VectorTest, IndexOutsideTheComponentsIsRefused) {
    Vector v{1, 2};
    // With two components the valid indices are 0 and 1. The first index past the end and the
    // first below zero are refused, and an empty vector refuses even 0.
    EXPECT_THROW((void)v[2], Base::IndexOutOfRangeException);
    EXPECT_THROW((void)v[-1], Base::IndexOutOfRangeException);
    // Reading through a const reference has to obey the same bounds as reading through the mutable
    // vector.
    const Vector& cv = v;
    EXPECT_THROW((void)cv[2], Base::IndexOutOfRangeException);
    EXPECT_THROW((void)Vector()[0], Base::IndexOutOfRangeException);
}

TEST(VectorTest, LengthAndTheExactUnitAndNullTests) {
    EXPECT_EQ(Vector({3, 4}).Length(), 5);
    EXPECT_EQ(Vector({1, 2, 3}).Sum(), 6);
    EXPECT_TRUE(Vector({0, 0}).IsNullVector());
    EXPECT_TRUE(Vector({0.6, 0.8}).IsUnitVector());
    // The length comes out one double step below 1. The unit test is exact, without a tolerance,
    // so a vector normalised with rounding errors may not count as a unit vector.
    const Vector nearlyUnit{std::cos(0.14), std::sin(0.14)};
    EXPECT_EQ(nearlyUnit.Length(), 0.9999999999999999);
    EXPECT_FALSE(nearlyUnit.IsUnitVector());
    // With no components there is none that differs from zero, so the empty vector counts as null.
    EXPECT_TRUE(Vector().IsNullVector());
}

TEST(VectorTest, EqualityNeedsSameDimensionAndComponentsWhileTheHashStaysOrderBlind) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Equality and hash are expected separately because equal hashes do not imply equal vectors.
    // The reverse must hold: 0.0 and -0.0 compare equal and so must hash alike. NaN is the other
    // way round: it never equals itself, yet the same bits give the same hash.
    struct Case {
        Vector a;
        Vector b;
        bool equal;
        bool sameHash;
    };
    const Case cases[] = {
        {{1, 2}, {1, 2}, true, true},    {{1, 2}, {2, 1}, false, true},  // the hash ignores the order
        {{5, 5}, {0}, false, true},                                      // both hash to 0
        {{5, 5}, Vector(), false, true},                                 // and so does the empty vector
        {{0.0}, {-0.0}, true, true},     {{1, 2}, {1, 3}, false, false}, {{nan}, {nan}, false, true},
    };
    for (const Case& c : cases) {
        const std::string what = c.a.ToString() + " vs " + c.b.ToString();
        // The operators and the named methods must agree on every pair, with the two negative
        // forms giving the exact opposite.
        EXPECT_EQ(c.a == c.b, c.equal) << what;
        EXPECT_EQ(c.a != c.b, !c.equal) << what;
        EXPECT_EQ(c.a.Equals(c.b), c.equal) << what;
        EXPECT_EQ(c.a.IsEqual(c.b), c.equal) << what;
        EXPECT_EQ(c.a.IsNotEqual(c.b), !c.equal) << what;
        EXPECT_EQ(c.a.GetHashCode() == c.b.GetHashCode(), c.sameHash) << what;
    }
}

TEST(VectorTest, HashCombinesTheComponentBits) {
    EXPECT_EQ(Vector().GetHashCode(), 0);
    // The sign bit of -0.0 must not reach the hash, or two equal vectors could hash differently.
    EXPECT_EQ(Vector({-0.0}).GetHashCode(), 0);
    // 1.0 is 0x3FF00000_00000000; 2.0 is 0x40000000_00000000.
    EXPECT_EQ(Vector({1.0}).GetHashCode(), 0x3FF00000);
    // The two 32-bit halves of each component are combined by exclusive or, and so are the
    // components. The low halves of 1.0 and 2.0 are zero, which leaves only the high halves. Equal
    // components cancel, which is why {5, 5} hashes to 0.
    EXPECT_EQ(Vector({1.0, 2.0}).GetHashCode(), 0x3FF00000 ^ 0x40000000);
    // 0.1 is 0x3FB99999_9999999A.
    EXPECT_EQ(Vector({0.1}).GetHashCode(), static_cast<std::int32_t>(0x3FB99999u ^ 0x9999999Au));
}

TEST(VectorTest, CrossProducts) {
    struct Case {
        std::vector<Vector> vectors;
        std::vector<double> expected;
    };
    // A product in n dimensions takes n - 1 vectors: one in the plane, two in space, three in four
    // dimensions. In the plane, (3, 4) is turned a quarter to (-4, 3). For (1, 2, 3) and (4, 5, 6)
    // the first component is 2 * 6 - 3 * 5 = -3. Swapping two factors flips the sign, as the
    // second and third rows show.
    const Case cases[] = {
        {{{3, 4}}, {-4, 3}},
        {{{1, 0, 0}, {0, 1, 0}}, {0, 0, 1}},
        {{{0, 1, 0}, {1, 0, 0}}, {0, 0, -1}},
        {{{1, 2, 3}, {4, 5, 6}}, {-3, 6, -3}},
        {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}}, {0, 0, 0, -1}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Components(Vector::CrossProduct(c.vectors)), c.expected);

    // Five dimensions: the result is orthogonal to every factor.
    const std::vector<Vector> factors = {
        {1, 2, 0, -1, 3}, {0, 1, 4, 2, -2}, {2, 0, 1, 1, 1}, {-1, 3, 2, 0, 5}};
    const Vector cross = Vector::CrossProduct(factors);
    // Needed before the loop: a null vector is orthogonal to everything and would pass it without
    // proving anything.
    EXPECT_FALSE(cross.IsNullVector());
    for (const Vector& f : factors)
        EXPECT_EQ(Vector::ScalarProduct(cross, f), 0) << f.ToString();
}

TEST(VectorTest, CrossProductRefusesMissingVectorsAndWrongDimensions) {
    // An empty list is reported as a missing argument, not as a difference of dimensions.
    EXPECT_TRUE(Fails<Base::ArgumentNullException>([] { (void)Vector::CrossProduct(std::vector<Vector>{}); },
                                                   "ArgNull_Param", {"vectors"}, "vectors"));
    // One factor calls for 2 components, and this one has 3. In the next call two factors call for
    // 3 components each, and the second has only 2.
    EXPECT_TRUE(Fails<ArgumentDifferentException>(
        [] {
            (void)Vector::CrossProduct({Vector{1, 2, 3}});
        },
        "ArgDiff_VectorDimensionsCantDifferent", {}));
    EXPECT_TRUE(Fails<ArgumentDifferentException>(
        [] {
            (void)Vector::CrossProduct({Vector{1, 2, 3}, Vector{1, 2}});
        },
        "ArgDiff_VectorDimensionsCantDifferent", {}));
}

TEST(VectorTest, MatrixForms) {
    const Vector v{1, 2, 3};
    const Matrix vertical = v.VerticalMatrix();
    ASSERT_EQ(vertical.SizeX(), 1);
    ASSERT_EQ(vertical.SizeY(), 3);
    const Matrix horizontal = v.HorizontalMatrix();
    ASSERT_EQ(horizontal.SizeX(), 3);
    ASSERT_EQ(horizontal.SizeY(), 1);
    for (int i = 0; i < 3; ++i) {
        // Matrix indices are column first, then row. The vertical form varies the second index,
        // the horizontal form the first, and the imaginary parts are 0.
        EXPECT_EQ(vertical(0, i), Complex(v[i], 0));
        EXPECT_EQ(horizontal(i, 0), Complex(v[i], 0));
    }
    EXPECT_EQ(static_cast<Matrix>(v), vertical);
    // A single component would make a 1 by 1 matrix, which is refused.
    EXPECT_TRUE(Fails<Base::ArgumentException>([] { (void)Vector({5}).VerticalMatrix(); },
                                               "ArgOutRang_ArrayMinSize2DMatrixEmpty", {}));
}

TEST(VectorTest, VectorTimesMatrixIsTheRowVectorProduct) {
    // Two rows, three columns: (1, 2) * [[1 2 3] [4 5 6]] = (9, 12, 15); imaginary parts take no part.
    Matrix m(3, 2);
    // Row 0 gets 1, 2, 3 and row 1 gets 4, 5, 6. The first result is 1 * 1 + 2 * 4 = 9. If the
    // imaginary parts of 7 and -7 leaked in, the sums would be off.
    for (int x = 0; x < 3; ++x) {
        m(x, 0) = Complex(x + 1, 7);
        m(x, 1) = Complex(x + 4, -7);
    }
    EXPECT_EQ(Components(Vector({1, 2}) * m), (std::vector<double>{9, 12, 15}));

    // The vector's dimension must equal the number of rows. This vector has 3 components, matching
    // the 3 columns but not the 2 rows, so it is refused.
    EXPECT_TRUE(Fails<ArgumentDifferentException>(
        [&] {
            (void)(Vector({1, 2, 3}) * m);
        },
        "ArgDiff_VectorMatrixProductParams", {}, "matrix.SizeY / vector.Dimension"));
    try {
        (void)(Vector({1, 2, 3}) * m);
    } catch (const ArgumentDifferentException& e) {
        // Here the exception carries the two sizes as int, rows first and then the vector's
        // dimension, not the operands themselves.
        EXPECT_EQ(std::any_cast<int>(e.Value1()), 2);
        EXPECT_EQ(std::any_cast<int>(e.Value2()), 3);
    }
}

TEST(VectorTest, TextInTheCultureAndWithAFormat) {
    const Vector v{1, 2.5, -3};
    EXPECT_EQ(v.ToString(), "(1, 2.5, -3)");
    EXPECT_EQ(Vector().ToString(), "()");
    EXPECT_EQ(v.ToString("F2", Base::Culture::Invariant()), "(1.00, 2.50, -3.00)");
    {
        // Only the decimal mark follows the culture. The separator between components stays a
        // comma and a space, so 2.5 reads as "2,5" inside the list. The braces limit the culture
        // to this one check.
        Base::CultureScope comma(Base::Culture("de-DE", ",", "."));
        EXPECT_EQ(v.ToString(), "(1, 2,5, -3)");
    }
}

TEST(VectorTest, IsANumberInNoDomain) {
    const Vector v{1, 2};
    for (DomainSets set : {DomainSets::NaturalWithoutZero, DomainSets::Natural, DomainSets::Integer,
                           DomainSets::Rational, DomainSets::Real, DomainSets::Complex}) {
        // Whole components such as 1 and 2 make no difference: a vector belongs to none of the
        // number sets.
        EXPECT_FALSE(v.IsInDomain(DomainSet(set)));
    }
    // Compares addresses: the result is the vector itself, not a copy.
    EXPECT_EQ(&v.Result(), &v);
    const Vector same{1, 2};
    // Equality through a pointer goes by value, so another vector with the same components is
    // equal. A Complex or a null pointer gives false instead of an error.
    EXPECT_TRUE(v.Equals(&same));
    EXPECT_FALSE(v.Equals(&Complex::One()));
    EXPECT_FALSE(v.Equals(nullptr));
    EXPECT_EQ(v.SpecialValue(), Thistle::Numerics::SpecialValues::None);
}

}  // namespace
