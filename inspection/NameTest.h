#pragma once

#include <string_view>

namespace pagelore {

// True when the name ends in ".indd", in any letter case.
bool isInddName(std::string_view fileName);

} // namespace pagelore
