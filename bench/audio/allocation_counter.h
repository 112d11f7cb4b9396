#pragma once
// Counts C++ heap allocations of the whole process (the replaced operator new lives in
// allocation_counter.cpp, out of sight of the callers so that nothing inlines it).

long AllocationCount();
