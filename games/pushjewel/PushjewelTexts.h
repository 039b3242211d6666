#pragma once
// Pushjewel's words: the help paragraphs (with the help screen's markers) and
// the about page.

#include <string>
#include <vector>

namespace orvela {

std::vector<std::string> PushjewelHelpText();
std::vector<std::string> PushjewelAboutLines();

} // namespace orvela
