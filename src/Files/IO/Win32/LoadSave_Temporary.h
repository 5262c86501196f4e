// The temporary files that a replacing write goes through: ".<name>.<pid>-<n>.tmp" beside the
// target, made exclusively by the writing process. A write that was killed part-way leaves its
// temporary behind; one whose process is gone is stale, and the next write to the same target, or
// the runner's start over the save folder, removes it. A temporary of a process that still runs
// (another runner, or this one writing on another thread) is never touched.
#pragma once

#include <filesystem>
#include <string>

// A new temporary beside the target: its open descriptor for writing (or -1) and its path.
int Temporary_CreateBeside(const std::filesystem::path& target, std::filesystem::path& temporary);
// Removes the stale temporaries of the target in its folder.
void Temporary_RemoveStaleOf(const std::filesystem::path& target);
// Removes every stale temporary inside the folder and its subfolders (symbolic links are not
// followed); nothing for an empty or missing folder.
void Temporary_RemoveStaleIn(const std::string& folder);
// Makes a rename or a removal in the folder last: the folder's own entries are synced to the disk.
void Temporary_SyncFolder(const std::filesystem::path& folder);
