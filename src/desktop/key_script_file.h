#pragma once
// The file --record writes to. The key-script writer flushes after whole rules, and each
// flush goes to disk whole or not at all: when the disk fills, the file is cut back to
// the last whole flush, said once on stderr, and the game plays on unrecorded.

#include <filesystem>
#include <ostream>
#include <streambuf>
#include <string>

class KeyScriptFile {
public:
    KeyScriptFile() : stream(&buffer) {}
    ~KeyScriptFile();
    KeyScriptFile(const KeyScriptFile&) = delete;
    KeyScriptFile& operator=(const KeyScriptFile&) = delete;

    // Why `file` could not be created or replaced, without creating it; empty when it can.
    static std::string writeProblem(const std::filesystem::path& file);
    // Creates or empties the file; the reason when it cannot.
    std::string open(const std::filesystem::path& file);
    std::ostream& out() { return stream; }
    // False once a write has failed.
    bool whole() const { return !buffer.failed; }

private:
    struct WholeFlushes : std::streambuf {
        int fd = -1;
        std::string path;
        std::string pending;
        long long kept = 0;  // bytes on disk up to the last whole flush
        bool failed = false;
        int_type overflow(int_type c) override;
        std::streamsize xsputn(const char* text, std::streamsize count) override;
        int sync() override;
    };
    WholeFlushes buffer;
    std::ostream stream;
};
