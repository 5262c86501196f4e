/*
 * Holds the owned lists of an extension package: files, their functions and their constants. One
 * set of templates resizes and indexes the three lists, so an index out of range gives null in
 * each of them. The pointers handed out belong to the lists and end when a smaller count or a
 * reset deletes their entry.
 */
#include "Files/Extension/Extension_Class.h"

#include <cstdio>
#include <cstring>

#include "Files/Base/Random.h"

namespace {
template <typename T>
T* ItemAt(const std::vector<MemPtr<T>>& items, int i) {
    return i >= 0 && static_cast<size_t>(i) < items.size() ? items[i].get() : nullptr;
}

// Deletes the entries at and beyond the new count and makes new ones with their defaults.
template <typename T>
void ResizeOwned(std::vector<MemPtr<T>>& items, int count) {
    const size_t size = count > 0 ? static_cast<size_t>(count) : 0;
    // Only the owning pointers move here, so pointers to surviving entries stay good. Going from 3
    // entries to 5 keeps 0 to 2 and leaves 3 and 4 null for the loop below.
    items.resize(size);
    items.shrink_to_fit();
    for (MemPtr<T>& item : items)
        if (!item) item = MakeMem<T>();
}

template <typename T>
T* FindByName(const std::vector<MemPtr<T>>& items, const char* name) {
    if (!name) return nullptr;
    // An entry whose name is not set yet is passed over, as strcmp must not get null.
    for (const MemPtr<T>& item : items)
        if (item->GetName() && std::strcmp(item->GetName(), name) == 0) return item.get();
    return nullptr;
}
} // namespace

CExtensionFunction::CExtensionFunction() {
    // The array has no initialiser in the class, so kinds that are not set later would be
    // indeterminate without this loop.
    for (int& kind : argKinds_)
        kind = kReal;
}

CExtensionFunction* CExtensionFile::GetFunction(int i) const {
    return ItemAt(functions_, i);
}
void CExtensionFile::SetFunctionCount(int count) {
    ResizeOwned(functions_, count);
}
CExtensionConstant* CExtensionFile::GetConstant(int i) const {
    return ItemAt(constants_, i);
}
void CExtensionFile::SetConstantCount(int count) {
    ResizeOwned(constants_, count);
}
CExtensionFunction* CExtensionFile::FindFunction(const char* name) const {
    return FindByName(functions_, name);
}

CExtensionPackage::CExtensionPackage() {
    Reset();
}

// A package's folder starts as "temp%d" with a number from 0 to 998.
void CExtensionPackage::Reset() {
    name_.reset();
    className_.reset();
    files_.clear();
    char folder[16];
    std::snprintf(folder, sizeof folder, "temp%d", Random_Int(999));
    SetFolder(folder);
}

CExtensionFile* CExtensionPackage::GetFile(int i) const {
    return ItemAt(files_, i);
}
void CExtensionPackage::SetFileCount(int count) {
    ResizeOwned(files_, count);
}

CExtensionFunction* CExtensionPackage::FindFunction(const char* name) const {
    // No null test is needed: ResizeOwned fills every slot.
    for (const MemPtr<CExtensionFile>& file : files_)
        if (CExtensionFunction* function = file->FindFunction(name)) return function;
    return nullptr;
}
