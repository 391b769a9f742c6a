#pragma once
// Replacing a file whole: a crash leaves either the old bytes or the new ones.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

// Writes `text` to a new file beside `target` and renames it over `target`, so that a
// crash leaves either the old file or the new one. `beforeRename` runs between the two
// (tests stop the process there). Returns an empty string on success, otherwise what
// failed.
std::string replaceFileAtomically(const std::filesystem::path& target, std::string_view text,
                                  const std::function<void()>& beforeRename = {});
