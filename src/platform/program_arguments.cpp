/*
 * Keeps its own copy of the program's arguments and a null-terminated array of pointers into it,
 * shaped like argv.
 */
#include "platform/program_arguments.h"

namespace platform {

ProgramArguments::ProgramArguments(int argc, char** argv) : texts(systemArguments(argc, argv)) {
    for (std::string& text : texts) pointers.push_back(text.data());
    pointers.push_back(nullptr);
}

#ifndef _WIN32
std::vector<std::string> systemArguments(int argc, char** argv) {
    return std::vector<std::string>(argv, argv + argc);
}
#endif

}  // namespace platform
