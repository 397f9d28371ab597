/*
 * Keeps a table in one flat vector, row after row. The constructors settle the shape, and cell
 * access goes through one range-checked index calculation.
 */
#pragma once

#include <cstddef>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

namespace QuorvexGames::Ramfold::GamePlay::Data {

// Rectangular two-dimensional array indexed [row, column]; rectangular by construction,
// so a field built from it always covers a whole rectangle.
template <class T>
class Grid2D {
public:
    Grid2D() = default;

    Grid2D(int rows, int columns, const T& fill = T{}) {
        if (rows < 0 || columns < 0) throw std::invalid_argument("Grid2D: negative size");
        // One zero side, as in 0x5, gives the 0x0 grid, so the two sizes are either both positive
        // or both zero.
        if (rows == 0 || columns == 0) return;
        _rows = rows;
        _columns = columns;
        // The casts come before the multiplication, so the cell count is not computed in int,
        // where a large grid could overflow.
        _cells.assign(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns), fill);
    }

    Grid2D(std::initializer_list<std::initializer_list<T>> rows) {
        // The first row sets the width; begin() may be dereferenced only when there is a row.
        std::size_t columns = rows.size() == 0 ? 0 : rows.begin()->size();
        for (const auto& row : rows) {
            if (row.size() != columns) throw std::invalid_argument("Grid2D: rows of different length");
        }
        if (columns == 0) return;
        _rows = static_cast<int>(rows.size());
        _columns = static_cast<int>(columns);
        // Runs only after each row has passed the length check, so a failed construction copies no
        // cells.
        _cells.reserve(rows.size() * columns);
        for (const auto& row : rows) _cells.insert(_cells.end(), row.begin(), row.end());
    }

    // 0: rows, 1: columns.
    int GetLength(int dimension) const {
        if (dimension == 0) return _rows;
        if (dimension == 1) return _columns;
        throw std::out_of_range("Grid2D: dimension " + std::to_string(dimension));
    }
    int Rows() const { return _rows; }
    int Columns() const { return _columns; }
    bool Empty() const { return _cells.empty(); }

    T& At(int row, int column) { return _cells[Index(row, column)]; }
    const T& At(int row, int column) const { return _cells[Index(row, column)]; }
    T& operator()(int row, int column) { return At(row, column); }
    const T& operator()(int row, int column) const { return At(row, column); }

    // The sizes take part in the comparison, so a 2x3 grid differs from a 3x2 grid with the same
    // values in the same order.
    bool operator==(const Grid2D&) const = default;

private:
    std::size_t Index(int row, int column) const {
        // Checked before the casts below, which would turn a negative number into a huge index.
        if (row < 0 || row >= _rows || column < 0 || column >= _columns) {
            throw std::out_of_range("Grid2D: cell (" + std::to_string(row) + ", " + std::to_string(column) +
                                    ") outside " + std::to_string(_rows) + "x" + std::to_string(_columns));
        }
        // With 4 columns, cell (2, 3) sits at 2 * 4 + 3 = 11.
        return static_cast<std::size_t>(row) * static_cast<std::size_t>(_columns) + static_cast<std::size_t>(column);
    }

    int _rows = 0;
    int _columns = 0;
    std::vector<T> _cells;
};

}  // namespace QuorvexGames::Ramfold::GamePlay::Data
