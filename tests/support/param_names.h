#pragma once
// Readable names for parameterised tests, made from the parameter's text: letters and
// digits stay, '-' and '+' are spelt out, anything else becomes '_'.

#include <cctype>
#include <string>
#include <string_view>

inline std::string readableName(std::string_view text) {
    std::string name;
    for (const char c : text) {
        if (std::isalnum(static_cast<unsigned char>(c)) != 0)
            name += c;
        else if (c == '-')
            name += "Minus";
        else if (c == '+')
            name += "Plus";
        else
            name += '_';
    }
    return name.empty() ? "Empty" : name;
}

// A command line as a name: the index (lines may differ only in their dashes), then the
// arguments without their leading dashes.
template <typename Arguments>
std::string commandLineName(size_t index, const Arguments& arguments) {
    std::string name = "Line" + std::to_string(index);
    for (std::string_view argument : arguments) {
        while (!argument.empty() && argument.front() == '-') argument.remove_prefix(1);
        name += "_" + (argument.empty() ? std::string("Dashes") : readableName(argument));
    }
    return name;
}
