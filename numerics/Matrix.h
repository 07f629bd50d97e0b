// A rectangular grid of complex numbers: sums, scalar and matrix products, determinant, inverse and
// integer powers, the bracket text "[[[a][b]][[c][d]]]" with its parser, the row/cell text of a word
// processor's equation editor ("1&2@3&4"), and a framed multi-line rendering.
//
// Cell [x, y] lies in column x and row y; SizeX() counts the columns, SizeY() the rows. A Matrix is a
// handle: copies share one grid, so a cell written through one copy is seen through every other.
// Operations that return a matrix always return new storage and never change their operands.
//
// The size rule: a 1 x 1 matrix cannot be made (both sizes non-zero and at most 1); 0 x 0, 0 x n,
// n x 0, 1 x n and n x 1 (n >= 2) can. Negative sizes are refused too.
//
// The `format` of the text forms is that of Complex::ToString, applied to every cell ("G", "F2", "R" ...).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/Culture.h"
#include "numerics/Complex.h"
#include "numerics/IMathEqualComparison.h"
#include "numerics/INumber.h"

namespace Thistle::Numerics {

class Matrix : public INumber, public IMathEqualComparison<Matrix> {
public:
    // Every cell the complex zero. Refuses 1 x 1 (ArgumentException "ArgOutRang_ArrayMinSize2DMatrixEmpty")
    // and negative sizes (ArgumentOutOfRangeException).
    Matrix(int xSize, int ySize);
    // The 0 x 0 matrix.
    Matrix();

    Matrix(const Matrix&) = default;
    Matrix& operator=(const Matrix&) = default;
    ~Matrix() override = default;

    // The 0 x 0 matrix, made once.
    static const Matrix& Empty();

    int SizeX() const;
    int SizeY() const;
    bool IsEmpty() const;

    // One cell; coordinates outside the grid raise IndexOutOfRangeException.
    const Complex& operator()(int xCoordinate, int yCoordinate) const;
    Complex& operator()(int xCoordinate, int yCoordinate);

    static Matrix Add(const Matrix& m1, const Matrix& m2);
    static Matrix Subtract(const Matrix& m1, const Matrix& m2);
    // Every cell times `number` (cell * number, whichever side the number stands on).
    static Matrix Multiply(const Matrix& matrix, const Complex& number);
    static Matrix Multiply(const Complex& number, const Matrix& matrix);
    // Row y of m1 times column x of m2; m1.SizeX() must equal m2.SizeY().
    static Matrix Multiply(const Matrix& m1, const Matrix& m2);
    static Matrix Negate(const Matrix& matrix);

    // size x size with the complex 1 on the diagonal; size must be greater than 0 (and 1 breaks the
    // size rule).
    static Matrix CreateIdentityMatrix(int size);
    // The inverse by Gauss-Jordan elimination. Rows are exchanged only when a pivot is exactly zero,
    // so every matrix that plain elimination inverted gets the very same cells.
    static Matrix Reciprocal(const Matrix& matrix);
    // exponent -1: Reciprocal; 0: the identity; k >= 1: matrix multiplied on the right by itself
    // k - 1 times.
    static Matrix Pow(const Matrix& matrix, int exponent);

    // The determinant by cofactor expansion along column 0 down to the rule of Sarrus. Each minor is
    // computed once; the operations and their order are those of the plain recursion, so the result
    // is the same to the last bit.
    Complex Determinant() const;
    // The determinant of `matrix`; the matrix it is called on plays no part.
    Complex CalcDeterminant(const Matrix& matrix) const;

    // Columns left..right and rows top..bottom, both inclusive.
    Matrix GetPart(int left, int right, int top, int bottom) const;

    // Cell [x, y] equals cell [y, x] for every cell (false for a matrix that is not square).
    static bool IsMatrixSymmetric(const Matrix& matrix);
    bool IsSymmetric() const;

    // Same sizes and every cell == (complex equality: NaN equals nothing).
    bool Equals(const Matrix& other) const;
    // False unless `obj` is a matrix (null is none) that is == to this one.
    bool Equals(const INumber* obj) const;
    bool IsEqual(const Matrix& param) const override;
    bool IsNotEqual(const Matrix& param) const override;
    // No number domain holds a matrix.
    bool IsInDomain(const DomainSet& domainSet) const override;
    // -1 when other is smaller in a size; else the first cell (x, then y) that differs in the complex
    // order decides; 0 when none does.
    int CompareTo(const Matrix& other) const;
    // 1 when `obj` is not a matrix (or null).
    int CompareTo(const INumber* obj) const;
    // Built from the sizes and the cells, so equal matrices hash alike.
    std::int32_t GetHashCode() const;

    const INumber& Result() const override { return *this; }
    SpecialValues SpecialValue() const override { return SpecialValues::None; }

    // The bracket form; Parse reads it back.
    static Matrix Parse(std::string_view num);
    static Matrix Parse(std::string_view num, const Base::Culture& provider);
    // Rows separated by "@", cells by "&", each cell a complex text.
    static Matrix ParseMSWord(std::string_view word);
    static Matrix ParseMSWord(std::string_view word, const Base::Culture& provider);

    std::string ToString() const;
    std::string ToString(std::string_view format, const Base::Culture& formatProvider) const;
    // One line per row between box-drawing borders, every column right-aligned, each line ended by
    // "\r\n".
    std::string CreateTextMatrix() const;
    std::string CreateTextMatrix(std::string_view format, const Base::Culture& formatProvider) const;

private:
    struct Grid {
        int sizeX = 0;
        int sizeY = 0;
        std::vector<Complex> cells;  // column-major: [x, y] at x * sizeY + y
    };

    // The part without row `exceptLine` (counted from `top`): what the cofactor expansion needs.
    Matrix GetPart(int left, int right, int top, int bottom, int exceptLine) const;
    static void CheckSize(int xSize, int ySize);
    // Two matrices of equal sizes combined cell by cell.
    template <class Op>
    static Matrix CellWise(const Matrix& m1, const Matrix& m2, Op op);

    std::shared_ptr<Grid> cplx;
};

Matrix operator+(const Matrix& m1, const Matrix& m2);
Matrix operator-(const Matrix& m1, const Matrix& m2);
Matrix operator*(const Matrix& matrix, const Complex& number);
Matrix operator*(const Complex& number, const Matrix& matrix);
Matrix operator*(const Matrix& m1, const Matrix& m2);
Matrix operator-(const Matrix& matrix);
bool operator==(const Matrix& m1, const Matrix& m2);
bool operator!=(const Matrix& m1, const Matrix& m2);

}  // namespace Thistle::Numerics
