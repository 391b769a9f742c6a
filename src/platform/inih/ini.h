#pragma once
// inih's string parser, for the builds with no inih: Debian ships inih for Linux only,
// its source package is not always on the mirror, and no inih is built for WebAssembly,
// so Windows and the browser link this stand-in. It reads
// text as inih 55 does with its default options: "[section]" lines, "name = value" or
// "name: value" entries, ";" and "#" comment lines, and an inline comment after " ;".

extern "C" {

typedef int (*ini_handler)(void* user, const char* section, const char* name, const char* value);

// Calls `handler` for each entry; 0 on success, else the number of the first bad line.
int ini_parse_string(const char* string, ini_handler handler, void* user);
}
