// A whole Tiled project folder from fuzzed bytes through the importer's folder reader, for
// the checks across rooms (a table row set twice or by no room, the castle's mob count, a
// missing room). The input is the rooms' maps in order, split at the section marker; an
// empty section leaves that room's file out. The files' names are the project's own:
// nothing in the input names a file, and all of them stay in one temporary folder.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "content_folder.h"
#include "tiled_project.h"

namespace fs = std::filesystem;

namespace {

class ProjectFolder {
public:
    ProjectFolder() {
        std::string pattern = (fs::temp_directory_path() / "kobbel-fuzz-project-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        root = pattern;
    }
    ~ProjectFolder() {
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }
    ProjectFolder(const ProjectFolder&) = delete;
    ProjectFolder& operator=(const ProjectFolder&) = delete;

    // Room r's map is sections[r]; rooms past the sections, or with an empty one, have none.
    void holdRooms(const std::vector<std::string_view>& sections) {
        for (int room = 0; room < tiled::rooms; ++room) {
            const fs::path file = root / tiled::roomFile(room);
            std::error_code ignored;
            fs::remove(file, ignored);
            if (static_cast<size_t>(room) < sections.size() && !sections[room].empty())
                std::ofstream(file, std::ios::binary)
                    .write(sections[room].data(),
                           static_cast<std::streamsize>(sections[room].size()));
        }
    }
    const fs::path& path() const { return root; }

private:
    fs::path root;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    static ProjectFolder folder;
    folder.holdRooms(fuzz::splitSections(
        std::string_view(reinterpret_cast<const char*>(data), size), fuzz::sectionMarker));
    std::vector<tiled::Problem> problems;
    if (const auto level = tiled::readProject(folder.path(), problems)) {
        if (!problems.empty()) std::abort();  // a project with problems reads as none
        tiled::levelFileBytes(*level);
    } else if (problems.empty()) {
        std::abort();  // a refused project says why
    }
    return 0;
}
