// kobbel-tiled export CONTENT DIR: writes the level data of CONTENT as a Tiled project.
// kobbel-tiled import DIR CONTENT: writes the project back as the level files, then lints.
// Exit status: 0 done; 1 bad input, one "file: message" line each, nothing written;
// 2 bad command line or a file that cannot be written; 3 imported, but the lint has findings.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "content_lint.h"
#include "tiled_project.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* usage =
    "Usage: kobbel-tiled export CONTENT DIR\n"
    "       kobbel-tiled import DIR CONTENT\n"
    "export writes the level data of the content folder CONTENT as a Tiled project in DIR;\n"
    "import writes the project in DIR back into CONTENT's level files, then lints them.\n"
    "Exit status: 0 done; 1 bad input, nothing written; 2 bad command line or a file that\n"
    "cannot be written; 3 imported, but the lint has findings.\n"
    "\n"
    "  -h, --help     show this help and exit\n"
    "  -V, --version  show the version and exit\n";

// Why the input was refused, one "file: message" line each, on standard error.
void print(const std::vector<tiled::Problem>& problems) {
    for (const tiled::Problem& problem : problems)
        std::fprintf(stderr, "%s: %s\n", problem.file.c_str(), problem.message.c_str());
}

std::string fileBytes(const fs::path& path) {
    std::ifstream stream(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

fs::path utf8Path(const std::string& name) {
    return fs::path(reinterpret_cast<const char8_t*>(name.c_str()));
}

int exportProject(const fs::path& content, const fs::path& folder) {
    std::vector<tiled::Problem> problems;
    const auto data = tiled::readLevelFiles(content, problems);
    const fs::path chipSheet = content / "Image" / "mapchip.bmp";
    if (!fs::exists(chipSheet)) problems.push_back({"Image/mapchip.bmp", "missing file"});
    if (!data || !problems.empty()) {
        print(problems);
        return 1;
    }
    std::string error;
    if (!tiled::writeProject(*data, chipSheet, folder, error)) {
        std::fprintf(stderr, "kobbel-tiled: %s\n", error.c_str());
        return 2;
    }
    // The project keeps what the game reads; anything more in a file is lost on import.
    std::vector<tiled::Problem> readBack;
    const auto again = tiled::readProject(folder, readBack);
    for (const auto& [name, bytes] : tiled::levelFileBytes(again ? *again : *data)) {
        if (fileBytes(content / utf8Path(name)) != bytes)
            std::fprintf(stderr,
                         "kobbel-tiled: %s: holds more than the game reads; an import rewrites "
                         "it as the game reads it\n",
                         name.c_str());
    }
    return 0;
}

int importProject(const fs::path& folder, const fs::path& content) {
    if (!fs::is_directory(content)) {
        std::fprintf(stderr, "kobbel-tiled: %s is not a folder\n", content.string().c_str());
        return 2;
    }
    std::vector<tiled::Problem> problems;
    const auto data = tiled::readProject(folder, problems);
    if (!data) {
        print(problems);
        return 1;
    }
    std::string error;
    if (!tiled::replaceLevelFiles(content, tiled::levelFileBytes(*data), error)) {
        std::fprintf(stderr, "kobbel-tiled: %s\n", error.c_str());
        return 2;
    }
    std::error_code code;
    fs::current_path(content, code);
    if (code) {
        std::fprintf(stderr, "kobbel-tiled: cannot enter %s\n", content.string().c_str());
        return 2;
    }
    const std::vector<Finding> findings = lintLevelData();
    for (const Finding& finding : findings)
        std::printf("%s:%d: %s\n", finding.file.c_str(), finding.line, finding.message.c_str());
    if (findings.empty())
        std::printf("kobbel-tiled: imported %s into %s; the level data is clean\n",
                    folder.string().c_str(), content.string().c_str());
    return findings.empty() ? 0 : 3;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string command = argc >= 2 ? argv[1] : "";
    if (argc == 2 && (command == "--help" || command == "-h")) {
        std::fputs(usage, stdout);
        return 0;
    }
    if (argc == 2 && (command == "--version" || command == "-V")) {
        std::printf("kobbel-tiled %s\n", KOBBEL_VERSION);
        return 0;
    }
    if (argc == 4 && command == "export") return exportProject(argv[2], argv[3]);
    if (argc == 4 && command == "import") return importProject(argv[2], argv[3]);
    std::fprintf(stderr, "kobbel-tiled: %s\n%s",
                 command.empty() ? "expected export or import" : "bad command line", usage);
    return 2;
}
