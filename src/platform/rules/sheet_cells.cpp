/*
 * Lays a grid over the sheet and lists its cells, or gives an empty list if the grid is
 * impossible.
 */
#include "platform/rules/sheet_cells.h"

namespace platform {

std::vector<CellRect> sheetCells(int sheetWidth, int sheetHeight, int total, int across, int down,
                                 int cellWidth, int cellHeight) {
    std::vector<CellRect> cells;
    if (across <= 0 || down <= 0 || cellWidth <= 0 || cellHeight <= 0) return cells;
    // In 64 bits: a content file's counts must not overflow the check.
    if (static_cast<long long>(across) * cellWidth > sheetWidth ||
        static_cast<long long>(down) * cellHeight > sheetHeight)
        return cells;
    // With across 4 and cells of 32 x 32, i = 6 is column 2, row 1: left 64, top 32.
    for (int i = 0; i < total && i < across * down; ++i)
        cells.push_back(
            {(i % across) * cellWidth, (i / across) * cellHeight, cellWidth, cellHeight});
    return cells;
}

}  // namespace platform
