// The grid builtins. Coordinates of cells and rectangles are int32, disk centres and radii reals;
// the region, disk and grid-region families take their operation from the builtin's name.
#include "Files/Code/Code_Error.h"
#include "Files/Function/Function_DsBuiltins.h"

namespace {
using RectangleQuery = void (CDS_Grid::*)(ScriptValue&, int, int, int, int) const;
using DiskQuery = void (CDS_Grid::*)(ScriptValue&, double, double, double) const;
using RectangleSearch = void (CDS_Grid::*)(ScriptValue&, int, int, int, int, const ScriptValue&) const;
using DiskSearch = void (CDS_Grid::*)(ScriptValue&, double, double, double, const ScriptValue&) const;

// The grid of argument 0 and the cell of arguments 1 and 2, checked with the bounds line.
ScriptValue* CheckedCell(const ScriptValue* args) {
    const int index = GetArgInt32(args, 0);
    CDS_Grid* grid = DS_Grids().Valid(index);
    if (!grid) return nullptr;
    const int x = GetArgInt32(args, 1);
    const int y = GetArgInt32(args, 2);
    return grid->CheckCell(index, x, y) ? &grid->Cell(x, y) : nullptr;
}

// The same without a word: a bad index or a cell outside the grid is no cell.
ScriptValue* QuietCell(const ScriptValue* args) {
    CDS_Grid* grid = DS_Grids().Get(GetArgInt32(args, 0));
    if (!grid) return nullptr;
    const int x = GetArgInt32(args, 1);
    const int y = GetArgInt32(args, 2);
    return grid->Contains(x, y) ? &grid->Cell(x, y) : nullptr;
}

void OperateAt(const ScriptValue* args, int operation) {
    const int index = GetArgInt32(args, 0);
    if (CDS_Grid* grid = DS_Grids().Valid(index))
        grid->OperateAt(index, operation, GetArgInt32(args, 1), GetArgInt32(args, 2), args[3]);
}

void OperateRegion(const ScriptValue* args, int operation) {
    if (CDS_Grid* grid = Ds_Arg<CDS_Grid>(args, 0))
        grid->OperateRegion(operation, GetArgInt32(args, 1), GetArgInt32(args, 2), GetArgInt32(args, 3),
                            GetArgInt32(args, 4), args[5]);
}

void OperateDisk(const ScriptValue* args, int operation) {
    if (CDS_Grid* grid = Ds_Arg<CDS_Grid>(args, 0))
        grid->OperateDisk(operation, GetArgReal(args, 1), GetArgReal(args, 2), GetArgReal(args, 3), args[4]);
}

void OperateGridRegion(const ScriptValue* args, int operation) {
    CDS_Grid* grid = DS_Grids().Get(GetArgInt32(args, 0));
    const CDS_Grid* source = DS_Grids().Get(GetArgInt32(args, 1));
    if (!grid || !source) {
        DS_ReportBadIndex();
        return;
    }
    grid->OperateGridRegion(operation, *source, GetArgInt32(args, 2), GetArgInt32(args, 3), GetArgInt32(args, 4),
                            GetArgInt32(args, 5), GetArgInt32(args, 6), GetArgInt32(args, 7));
}

void QueryRectangle(ScriptValue& result, const ScriptValue* args, RectangleQuery query) {
    if (const CDS_Grid* grid = Ds_Arg<CDS_Grid>(args, 0))
        (grid->*query)(result, GetArgInt32(args, 1), GetArgInt32(args, 2), GetArgInt32(args, 3),
                       GetArgInt32(args, 4));
}

void QueryDisk(ScriptValue& result, const ScriptValue* args, DiskQuery query) {
    if (const CDS_Grid* grid = Ds_Arg<CDS_Grid>(args, 0))
        (grid->*query)(result, GetArgReal(args, 1), GetArgReal(args, 2), GetArgReal(args, 3));
}

void SearchRectangle(ScriptValue& result, const ScriptValue* args, RectangleSearch search) {
    if (const CDS_Grid* grid = Ds_Arg<CDS_Grid>(args, 0))
        (grid->*search)(result, GetArgInt32(args, 1), GetArgInt32(args, 2), GetArgInt32(args, 3),
                        GetArgInt32(args, 4), args[5]);
}

void SearchDisk(ScriptValue& result, const ScriptValue* args, DiskSearch search) {
    if (const CDS_Grid* grid = Ds_Arg<CDS_Grid>(args, 0))
        (grid->*search)(result, GetArgReal(args, 1), GetArgReal(args, 2), GetArgReal(args, 3), args[4]);
}
} // namespace

DS_BUILTIN(F_DsGridCreate) {
    result = MakeReal(DS_NewGrid(GetArgInt32(args, 0), GetArgInt32(args, 1)));
}

DS_BUILTIN(F_DsGridResize) {
    CDS_Grid* grid = Ds_Arg<CDS_Grid>(args, 0);
    if (!grid) return;
    const int width = GetArgInt32(args, 1);
    const int height = GetArgInt32(args, 2);
    if (width <= 0 || height <= 0) {
        ShowRuntimeError("Error: Can not resize a grid with a dimension of <=0\n", true);
        return;
    }
    grid->Resize(width, height);
}

DS_BUILTIN(F_DsGridWidth) {
    result = MakeReal(0);
    if (const CDS_Grid* grid = Ds_Arg<CDS_Grid>(args, 0)) result = MakeReal(grid->Width());
}

DS_BUILTIN(F_DsGridHeight) {
    result = MakeReal(0);
    if (const CDS_Grid* grid = Ds_Arg<CDS_Grid>(args, 0)) result = MakeReal(grid->Height());
}

DS_BUILTIN(F_DsGridClear) {
    if (CDS_Grid* grid = Ds_Arg<CDS_Grid>(args, 0)) grid->Clear(args[1]);
}

DS_BUILTIN(F_DsGridSet) {
    if (ScriptValue* cell = CheckedCell(args)) AssignValue(*cell, args[3]);
}

DS_BUILTIN(F_DsGridGet) {
    Ds_ResultCopy(result, CheckedCell(args));
}

DS_BUILTIN(F_DsGridSet_Fast) {
    if (ScriptValue* cell = QuietCell(args)) AssignValue(*cell, args[3]);
}

DS_BUILTIN(F_DsGridGet_Fast) {
    Ds_ResultCopy(result, QuietCell(args));
}

DS_BUILTIN(F_DsGridSetPre) {
    ScriptValue* cell = CheckedCell(args);
    if (!cell) return;
    AssignValue(*cell, args[3]);
    AssignValue(result, args[3]);
}

DS_BUILTIN(F_DsGridSetPost) {
    ScriptValue* cell = CheckedCell(args);
    if (!cell) return;
    AssignValue(result, *cell);
    AssignValue(*cell, args[3]);
}

DS_BUILTIN(F_DsGridAdd) {
    OperateAt(args, kGridAdd);
}
DS_BUILTIN(F_DsGridMultiply) {
    OperateAt(args, kGridMultiply);
}
DS_BUILTIN(F_DsGridSetRegion) {
    OperateRegion(args, kGridSet);
}
DS_BUILTIN(F_DsGridAddRegion) {
    OperateRegion(args, kGridAdd);
}
DS_BUILTIN(F_DsGridMultiplyRegion) {
    OperateRegion(args, kGridMultiply);
}
DS_BUILTIN(F_DsGridSetDisk) {
    OperateDisk(args, kGridSet);
}
DS_BUILTIN(F_DsGridAddDisk) {
    OperateDisk(args, kGridAdd);
}
DS_BUILTIN(F_DsGridMultiplyDisk) {
    OperateDisk(args, kGridMultiply);
}
DS_BUILTIN(F_DsGridSetGridRegion) {
    OperateGridRegion(args, kGridSet);
}
DS_BUILTIN(F_DsGridAddGridRegion) {
    OperateGridRegion(args, kGridAdd);
}
DS_BUILTIN(F_DsGridMultiplyGridRegion) {
    OperateGridRegion(args, kGridMultiply);
}

DS_BUILTIN(F_DsGridGetSum) {
    QueryRectangle(result, args, &CDS_Grid::GetSum);
}
DS_BUILTIN(F_DsGridGetMax) {
    QueryRectangle(result, args, &CDS_Grid::GetMax);
}
DS_BUILTIN(F_DsGridGetMin) {
    QueryRectangle(result, args, &CDS_Grid::GetMin);
}
DS_BUILTIN(F_DsGridGetMean) {
    QueryRectangle(result, args, &CDS_Grid::GetMean);
}
DS_BUILTIN(F_DsGridGetDiskSum) {
    QueryDisk(result, args, &CDS_Grid::GetDiskSum);
}
DS_BUILTIN(F_DsGridGetDiskMax) {
    QueryDisk(result, args, &CDS_Grid::GetDiskMax);
}
DS_BUILTIN(F_DsGridGetDiskMin) {
    QueryDisk(result, args, &CDS_Grid::GetDiskMin);
}
DS_BUILTIN(F_DsGridGetDiskMean) {
    QueryDisk(result, args, &CDS_Grid::GetDiskMean);
}
DS_BUILTIN(F_DsGridValueExists) {
    SearchRectangle(result, args, &CDS_Grid::ValueExists);
}
DS_BUILTIN(F_DsGridValueX) {
    SearchRectangle(result, args, &CDS_Grid::ValueX);
}
DS_BUILTIN(F_DsGridValueY) {
    SearchRectangle(result, args, &CDS_Grid::ValueY);
}
DS_BUILTIN(F_DsGridValueDiskExists) {
    SearchDisk(result, args, &CDS_Grid::ValueDiskExists);
}
DS_BUILTIN(F_DsGridValueDiskX) {
    SearchDisk(result, args, &CDS_Grid::ValueDiskX);
}
DS_BUILTIN(F_DsGridValueDiskY) {
    SearchDisk(result, args, &CDS_Grid::ValueDiskY);
}

DS_BUILTIN(F_DsGridShuffle) {
    if (CDS_Grid* grid = Ds_Arg<CDS_Grid>(args, 0)) grid->Shuffle();
}

DS_BUILTIN(F_DsGridSort) {
    if (CDS_Grid* grid = Ds_Arg<CDS_Grid>(args, 0)) grid->Sort(GetArgInt32(args, 1), GetArgBool(args, 2) ? 1 : -1);
}
