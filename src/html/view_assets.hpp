#pragma once
// The fixed parts of the pages: style sheets, the view's markup and its
// script. The script (view_script.js, compiled in at build time) draws
// everything from the page's JSON block.
namespace lrp::html {

const char* viewStyle();
const char* viewBody();
const char* viewScript();
const char* indexStyle();

} // namespace lrp::html
