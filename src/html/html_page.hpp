#pragma once
// The interactive view of one instance, with or without a plan, as one
// self-contained HTML file: the page's data is an inline JSON block, drawn
// as SVG by inline JavaScript; nothing is fetched when it is viewed. The
// route figures are the checker's, the same as `evaluate` prints and the
// paper figure's table shows; the route colours are the paper figure's.
#include "evaluate/solution_check.hpp"
#include "figure/figure_scene.hpp"
#include "problem/problem.hpp"

#include <string>
#include <vector>

namespace lrp::html {

struct ViewInput {
    // Where the nodes stand (its routes are left out: the page draws the
    // checker's), and the problem the plan was checked against.
    const figure::FigureScene& map;
    const problem::Problem& problem;
    // The plan as the checker judged it; none for the instance alone.
    const evaluate::CheckedSolution* checked = nullptr;
    std::string name;  // the instance's name (its file's), shown and used as the page title
    std::string title; // a line under the name; may be empty
};

// What an index page says of one view, and what the view's page told.
struct ViewSummary {
    std::string file; // the view's file name, relative to the index
    std::string name;
    int nodes = 0;
    int sides = 0;
    int taskNodes = 0;
    int routes = 0; // 0 without a plan
    bool hasPlan = false;
    std::string length;    // 2 decimals, as `evaluate` prints; empty without a plan
    std::string cost;      // the same
    bool feasible = false; // the checker found nothing to refuse
};

struct ViewPage {
    std::string bytes;
    ViewSummary summary; // `file` left empty
};

ViewPage viewPage(const ViewInput& input);

// A page that links each view of a folder, one row each with its figures.
std::string indexPage(const std::vector<ViewSummary>& views, const std::string& title);

} // namespace lrp::html
