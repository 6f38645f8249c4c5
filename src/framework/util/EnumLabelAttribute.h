// How an editor shows a member of an enumeration. The running game does not read it.
#pragma once

#include <string>
#include <vector>

struct EnumLabelAttribute {
    std::string label;
    std::vector<int> order;
};
