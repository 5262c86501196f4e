// Extension packages as the extension chunk describes them: each package has files (libraries),
// each file its functions and constants. Every text is a private copy; setting one frees the old.
#pragma once

#include <vector>

#include "Files/Runner/Runner_Text.h"
#include "Platform/MemoryManager.h"

class CExtensionPackage;

class CExtensionConstant {
public:
    const char* GetName() const { return name_.get(); }
    const char* GetValue() const { return value_.get(); }
    void SetName(const char* name) { name_ = Text_Copy(name); }
    void SetValue(const char* value) { value_ = Text_Copy(value); }

private:
    MemText name_;
    MemText value_;
};

class CExtensionFunction {
public:
    static constexpr int kMaxArgKinds = 16;
    static constexpr int kString = 1;
    static constexpr int kReal = 2;

    CExtensionFunction();
    const char* GetName() const { return name_.get(); }
    void SetName(const char* name) { name_ = Text_Copy(name); }
    const char* GetExternalName() const { return externalName_.get(); }
    void SetExternalName(const char* name) { externalName_ = Text_Copy(name); }
    int GetCallKind() const { return callKind_; }
    void SetCallKind(int kind) { callKind_ = kind; }
    int GetId() const { return id_; }
    void SetId(int id) { id_ = id; }
    int GetArgCount() const { return argCount_; }
    void SetArgCount(int count) { argCount_ = count; }
    // Kind 2 (real) above index 15; a set above 15 is ignored.
    int GetArgKind(int i) const { return i >= 0 && i < kMaxArgKinds ? argKinds_[i] : kReal; }
    void SetArgKind(int i, int kind) {
        if (i >= 0 && i < kMaxArgKinds) argKinds_[i] = kind;
    }
    int GetReturnKind() const { return returnKind_; }
    void SetReturnKind(int kind) { returnKind_ = kind; }
    CExtensionPackage* GetPackage() const { return package_; }
    void SetPackage(CExtensionPackage* package) { package_ = package; }
    // A further text of the function's own; the chunk does not fill it.
    const char* GetText() const { return text_.get(); }
    void SetText(const char* text) { text_ = Text_Copy(text); }

private:
    MemText name_;
    MemText externalName_;
    MemText text_;
    int callKind_ = 0;
    int id_ = -1;
    int argCount_ = -1;
    int argKinds_[kMaxArgKinds];
    int returnKind_ = kReal;
    CExtensionPackage* package_ = nullptr;
};

class CExtensionFile {
public:
    const char* GetFileName() const { return fileName_.get(); }
    void SetFileName(const char* name) { fileName_ = Text_Copy(name); }
    int GetKind() const { return kind_; }
    void SetKind(int kind) { kind_ = kind; }
    const char* GetInitFunction() const { return init_.get(); }
    void SetInitFunction(const char* name) { init_ = Text_Copy(name); }
    const char* GetFinalFunction() const { return final_.get(); }
    void SetFinalFunction(const char* name) { final_ = Text_Copy(name); }

    int GetFunctionCount() const { return static_cast<int>(functions_.size()); }
    CExtensionFunction* GetFunction(int i) const;
    // Entries beyond the new count are deleted, new ones made with their defaults (below 0: 0).
    void SetFunctionCount(int count);
    void AllocFunctions(int count) { SetFunctionCount(count); }
    int GetConstantCount() const { return static_cast<int>(constants_.size()); }
    CExtensionConstant* GetConstant(int i) const;
    void SetConstantCount(int count);
    // The first function of that name (exact compare), null when none.
    CExtensionFunction* FindFunction(const char* name) const;

private:
    MemText fileName_;
    int kind_ = 0;
    MemText init_;
    MemText final_;
    std::vector<MemPtr<CExtensionFunction>> functions_;
    std::vector<MemPtr<CExtensionConstant>> constants_;
};

class CExtensionPackage {
public:
    CExtensionPackage();
    // Texts null, a new "temp%d" folder, every file deleted.
    void Reset();
    const char* GetName() const { return name_.get(); }
    void SetName(const char* name) { name_ = Text_Copy(name); }
    const char* GetClassName() const { return className_.get(); }
    void SetClassName(const char* name) { className_ = Text_Copy(name); }
    const char* GetFolder() const { return folder_.get(); }
    void SetFolder(const char* folder) { folder_ = Text_Copy(folder); }

    int GetFileCount() const { return static_cast<int>(files_.size()); }
    CExtensionFile* GetFile(int i) const;
    void SetFileCount(int count);
    void AllocFiles(int count) { SetFileCount(count); }
    // Searches the files in order; the first match wins.
    CExtensionFunction* FindFunction(const char* name) const;

private:
    MemText name_;
    MemText folder_;
    MemText className_;
    std::vector<MemPtr<CExtensionFile>> files_;
};
