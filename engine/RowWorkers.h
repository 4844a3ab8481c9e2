// Rack rows solved on worker threads with the outcome of solving them one after another:
// the rows of the sweep and of the property pass are independent of each other, so each
// worker takes whole rows, writes only their states, and whatever a row leaves in the
// program-wide records (the failure message, GeometryValid, an error raised) is replayed
// on the calling thread in row order, where the first failure in that order wins.
#pragma once

#include <functional>
#include <string>

#include "SGlobals.h"

namespace engine {

// The most workers a calculation uses, the calling thread included.
inline constexpr int kMaxCalculationWorkers = 8;

// The number of workers a calculation uses: 1 solves every row on the calling thread, as
// the rows' order lays down; 0 (the default) takes the hardware's thread count, at most
// kMaxCalculationWorkers; larger counts are capped there too.
void SetCalculationWorkers(int count);
int CalculationWorkers();

// What a row's step records as the geometry's validity: Setup.GeometryValid, or while a
// worker solves a row, the row's own record of it.
void SetGeometryValid(bool valid);

// Runs solveRow(position, message) for positions 0 to count - 1, in that order on one
// thread or on several at once, and stops after the first position whose solveRow
// returns false or raises. solveRow may only assign message, never read it, and must
// touch the program-wide records through nothing but message and SetGeometryValid; it
// writes (and makes) only its own row's states, the row itself made before the call.
// Returns false with message set, or raises the error, of the first failing position;
// message and GeometryValid end as solving the positions one after another leaves them.
// Rows after the first failure may have been solved all the same.
bool SolveRowsInOrder(int count, const std::function<bool(int, std::string&)>& solveRow,
                      std::string& message);

// Makes the static design state and the sweep's rack rows 2 to NumRackPoints + 1 where
// they are not made yet, with the room of every row's states set aside. A row's states
// are made by the worker that solves the row: made on first use, they are the row's own,
// and a new store's pages are touched on every worker at once.
void MakeSweepRows(TSusp& susp);

}  // namespace engine
