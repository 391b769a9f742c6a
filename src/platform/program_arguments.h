#pragma once
// The program's arguments as UTF-8 text on every system. Windows hands a program its
// arguments in the narrow code page, which need not be UTF-8: there they are taken from
// the wide command line, so that a folder named in Japanese arrives whole.

#include <string>
#include <vector>

namespace platform {

class ProgramArguments {
public:
    ProgramArguments(int argc, char** argv);
    ProgramArguments(const ProgramArguments&) = delete;
    ProgramArguments& operator=(const ProgramArguments&) = delete;

    int count() const { return static_cast<int>(texts.size()); }
    // argv's shape: count() texts, then a null.
    char** values() { return pointers.data(); }

private:
    std::vector<std::string> texts;
    std::vector<char*> pointers;
};

// The arguments as the system gives them, in UTF-8; argv is used where it already is.
std::vector<std::string> systemArguments(int argc, char** argv);

}  // namespace platform
