// The file builtins' shared state and entries, for the files of the group and its registration.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Files/Base/IniFile.h"
#include "Files/Function/Function_Builtin.h"
#include "Files/IO/LoadSaveFile.h"

inline constexpr int kFileHandles = 32; // handles 1..31; text entry 0 serves the older builtins

struct TextFileEntry {
    std::string name; // the mapped path, or "FileFromString"
    LoadSaveFilePtr file;
    int32_t state = 0; // 0 closed, 1 open for reading, 2 open for writing
    bool eof = false;  // entry 0: set once a read has met the end, as a C stream's indicator is
};

struct BinaryFileEntry {
    std::string name;
    LoadSaveFilePtr file;
    int32_t mode = 0; // the mode file_bin_open was given; 1 after file_bin_rewrite
    bool inUse = false;
};

struct FileSearch {
    std::vector<std::string> names;
    int32_t index = 0;
    bool active = false;
};

struct FileTables {
    std::array<TextFileEntry, kFileHandles> text;
    std::array<BinaryFileEntry, kFileHandles> binary;
    FileSearch search;
    std::unique_ptr<IniFile> ini; // the one open ini
};
FileTables& File_Tables();

// The lowest free handle of a table (a free entry's old name and file are dropped first: a binary
// file still held is closed by its write-back rule); -1 with "Cannot open another file (maximum
// exceeded)." when all 31 are taken.
int File_TakeTextHandle();
int File_TakeBinaryHandle();
// Opens a save-folder path for appending: a file only in the program folder is copied into the
// save folder first; then its folder is made and it is opened with the mode.
LoadSaveFilePtr File_OpenForAppend(const char* name, const std::string& path, const char* mode);
// Closes text entry 0 (writing it back when it was open for writing) and empties it.
void File_CloseLegacy();
// Serialises the open ini (writing its file when it is named and was changed) and frees it.
void File_CloseIni();

// The attribute bits of a path as the Windows find functions give them, masked with 0x37: folder
// 16; archive 32 for every regular file; read-only 1 without the owner's write permission; hidden
// 2 for a name that begins with '.'. 0 when nothing is there.
int32_t File_AttributeBits(const std::string& path);

// Result helpers.
void File_ResultBytes(ScriptValue& result, const char* bytes, size_t length);
void File_ResultText(ScriptValue& result, const std::string& text);

#define FILE_BUILTIN(name)                                                                                   \
    void name(ScriptValue& result, CInstance* self, CInstance* other, int argc, ScriptValue* args)

// Text files.
FILE_BUILTIN(F_FileTextOpenRead);
FILE_BUILTIN(F_FileTextOpenWrite);
FILE_BUILTIN(F_FileTextOpenAppend);
FILE_BUILTIN(F_FileTextOpenFromString);
FILE_BUILTIN(F_FileTextClose);
FILE_BUILTIN(F_FileTextEof);
FILE_BUILTIN(F_FileTextEoln);
FILE_BUILTIN(F_FileTextReadString);
FILE_BUILTIN(F_FileTextReadReal);
FILE_BUILTIN(F_FileTextReadln);
FILE_BUILTIN(F_FileTextWriteString);
FILE_BUILTIN(F_FileTextWriteReal);
FILE_BUILTIN(F_FileTextWriteln);

// Binary files.
FILE_BUILTIN(F_FileBinOpen);
FILE_BUILTIN(F_FileBinRewrite);
FILE_BUILTIN(F_FileBinClose);
FILE_BUILTIN(F_FileBinSeek);
FILE_BUILTIN(F_FileBinSize);
FILE_BUILTIN(F_FileBinPosition);
FILE_BUILTIN(F_FileBinReadByte);
FILE_BUILTIN(F_FileBinWriteByte);

// The older single-file builtins.
FILE_BUILTIN(F_FileOpenRead);
FILE_BUILTIN(F_FileOpenWrite);
FILE_BUILTIN(F_FileOpenAppend);
FILE_BUILTIN(F_FileClose);
FILE_BUILTIN(F_FileEof);
FILE_BUILTIN(F_FileReadString);
FILE_BUILTIN(F_FileReadln);
FILE_BUILTIN(F_FileReadReal);
FILE_BUILTIN(F_FileWriteString);
FILE_BUILTIN(F_FileWriteReal);
FILE_BUILTIN(F_FileWriteln);

// Files and folders.
FILE_BUILTIN(F_FileExists);
FILE_BUILTIN(F_FileDelete);
FILE_BUILTIN(F_FileRename);
FILE_BUILTIN(F_FileCopy);
FILE_BUILTIN(F_DirectoryExists);
FILE_BUILTIN(F_DirectoryCreate);
FILE_BUILTIN(F_DirectoryDestroy);
FILE_BUILTIN(F_FileAttributes);
FILE_BUILTIN(F_FileFindFirst);
FILE_BUILTIN(F_FileFindNext);
FILE_BUILTIN(F_FileFindClose);

// File names.
FILE_BUILTIN(F_FilenameName);
FILE_BUILTIN(F_FilenamePath);
FILE_BUILTIN(F_FilenameDir);
FILE_BUILTIN(F_FilenameDrive);
FILE_BUILTIN(F_FilenameExt);
FILE_BUILTIN(F_FilenameChangeExt);

// Other programs and the environment.
FILE_BUILTIN(F_ExecuteProgram);
FILE_BUILTIN(F_ExecuteShell);
FILE_BUILTIN(F_EnvironmentGetVariable);

// Ini files: the one open ini.
FILE_BUILTIN(F_IniOpen);
FILE_BUILTIN(F_IniOpenFromString);
FILE_BUILTIN(F_IniClose);
FILE_BUILTIN(F_IniReadString);
FILE_BUILTIN(F_IniReadReal);
FILE_BUILTIN(F_IniWriteString);
FILE_BUILTIN(F_IniWriteReal);
FILE_BUILTIN(F_IniKeyExists);
FILE_BUILTIN(F_IniSectionExists);
FILE_BUILTIN(F_IniKeyDelete);
FILE_BUILTIN(F_IniSectionDelete);

// HTTP requests, finished by an asynchronous event.
FILE_BUILTIN(F_HttpGet);
FILE_BUILTIN(F_HttpPostString);
FILE_BUILTIN(F_HttpGetFile);
FILE_BUILTIN(F_HttpRequest);

// JSON, CSV, zip archives and the command line's parameters.
FILE_BUILTIN(F_JsonEncode);
FILE_BUILTIN(F_JsonDecode);
FILE_BUILTIN(F_LoadCsv);
FILE_BUILTIN(F_ZipUnzip);
FILE_BUILTIN(F_ParameterCount);
FILE_BUILTIN(F_ParameterString);
