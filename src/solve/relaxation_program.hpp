#pragma once
// The relaxation's mixed integer program: its columns and rows as the
// lower bound builds them, in the solvers' column-wise form.
#include "solve/cbc_library.hpp"
#include "solve/routing_problem.hpp"

#include <vector>

namespace lrp::solve {

inline constexpr double kNoLimit = 1e30;

// The program in the solver's column-wise form, built row by row.
class Program {
public:
    int addColumn(double cost, double least, double most, bool whole) {
        cost_.push_back(cost);
        least_.push_back(least);
        most_.push_back(most);
        whole_.push_back(whole);
        return static_cast<int>(cost_.size()) - 1;
    }
    int addRow(double least, double most) {
        rowLeast_.push_back(least);
        rowMost_.push_back(most);
        return static_cast<int>(rowLeast_.size()) - 1;
    }
    void set(int row, int column, double value) { entries_.push_back({column, row, value}); }

    // The column-wise matrix the solvers load.
    struct Matrix {
        std::vector<CoinBigIndex> start;
        std::vector<int> index;
        std::vector<double> value;
    };
    Matrix matrix() const {
        const int columns = columnCount();
        Matrix m;
        m.start.assign(static_cast<std::size_t>(columns) + 1, 0);
        for (const Entry& entry : entries_)
            ++m.start[static_cast<std::size_t>(entry.column) + 1];
        for (int c = 0; c < columns; ++c)
            m.start[static_cast<std::size_t>(c) + 1] += m.start[static_cast<std::size_t>(c)];
        m.index.resize(entries_.size());
        m.value.resize(entries_.size());
        std::vector<CoinBigIndex> fill(m.start.begin(), m.start.end() - 1);
        for (const Entry& entry : entries_) {
            const auto at =
                static_cast<std::size_t>(fill[static_cast<std::size_t>(entry.column)]++);
            m.index[at] = entry.row;
            m.value[at] = entry.value;
        }
        return m;
    }
    int columnCount() const { return static_cast<int>(cost_.size()); }
    int rowCount() const { return static_cast<int>(rowLeast_.size()); }
    const std::vector<double>& least() const { return least_; }
    const std::vector<double>& most() const { return most_; }

    // Loads the program into `model`.
    void loadInto(const CbcLibrary& cbc, Cbc_Model* model) const {
        Matrix m = matrix();
        cbc.loadProblem(model, columnCount(), rowCount(), m.start.data(), m.index.data(),
                        m.value.data(), least_.data(), most_.data(), cost_.data(), rowLeast_.data(),
                        rowMost_.data());
        for (int c = 0; c < columnCount(); ++c)
            if (whole_[static_cast<std::size_t>(c)]) cbc.setInteger(model, c);
    }
    // Loads its linear relaxation into `model`.
    void loadInto(const ClpLibrary& clp, Clp_Simplex* model) const {
        Matrix m = matrix();
        clp.loadProblem(model, columnCount(), rowCount(), m.start.data(), m.index.data(),
                        m.value.data(), least_.data(), most_.data(), cost_.data(), rowLeast_.data(),
                        rowMost_.data());
    }

private:
    struct Entry {
        int column;
        int row;
        double value;
    };
    std::vector<double> cost_, least_, most_, rowLeast_, rowMost_;
    std::vector<char> whole_;
    std::vector<Entry> entries_;
};

struct Columns {
    std::vector<int> drive; // [arc]: times driven
    std::vector<int> load;  // [arc]: load carried over it, summed over its passes
    std::vector<int> open;  // [depot]: 0/1
    std::vector<int> routes;
    std::vector<int> supply;
};

// The relaxation of `problem` (see relaxation_bound.hpp) into `program`.
Columns buildProgram(const RoutingProblem& problem, int minRoutes, bool wholeDriving,
                     Program& program);

} // namespace lrp::solve
