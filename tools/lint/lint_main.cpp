// kobbel-lint DIR: prints every problem of the level data in DIR as "file:line: message"
// on standard output, or one line saying the data is clean; exit status 1 if there is any
// problem, 0 if none, 2 for a bad command line or a folder it cannot enter.

#include <cstdio>
#include <cstring>
#include <filesystem>

#include "content_lint.h"

namespace {

constexpr const char* usage =
    "Usage: kobbel-lint DIR\n"
    "Checks the level files of the content folder DIR (マップ/*.csv, mobs.csv) as the game\n"
    "reads them, and prints each problem as FILE:LINE: MESSAGE.\n"
    "Exit status: 0 clean, 1 problems found, 2 bad command line or DIR cannot be entered.\n"
    "\n"
    "  -h, --help     show this help and exit\n"
    "  -V, --version  show the version and exit\n";

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(usage, stdout);
        return 0;
    }
    if (argc == 2 && (std::strcmp(argv[1], "--version") == 0 || std::strcmp(argv[1], "-V") == 0)) {
        std::printf("kobbel-lint %s\n", KOBBEL_VERSION);
        return 0;
    }
    if (argc != 2 || argv[1][0] == '-') {
        std::fprintf(stderr, "kobbel-lint: %s\n%s",
                     argc != 2 ? "expected one content folder" : "unknown option", usage);
        return 2;
    }
    std::error_code error;
    std::filesystem::current_path(argv[1], error);
    if (error) {
        std::fprintf(stderr, "kobbel-lint: cannot enter %s: %s\n", argv[1],
                     error.message().c_str());
        return 2;
    }
    const std::vector<Finding> findings = lintLevelData();
    for (const Finding& finding : findings)
        std::printf("%s:%d: %s\n", finding.file.c_str(), finding.line, finding.message.c_str());
    if (findings.empty()) std::printf("kobbel-lint: %s: the level data is clean\n", argv[1]);
    return findings.empty() ? 0 : 1;
}
