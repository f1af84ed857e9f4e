// The single MachineState instance and its program-load values.
#include "core/machine_state.h"

#include "core/memory_writes.h"

#include <cstring>
#include <new>

MachineState Machine;

namespace {

constexpr u8 kInitialAccessCycles[4][16] = {
    {1, 1, 6, 1, 1, 2, 2, 1, 8, 8, 10, 10, 14, 14, 20, 20},
    {1, 1, 6, 1, 1, 2, 2, 1, 6, 6, 10, 10, 18, 18, 20, 20},
    {1, 1, 3, 1, 1, 1, 1, 1, 5, 5, 5, 5, 5, 5, 10, 10},
    {1, 1, 3, 1, 1, 1, 1, 1, 3, 3, 5, 5, 9, 9, 10, 10},
};

// Static initialisation gives the load-time values before main runs.
struct LoadTimeValues {
    LoadTimeValues() { ResetMachineState(); }
} loadTimeValues;

} // namespace

void ResetMachineState() {
    Machine.~MachineState();
    new (&Machine) MachineState{}; // value-initialised: every member zero
    std::memcpy(Machine.AccessCycles, kInitialAccessCycles, sizeof(kInitialAccessCycles));
    Machine.BiosFilePath = "./gba.bios";
    CountReplacedMemories();
}
