#pragma once
// Cutting a sheet image into equal cells, read row by row.

#include <vector>

namespace platform {

struct CellRect {
    int left = 0, top = 0, width = 0, height = 0;
    bool operator==(const CellRect&) const = default;
};

// The first `total` cells (at most across x down) of a sheet `sheetWidth` x
// `sheetHeight`; none when a count or size is not positive or the cells do not fit.
std::vector<CellRect> sheetCells(int sheetWidth, int sheetHeight, int total, int across, int down,
                                 int cellWidth, int cellHeight);

}  // namespace platform
