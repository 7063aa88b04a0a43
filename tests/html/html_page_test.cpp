// A page's name and subtitle come from the user (a file name, --title): they
// stay text in the page, whatever markup they hold. Checked on the bytes, so
// that it holds where no browser runs.
#include "files/instance_loader.hpp"
#include "html/html_page.hpp"

#include <gtest/gtest.h>

namespace lrp::html {
namespace {

std::size_t occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

TEST(HtmlPage, NameAndSubtitleStayText) {
    const LoadedInstance city = rebuildInstance(5, kDefaultSliders);
    const figure::FigureScene map = figure::cityScene(*city.store);
    const problem::Problem problem = problem::buildProblem(*city.store);
    const std::string page = viewPage({map, problem, nullptr, "<img src=x onerror=a()>.dat",
                                       "</script><b>bold</b>"})
                                 .bytes;
    EXPECT_NE(page.find("<p class=\"subtitle\">&lt;/script&gt;&lt;b&gt;bold&lt;/b&gt;</p>"),
              std::string::npos);
    EXPECT_NE(page.find("<h1>&lt;img src=x onerror=a()&gt;.dat</h1>"), std::string::npos);
    EXPECT_EQ(page.find("<b>"), std::string::npos);
    EXPECT_EQ(page.find("<img"), std::string::npos);
    // Only the page's own two script blocks end.
    EXPECT_EQ(occurrences(page, "</script>"), 2u);
}

} // namespace
} // namespace lrp::html
