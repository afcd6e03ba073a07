#pragma once
// The HTML subset of text fields: <font color='#rrggbb' size='24'>...</font>, nested, either
// attribute optional, single or double quotes, plus the entities &lt; &gt; &amp; &quot; &apos;.
// Anything else that looks like a tag is shown as it stands. Line breaks are "\n".
#include <string_view>
#include <vector>

#include "platform/display/TextFormat.hpp"

namespace platform::display {

// Runs in order; neighbouring runs of one colour and size are merged.
std::vector<TextRun> parseHtml(std::string_view html, uint32_t color, double size);

}  // namespace platform::display
