// Text from files put into a page stays text: escaped for element content
// and attributes, for the script's JSON block, and for links.
#include "html/html_text.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace lrp::html {
namespace {

TEST(HtmlText, MarkupInNamesIsEscaped) {
    EXPECT_EQ(escapeHtml("<img src=x onerror='a(1)'>&\"q\""),
              "&lt;img src=x onerror=&#39;a(1)&#39;&gt;&amp;&quot;q&quot;");
    EXPECT_EQ(escapeHtml("caf\xc3\xa9 D3/D7"), "caf\xc3\xa9 D3/D7");
}

// Whatever a string holds, the block has no "<" (so no "</script>" or
// "<!--") and still reads back as the same JSON.
TEST(HtmlText, ScriptBlockCannotBeEndedFromInside) {
    for (const std::string& name : {std::string("</script><script>alert(1)</script>"),
                                    std::string("<!--<script>"), std::string("a&b>c"),
                                    std::string("line\xe2\x80\xa8"
                                                "break\xe2\x80\xa9"),
                                    std::string("\xe2\x80\xa2 bullet")}) {
        const std::string json = nlohmann::json{{"name", name}}.dump();
        const std::string safe = scriptSafeJson(json);
        EXPECT_EQ(safe.find('<'), std::string::npos) << safe;
        EXPECT_EQ(safe.find('>'), std::string::npos) << safe;
        EXPECT_EQ(safe.find("\xe2\x80\xa8"), std::string::npos) << safe;
        EXPECT_EQ(nlohmann::json::parse(safe)["name"], name);
    }
}

TEST(HtmlText, LinksKeepEveryByteOfTheFileName) {
    EXPECT_EQ(linkTarget("city-7.html"), "city-7.html");
    EXPECT_EQ(linkTarget("a b#c?d%e\".html"), "a%20b%23c%3Fd%25e%22.html");
    EXPECT_EQ(linkTarget("caf\xc3\xa9.html"), "caf%C3%A9.html");
}

} // namespace
} // namespace lrp::html
