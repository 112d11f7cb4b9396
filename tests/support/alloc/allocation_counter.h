#pragma once
// Counts C++ heap allocations made while counting is on (this executable replaces the global
// operator new). Used to check that a steady frame's drawing allocates nothing.

void SetAllocationCounting(bool on);
long AllocationCount();
void ResetAllocationCount();
