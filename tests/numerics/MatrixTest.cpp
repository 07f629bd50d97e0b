// Matrices: sizes and cells, shared grids, arithmetic, products, determinants, identity and
// reciprocals.

#include "numerics/Matrix.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "ExpectError.h"
#include "base/ArgumentException.h"
#include "base/ArgumentNullException.h"
#include "base/ArgumentOutOfRangeException.h"
#include "base/BitCast.h"
#include "base/CultureScope.h"
#include "base/Exception.h"
#include "base/IndexOutOfRangeException.h"
#include "numerics/DomainSet.h"

using NumericsTesting::Fails;
using Thistle::Numerics::Complex;
using Thistle::Numerics::DomainSet;
using Thistle::Numerics::DomainSets;
using Thistle::Numerics::Matrix;

namespace {

// Rows of complex cells, row by row as one writes a matrix down.
Matrix FromRows(const std::vector<std::vector<Complex>>& rows) {
    // The constructor takes columns before rows, and cells are addressed as (x, y), so the indices
    // swap on the way from the nested rows. There must be at least one row, and no later row may
    // be shorter than the first, whose length sets the width.
    Matrix m(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
    for (int y = 0; y < m.SizeY(); ++y) {
        for (int x = 0; x < m.SizeX(); ++x)
            m(x, y) = rows[y][x];
    }
    return m;
}

Matrix Random(int n, std::mt19937_64& rng) {
    // The standard does not fix what this distribution yields for a given seed, so cells can
    // differ between library implementations. The callers compare two computations on the same
    // matrix and do not depend on particular values.
    std::uniform_real_distribution<double> part(-10.0, 10.0);
    Matrix m(n, n);
    for (int x = 0; x < n; ++x) {
        for (int y = 0; y < n; ++y)
            m(x, y) = Complex(part(rng), part(rng));
    }
    return m;
}

bool SameBits(const Complex& a, const Complex& b) {
    // Comparing with == would accept 0.0 for -0.0 and reject NaN against NaN. Comparing bits
    // reverses both, which is what a check for identical results needs.
    return Base::BitCast<std::uint64_t>(a.Real()) == Base::BitCast<std::uint64_t>(b.Real()) &&
           Base::BitCast<std::uint64_t>(a.Imaginary()) == Base::BitCast<std::uint64_t>(b.Imaginary()) &&
           a.SpecialValue() == b.SpecialValue();
}

// The textbook recursion: every minor copied out and expanded again, down to the rule of Sarrus.
Complex PlainDeterminant(const Matrix& m) {
    const int n = m.SizeX();
    // With cells addressed as (column, row), {{1, 2}, {3, 4}} gives 1 * 4 - 2 * 3 = -2.
    if (n == 2) return m(0, 0) * m(1, 1) - m(1, 0) * m(0, 1);
    if (n == 3) {
        // The order of factors and terms is part of the expected result: floating-point sums and
        // products round differently when rearranged, and the comparison is made bit by bit.
        return m(0, 0) * m(1, 1) * m(2, 2) + m(0, 1) * m(1, 2) * m(2, 0) + m(0, 2) * m(1, 0) * m(2, 1) -
               m(2, 0) * m(1, 1) * m(0, 2) - m(2, 1) * m(1, 2) * m(0, 0) - m(0, 1) * m(1, 0) * m(2, 2);
    }
    Complex sum(0, 0);
    // The expansion runs down the first column. An 8 x 8 matrix reaches the 3 x 3 rule 8 * 7 * 6 *
    // 5 * 4 = 6720 times, which keeps the sizes tested small.
    for (int y = 0; y < n; ++y) {
        Matrix minor(n - 1, n - 1);
        for (int x = 1; x < n; ++x) {
            // The target row advances just when a row is copied, so the rows below the one left
            // out close the gap.
            for (int row = 0, target = 0; row < n; ++row) {
                if (row != y) minor(x - 1, target++) = m(x, row);
            }
        }
        const Complex d = PlainDeterminant(minor);
        // Signs alternate down the column, beginning with plus. The minor stands on the left of
        // each product, and the sum starts from 0, which also matters for the bits of signed
        // zeros.
        sum = y % 2 == 0 ? sum + d * m(0, y) : sum - d * m(0, y);
    }
    return sum;
}

// Gauss-Jordan without any row exchange.
Matrix PlainInverse(const Matrix& m) {
    const int n = m.SizeX();
    // A plain copy would share its grid with m, and the elimination would overwrite the caller's
    // cells. GetPart makes a separate grid; its bounds are inclusive, hence n - 1.
    Matrix a = m.GetPart(0, n - 1, 0, n - 1);
    Matrix r = Matrix::CreateIdentityMatrix(n);
    for (int y = 0; y < n; ++y) {
        // The pivot is copied because its own cell becomes 1 during the division below, and the
        // remaining cells of the row still need the old value.
        const Complex p = a(y, y);
        if (!(p.Real() == 1 && p.Imaginary() == 0)) {
            for (int x = 0; x < n; ++x) {
                a(x, y) = a(x, y) / p;
                r(x, y) = r(x, y) / p;
            }
        }
        // Column y is cleared above the pivot as well as below it. When the last pivot is done, a
        // is the identity and r the inverse, with no back substitution needed.
        for (int y2 = 0; y2 < n; ++y2) {
            if (y2 == y) continue;
            // This factor is copied for the same reason as the pivot: its cell is overwritten when
            // x reaches y, while later columns still use it.
            const Complex f = a(y, y2);
            for (int x = 0; x < n; ++x) {
                a(x, y2) = a(x, y2) - f * a(x, y);
                r(x, y2) = r(x, y2) - f * r(x, y);
            }
        }
    }
    return r;
}

void ExpectNear(const Matrix& actual, const Matrix& expected, double tolerance) {
    // On a size mismatch the ASSERT leaves this helper before the loops read cells that one matrix
    // lacks. The calling test itself goes on.
    ASSERT_EQ(actual.SizeX(), expected.SizeX());
    ASSERT_EQ(actual.SizeY(), expected.SizeY());
    for (int x = 0; x < actual.SizeX(); ++x) {
        for (int y = 0; y < actual.SizeY(); ++y) {
            EXPECT_NEAR(actual(x, y).Real(), expected(x, y).Real(), tolerance) << x << "," << y;
            EXPECT_NEAR(actual(x, y).Imaginary(), expected(x, y).Imaginary(), tolerance) << x << "," << y;
        }
    }
}

TEST(MatrixTest, SizeRule) {
    struct Case {
        int x;
        int y;
        bool allowed;
    };
    // Sizes with a zero are allowed on either side, even 1 x 0. Both 1 x 1 and -1 x -1 have the
    // product 1 and share one error, while a single negative size has an error of its own, tested
    // below.
    const Case cases[] = {{0, 0, true}, {0, 5, true},  {5, 0, true}, {1, 2, true},   {2, 1, true},
                          {3, 4, true}, {1, 1, false}, {1, 0, true}, {-1, -1, false}};
    for (const Case& c : cases) {
        if (c.allowed) {
            const Matrix m(c.x, c.y);
            EXPECT_EQ(m.SizeX(), c.x);
            EXPECT_EQ(m.SizeY(), c.y);
        } else {
            EXPECT_TRUE(Fails<Base::ArgumentException>([&] { Matrix(c.x, c.y); },
                                                       "ArgOutRang_ArrayMinSize2DMatrixEmpty", {}))
                << c.x << " x " << c.y;
        }
    }
    EXPECT_TRUE(Fails<Base::ArgumentOutOfRangeException>(
        [] { Matrix(-1, 3); }, "ArgOutRang_ParamMustGreaterEqual", {"xSize (-1)", "0"}, "xSize"));
    EXPECT_TRUE(Fails<Base::ArgumentOutOfRangeException>(
        [] { Matrix(3, -2); }, "ArgOutRang_ParamMustGreaterEqual", {"ySize (-2)", "0"}, "ySize"));
    EXPECT_TRUE(Matrix::Empty().IsEmpty());
    // A 0 x 2 matrix has no cells either, yet it does not count as empty, because one of its sizes
    // is not zero.
    EXPECT_FALSE(Matrix(0, 2).IsEmpty());
    EXPECT_EQ(Matrix(2, 2)(1, 1), Complex::Zero());
}

TEST(MatrixTest, CellsOutsideTheGridAreRefused) {
    // With two columns and three rows, x runs from 0 to 1 and y from 0 to 2. Each refused access
    // lies one step beyond an edge.
    Matrix m(2, 3);
    EXPECT_THROW((void)m(2, 0), Base::IndexOutOfRangeException);
    EXPECT_THROW((void)m(0, 3), Base::IndexOutOfRangeException);
    EXPECT_THROW((void)m(-1, 0), Base::IndexOutOfRangeException);
    EXPECT_NO_THROW((void)m(1, 2));
}

TEST(MatrixTest, CopiesShareTheGridButResultsDoNot) {
    Matrix m(2, 2);
    // Copying does not duplicate the cells, so a write through either object shows in both. Code
    // that needs its own cells has to build a new matrix.
    Matrix copy = m;
    copy(1, 0) = Complex(5, 1);
    EXPECT_EQ(m(1, 0), Complex(5, 1));
    Matrix sum = m + m;
    sum(0, 0) = Complex(9, 9);
    EXPECT_EQ(m(0, 0), Complex::Zero());
    // A first power could simply hand back its argument, which would share the grid. The write
    // that follows shows that the result has cells of its own.
    Matrix power = Matrix::Pow(m, 1);
    power(0, 0) = Complex(9, 9);
    EXPECT_EQ(m(0, 0), Complex::Zero());
}

TEST(MatrixTest, CellWiseArithmetic) {
    const Matrix a = FromRows({{1, Complex(2, 1)}, {3, 4}});
    const Matrix b = FromRows({{5, 6}, {Complex(0, 7), 8}});
    EXPECT_EQ(a + b, FromRows({{6, Complex(8, 1)}, {Complex(3, 7), 12}}));
    EXPECT_EQ(Matrix::Add(a, b), a + b);
    EXPECT_EQ(a - b, FromRows({{-4, Complex(-4, 1)}, {Complex(3, -7), -4}}));
    EXPECT_EQ(Matrix::Subtract(a, b), a - b);
    // Multiplying by i turns 2+i into -1+2i, so real and imaginary parts must mix; scaling each
    // part separately would fail here.
    EXPECT_EQ(a * Complex(0, 1), FromRows({{Complex(0, 1), Complex(-1, 2)}, {Complex(0, 3), Complex(0, 4)}}));
    EXPECT_EQ(Complex(0, 1) * a, a * Complex(0, 1));
    EXPECT_EQ(Matrix::Multiply(a, Complex(2)), Matrix::Multiply(Complex(2), a));
    EXPECT_EQ(-a, FromRows({{-1, Complex(-2, -1)}, {-3, -4}}));
    EXPECT_EQ(Matrix::Negate(a), -a);

    const std::function<void()> calls[] = {[] { (void)(Matrix(2, 2) + Matrix(2, 3)); },
                                           [] { (void)(Matrix(3, 2) - Matrix(2, 2)); }};
    // One size differs in the rows and the other in the columns, so the check must look at both.
    for (const auto& call : calls)
        EXPECT_TRUE(Fails<Base::ArgumentException>(call, "Arg_MatrixSameSize", {"m1", "m2"}));
}

TEST(MatrixTest, ProductOfRowsAndColumns) {
    // Two columns, three rows times three columns, two rows: three columns and three rows.
    const Matrix a = FromRows({{1, 2}, {3, 4}, {5, 6}});
    const Matrix b = FromRows({{1, 0, 2}, {0, Complex(0, 1), 1}});
    const Matrix product = a * b;
    // A cell joins a row of a with a column of b: the top right one is 1 * 2 + 2 * 1 = 4. The
    // result has as many columns as b and as many rows as a.
    EXPECT_EQ(product, FromRows({{1, Complex(0, 2), 4}, {3, Complex(0, 4), 10}, {5, Complex(0, 6), 16}}));
    EXPECT_EQ(Matrix::Multiply(a, b), product);
    // The left matrix must have as many columns as the right one has rows; here 2 stands against
    // 3, and the error reports both sizes.
    EXPECT_TRUE(Fails<Base::ArgumentException>([] { (void)(Matrix(2, 2) * Matrix(3, 3)); },
                                               "ArgOutRang_ParamMustSmaller",
                                               {"m1.SizeX (2)", "m2.SizeY (3)"}));
    // A row times a column would be 1 x 1.
    EXPECT_TRUE(Fails<Base::ArgumentException>([] { (void)(Matrix(2, 1) * Matrix(1, 2)); },
                                               "ArgOutRang_ArrayMinSize2DMatrixEmpty", {}));
}

TEST(MatrixTest, DeterminantsOfKnownMatrices) {
    struct Case {
        const char* name;
        Matrix m;
        Complex expected;
    };
    // The values can be checked by hand: the triangular matrix gives the product of its diagonal,
    // 2 * 3 * 1 * 4 * 5 = 120, and the singular one has a second row twice the first. Small whole
    // numbers keep the arithmetic exact, so no tolerance is used.
    const Case cases[] = {
        {"2 x 2", FromRows({{1, 2}, {3, 4}}), -2},
        {"3 x 3", FromRows({{2, 0, 1}, {1, 3, 2}, {1, 1, 2}}), 6},
        {"identity 4", Matrix::CreateIdentityMatrix(4), 1},
        {"identity 6", Matrix::CreateIdentityMatrix(6), 1},
        {"complex 2 x 2", FromRows({{Complex(0, 1), 1}, {1, Complex(0, 1)}}), -2},
        {"singular 4 x 4", FromRows({{1, 2, 3, 4}, {2, 4, 6, 8}, {0, 1, 0, 1}, {5, 0, 5, 0}}), 0},
        {"triangular 5 x 5",
         FromRows({{2, 1, 1, 1, 1}, {0, 3, 1, 1, 1}, {0, 0, 1, 1, 1}, {0, 0, 0, 4, 1}, {0, 0, 0, 0, 5}}),
         120},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.m.Determinant(), c.expected) << c.name;
        // CalcDeterminant works on its argument; the matrix it is called on plays no part, and so
        // even the empty one will do.
        EXPECT_EQ(Matrix::Empty().CalcDeterminant(c.m), c.expected) << c.name;
    }
}

TEST(MatrixTest, DeterminantIsBitIdenticalToThePlainRecursion) {
    std::mt19937_64 rng(20240611);
    // Sizes 2 and 3 meet the closed rules directly, while larger ones go through the expansion.
    // Five rounds use purely random cells and the sixth adds special ones.
    for (int n = 2; n <= 8; ++n) {
        for (int round = 0; round < 6; ++round) {
            Matrix m = Random(n, rng);
            if (round == 5) {
                // Cells that cancel and a zero column entry, so signed zeros and exact sums occur too.
                m(0, 0) = Complex(0, 0);
                m(1, n - 1) = Complex(-0.0, 0);
                m(n - 1, 1) = m(n - 2, 1);
            }
            const Complex fast = m.Determinant();
            const Complex plain = PlainDeterminant(m);
            // The "R" format writes enough digits to read a double back exactly, so a difference
            // in the last bit shows in the message.
            EXPECT_TRUE(SameBits(fast, plain))
                << n << " x " << n << ": " << fast.ToString("R", Base::Culture::Invariant()) << " vs "
                << plain.ToString("R", Base::Culture::Invariant());
        }
    }
    // A NaN cell makes the determinant NaN either way.
    Matrix m = Random(5, rng);
    m(2, 3) = Complex::NaN();
    // NaN is unequal to itself, so this comparison has to go by bits as well.
    EXPECT_TRUE(SameBits(m.Determinant(), PlainDeterminant(m)));
    EXPECT_TRUE(m.Determinant().IsNaN());
}

TEST(MatrixTest, DeterminantNeedsASquareNonEmptyMatrix) {
    EXPECT_TRUE(Fails<Base::ArgumentOutOfRangeException>([] { (void)Matrix(2, 3).Determinant(); },
                                                         "Arg_XMustEqualWithY",
                                                         {"m.SizeX (2)", "m.SizeY (3)"}, "matrix"));
    // A 0 x 0 matrix is square and passes the test for equal sizes, so emptiness needs a check and
    // an error of its own.
    EXPECT_TRUE(Fails<Base::ArgumentOutOfRangeException>([] { (void)Matrix::Empty().Determinant(); },
                                                         "ArgOutRang_ParamMustGreater", {"m.SizeX (0)", "0"},
                                                         "matrix"));
}

TEST(MatrixTest, IdentityMatrix) {
    const Matrix i3 = Matrix::CreateIdentityMatrix(3);
    for (int x = 0; x < 3; ++x) {
        for (int y = 0; y < 3; ++y)
            EXPECT_EQ(i3(x, y), x == y ? Complex::One() : Complex::Zero());
    }
    // Zero and negative sizes are reported with the size itself. A size of 1 gets past that check
    // and meets the rule against 1 x 1 matrices instead.
    for (int size : {0, -3}) {
        EXPECT_TRUE(Fails<Base::ArgumentException>([&] { (void)Matrix::CreateIdentityMatrix(size); },
                                                   "ArgOutRang_ParamMustGreater",
                                                   {"size (" + std::to_string(size) + ")", "0"}, "size"));
    }
    EXPECT_TRUE(Fails<Base::ArgumentException>([] { (void)Matrix::CreateIdentityMatrix(1); },
                                               "ArgOutRang_ArrayMinSize2DMatrixEmpty", {}));
}

TEST(MatrixTest, ReciprocalLeavesItsArgumentAlone) {
    // The diagonal holds powers of two, whose reciprocals are exact, so the result can be compared
    // without a tolerance.
    const Matrix m = FromRows({{2, 0}, {0, 4}});
    EXPECT_EQ(Matrix::Reciprocal(m), FromRows({{0.5, 0}, {0, 0.25}}));
    // Since copies share cells, an elimination carried out on a plain copy would have altered m.
    EXPECT_EQ(m, FromRows({{2, 0}, {0, 4}}));
    EXPECT_EQ(Matrix::Pow(m, -1), Matrix::Reciprocal(m));

    // The determinant is (1+i) * (-i) - 2 * 3 = -5-i, so an inverse exists, but its cells are
    // rounded. The product is therefore compared with a small tolerance.
    const Matrix complexM = FromRows({{Complex(1, 1), 2}, {3, Complex(0, -1)}});
    ExpectNear(Matrix::Reciprocal(complexM) * complexM, Matrix::CreateIdentityMatrix(2), 1e-15);
}

TEST(MatrixTest, ReciprocalExchangesRowsOnlyAtAZeroPivot) {
    // Plain elimination divides by the zero in the corner.
    const Matrix swap = FromRows({{0, 1}, {1, 0}});
    // Exchanging two rows twice restores them, so this matrix is its own inverse.
    EXPECT_EQ(Matrix::Reciprocal(swap), swap);
    // The zero pivot appears only after the first column is eliminated.
    const Matrix late = FromRows({{1, 2, 3}, {2, 4, 1}, {1, 3, 2}});
    // Clearing the first column turns the second row into 0, 0, -5 and the third into 0, 1, -1.
    // The second pivot is then 0, and the two rows must change places.
    ExpectNear(Matrix::Reciprocal(late) * late, Matrix::CreateIdentityMatrix(3), 1e-14);
    // An inverse has to work from both sides, and an exchange applied to just one of the two grids
    // would show up here.
    ExpectNear(late * Matrix::Reciprocal(late), Matrix::CreateIdentityMatrix(3), 1e-14);

    // Without zero pivots every cell is the one plain elimination gives.
    std::mt19937_64 rng(7);
    for (int n = 2; n <= 6; ++n) {
        const Matrix m = Random(n, rng);
        const Matrix fast = Matrix::Reciprocal(m);
        // The plain version never exchanges rows. If Reciprocal picked the largest pivot of each
        // column, as is common for accuracy, the rounding would differ and the bit comparison
        // would fail.
        const Matrix plain = PlainInverse(m);
        for (int x = 0; x < n; ++x) {
            for (int y = 0; y < n; ++y)
                EXPECT_TRUE(SameBits(fast(x, y), plain(x, y))) << n << ": " << x << "," << y;
        }
    }
}

TEST(MatrixTest, ReciprocalOfASingularMatrixIsRefused) {
    // Two rows in proportion, a grid of zeros, and the power -1 all have to end in the same error,
    // so Pow reports a missing inverse just as Reciprocal does.
    const std::function<void()> calls[] = {
        [] {
            (void)Matrix::Reciprocal(FromRows({{1, 2}, {2, 4}}));
        },
        [] { (void)Matrix::Reciprocal(Matrix(3, 3)); },
        [] {
            (void)Matrix::Pow(FromRows({{1, 2}, {2, 4}}), -1);
        },
    };
    for (const auto& call : calls) {
        EXPECT_TRUE(Fails<Base::ArgumentException>(call, "Arg_DeterminantCantZero", {}, "matrix"));
    }
    // The second row is -2 times the first, but the determinant rounds to 3.3e-16: the elimination
    // meets a column of exact zeros and no row can be exchanged.
    const Matrix rounded = FromRows({{0.9, 0.8, -0.7}, {-1.8, -1.6, 1.4}, {0.4, -0.9, -0.4}});
    // This guards the premise of the test: if the determinant came out as exactly 0, the
    // elimination would no longer be what detects the singular matrix.
    ASSERT_NE(rounded.Determinant(), Complex::Zero());
    EXPECT_TRUE(Fails<Base::ArgumentException>([&] { (void)Matrix::Reciprocal(rounded); },
                                               "Arg_DeterminantCantZero", {}, "matrix"));
}

TEST(MatrixTest, IntegerPowers) {
    const Matrix m = FromRows({{1, Complex(0, 1)}, {2, 3}});
    EXPECT_EQ(Matrix::Pow(m, 1), m);
    EXPECT_EQ(Matrix::Pow(m, 2), m * m);
    // The cells are small whole numbers, so the products are exact and the order of multiplication
    // cannot change a bit.
    EXPECT_EQ(Matrix::Pow(m, 3), m * m * m);
    EXPECT_EQ(Matrix::Pow(m, 0), Matrix::CreateIdentityMatrix(2));
    // Among negative exponents -1 alone is supported, and the error names it as the lower limit.
    EXPECT_TRUE(Fails<Base::ArgumentOutOfRangeException>([&] { (void)Matrix::Pow(m, -2); },
                                                         "ArgOutRang_ParamMustGreaterEqual",
                                                         {"exponent (-2)", "-1"}, "exponent"));
    EXPECT_TRUE(Fails<Base::ArgumentException>([] { (void)Matrix::Pow(Matrix(2, 3), 2); },
                                               "Arg_XMustEqualWithY",
                                               {"matrix.SizeX (2)", "matrix.SizeY (3)"}, "matrix"));
}

TEST(MatrixTest, EqualityAndOrder) {
    // The larger matrix holds the smaller one in its corner and zeros elsewhere, so a comparison
    // that ignored the sizes could take them for equal.
    const Matrix big = FromRows({{1, 2, 0}, {3, 4, 0}, {0, 0, 0}});
    const Matrix corner = FromRows({{1, 2}, {3, 4}});
    EXPECT_FALSE(big == corner);
    EXPECT_TRUE(big != corner);
    EXPECT_TRUE(corner == FromRows({{1, 2}, {3, 4}}));
    EXPECT_TRUE(corner.IsEqual(FromRows({{1, 2}, {3, 4}})));
    EXPECT_TRUE(corner.IsNotEqual(big));
    EXPECT_EQ(FromRows({{0.0, 1}, {1, 1}}), FromRows({{-0.0, 1}, {1, 1}}));
    // Matrices that compare equal must hash alike, so the sign of a zero may not reach the hash.
    EXPECT_EQ(FromRows({{0.0, 1}, {1, 1}}).GetHashCode(), FromRows({{-0.0, 1}, {1, 1}}).GetHashCode());
    // The second matrix holds the same four values with rows and columns exchanged, so the hash
    // has to depend on where a value stands.
    EXPECT_NE(corner.GetHashCode(), FromRows({{1, 3}, {2, 4}}).GetHashCode());
    Matrix withNaN = FromRows({{1, 2}, {3, 4}});
    withNaN(0, 0) = Complex::NaN();
    // One NaN cell is enough to make a matrix unequal even to itself.
    EXPECT_NE(withNaN, withNaN);

    // The order: a smaller other matrix comes first; otherwise the first differing cell by magnitude.
    EXPECT_EQ(big.CompareTo(corner), -1);
    EXPECT_EQ(corner.CompareTo(big), 0);  // cells beyond this matrix take no part
    EXPECT_EQ(corner.CompareTo(FromRows({{1, 2}, {3, 5}})), -1);
    // The first differing cell holds 3 on one side and -2i on the other. Their magnitudes are 3
    // and 2, so the left matrix is the greater.
    EXPECT_EQ(corner.CompareTo(FromRows({{1, 2}, {Complex(0, -2), 4}})), 1);
    EXPECT_EQ(corner.CompareTo(corner), 0);

    // Against numbers of other kinds.
    const Matrix same = FromRows({{1, 2}, {3, 4}});
    EXPECT_TRUE(corner.Equals(&same));
    EXPECT_FALSE(corner.Equals(&big));
    // A number that is not a matrix is never equal to one, and in the order a matrix comes after
    // it, as it does after null.
    EXPECT_FALSE(corner.Equals(&Complex::One()));
    EXPECT_FALSE(corner.Equals(nullptr));
    EXPECT_EQ(corner.CompareTo(&Complex::One()), 1);
    EXPECT_EQ(corner.CompareTo(nullptr), 1);
    EXPECT_EQ(corner.CompareTo(&same), 0);
}

TEST(MatrixTest, PartsAndSymmetry) {
    const Matrix m = FromRows({{1, 2, 3}, {4, 5, 6}, {7, 8, 9}});
    // The arguments are first and last column, then first and last row, with both ends included:
    // columns 1 to 2 and rows 0 to 1.
    EXPECT_EQ(m.GetPart(1, 2, 0, 1), FromRows({{2, 3}, {5, 6}}));
    EXPECT_EQ(m.GetPart(0, 0, 0, 2), FromRows({{1}, {4}, {7}}));
    EXPECT_THROW((void)m.GetPart(1, 3, 0, 1), Base::IndexOutOfRangeException);
    // Inclusive bounds make this a single cell, and the rule against 1 x 1 matrices applies to
    // parts too.
    EXPECT_TRUE(Fails<Base::ArgumentException>([&] { (void)m.GetPart(1, 1, 1, 1); },
                                               "ArgOutRang_ArrayMinSize2DMatrixEmpty", {}));

    struct Case {
        Matrix m;
        bool symmetric;
    };
    // Mirrored cells must be equal as they stand, not conjugated, so 2+i on both sides of the
    // diagonal counts as symmetric. A matrix that is not square fails, while the empty one has no
    // pair that could differ.
    const Case cases[] = {
        {FromRows({{1, 2}, {2, 1}}), true},
        {FromRows({{1, Complex(2, 1)}, {Complex(2, 1), 1}}), true},
        {FromRows({{1, 2}, {3, 1}}), false},
        {FromRows({{1, 2, 3}, {2, 5, 6}, {3, 7, 9}}), false},
        {Matrix(3, 2), false},
        {Matrix::Empty(), true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Matrix::IsMatrixSymmetric(c.m), c.symmetric) << c.m.ToString();
        EXPECT_EQ(c.m.IsSymmetric(), c.symmetric) << c.m.ToString();
    }
}

TEST(MatrixTest, BracketTextReadsBack) {
    const Matrix m = FromRows({{1, Complex(2, -3)}, {Complex(0, 4), 2.5}});
    // The outer brackets hold the rows, each row its cells. A part that is zero is left out, so 4i
    // has no leading 0.
    EXPECT_EQ(m.ToString(), "[[[1][2-3i]][[4i][2.5]]]");
    EXPECT_EQ(Matrix::Parse(m.ToString()), m);
    // Cells written with an exponent read back too.
    const Matrix tiny = FromRows({{Complex(1e-5, -2e20), 3}, {4, Complex(0, -7.5e-9)}});
    // Such a cell contains signs inside its exponents. Reading 1E-05-2E+20i back requires telling
    // those apart from the sign that begins the imaginary part.
    EXPECT_EQ(tiny.ToString(), "[[[1E-05-2E+20i][3]][[4][-7.5E-09i]]]");
    EXPECT_EQ(Matrix::Parse(tiny.ToString()), tiny);
    // Reading ends at the bracket that closes the first one, so the stray bracket at the end does
    // no harm.
    EXPECT_EQ(Matrix::Parse("[[[1][2]][[3][4]]] and the rest is not read ]"), FromRows({{1, 2}, {3, 4}}));
    // Extra cells of later rows are ignored; a row of a 0-column matrix holds nothing.
    EXPECT_EQ(Matrix::Parse("[[[1][2]][[3][4][5]]]"), FromRows({{1, 2}, {3, 4}}));
    EXPECT_EQ(Matrix::Parse("[[][]]").SizeY(), 2);

    // The scope makes the comma the decimal sign for the rest of this test. Texts written and read
    // without a culture follow it, while a culture passed explicitly takes precedence, as the two
    // last checks show.
    Base::CultureScope comma(Base::Culture("de-DE", ",", "."));
    EXPECT_EQ(m.ToString(), "[[[1][2-3i]][[4i][2,5]]]");
    EXPECT_EQ(Matrix::Parse(m.ToString()), m);
    EXPECT_EQ(Matrix::Parse("[[[1.5][2]][[3][4]]]", Base::Culture::Invariant())(0, 0), Complex(1.5));
    EXPECT_EQ(m.ToString("F1", Base::Culture::Invariant()), "[[[1.0][2.0-3.0i]][[4.0i][2.5]]]");
}

TEST(MatrixTest, BracketTextErrors) {
    EXPECT_TRUE(Fails<Base::ArgumentNullException>([] { (void)Matrix::Parse(""); }, "ArgNull_ParamCantNull",
                                                   {"num"}, "num"));
    // The brackets are unbalanced, cut short, missing, or closed before being opened. Each must
    // give the same error rather than a partly filled matrix.
    for (const char* text : {"[[[1][2]][[3][4]]", "[[[1]", "no brackets", "]]]"}) {
        EXPECT_TRUE(Fails<Base::ArgumentException>([&] { (void)Matrix::Parse(text); }, "Arg_ValIsntMatrix",
                                                   {"num"}, "num"))
            << text;
    }
    // The brackets match here, so this passes as matrix text but has no row from which to take the
    // width.
    EXPECT_THROW((void)Matrix::Parse("[]"), Base::IndexOutOfRangeException);
    // A later row may be longer than the first but not shorter, because the first row sets how
    // many cells are read from each.
    EXPECT_THROW((void)Matrix::Parse("[[[1][2]][[3]]]"), Base::IndexOutOfRangeException);
    EXPECT_TRUE(Fails<Base::ArgumentException>([] { (void)Matrix::Parse("[[[7]]]"); },
                                               "ArgOutRang_ArrayMinSize2DMatrixEmpty", {}));
    // A cell that is no complex number fails in the complex parser.
    EXPECT_THROW((void)Matrix::Parse("[[[1][x]]]"), Base::Exception);
}

TEST(MatrixTest, WordProcessorText) {
    // An ampersand separates cells and an at sign separates rows.
    EXPECT_EQ(Matrix::ParseMSWord("1&2@3&4"), FromRows({{1, 2}, {3, 4}}));
    EXPECT_EQ(Matrix::ParseMSWord("1+2i&-3i@4&5&6"), FromRows({{Complex(1, 2), Complex(0, -3)}, {4, 5}}));
    EXPECT_EQ(Matrix::ParseMSWord("1@2@3"), FromRows({{1}, {2}, {3}}));
    {
        // The inner block ends the comma culture before the remaining checks run.
        Base::CultureScope comma(Base::Culture("de-DE", ",", "."));
        EXPECT_EQ(Matrix::ParseMSWord("1,5&2@3&4")(0, 0), Complex(1.5));
    }
    EXPECT_TRUE(Fails<Base::ArgumentNullException>([] { (void)Matrix::ParseMSWord(""); },
                                                   "ArgNull_ParamCantNull", {"word"}, "word"));
    // The second row lacks a cell that the first one has, and it is refused just like a short row
    // in bracket text.
    EXPECT_THROW((void)Matrix::ParseMSWord("1&2@3"), Base::IndexOutOfRangeException);
    EXPECT_TRUE(Fails<Base::ArgumentException>([] { (void)Matrix::ParseMSWord("5"); },
                                               "ArgOutRang_ArrayMinSize2DMatrixEmpty", {}));
    // Nothing stands between the two ampersands, and an empty cell is not read as zero.
    EXPECT_THROW((void)Matrix::ParseMSWord("1&&2@3&4&5"), Base::Exception);
}

TEST(MatrixTest, FramedText) {
    const Matrix two = FromRows({{1, 2}, {3, 44}});
    // Each column is as wide as its widest cell and is aligned to the right, so the 2 gets an
    // extra space above 44. One space separates the columns.
    EXPECT_EQ(two.CreateTextMatrix(), "┌1  2┐\r\n└3 44┘\r\n");
    const Matrix three = FromRows({{1, Complex(0, -1)}, {10, 2}, {3, 4}});
    EXPECT_EQ(three.CreateTextMatrix(), "┌ 1 -1i┐\r\n│10   2│\r\n└ 3   4┘\r\n");
    // A single row is both first and last, and it takes the upper corners.
    EXPECT_EQ(FromRows({{1, 2, 3}}).CreateTextMatrix(), "┌1 2 3┐\r\n");
    // Widths are measured after formatting, so 44.0 pushes 2.0 one place to the right.
    EXPECT_EQ(two.CreateTextMatrix("F1", Base::Culture::Invariant()), "┌1.0  2.0┐\r\n└3.0 44.0┘\r\n");
    EXPECT_EQ(Matrix::Empty().CreateTextMatrix(), "");
    // Columns are lined up by characters, not by the bytes of multi-byte symbols.
    Base::Culture culture = Base::Culture::Invariant();
    // The infinity sign is one character but three bytes in UTF-8, as long in bytes as "100".
    // Padding by bytes would add nothing, whereas two spaces are needed.
    culture.SetPositiveInfinitySymbol("∞");
    Base::CultureScope scope(culture);
    const Matrix wide = FromRows({{std::numeric_limits<double>::infinity(), 1}, {100, 2}});
    EXPECT_EQ(wide.CreateTextMatrix(), "┌  ∞ 1┐\r\n└100 2┘\r\n");
}

TEST(MatrixTest, IsANumberInNoDomain) {
    const Matrix m(2, 2);
    for (DomainSets set : {DomainSets::Integer, DomainSets::Real, DomainSets::Complex}) {
        EXPECT_FALSE(m.IsInDomain(DomainSet(set)));
    }
    // The addresses are compared because an equal copy would not do: Result must return this very
    // object.
    EXPECT_EQ(&m.Result(), &m);
}

}  // namespace
