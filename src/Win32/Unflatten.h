// Files delivered flat, with the folder separator written as '@' ("a@b@c.txt"), are moved into the
// folders their names describe ("a/b/c.txt", after making "a" and "a/b"). Only the program's own
// folder is unflattened; names with an empty, "." or ".." part are refused, no symbolic link is
// followed, and a file that already exists is never replaced.
#pragma once

#include <string>

// Every plain file of the folder (not hidden, not read-only, not a folder or a link) whose name
// holds the separator.
void File_UnflattenDirectory(const std::string& folder);
// Makes the folders for one name inside the folder and moves the file there; false when the name
// has no separator, is refused, or the move cannot be made.
bool File_UnflattenName(const std::string& folder, const std::string& name);
