/*
 * Implements a matrix of complex numbers whose cells lie in one flat array, column after column,
 * inside a grid held through a shared pointer. Cells are addressed as (x, y), column first, and
 * reads and writes by coordinate pass one range check. Arithmetic leaves its operands alone and
 * fills a newly made matrix, whose constructor checks the size before it allocates. The
 * determinant uses closed formulas up to size 3, then tables of minors, then recursion; the
 * inverse asks for the determinant first and then eliminates row by row. Two text forms are parsed
 * into a matrix, and two are written.
 */
#include "numerics/Matrix.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <utility>

#include "base/ArgumentException.h"
#include "base/ArgumentNullException.h"
#include "base/ArgumentOutOfRangeException.h"
#include "base/IndexOutOfRangeException.h"
#include "numerics/Extensions_.h"
#include "numerics/Resources/ResourceManager.h"

namespace Thistle::Numerics {

using Resources::ResourceManager;

namespace {

// Joins a parameter name with its actual value for an error text: "xSize" and -1 give "xSize
// (-1)".
std::string Named(std::string_view name, long long value) {
    return std::string(name) + " (" + std::to_string(value) + ")";
}

[[noreturn]] void ThrowIndex(std::string what) {
    throw Base::IndexOutOfRangeException(std::move(what));
}

// Shared by the two places where Reciprocal finds a singular matrix, so both raise the same error.
[[noreturn]] void ThrowDeterminantZero() {
    throw Base::ArgumentException(ResourceManager::GetMessage("Arg_DeterminantCantZero"), "matrix");
}

// Number of code points of a UTF-8 text: what a reader counts when columns are lined up.
std::size_t TextWidth(std::string_view text) {
    std::size_t width = 0;
    for (unsigned char c : text) {
        // In UTF-8 the bytes after the first of a character have the form 10xxxxxx; skipping them
        // counts "é", two bytes, as one.
        if ((c & 0xC0) != 0x80) ++width;
    }
    return width;
}

// The Sarrus rule on the 3 x 3 block of `cell` with columns x0 .. x0 + 2 and the rows r[0] < r[1] <
// r[2], in the order of terms and factors the determinant is defined with.
template <class Cell>
Complex Sarrus(const Cell& cell, int x0, const int* r) {
    // Returns a reference, so `cell` must hand out references to cells that outlive the call, not
    // to temporaries.
    auto m = [&](int x, int y) -> const Complex& { return cell(x0 + x, r[y]); };
    // Floating-point sums depend on the order of their terms, so regrouping these products can
    // change the last digits of a determinant and with them an exact comparison with zero.
    return m(0, 0) * m(1, 1) * m(2, 2) + m(0, 1) * m(1, 2) * m(2, 0) + m(0, 2) * m(1, 0) * m(2, 1) -
           m(2, 0) * m(1, 1) * m(0, 2) - m(2, 1) * m(1, 2) * m(0, 0) - m(0, 1) * m(1, 0) * m(2, 2);
}

// Beyond this many minors of one size the tables would cost more memory than the expansion is worth
// (the work grows as 2^n anyway); larger matrices fall back to the plain recursion.
constexpr std::uint64_t kMaxMinorsPerSize = std::uint64_t{1} << 21;

// The cofactor expansion with every minor computed once. A minor of size k always spans the last k
// columns, so it is named by the set of rows it keeps; minors of one size are numbered by the
// combinatorial number system (rank = sum of C(r_i, i + 1) over the sorted rows), and each size is
// built from the one below it. The arithmetic per minor is exactly that of the recursion.
class MinorTable {
public:
    // Fills `result` and returns true, or returns false with `result` untouched when the tables
    // would grow too large. Needs n of at least 3, because the smallest table holds the 3 x 3
    // minors of the last three columns; the caller deals with smaller sizes itself.
    template <class Cell>
    static bool TryDeterminant(const Cell& cell, int n, Complex& result) {
        // Must come before the binomials are built: up to n = 62 they fit in 64 bits (the largest
        // is C(62, 31)), and a subset of at most 62 rows fits in the 64 slots of subRanks.
        if (n > 62) return false;
        // Each row has n + 2 zeroed columns, so C(i, j) with j > i reads as 0. Both the recurrence
        // and the ranks rely on that, as with C(0, 1) for a subset that starts at row 0.
        std::vector<std::vector<std::uint64_t>> binom(
            static_cast<std::size_t>(n) + 1, std::vector<std::uint64_t>(static_cast<std::size_t>(n) + 2, 0));
        for (int i = 0; i <= n; ++i) {
            binom[i][0] = 1;
            for (int j = 1; j <= i; ++j)
                binom[i][j] = binom[i - 1][j - 1] + binom[i - 1][j];
        }
        // Every size is checked before a table is allocated. The limit is 2097152: n = 23 passes
        // with at most C(23, 11) = 1352078 minors, n = 24 fails with C(24, 12) = 2704156.
        for (int k = 3; k <= n; ++k) {
            if (binom[n][k] > kMaxMinorsPerSize) return false;
        }

        std::vector<Complex> below(binom[n][3]);
        // One slot more than the largest subset needs, for the end mark that ForEachSubset writes
        // at rows[k].
        std::vector<int> rows(static_cast<std::size_t>(n) + 1);
        // For n = 4 the row sets {0,1,2}, {0,1,3}, {0,2,3}, {1,2,3} get the ranks 0 to 3; {0,2,3},
        // for example, is C(0,1) + C(2,2) + C(3,3) = 2.
        ForEachSubset(n, 3, rows,
                      [&](std::uint64_t rank) { below[rank] = Sarrus(cell, n - 3, rows.data()); });

        std::vector<Complex> current;
        std::vector<std::uint64_t> prefix(static_cast<std::size_t>(n) + 1);
        // Size k only reads minors of size k - 1, so two tables suffice, swapped after each round.
        for (int k = 4; k <= n; ++k) {
            current.assign(binom[n][k], Complex(0.0, 0.0));
            // A minor of size k is expanded along its own first column, n - k; the minors in
            // `below` cover the columns to the right of it.
            const int x0 = n - k;
            ForEachSubset(n, k, rows, [&](std::uint64_t rank) {
                // prefix[j]: rank contribution of the rows before j as they sit in the (k-1)-subset
                // (unchanged positions); the rows after j move down one position.
                std::uint64_t suffix = 0;
                // prefix[0] is never written and keeps the 0 it was created with.
                for (int i = 0; i < k; ++i)
                    prefix[i + 1] = prefix[i] + binom[rows[i]][i + 1];
                // Walk j from the last row down so the shifted suffix can be accumulated.
                std::uint64_t subRanks[64];
                // subRanks[j] is the rank of the subset without its j-th row. For the rows
                // {0,1,2,4} and j = 1, {0,2,4} remains: prefix[1] = C(0,1) = 0, suffix = C(4,3) +
                // C(2,2) = 5, so the rank is 5.
                for (int j = k - 1; j >= 0; --j) {
                    subRanks[j] = prefix[j] + suffix;
                    // Added only after subRanks[j] is taken, since row j is missing from its own
                    // subset. For the smaller j it sits one position lower, hence C(r, j) instead
                    // of C(r, j + 1).
                    suffix += binom[rows[j]][j];
                }
                Complex sum(0.0, 0.0);
                for (int j = 0; j < k; ++j) {
                    const Complex term = below[subRanks[j]] * cell(x0, rows[j]);
                    // The sign follows the position j within the subset, not the row number
                    // rows[j].
                    sum = (j % 2 == 0) ? sum + term : sum - term;
                }
                current[rank] = sum;
            });
            std::swap(below, current);
        }
        // After the last swap `below` holds the single minor of size n, which keeps all rows: the
        // determinant.
        result = below[0];
        return true;
    }

private:
    // Visits the k-subsets of 0 .. n - 1 in colexicographic order, which is the order of their ranks.
    template <class Visit>
    static void ForEachSubset(int n, int k, std::vector<int>& rows, Visit visit) {
        // Starts with the smallest subset, 0 .. k - 1, whose rank is 0. Needs k <= n and room for
        // k + 1 entries in `rows`.
        for (int i = 0; i < k; ++i)
            rows[i] = i;
        // An end mark: it stops the last element at n - 1 with the same test that keeps the others
        // below their neighbours.
        rows[k] = n;
        std::uint64_t rank = 0;
        while (true) {
            visit(rank);
            ++rank;
            int i = 0;
            // Finds the lowest element that can rise by one without meeting the next. With n = 4,
            // {0,1,2} moves on to {0,1,3}: 0 and 1 are blocked, 2 is free, and the elements below
            // it start again from 0.
            while (i < k && rows[i] + 1 == rows[i + 1])
                ++i;
            // All elements are packed against n, so this was the last subset.
            if (i == k) return;
            ++rows[i];
            for (int j = 0; j < i; ++j)
                rows[j] = j;
        }
    }
};

}  // namespace

// Refuses a 1 x 1 size but lets 0 pass in either direction. The first test also catches negative
// sizes when both values are non-zero and at most 1, so (-1, 1) raises the plain
// ArgumentException, while (-1, 5) raises the out-of-range error.
void Matrix::CheckSize(int xSize, int ySize) {
    if (xSize != 0 && ySize != 0 && xSize <= 1 && ySize <= 1) {
        throw Base::ArgumentException(ResourceManager::GetMessage("ArgOutRang_ArrayMinSize2DMatrixEmpty"));
    }
    if (xSize < 0) {
        throw Base::ArgumentOutOfRangeException(
            ResourceManager::GetMessage("ArgOutRang_ParamMustGreaterEqual", Named("xSize", xSize), "0"),
            "xSize");
    }
    if (ySize < 0) {
        throw Base::ArgumentOutOfRangeException(
            ResourceManager::GetMessage("ArgOutRang_ParamMustGreaterEqual", Named("ySize", ySize), "0"),
            "ySize");
    }
}

Matrix::Matrix(int xSize, int ySize) {
    // Has to precede the allocation: a negative size cast to size_t would become a huge cell
    // count.
    CheckSize(xSize, ySize);
    cplx = std::make_shared<Grid>();
    cplx->sizeX = xSize;
    cplx->sizeY = ySize;
    cplx->cells.assign(static_cast<std::size_t>(xSize) * static_cast<std::size_t>(ySize), Complex(0.0, 0.0));
}

// Makes a grid without going through CheckSize.
Matrix::Matrix() : cplx(std::make_shared<Grid>()) {}

const Matrix& Matrix::Empty() {
    // Built on the first call and shared by all callers, hence the const reference.
    static const Matrix empty;
    return empty;
}

int Matrix::SizeX() const {
    return cplx->sizeX;
}
int Matrix::SizeY() const {
    return cplx->sizeY;
}
// Both sizes must be 0; a matrix of 0 x 3 holds no cells but does not count as empty.
bool Matrix::IsEmpty() const {
    return cplx->sizeX == 0 && cplx->sizeY == 0;
}

const Complex& Matrix::operator()(int xCoordinate, int yCoordinate) const {
    if (xCoordinate < 0 || xCoordinate >= cplx->sizeX || yCoordinate < 0 || yCoordinate >= cplx->sizeY) {
        ThrowIndex("Cell [" + std::to_string(xCoordinate) + ", " + std::to_string(yCoordinate) +
                   "] lies outside the matrix of " + std::to_string(cplx->sizeX) + " x " +
                   std::to_string(cplx->sizeY) + " cells.");
    }
    // Columns are stored one after the other: with 2 columns and 3 rows, cell (1, 2) is at 1 * 3 +
    // 2 = 5. Code that works on `cells` directly must keep to this layout.
    return cplx->cells[static_cast<std::size_t>(xCoordinate) * static_cast<std::size_t>(cplx->sizeY) +
                       static_cast<std::size_t>(yCoordinate)];
}

Complex& Matrix::operator()(int xCoordinate, int yCoordinate) {
    // Reuses the range check of the const version. The cast is sound because the cells themselves
    // are not const. A write reaches the grid behind cplx, so another matrix holding the same
    // pointer sees it too.
    return const_cast<Complex&>(static_cast<const Matrix&>(*this)(xCoordinate, yCoordinate));
}

// Combines two matrices cell by cell. With equal sizes both grids have the same layout, so one
// flat index names the same cell in each. `op` gets the cell of m1 first, which matters for
// subtraction.
template <class Op>
Matrix Matrix::CellWise(const Matrix& m1, const Matrix& m2, Op op) {
    if (m1.SizeX() != m2.SizeX() || m1.SizeY() != m2.SizeY()) {
        throw Base::ArgumentException(ResourceManager::GetMessage("Arg_MatrixSameSize", "m1", "m2"));
    }
    Matrix result(m1.SizeX(), m1.SizeY());
    for (std::size_t i = 0; i < result.cplx->cells.size(); ++i)
        result.cplx->cells[i] = op(m1.cplx->cells[i], m2.cplx->cells[i]);
    return result;
}

Matrix Matrix::Add(const Matrix& m1, const Matrix& m2) {
    return CellWise(m1, m2, [](const Complex& a, const Complex& b) { return a + b; });
}

Matrix Matrix::Subtract(const Matrix& m1, const Matrix& m2) {
    return CellWise(m1, m2, [](const Complex& a, const Complex& b) { return a - b; });
}

Matrix Matrix::Multiply(const Matrix& matrix, const Complex& number) {
    Matrix result(matrix.SizeX(), matrix.SizeY());
    for (std::size_t i = 0; i < result.cplx->cells.size(); ++i)
        result.cplx->cells[i] = matrix.cplx->cells[i] * number;
    return result;
}

Matrix Matrix::Multiply(const Complex& number, const Matrix& matrix) {
    return Multiply(matrix, number);
}

// Rows of m1 times columns of m2, so m1 needs as many columns as m2 has rows. With m1 of 3 columns
// by 2 rows and m2 of 4 columns by 3 rows the result has 4 columns and 2 rows.
Matrix Matrix::Multiply(const Matrix& m1, const Matrix& m2) {
    if (m1.SizeX() != m2.SizeY()) {
        throw Base::ArgumentException(ResourceManager::GetMessage(
            "ArgOutRang_ParamMustSmaller", Named("m1.SizeX", m1.SizeX()), Named("m2.SizeY", m2.SizeY())));
    }
    Matrix result(m2.SizeX(), m1.SizeY());
    for (int x = 0; x < result.SizeX(); ++x) {
        for (int y = 0; y < result.SizeY(); ++y) {
            Complex sum(0.0, 0.0);
            for (int k = 0; k < m1.SizeX(); ++k)
                sum = sum + m1(k, y) * m2(x, k);
            result(x, y) = sum;
        }
    }
    return result;
}

Matrix Matrix::Negate(const Matrix& matrix) {
    return Multiply(matrix, Complex(-1.0, 0.0));
}

Matrix Matrix::CreateIdentityMatrix(int size) {
    if (size <= 0) {
        throw Base::ArgumentException(
            ResourceManager::GetMessage("ArgOutRang_ParamMustGreater", Named("size", size), "0"), "size");
    }
    Matrix result(size, size);
    for (int i = 0; i < size; ++i)
        result(i, i) = Complex(1.0, 0.0);
    return result;
}

// Gauss-Jordan elimination: the row steps that turn the copy `a` into the identity turn `r`, which
// starts as the identity, into the inverse. Each step must therefore be applied to both. A matrix
// that is empty or not square already raises in Determinant.
Matrix Matrix::Reciprocal(const Matrix& matrix) {
    if (matrix.Determinant() == Complex(0.0, 0.0)) ThrowDeterminantZero();

    const int n = matrix.SizeX();
    Matrix a(n, n);
    // Copies the cells into a grid of its own, since the elimination overwrites them.
    a.cplx->cells = matrix.cplx->cells;
    Matrix r = CreateIdentityMatrix(n);
    const Complex zero(0.0, 0.0);

    for (int y = 0; y < n; ++y) {
        if (a(y, y) == zero) {
            // Plain elimination would divide by this zero. Bring up the first row below that has a
            // usable entry in this column; none left means the matrix is singular after all (its
            // determinant was rounding noise).
            int swapWith = -1;
            // Only rows below y are candidates; those above already serve as pivot rows of earlier
            // columns.
            for (int y2 = y + 1; y2 < n && swapWith < 0; ++y2) {
                if (a(y, y2) != zero) swapWith = y2;
            }
            if (swapWith < 0) ThrowDeterminantZero();
            for (int x = 0; x < n; ++x) {
                std::swap(a(x, y), a(x, swapWith));
                std::swap(r(x, y), r(x, swapWith));
            }
        }
        // Held as a copy, because the loop overwrites a(y, y) itself; a reference would change the
        // divisor halfway through the row. The same goes for `f` below.
        const Complex p = a(y, y);
        if (!(p.Real() == 1.0 && p.Imaginary() == 0.0)) {
            for (int x = 0; x < n; ++x) {
                a(x, y) = a(x, y) / p;
                r(x, y) = r(x, y) / p;
            }
        }
        // Clears column y in the rows above as well as below, so no back substitution is needed
        // afterwards.
        for (int y2 = 0; y2 < n; ++y2) {
            if (y2 == y) continue;
            const Complex f = a(y, y2);
            for (int x = 0; x < n; ++x) {
                a(x, y2) = a(x, y2) - f * a(x, y);
                r(x, y2) = r(x, y2) - f * r(x, y);
            }
        }
    }
    return r;
}

// -1 gives the inverse, 0 the identity, and a positive exponent multiplies exponent - 1 times: for
// 3 the loop runs twice. Exponent 1 returns a matrix with its own cells, not the argument's grid.
Matrix Matrix::Pow(const Matrix& matrix, int exponent) {
    if (matrix.SizeX() != matrix.SizeY()) {
        throw Base::ArgumentException(
            ResourceManager::GetMessage("Arg_XMustEqualWithY", Named("matrix.SizeX", matrix.SizeX()),
                                        Named("matrix.SizeY", matrix.SizeY())),
            "matrix");
    }
    if (exponent < -1) {
        throw Base::ArgumentOutOfRangeException(
            ResourceManager::GetMessage("ArgOutRang_ParamMustGreaterEqual", Named("exponent", exponent),
                                        "-1"),
            "exponent");
    }
    if (exponent == -1) return Reciprocal(matrix);
    if (exponent == 0) return CreateIdentityMatrix(matrix.SizeX());
    Matrix result(matrix.SizeX(), matrix.SizeY());
    result.cplx->cells = matrix.cplx->cells;
    for (int i = 1; i < exponent; ++i)
        result = result * matrix;
    return result;
}

Complex Matrix::Determinant() const {
    return CalcDeterminant(*this);
}

// Works on its argument alone, which lets the recursion pass in smaller parts. A matrix that is
// not square, or has size 0, raises an out-of-range error.
Complex Matrix::CalcDeterminant(const Matrix& matrix) const {
    const int n = matrix.SizeX();
    if (n != matrix.SizeY()) {
        throw Base::ArgumentOutOfRangeException(
            ResourceManager::GetMessage("Arg_XMustEqualWithY", Named("m.SizeX", n),
                                        Named("m.SizeY", matrix.SizeY())),
            "matrix");
    }
    if (n == 0) {
        throw Base::ArgumentOutOfRangeException(
            ResourceManager::GetMessage("ArgOutRang_ParamMustGreater", Named("m.SizeX", 0), "0"), "matrix");
    }
    const auto cell = [&matrix](int x, int y) -> const Complex& { return matrix(x, y); };
    if (n == 1) return matrix(0, 0);
    if (n == 2) return matrix(0, 0) * matrix(1, 1) - matrix(1, 0) * matrix(0, 1);
    if (n == 3) {
        const int rows[3] = {0, 1, 2};
        return Sarrus(cell, 0, rows);
    }
    Complex result(0.0, 0.0);
    if (MinorTable::TryDeterminant(cell, n, result)) return result;

    // Too large for the tables: the expansion itself, minor by minor.
    Complex sum(0.0, 0.0);
    // Expands along column 0 with alternating signs. At n = 24 the 24 minors have size 23 and so
    // go back to the tables; each further size adds one more level of recursion.
    for (int y = 0; y < n; ++y) {
        const Complex d = CalcDeterminant(matrix.GetPart(1, n - 1, 0, n - 1, y));
        sum = (y % 2 == 0) ? sum + d * matrix(0, y) : sum - d * matrix(0, y);
    }
    return sum;
}

// Copies a block whose four bounds are all included. A bound outside the matrix raises an index
// error as soon as such a cell is read.
Matrix Matrix::GetPart(int left, int right, int top, int bottom) const {
    Matrix part(right - left + 1, bottom - top + 1);
    for (int j = 0; j < part.SizeX(); ++j) {
        for (int i = 0; i < part.SizeY(); ++i)
            part(j, i) = (*this)(left + j, top + i);
    }
    return part;
}

// The same block with one row left out, hence one row fewer. `exceptLine` counts from `top`:
// GetPart(1, 3, 0, 3, 1) takes columns 1 to 3 of rows 0, 2 and 3.
Matrix Matrix::GetPart(int left, int right, int top, int bottom, int exceptLine) const {
    Matrix part(right - left + 1, bottom - top);
    for (int j = 0; j < part.SizeX(); ++j) {
        for (int i = 0; i < part.SizeY(); ++i) {
            part(j, i) = (*this)(left + j, top + (i < exceptLine ? i : i + 1));
        }
    }
    return part;
}

// Compares each cell above the diagonal with its mirror image, exactly and without conjugating, so
// this is not the Hermitian test. A matrix with no cells and equal sizes counts as symmetric.
bool Matrix::IsMatrixSymmetric(const Matrix& matrix) {
    if (matrix.SizeX() != matrix.SizeY()) return false;
    for (int x = 0; x < matrix.SizeX(); ++x) {
        for (int y = x + 1; y < matrix.SizeY(); ++y) {
            if (matrix(x, y) != matrix(y, x)) return false;
        }
    }
    return true;
}

bool Matrix::IsSymmetric() const {
    return IsMatrixSymmetric(*this);
}

bool Matrix::Equals(const Matrix& other) const {
    // Cell counts alone would not do: 2 x 3 and 3 x 2 both hold six cells. Equal sizes also keep
    // the flat index valid in both grids.
    if (SizeX() != other.SizeX() || SizeY() != other.SizeY()) return false;
    for (std::size_t i = 0; i < cplx->cells.size(); ++i) {
        if (cplx->cells[i] != other.cplx->cells[i]) return false;
    }
    return true;
}

bool Matrix::Equals(const INumber* obj) const {
    // The cast yields null for a null pointer as well as for another kind of number; both compare
    // as unequal.
    const auto* matrix = dynamic_cast<const Matrix*>(obj);
    return matrix != nullptr && *matrix == *this;
}

bool Matrix::IsEqual(const Matrix& param) const {
    return param == *this;
}
bool Matrix::IsNotEqual(const Matrix& param) const {
    return param != *this;
}
// A matrix belongs to no number domain, whichever is asked for.
bool Matrix::IsInDomain(const DomainSet&) const {
    return false;
}

int Matrix::CompareTo(const Matrix& other) const {
    if (other.SizeX() < SizeX()) return -1;
    if (other.SizeY() < SizeY()) return -1;
    // From here on `other` is at least as large in both directions, so reading its cells at these
    // coordinates stays in range.
    for (int x = 0; x < SizeX(); ++x) {
        for (int y = 0; y < SizeY(); ++y) {
            if ((*this)(x, y) < other(x, y)) return -1;
            if ((*this)(x, y) > other(x, y)) return 1;
        }
    }
    return 0;
}

int Matrix::CompareTo(const INumber* obj) const {
    const auto* matrix = dynamic_cast<const Matrix*>(obj);
    // Null and other kinds of number rank below any matrix.
    return matrix == nullptr ? 1 : CompareTo(*matrix);
}

std::int32_t Matrix::GetHashCode() const {
    // Cells equal under == have equal parts up to the sign of zero, which HashOfDouble ignores.
    std::uint32_t hash = 17;
    hash = hash * 31u + static_cast<std::uint32_t>(SizeX());
    hash = hash * 31u + static_cast<std::uint32_t>(SizeY());
    for (const Complex& c : cplx->cells) {
        const auto re = static_cast<std::uint32_t>(Extensions_::HashOfDouble(c.Real()));
        const auto im = static_cast<std::uint32_t>(Extensions_::HashOfDouble(c.Imaginary()));
        // The rotation keeps the two parts apart: without it a cell with equal parts would
        // contribute 0, and swapping the parts would leave the hash unchanged.
        hash = hash * 31u + (re ^ std::rotl(im, 16));
    }
    return static_cast<std::int32_t>(hash);
}

Matrix Matrix::Parse(std::string_view num) {
    return Parse(num, Base::Culture::Current());
}

// Reads nested brackets, where the depth tells what a ']' closes: 3 a cell, 2 a row, 1 the matrix.
// "[[[1][2]][[3][4]]]" gives the rows 1 2 and 3 4. Text after the bracket that closes the matrix
// is not looked at; if that bracket never comes, an ArgumentException follows.
Matrix Matrix::Parse(std::string_view num, const Base::Culture& provider) {
    if (num.empty()) {
        throw Base::ArgumentNullException(ResourceManager::GetMessage("ArgNull_ParamCantNull", "num"), "num");
    }
    std::vector<std::vector<Complex>> rows;
    std::vector<Complex> row;
    long long depth = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < num.size(); ++i) {
        const char c = num[i];
        if (c == '[') {
            // Each '[' moves the start, so at a closing bracket it points just behind the latest
            // opening one.
            start = i + 1;
            ++depth;
        } else if (c == ']') {
            if (depth == 3) {
                row.push_back(Complex::Parse(num.substr(start, i - start), provider));
                depth = 2;
            } else if (depth == 2) {
                rows.push_back(std::move(row));
                // A vector that was moved from has no specified content; clearing it makes sure
                // the next row starts empty.
                row.clear();
                depth = 1;
            } else if (depth == 1) {
                if (rows.empty())
                    ThrowIndex("The matrix text \"" + std::string(num.substr(0, i + 1)) + "\" has no rows.");
                // The first row sets the width. Shorter rows raise an error, and surplus cells of
                // longer rows are dropped.
                const std::size_t sizeX = rows[0].size();
                // Every row must be checked before the grid is made, or a long first row over many
                // short rows would allocate far more cells than the text holds.
                for (std::size_t y = 1; y < rows.size(); ++y) {
                    if (rows[y].size() < sizeX) {
                        ThrowIndex("Row " + std::to_string(y) + " of the matrix text has " +
                                   std::to_string(rows[y].size()) + " cells; the first row has " +
                                   std::to_string(sizeX) + ".");
                    }
                }
                Matrix result(static_cast<int>(sizeX), static_cast<int>(rows.size()));
                for (std::size_t y = 0; y < rows.size(); ++y) {
                    for (std::size_t x = 0; x < sizeX; ++x) {
                        result(static_cast<int>(x), static_cast<int>(y)) = rows[y][x];
                    }
                }
                return result;
            } else {
                --depth;
            }
        }
    }
    throw Base::ArgumentException(ResourceManager::GetMessage("Arg_ValIsntMatrix", "num"), "num");
}

Matrix Matrix::ParseMSWord(std::string_view word) {
    return ParseMSWord(word, Base::Culture::Current());
}

// Reads rows separated by '@' and cells separated by '&': "1&2@3&4" gives the rows 1 2 and 3 4. A
// trailing '@' starts one more row with a single empty cell.
Matrix Matrix::ParseMSWord(std::string_view word, const Base::Culture& provider) {
    if (word.empty()) {
        throw Base::ArgumentNullException(ResourceManager::GetMessage("ArgNull_ParamCantNull", "word"),
                                          "word");
    }
    // The pieces are views into `word`, not copies, and are used only while this call runs.
    std::vector<std::vector<std::string_view>> rows;
    std::size_t rowStart = 0;
    while (true) {
        // `find` returns npos when no separator is left; min turns that into the end of the text,
        // which also ends the loop.
        const std::size_t rowEnd = std::min(word.find('@', rowStart), word.size());
        const std::string_view rowText = word.substr(rowStart, rowEnd - rowStart);
        std::vector<std::string_view> cells;
        std::size_t cellStart = 0;
        while (true) {
            const std::size_t cellEnd = std::min(rowText.find('&', cellStart), rowText.size());
            cells.push_back(rowText.substr(cellStart, cellEnd - cellStart));
            if (cellEnd == rowText.size()) break;
            cellStart = cellEnd + 1;
        }
        rows.push_back(std::move(cells));
        if (rowEnd == word.size()) break;
        rowStart = rowEnd + 1;
    }

    const std::size_t sizeX = rows[0].size();
    // Checked ahead of the cells, so a refused size is reported before any cell text is parsed.
    CheckSize(static_cast<int>(sizeX), static_cast<int>(rows.size()));
    // Cells are read row by row, as a person writes them; the grid is made only once every row has
    // proved long enough.
    std::vector<Complex> cells;
    // Room for one row only, as the other rows have not yet proved long enough.
    cells.reserve(sizeX);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        for (std::size_t j = 0; j < sizeX; ++j) {
            if (j >= rows[i].size()) {
                ThrowIndex("Row " + std::to_string(i) + " of the matrix text has " +
                           std::to_string(rows[i].size()) + " cells; the first row has " +
                           std::to_string(sizeX) + ".");
            }
            cells.push_back(Complex::Parse(rows[i][j], provider));
        }
    }
    Matrix result(static_cast<int>(sizeX), static_cast<int>(rows.size()));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // `cells` runs row by row while the grid runs column by column, so the copy goes through
        // coordinates.
        for (std::size_t j = 0; j < sizeX; ++j)
            result(static_cast<int>(j), static_cast<int>(i)) = cells[i * sizeX + j];
    }
    return result;
}

std::string Matrix::ToString() const {
    return ToString({}, Base::Culture::Current());
}

// Writes row by row in the bracket nesting that Parse reads. A matrix without rows gives "[]",
// which Parse refuses.
std::string Matrix::ToString(std::string_view format, const Base::Culture& formatProvider) const {
    std::string text = "[";
    for (int y = 0; y < SizeY(); ++y) {
        text += "[";
        for (int x = 0; x < SizeX(); ++x) {
            text += "[";
            text += (*this)(x, y).ToString(format, formatProvider);
            text += "]";
        }
        text += "]";
    }
    text += "]";
    return text;
}

std::string Matrix::CreateTextMatrix() const {
    return CreateTextMatrix({}, Base::Culture::Current());
}

// Two passes: the first formats the cells and finds the widest text of each column, the second
// pads to that width. Without rows the result is an empty string.
std::string Matrix::CreateTextMatrix(std::string_view format, const Base::Culture& formatProvider) const {
    const int sizeX = SizeX();
    const int sizeY = SizeY();
    std::vector<std::string> texts(cplx->cells.size());
    std::vector<std::size_t> widths(static_cast<std::size_t>(sizeX), 0);
    for (int x = 0; x < sizeX; ++x) {
        for (int y = 0; y < sizeY; ++y) {
            std::string& text = texts[static_cast<std::size_t>(x) * static_cast<std::size_t>(sizeY) +
                                      static_cast<std::size_t>(y)];
            text = (*this)(x, y).ToString(format, formatProvider);
            widths[static_cast<std::size_t>(x)] =
                std::max(widths[static_cast<std::size_t>(x)], TextWidth(text));
        }
    }
    std::string result;
    for (int y = 0; y < sizeY; ++y) {
        const bool first = y == 0;
        const bool last = y == sizeY - 1;
        // The top corner is tested first, so a matrix of one row gets the top corners on both
        // sides.
        result += first ? "┌" : last ? "└" : "│";
        for (int x = 0; x < sizeX; ++x) {
            if (x > 0) result += ' ';
            const std::string& text = texts[static_cast<std::size_t>(x) * static_cast<std::size_t>(sizeY) +
                                            static_cast<std::size_t>(y)];
            // Pads on the left, which aligns the column to the right: "5" under "12" gets one
            // space. The width is the column's maximum, so the difference cannot drop below zero.
            result.append(widths[static_cast<std::size_t>(x)] - TextWidth(text), ' ');
            result += text;
        }
        result += first ? "┐" : last ? "┘" : "│";
        result += "\r\n";
    }
    return result;
}

// The operators only forward to the named functions, so size checks and errors are the same either
// way.
Matrix operator+(const Matrix& m1, const Matrix& m2) {
    return Matrix::Add(m1, m2);
}
Matrix operator-(const Matrix& m1, const Matrix& m2) {
    return Matrix::Subtract(m1, m2);
}
Matrix operator*(const Matrix& matrix, const Complex& number) {
    return Matrix::Multiply(matrix, number);
}
Matrix operator*(const Complex& number, const Matrix& matrix) {
    return Matrix::Multiply(number, matrix);
}
Matrix operator*(const Matrix& m1, const Matrix& m2) {
    return Matrix::Multiply(m1, m2);
}
Matrix operator-(const Matrix& matrix) {
    return Matrix::Negate(matrix);
}
// Rests on Equals, which must therefore not be written in terms of ==, or the two would call each
// other without end.
bool operator==(const Matrix& m1, const Matrix& m2) {
    return m1.Equals(m2);
}
bool operator!=(const Matrix& m1, const Matrix& m2) {
    return !m1.Equals(m2);
}

}  // namespace Thistle::Numerics
