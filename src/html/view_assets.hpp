#pragma once
// The fixed parts of the pages: style sheets, the view's markup and its
// script. The script draws everything from the page's JSON block.
namespace lrp::html {

const char* viewStyle();
const char* viewBody();
const char* viewScript();
const char* indexStyle();

} // namespace lrp::html
