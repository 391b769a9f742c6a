// kobbel-lint DIR: prints every problem of the level data in DIR as "file:line: message";
// exit status 1 if there is any, 0 if none, 2 for a bad command line.

#include <cstdio>
#include <filesystem>

#include "content_lint.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: kobbel-lint DIR\n");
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
    return findings.empty() ? 0 : 1;
}
