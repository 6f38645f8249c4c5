// The sub-commands of farm-content.
#pragma once

#include <string>
#include <vector>

namespace Content {

using Operands = std::vector<std::string>;

struct Command {
    std::string name;
    std::vector<std::string> operands;  // Their names in the help; all are required.
    std::string description;
    // Gets one value for each operand. What it throws is printed, and the exit status is then 1.
    void (*run)(const Operands& values);
};

std::vector<Command> Commands();

}  // namespace Content
